/*
 * Compares the wall clock with the system calendar in real mode and with exact sums in virtual
 * mode, where time moves only through AdvanceVirtualClock. Mode and calendar start are
 * process-wide, so the fixture's destructor restores both.
 */
#include "platform/foundation/Clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

namespace
{

double SystemSeconds()
{
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

class WallClock : public ::testing::Test
{
protected:
    ~WallClock() override
    {
        foundation::SetClockVirtual(false);
        foundation::SetVirtualWallClockStart(foundation::kDefaultVirtualWallClockStart);
    }
};

TEST_F(WallClock, ARealClockReadsTheSystemCalendar)
{
    foundation::SetClockVirtual(false);
    // The reading is taken between two system readings, so it needs no tolerance, however slow the
    // machine.
    const double before = SystemSeconds();
    const double reading = foundation::GetWallClockTime();
    const double after = SystemSeconds();
    EXPECT_GE(reading, before);
    EXPECT_LE(reading, after);
}

TEST_F(WallClock, AVirtualClockStartsAtItsFixedInstantAndMovesOnlyWithTheVirtualTime)
{
    foundation::SetClockVirtual(true);
    EXPECT_EQ(foundation::GetWallClockTime(), foundation::kDefaultVirtualWallClockStart);
    foundation::AdvanceVirtualClock(86400.0);
    EXPECT_EQ(foundation::GetWallClockTime(), foundation::kDefaultVirtualWallClockStart + 86400.0);

    // A new start takes effect at once and drops the day already advanced: the calendar reads
    // 1000, not 87400.
    foundation::SetVirtualWallClockStart(1000.0);
    EXPECT_EQ(foundation::GetWallClockTime(), 1000.0);
    foundation::AdvanceVirtualClock(2.5);
    EXPECT_EQ(foundation::GetWallClockTime(), 1002.5);
    // The monotonic reading is untouched by the calendar's start.
    EXPECT_GE(foundation::GetClockTime(), 86402.5);
}

TEST_F(WallClock, EverySwitchToVirtualStartsTheCalendarAgainFromTheStart)
{
    foundation::SetVirtualWallClockStart(5000.0);
    foundation::SetClockVirtual(true);
    foundation::AdvanceVirtualClock(7.0);
    foundation::SetClockVirtual(false);
    EXPECT_NEAR(foundation::GetWallClockTime(), SystemSeconds(), 1.0);
    foundation::SetClockVirtual(true);
    // The 7 seconds advanced earlier are forgotten, so this is 5000 and not 5007, while the chosen
    // start survives the stay in real mode.
    EXPECT_EQ(foundation::GetWallClockTime(), 5000.0);
}

} // namespace
