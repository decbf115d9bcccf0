/*
 * Checks that a badge refresh started from the save data and one started from the screens both put
 * the title group's first badge value on the display beside the title screen. The fixture adds
 * that display in BeforeWake and fetches the store only after a frame has passed over the new
 * service registry.
 */
#include "game/data/SaveDataStore.h"
#include "game/data/ServiceRegistry.h"
#include "game/gameplay/BadgeDisplay.h"
#include "game/screens/ScreenBadges.h"
#include "platform/brisol/DateTime.h"
#include "platform/foundation/Clock.h"
#include "tests/game/screens/MenuScreensFixture.h"

#include <gtest/gtest.h>

namespace
{
// The menu screens with badge displays beside the game's services, whose
// save data counts what is new.
class ScreenBadgesTest : public MenuScreensTest
{
protected:
    void SetUp() override
    {
        // The clock source goes in before the base fixture builds its scene and comes out after
        // that scene is torn down.
        brisol::SetWallClockSource(&foundation::GetWallClockTime);
        MenuScreensTest::SetUp();
        Make("GameRoot")->AddComponent<Game::ServiceRegistry>();
        Frame(0.02);
        m_Save = Game::ServiceRegistry::Get<Game::SaveDataStore>();
    }
    void TearDown() override
    {
        MenuScreensTest::TearDown();
        brisol::SetWallClockSource(nullptr);
    }
    void BeforeWake() override
    {
        m_TitleBadge = m_Title->get_gameObject()->AddComponent<Game::BadgeDisplay>();
    }

    Ref<Game::SaveDataStore> m_Save;
    Ref<Game::BadgeDisplay> m_TitleBadge;
};

TEST_F(ScreenBadgesTest, TheSaveDatasRefreshShowsItsCountOnTheGroupsScreen)
{
    // An unseen power-up.
    m_Save->ListOf(0)->Add(4);
    const int32_t count = m_Save->BadgeValues(Game::ScreenBadges::kTitleGroup).front();
    ASSERT_GT(count, 0);
    m_Save->RefreshBadges(Game::ScreenBadges::kTitleGroup);
    EXPECT_EQ(m_TitleBadge->get_LastCount(), count);
    // The same path as the screens' own refresh.
    m_Save->MarkSeen(0, 4);
    Game::ScreenBadges::Refresh(Game::ScreenBadges::kTitleGroup);
    EXPECT_EQ(m_TitleBadge->get_LastCount(), m_Save->BadgeValues(Game::ScreenBadges::kTitleGroup).front());
    // Had MarkSeen left the value unchanged, a stale display would also pass the check above, so
    // the value must differ.
    EXPECT_NE(m_TitleBadge->get_LastCount(), count);
    for (int32_t group : {3, 4, 6, 7, -1})
        EXPECT_NO_THROW(m_Save->RefreshBadges(group)) << "group " << group << " has no badged screen here";
}
} // namespace
