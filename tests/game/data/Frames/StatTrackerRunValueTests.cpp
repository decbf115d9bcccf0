#include "game/data/StatTracker.h"
#include "game/gameplay/RunController.h"
#include "game/gameplay/RunnerState.h"
#include "tests/game/data/Frames/DownloadFrameFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace
{
using Game::StatTracker;

constexpr int32_t kDistance = 1; // kept in the player's overall row too
constexpr int32_t kUnrecordedHere = 41; // set only, by the game's pickups
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

class StatTrackerRunValueTest : public DownloadFrameTest
{
};

// One bad amount must not take the run's value and the player's saved
// lifetime value with it: the additions before and after still count.
TEST_F(StatTrackerRunValueTest, AnAmountThatIsNoNumberLeavesTheRunAndTheSavedRowAsTheyWere)
{
    struct Case
    {
        float amount;
        bool set;
    };
    const Case cases[] = {{kNaN, false}, {kNaN, true}, {kInfinity, false}, {-kInfinity, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.amount << (c.set ? " set" : " added"));
        StatTracker::SetStat(kDistance, 5.0f);
        StatTracker::Record(kDistance, c.amount, c.set);
        StatTracker::AddStat(kDistance, 2.0f);
        EXPECT_EQ(StatTracker::GetRunStat(kDistance), 7);
        EXPECT_EQ(StatTracker::GetRecordStat(kDistance, -1), 7);
    }
}

// A value past the int range reads as the nearest bound, in the run and in
// the saved row, not as whatever the conversion makes of it.
TEST_F(StatTrackerRunValueTest, AValuePastTheIntRangeReadsAsItsBound)
{
    struct Case
    {
        float value;
        int32_t read;
    };
    const Case cases[] = {
        {3.0e9f, std::numeric_limits<int32_t>::max()},
        {2147483648.0f, std::numeric_limits<int32_t>::max()},
        {2147483520.0f, 2147483520}, // the largest float below the bound
        {-2147483648.0f, std::numeric_limits<int32_t>::min()},
        {-3.0e9f, std::numeric_limits<int32_t>::min()},
    };
    for (const Case& c : cases)
    {
        StatTracker::SetStat(kDistance, c.value);
        EXPECT_EQ(StatTracker::GetRunStat(kDistance), c.read) << c.value;
        EXPECT_EQ(StatTracker::GetRecordStat(kDistance, -1), c.read) << c.value;
    }
}

// A value set to 0 is recorded all the same; what tells a recorded value
// is the recording, up until the next run's reset. An index outside the
// table has no value to record, and asking is no error.
TEST_F(StatTrackerRunValueTest, AValueIsRecordedFromItsFirstAdditionOrSettingUntilTheRunsReset)
{
    constexpr int32_t kFirstRunOver = 45; // whose reads always give 0
    constexpr int32_t kUnrecorded = 44;
    EXPECT_FALSE(StatTracker::IsRecorded(kFirstRunOver));
    StatTracker::SetStat(kFirstRunOver, 0.0f);
    StatTracker::AddStat(kDistance, 0.0f);
    StatTracker::SetStat(kUnrecorded, kNaN);
    struct Case
    {
        int32_t index;
        bool recorded;
    };
    const Case cases[] = {{kFirstRunOver, true}, {kDistance, true}, {kUnrecorded, false},
                          {-1, false},           {70, false}};
    for (const Case& c : cases)
        EXPECT_EQ(StatTracker::IsRecorded(c.index), c.recorded) << c.index;

    StatTracker::ResetRun();
    EXPECT_FALSE(StatTracker::IsRecorded(kFirstRunOver));
    EXPECT_FALSE(StatTracker::IsRecorded(kDistance));
}

// A tutorial run's travel and pickups are the lesson's, not the player's:
// its additions count only once its runner is dead (the run-over figures
// after a death), and a value set outright always counts.
TEST_F(StatTrackerRunValueTest, ATutorialRunAddsNothingWhileItsRunnerLives)
{
    const brisol::Ref<Game::GameController> controller =
        Make("GameController")->AddComponent<Game::GameController>();
    struct Case
    {
        const char* name;
        bool tutorial;
        bool withRunner;
        bool runnerDead;
        int32_t added;
    };
    // Each runner made replaces the last as the scene's runner.
    const Case cases[] = {
        {"a tutorial run without a runner", true, false, false, 0},
        {"a normal run", false, true, false, 2},
        {"a tutorial run", true, true, false, 0},
        {"a tutorial run after its death", true, true, true, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.withRunner)
            Make("Runner")->AddComponent<Game::PlayerCharacter>()->IsDead = c.runnerDead;
        controller->tutorial = c.tutorial;
        StatTracker::ResetRun();
        const int32_t overallBefore = StatTracker::GetRecordStat(kDistance, -1);
        StatTracker::AddStat(kDistance, 2.0f);
        StatTracker::SetStat(kUnrecordedHere, 3.0f);
        EXPECT_EQ(StatTracker::GetRunStat(kDistance), c.added);
        EXPECT_EQ(StatTracker::GetRecordStat(kDistance, -1) - overallBefore, c.added);
        EXPECT_EQ(StatTracker::GetRunStat(kUnrecordedHere), 3);
    }
}
} // namespace
