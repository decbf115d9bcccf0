#include "Runtime/Mono/RandomInternalCalls.h"
#include "Runtime/Player/PlayerStartup.h"
#include "platform/brisol/DateTime.h"
#include "platform/foundation/Clock.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

namespace
{

class ScriptClock : public ::testing::Test
{
protected:
    ~ScriptClock() override
    {
        brisol::SetWallClockSource(nullptr);
        foundation::SetClockVirtual(false);
        foundation::SetVirtualWallClockStart(foundation::kDefaultVirtualWallClockStart);
    }

    // What a stepped run starting at `wallClock` sees right after start-up.
    static std::array<uint32_t, 4> SteppedStart(double wallClock)
    {
        foundation::SetClockVirtual(true);
        foundation::SetVirtualWallClockStart(wallClock);
        InstallScriptClock();
        const std::array<uint32_t, 4> state = GetScriptRandom().GetState();
        foundation::SetClockVirtual(false);
        return state;
    }
};

// The process clock never goes back, so the day passes in a child process
// and the other tests of this program keep a clock near zero.
bool ADayOnTheVirtualClockIsADayForScripts()
{
    foundation::SetClockVirtual(true);
    foundation::SetVirtualWallClockStart(1767225600.5);
    InstallScriptClock();
    const brisol::DateTime start = brisol::DateTime::get_Now();
    if (brisol::DateTime::get_UtcNow().get_Year() != 2026)
        return false;
    foundation::AdvanceVirtualClock(86400.0);
    return brisol::DateTime::get_Now().Subtract(start).get_Ticks() == brisol::TimeSpan::kTicksPerDay;
}

TEST_F(ScriptClock, StepsTheScriptsDatesWithTheVirtualClock)
{
    EXPECT_EXIT(std::exit(ADayOnTheVirtualClockIsADayForScripts() ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

TEST_F(ScriptClock, SeedsTheScriptRandomWithTheCalendarSecond)
{
    EXPECT_EQ(SteppedStart(1000.75), XorshiftRandom(1000).GetState());
    // One reading, one sequence; the next second another.
    EXPECT_EQ(SteppedStart(1000.25), SteppedStart(1000.75));
    EXPECT_NE(SteppedStart(1001.0), SteppedStart(1000.0));
}

} // namespace
