#include "game/pluginbridges/social/TwitterManager.h"

namespace Game
{
BRISOL_REGISTER(LoginSucceededHandler, "Bilm", "Game")
void LoginSucceededHandler::Bind(brisol::ClassBuilder<LoginSucceededHandler>&) {}

BRISOL_REGISTER(LoginFailedHandler, "Bilm", "Game")
void LoginFailedHandler::Bind(brisol::ClassBuilder<LoginFailedHandler>&) {}
} // namespace Game
