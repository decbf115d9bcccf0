#pragma once

// EnvironmentPackPrompt: the environment pack offer. The manager loads, hides and hands it around; its own
// behaviour grows with the screen.

#include "game/screens/UIPopup.h"

namespace Game
{
class EnvironmentPackPrompt : public UIPopup
{
    BRISOL_CLASS(EnvironmentPackPrompt, UIPopup)
};
} // namespace Game
