// The service's own achievements and leaderboards views, one of each kind
// at a time; the player loses focus while one is up.

#include "Runtime/GameCenter/GameCenterPlatform.h"
#include "Runtime/GameCenter/GameCenterState.h"

namespace
{
constexpr int32_t kLeaderboardsView = 0;
constexpr int32_t kAchievementsView = 1;

void ShowView(int32_t viewState, bool& shown)
{
    if (shown || !GameCenterHasClass("GKGameCenterViewController"))
        return;
    shown = true;
    gamecentre::kit::PresentView(viewState, [&shown] {
        SetGameCenterViewFocus(true);
        shown = false;
    });
    SetGameCenterViewFocus(false);
}
} // namespace

void GameCenterShowAchievementsUI()
{
    static bool shown = false;
    ShowView(kAchievementsView, shown);
}

void GameCenterShowLeaderboardUI(const std::string&, int32_t)
{
    static bool shown = false;
    ShowView(kLeaderboardsView, shown);
}
