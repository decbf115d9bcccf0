#include "game/screens/RunHud.h"

namespace Game
{
BRISOL_REGISTER(RunHud, "Bilm", "Game")
void RunHud::Bind(brisol::ClassBuilder<RunHud>&) {}
} // namespace Game
