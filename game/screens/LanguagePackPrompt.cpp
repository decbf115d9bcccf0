#include "game/screens/LanguagePackPrompt.h"

namespace Game
{
BRISOL_REGISTER(LanguagePackPrompt, "Bilm", "Game")
void LanguagePackPrompt::Bind(brisol::ClassBuilder<LanguagePackPrompt>&) {}
} // namespace Game
