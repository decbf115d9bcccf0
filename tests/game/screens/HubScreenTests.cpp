/*
 * Opens hub destinations by name and checks which screen, tab or message is shown afterwards.
 * Tests reach a destination through Open, which shows the hub first, so a hub found hidden was
 * hidden by that destination. The network comes from the process-wide device profile, which is
 * saved once the menu fixture is up and put back before it goes down.
 */
#include "game/sdkclients/platformservices/PlatformServices.h"
#include "tests/game/sdkclients/platformservices/CountedBridgeRows.h"
#include "platform/foundation/DeviceProfile.h"
#include "tests/game/screens/MenuScreensFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
using Game::GameScreen;

class HubScreenTest : public MenuScreensTest
{
protected:
    void SetUp() override
    {
        MenuScreensTest::SetUp();
        m_Profile = foundation::GetDeviceProfile();
    }
    void TearDown() override
    {
        // Put back even if a test went offline, so the next test does not inherit its network.
        foundation::SetDeviceProfile(m_Profile);
        MenuScreensTest::TearDown();
    }

    // Starts from the saved profile and not from the current one, so nothing but the network
    // differs and repeated calls do not add up.
    void SetNetwork(foundation::NetworkConnection network)
    {
        foundation::DeviceProfile profile = m_Profile;
        profile.network = network;
        foundation::SetDeviceProfile(profile);
    }

    void Open(const char* name)
    {
        m_Hub->Show();
        m_Hub->OpenDestination(Text(name));
    }

    foundation::DeviceProfile m_Profile;
};

TEST_F(HubScreenTest, EveryDestinationShowsItsScreenOnItsTabAndHidesTheHub)
{
    struct Case
    {
        const char* name;
        std::function<Ref<GameScreen>()> screen;
        std::function<int32_t()> tab;
        int32_t expectedTab;
    };
    const auto store = [this] { return Ref<GameScreen>(m_Store.Get()); };
    const auto storeTab = [this] { return m_Store->selectedTab; };
    const auto challenges = [this] { return Ref<GameScreen>(m_Challenges.Get()); };
    const auto challengeTab = [this] { return m_Challenges->currentTab; };
    const auto content = [this] { return Ref<GameScreen>(m_Content.Get()); };
    const auto contentTab = [this] { return m_Content->selectedTab; };
    const auto noTab = [] { return 0; };
    // The rows run in order on the same screens. DailyChallenges leaves tab 1, and the Challenges
    // row reads that same 1, so moving either row changes what the other must expect.
    const Case cases[] = {
        {"Store", store, storeTab, 0},
        {"Upgrades", store, storeTab, 1},
        {"Items", store, storeTab, 2},
        {"Currency", store, storeTab, 3},
        {"Achievements", challenges, challengeTab, 2},
        {"DailyChallenges", challenges, challengeTab, 1},
        // The plain challenge destination keeps the tab the screen had.
        {"Challenges", challenges, challengeTab, 1},
        {"Leaderboard", [this] { return Ref<GameScreen>(m_Leaderboard.Get()); }, noTab, 0},
        {"Statistics", [this] { return Ref<GameScreen>(m_Stats.Get()); }, noTab, 0},
        {"Options", [this] { return Ref<GameScreen>(m_Options.Get()); }, noTab, 0},
        {"Characters", content, contentTab, 1},
        {"ContentPacks", content, contentTab, 0},
    };
    for (const Case& each : cases)
    {
        SCOPED_TRACE(each.name);
        Open(each.name);
        EXPECT_TRUE(each.screen()->get_gameObject()->get_activeSelf());
        EXPECT_EQ(each.tab(), each.expectedTab);
        EXPECT_FALSE(Shown(m_Hub));
        // Several rows share one screen. Left active, the store could satisfy the next row's check
        // without that row having opened it.
        each.screen()->Hide();
    }
}

TEST_F(HubScreenTest, TheReferralStoreOfflineShowsTheMessageOverTheHub)
{
    const CountedBridgeRows rows;
    SetNetwork(foundation::NetworkConnection::Offline);
    Open("MoreGames");
    EXPECT_TRUE(Shown(m_Message));
    EXPECT_TRUE(Shown(m_Hub));
    EXPECT_EQ(CountedBridgeRows::State().referralStoreShows, 0);
    // Closed by hand, so that the check after the second attempt tells whether going online raised
    // a new message.
    m_Message->Close();

    SetNetwork(foundation::NetworkConnection::LocalArea);
    Open("MoreGames");
    EXPECT_FALSE(Shown(m_Message));
    EXPECT_TRUE(Shown(m_Hub));
    EXPECT_EQ(CountedBridgeRows::State().referralStoreShows, 1);
}

TEST_F(HubScreenTest, ANameOfNoDestinationLeavesTheHubShownWithAWarning)
{
    // "store" differs from the real destination by its case alone, so names must match exactly.
    // Each pass expects one warning of its own, not a running total.
    for (const char* name : {"", "store", "Nowhere"})
    {
        Open(name);
        EXPECT_TRUE(Shown(m_Hub));
        EXPECT_EQ(MessagesOfType(kLogTypeWarning).size(), 1u) << name;
    }
    m_Hub->OpenDestination(nullptr);
    EXPECT_TRUE(Shown(m_Hub));
}

TEST_F(HubScreenTest, ShowingTheHubPutsTheControllerIntoItsMenuState)
{
    // Starts from another value, so the 3 below has to come from showing the hub.
    m_Controller->runState = 2;
    m_Hub->Show();
    EXPECT_EQ(m_Controller->runState, 3);
    EXPECT_EQ(Ref<GameScreen>(m_Bar->currentScreen.Get()).Get(), Ref<GameScreen>(m_Hub.Get()).Get());
}
} // namespace
