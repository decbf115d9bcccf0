#pragma once

// ContentListScreen: the downloadable content lists. The manager loads, hides and hands it around; its own
// behaviour grows with the screen. A character list on it asks for currency
// through it: a yes leaves for the store's currency page.

#include "game/screens/GameScreen.h"

namespace Game
{
class ContentListScreen : public GameScreen
{
    BRISOL_CLASS(ContentListScreen, GameScreen)

public:
    // The currency question's answers; asked again before an answer, the
    // screen still answers once.
    void AddAnswerHandlers();
    void OnBuyConfirmed();
    void OnBuyCancelled();
    void OnDestroy();

    // The tab shown next; the hub sets it before showing the screen.
    int32_t selectedTab = 0;

private:
    void RemoveAnswerHandlers();
};
} // namespace Game
