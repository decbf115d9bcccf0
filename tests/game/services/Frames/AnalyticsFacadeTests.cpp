/*
 * Logs through the analytics facade and compares the text of the events it writes. The facade
 * keeps timers, slot texts and currency records between calls, so a test first starts or clears
 * what it needs, then logs, then reads the result with Events(), which also empties the log.
 * Events draw the player, balances and level from the state registry, the score of a run from its
 * runner, and the source of run earnings from the environment and character. Where such a part is
 * absent, several calls throw instead of logging.
 */
#include "game/gameplay/Environment.h"
#include "game/gameplay/RunnerState.h"
#include "game/services/AnalyticsFacade.h"
#include "game/services/PublisherAnalytics.h"
#include "game/services/StateRegistry.h"
#include "platform/brisol/ClassLibrary.h"
#include "platform/brisol/DateTime.h"
#include "platform/brisol/Exception.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DeviceProfile.h"
#include "tests/game/data/Frames/GameFrameFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace AnalyticsDoubles
{
// A component of the runner's class that is not the run's runner (a
// character preview, say): it wakes without publishing itself.
class PreviewRunner : public Game::PlayerCharacter
{
    BRISOL_CLASS(PreviewRunner, Game::PlayerCharacter)

public:
    void Awake() {}
};
} // namespace AnalyticsDoubles

BRISOL_REGISTER_NAMED(AnalyticsDoubles::PreviewRunner, "Bilm", "Tests", "AnalyticsPreviewRunner")
void AnalyticsDoubles::PreviewRunner::Bind(brisol::ClassBuilder<PreviewRunner>& c)
{
    c.Method<&PreviewRunner::Awake>("Awake");
}

namespace
{
namespace Analytics = Game::AnalyticsFacade;
using brisol::Ref;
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
        // The device profile is process-wide; the saved copy lets TearDown put it back.
        m_SavedProfile = foundation::GetDeviceProfile();
        foundation::DeviceProfile profile = m_SavedProfile;
        profile.vendorIdentifier = "DEVICE";
        foundation::SetDeviceProfile(profile);
        // Script dates now follow the foundation's wall clock, the one the calendar test moves.
        brisol::SetWallClockSource(&foundation::GetWallClockTime);
    }
    void TearDown() override
    {
        brisol::SetWallClockSource(nullptr);
        foundation::SetDeviceProfile(m_SavedProfile);
        GameFrameTest::TearDown();
    }

    // Keeps the first line of each log message; without a line break, find gives npos and the
    // whole text stays. Reading takes the messages, so a second call returns new events alone.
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
    // The first space from character 16 on must open the context, so spaces earlier in the line do
    // not count.
    for (const std::string& event : events)
        EXPECT_THAT(event.substr(event.find(' ', 16)), StartsWith(" device=DEVICE player=1 ")) << event;
}

TEST_F(AnalyticsTest, AStoreEventWithACountChoosesTheCountedChoiceWhateverTheKind)
{
    // The last two arguments are the kind and the count. A count of 3 wins over kind 1; with a
    // count of 0, kind 1 reads as gems and kind 2 leaves the choice empty.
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
    // 59.9 seconds must read 59: the fraction is cut off, not rounded.
    foundation::AdvanceVirtualClock(59.9);
    Analytics::LogElapsed("run");
    EXPECT_THAT(Events(), ElementsAre(HasSubstr(" timer=run seconds=59")));
    EXPECT_THROW(Analytics::RestartTimer("never"), brisol::ScriptException);
}

// The player setting the date back a day during a run changes nothing of
// the seconds the run lasted.
TEST_F(AnalyticsTest, ARunWhileTheCalendarGoesBackLogsTheSecondsItLasted)
{
    Analytics::Init();
    Analytics::StartTimer("run");
    const double calendar = foundation::GetWallClockTime();
    // Moves the calendar back by 86400 seconds, one day. A timer built on calendar dates would
    // come out negative; the expected 10 is what the virtual clock advanced.
    foundation::SetVirtualWallClockStart(calendar - 86400.0);
    foundation::AdvanceVirtualClock(10.0);
    Analytics::LogElapsed("run");
    foundation::SetVirtualWallClockStart(calendar + 10.0);
    EXPECT_THAT(Events(), ElementsAre(HasSubstr(" timer=run seconds=10")));
}

// The score is the run's runner's, not that of another component of its
// class in the scene.
TEST_F(AnalyticsTest, TheProfileOfARunCarriesTheRunsRunnersScore)
{
    brisol::RegisterClasses<AnalyticsDoubles::PreviewRunner>();
    Make("Runner")->AddComponent<Game::PlayerCharacter>()->Score = 70;
    Make("Preview")->AddComponent<AnalyticsDoubles::PreviewRunner>()->Score = 5;
    Analytics::LogProfile(false);
    EXPECT_THAT(Events(), ElementsAre(HasSubstr(" score=70")));
}

