/*
 * Moves a virtual clock by known amounts and checks how many whole seconds the play-time clock has
 * counted. The time comes from the fixture's simulated clock, so no test waits, and Restart stands
 * for a new launch that finds what the previous one stored.
 */
#include "game/common/PreferenceKeys.h"
#include "scriptapi/PlayerPrefs.h"
#include "tests/game/data/Frames/BadgeFrameFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

namespace
{
using testing::ElementsAre;
using testing::HasSubstr;

using PlayTimeClockTest = BadgeFrameTest;

TEST_F(PlayTimeClockTest, EachReadingDropsTheFractionOfASecondSinceThePreviousOne)
{
    StartServices();
    const int64_t start = clock->GetTotalSeconds();
    foundation::AdvanceVirtualClock(0.6);
    EXPECT_EQ(clock->GetTotalSeconds(), start);
    // The 0.6 seconds before the previous reading are gone, so 1.9 seconds add 1. Had they been
    // carried over, 0.6 + 1.9 = 2.5 would have added 2.
    foundation::AdvanceVirtualClock(1.9);
    EXPECT_EQ(clock->GetTotalSeconds(), start + 1);
    EXPECT_EQ(OrvexEngine::PlayerPrefs::GetString(Text(Game::kPlayTimeTotalKey))->ToUTF8(),
              std::to_string(start + 1));
}

TEST_F(PlayTimeClockTest, TimeSpentPausedIsNotCounted)
{
    StartServices();
    foundation::AdvanceVirtualClock(3.0);
    clock->OnApplicationPause(true);
    // The field is read directly, because GetTotalSeconds would itself count the time up to now
    // and hide whether the pause did.
    const int64_t atPause = clock->totalSeconds;
    EXPECT_EQ(atPause, 3);
    foundation::AdvanceVirtualClock(600.0);
    clock->OnApplicationPause(false);
    EXPECT_EQ(clock->GetTotalSeconds(), atPause);
}

TEST_F(PlayTimeClockTest, TheTotalAndLaunchesCarryOverAndResetAllStartsThemAgain)
{
    StartServices();
    EXPECT_EQ(clock->launchCount, 1);
    foundation::AdvanceVirtualClock(5.0);
    clock->OnApplicationQuit();
    Restart();
    EXPECT_EQ(clock->launchCount, 2);
    EXPECT_EQ(clock->totalSeconds, 5);

    Game::PlayTimeClock::ResetAll();
    Restart();
    // A start after ResetAll counts 0 launches, not the 1 of the very first start above.
    EXPECT_EQ(clock->launchCount, 0);
    EXPECT_EQ(clock->counterB, -1);
    EXPECT_EQ(clock->totalSeconds, 0);
}

TEST_F(PlayTimeClockTest, AStoredTotalThatIsNoIntegerReadsAsNoneWithOneWarning)
{
    OrvexEngine::PlayerPrefs::SetString(Text(Game::kPlayTimeTotalKey), Text("12.5"));
    m_Log.Take();
    StartServices();
    EXPECT_EQ(clock->totalSeconds, 0);
    EXPECT_EQ(clock->launchCount, 1) << "the start goes on";
    EXPECT_THAT(MessagesOfType(kLogTypeWarning), testing::Contains(HasSubstr("play time")).Times(1));
}
// The device's calendar set back (by the player or a time-zone change) takes
// no played time away: the badges' lifetimes would stall or run backwards.
TEST_F(PlayTimeClockTest, ACalendarSetBackTakesNoPlayTimeAway)
{
    StartServices();
    foundation::AdvanceVirtualClock(10.0);
    const int64_t before = clock->GetTotalSeconds();
    foundation::SetVirtualWallClockStart(foundation::GetWallClockTime() - 3600.0);
    EXPECT_EQ(clock->GetTotalSeconds(), before);
    foundation::AdvanceVirtualClock(2.0);
    EXPECT_EQ(clock->GetTotalSeconds(), before + 2);

    // One second below the top of the range, 5 more seconds would overflow a plain addition; the
    // total stops at the maximum.
    clock->totalSeconds = std::numeric_limits<int64_t>::max() - 1;
    foundation::AdvanceVirtualClock(5.0);
    EXPECT_EQ(clock->GetTotalSeconds(), std::numeric_limits<int64_t>::max()) << "the top of the range holds";
}
} // namespace
