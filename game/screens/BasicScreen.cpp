/*
 * Registers the class under its script name and binds no members.
 */
#include "game/screens/BasicScreen.h"

namespace Game
{
BRISOL_REGISTER(BasicScreen, "Bilm", "Game")
void BasicScreen::Bind(brisol::ClassBuilder<BasicScreen>&) {}
} // namespace Game