TEST_F(AnalyticsTest, ACommaInsideAValueKeepsTheLaterPairsAligned)
{
    // Pairs travel as one comma-separated text. Left as it is, the comma in the value would turn
    // "2" into the next key and shift b and c, so it becomes a semicolon.
    Analytics::LogTriple("iPhone7,2", "y", "z");
    EXPECT_THAT(Events(), ElementsAre(HasSubstr(" a=iPhone7;2 b=y c=z")));
    EXPECT_EQ(Game::PublisherAnalytics::SplitPairs("k,v,odd").size(), 1u);
}
TEST_F(AnalyticsTest, TheProfileCarriesTheLevelTheBalancesAndTheBestScore)
{
    const Ref<Game::StateRecord> record = Game::StateRegistry::Instance()->GetPlayerRecord();
    record->Coins = 120;
    record->Gems = 7;
    record->BestScore = 900;
    Analytics::LogProfile(true);
    // True takes the record's best score; false asks for the run's runner, which this scene lacks.
    // The throw comes before an event is written, as the single event below shows.
    EXPECT_THROW(Analytics::LogProfile(false), brisol::ScriptException) << "the run's score needs the runner";
    Analytics::LogPlatformUser();
    const std::string level = "level=" + std::to_string(record->GetLevel());
    EXPECT_THAT(Events(), ElementsAre(HasSubstr(" device=DEVICE player=1 platform_user=none " + level +
                                                " coins=120 gems=7 score=900")));
}

TEST_F(AnalyticsTest, ACurrencyEventOfAnotherKindLeavesTheCurrencyAndTheBalanceEmpty)
{
    const Ref<Game::StateRecord> record = Game::StateRegistry::Instance()->GetPlayerRecord();
    record->Coins = 300;
    record->Gems = 12;
    // The balance is the record's present one, 300, not 300 - 50: the amount is reported, not
    // applied.
    Analytics::LogEventWithPlayerAndCounts(0, -50, "a", "b", 0, "c", "d");
    Analytics::LogEventWithPlayerAndCounts(1, -2, "a", "b", 0, "c", "d");
    Analytics::LogEventWithPlayerAndCounts(2, -50, "a", "b", 0, "c", "d");
    // Here the caller passes the balance, so 77 appears even for a kind that has no currency.
    Analytics::LogCurrencyEarned(2, 5, "a", "", 0, "", 77, "d");
    EXPECT_THAT(Events(),
                ElementsAre(HasSubstr(" device=DEVICE player=1 item=coins amount=-50 choice=a detail=b source=d "
                                      "action=c balance=300 level=0"),
                            HasSubstr(" item=gems amount=-2 ") /* and */, HasSubstr(" item= amount=-50 "),
                            HasSubstr(" item= amount=5 choice=a detail= source=d action= balance=77 level=0")));
    EXPECT_THAT(Events(), testing::IsEmpty());
    Analytics::LogEventWithPlayerAndCounts(2, -50, "a", "b", 0, "c", "d");
    EXPECT_THAT(Events(), ElementsAre(HasSubstr(" balance= level=0")));
}

TEST_F(AnalyticsTest, SlotTextsAndTheRunsCurrencyRecordsBecomeEvents)
{
    Ref<Game::CharacterDefinition> runner = brisol::New<Game::CharacterDefinition>();
    runner->nameKey = Text("kai");
    Game::StateRegistry::Instance()->Characters->Add(runner);
    EXPECT_THROW(Analytics::LogSlotTexts(), brisol::ScriptException) << "before the slot texts exist";
    Analytics::ClearSlotTexts();
    // Slots count from 0, so 1 becomes slot_b and 3 slot_d; the empty slots 0 and 2 write no
    // event.
    Analytics::SetSlotText(1, "blue");
    Analytics::SetSlotText(3, "hat");
    Analytics::LogSlotTexts();
    EXPECT_THAT(Events(), ElementsAre(HasSubstr(" choice=slot_b note=blue@kai level=0"),
                                      HasSubstr(" choice=slot_d note=hat@kai level=0")));

    Analytics::ResetCurrencyRecords();
    // Coins before and after, then gems before and after: 60 - 10 gives amount 50 with balance 60,
    // and 3 - 1 gives 2 with balance 3.
    Analytics::AddCurrencyRecord(10, 60, 1, 3);
    // The failed flush must leave the record in place, since the flushes below still log it.
    EXPECT_THROW(Analytics::FlushCurrencyRecords(), brisol::ScriptException) << "no environment manager";
    m_Log.Take();
    Ref<Game::EnvironmentDefinition> harbour = brisol::New<Game::EnvironmentDefinition>();
    harbour->name = brisol::NewStringFromUTF8("harbour");
    Make("Environments")->AddComponent<Game::EnvironmentManager>()->current = harbour;
    Analytics::FlushCurrencyRecords();
    Analytics::FlushCurrencyRecords();
    const auto earned = ElementsAre(HasSubstr(" item=coins amount=50 choice=run_earned detail= source=harbour/kai "
                                              "action= balance=60 level=0"),
                                    HasSubstr(" item=gems amount=2 choice=run_earned detail= source=harbour/kai "
                                              "action= balance=3 level=0"),
                                    HasSubstr(" item=coins amount=50 "), HasSubstr(" item=gems amount=2 "));
    EXPECT_THAT(Events(), earned) << "a second flush logs the same records again";
}
} // namespace
