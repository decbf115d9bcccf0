#include "tests/Runtime/GameCenter/GameCenterFixture.h"

#include <gmock/gmock.h>

namespace
{
using testing::ElementsAre;

// The leaderboards page opened over the achievements page: each close ends
// one view, so the player gets its focus back once both are gone and either
// page opens again afterwards.
TEST_F(GameCenterTest, AViewOpenedOverAnotherLeavesNeitherPageNorPauseBehindOnceBothClose)
{
    GameCenterShowAchievementsUI();
    GameCenterShowLeaderboardUI("bilm.best", 0);
    EXPECT_EQ(foundation::GetOpenModalCount(), 2);
    Control("close", "");
    Drain();
    EXPECT_EQ(foundation::GetOpenModalCount(), 1);
    Control("close", "");
    Drain();
    EXPECT_EQ(foundation::GetOpenModalCount(), 0);

    GameCenterShowAchievementsUI();
    GameCenterShowLeaderboardUI({}, 0);
    EXPECT_THAT(gamecentre::kit::PresentedViews(), ElementsAre("view 1", "view 0", "view 1", "view 0"));
    Control("close", "");
    Control("close", "");
    Drain();
    EXPECT_EQ(foundation::GetOpenModalCount(), 0);
}
} // namespace
