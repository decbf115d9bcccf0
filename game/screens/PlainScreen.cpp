/*
 * Registers PlainScreen with the script runtime and binds no members.
 */
#include "game/screens/PlainScreen.h"

namespace Game
{
BRISOL_REGISTER(PlainScreen, "Bilm", "Game")
void PlainScreen::Bind(brisol::ClassBuilder<PlainScreen>&) {}
} // namespace Game
