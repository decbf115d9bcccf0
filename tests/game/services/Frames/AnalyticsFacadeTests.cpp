#include "game/services/AnalyticsFacade.h"
#include "game/services/PublisherAnalytics.h"
#include "game/services/StateRegistry.h"
#include "platform/brisol/DateTime.h"
#include "platform/brisol/Exception.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DeviceProfile.h"
#include "tests/game/data/Frames/GameFrameFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{
namespace Analytics = Game::AnalyticsFacade;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

class AnalyticsTest : public GameFrameTest
{
protected:
    void SetUp() override
    {
        GameFrameTest::SetUp();
        // The player record (id 1) the contexts name.
        Make("State")->AddComponent<Game::StateRegistry>();
        m_SavedProfile = foundation::GetDeviceProfile();
        foundation::DeviceProfile profile = m_SavedProfile;
        profile.vendorIdentifier = "DEVICE";
        foundation::SetDeviceProfile(profile);
        brisol::SetWallClockSource(&foundation::GetWallClockTime);
    }
    void TearDown() override
    {
        brisol::SetWallClockSource(nullptr);
        foundation::SetDeviceProfile(m_SavedProfile);
        GameFrameTest::TearDown();
    }

    std::vector<std::string> Events()
    {
        std::vector<std::string> events;
        for (const std::string& message : MessagesOfType(kLogTypeLog))
            events.push_back(message.substr(0, message.find('\n')));
        return events;
    }

    foundation::DeviceProfile m_SavedProfile;
};

TEST_F(AnalyticsTest, EveryContextBeginsWithTheDeviceAndThePlayer)
{
    Analytics::Init();
    Analytics::StartTimer("run");
    Analytics::LogTriple("x", "y", "z");
    Analytics::LogPair("p", "q");
    Analytics::LogStoreEvent("pack", "menu", "offer", 0, 0);
    Analytics::LogEventWithPlayer("a", "b", "c", "d", 2);
    Analytics::LogElapsed("run");
    const std::vector<std::string> events = Events();
    ASSERT_EQ(events.size(), 5u);
    for (const std::string& event : events)
        EXPECT_THAT(event.substr(event.find(' ', 16)), StartsWith(" device=DEVICE player=1 ")) << event;
}

TEST_F(AnalyticsTest, AStoreEventWithACountChoosesTheCountedChoiceWhateverTheKind)
{
    Analytics::LogStoreEvent("pack", "menu", "offer", 1, 3);
    Analytics::LogStoreEvent("pack", "menu", "offer", 1, 0);
    Analytics::LogStoreEvent("pack", "menu", "offer", 2, 0);
    EXPECT_THAT(Events(), ElementsAre(HasSubstr(" choice=counted "), HasSubstr(" choice=gems "),
                                      HasSubstr(" choice= source=shop level=")));
}

TEST_F(AnalyticsTest, ARunOfJustUnderAMinuteLogsItsWholeSeconds)
{
    Analytics::Init();
    Analytics::StartTimer("run");
    foundation::AdvanceVirtualClock(59.9);
    Analytics::LogElapsed("run");
    EXPECT_THAT(Events(), ElementsAre(HasSubstr(" timer=run seconds=59")));
    EXPECT_THROW(Analytics::RestartTimer("never"), brisol::ScriptException);
}

TEST_F(AnalyticsTest, ACommaInsideAValueKeepsTheLaterPairsAligned)
{
    Analytics::LogTriple("iPhone7,2", "y", "z");
    EXPECT_THAT(Events(), ElementsAre(HasSubstr(" a=iPhone7;2 b=y c=z")));
    EXPECT_EQ(Game::PublisherAnalytics::SplitPairs("k,v,odd").size(), 1u);
}
} // namespace
