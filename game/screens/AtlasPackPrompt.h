#pragma once

// AtlasPackPrompt: the sharper atlas pack offer. The manager loads, hides and hands it around; its own
// behaviour grows with the screen.

#include "game/screens/UIPopup.h"

namespace Game
{
class AtlasPackPrompt : public UIPopup
{
    BRISOL_CLASS(AtlasPackPrompt, UIPopup)
};
} // namespace Game
