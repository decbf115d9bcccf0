#pragma once

// ContentListScreen: the downloadable content lists. The manager loads, hides and hands it around; its own
// behaviour grows with the screen.

#include "game/screens/GameScreen.h"

namespace Game
{
class ContentListScreen : public GameScreen
{
    BRISOL_CLASS(ContentListScreen, GameScreen)

public:
    // The tab shown next; the hub sets it before showing the screen.
    int32_t selectedTab = 0;
};
} // namespace Game
