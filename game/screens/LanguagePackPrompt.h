#pragma once

// LanguagePackPrompt: the language pack offer. The manager loads, hides and hands it around; its own
// behaviour grows with the screen.

#include "game/screens/UIPopup.h"

namespace Game
{
class LanguagePackPrompt : public UIPopup
{
    BRISOL_CLASS(LanguagePackPrompt, UIPopup)
};
} // namespace Game
