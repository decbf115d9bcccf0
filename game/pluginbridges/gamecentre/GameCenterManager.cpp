#include "game/pluginbridges/gamecentre/GameCenterManager.h"

namespace Game
{
BRISOL_REGISTER(PlayerAuthenticatedHandler, "Bilm", "Game")
void PlayerAuthenticatedHandler::Bind(brisol::ClassBuilder<PlayerAuthenticatedHandler>&) {}

BRISOL_REGISTER(PlayerAuthenticationFailedHandler, "Bilm", "Game")
void PlayerAuthenticationFailedHandler::Bind(brisol::ClassBuilder<PlayerAuthenticationFailedHandler>&) {}
} // namespace Game
