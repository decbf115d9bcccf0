/*
 * Checks the functions through which the shell and scripts reach the player: frame rate, startup
 * time, rendering APIs, key codes, pause and focus. Tests that depend on global managers put a
 * BuildSettings into the manager table themselves, so one call can be tried with and without it.
 * The frame rate is global and outlasts a test.
 */
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Player/PlayerClassList.h"
#include "Runtime/Player/PlayerEntryPoints.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Player/PlayerState.h"
#include "tests/support/ObjectTablesFixture.h"

#include "platform/foundation/Clock.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace
{
int g_RateToldTheShell = 0;
void RecordRate(int rate)
{
    g_RateToldTheShell = rate;
}

TEST(PlayerEntryPoints, TheScriptsFrameRateReachesTheShellUnclampedAndIsClampedWhenItAsks)
{
    // Holds while no rate has been set. The last case below sets -1 again, so the test can be
    // repeated in one process.
    EXPECT_EQ(GetApplicationTargetFrameRate(), -1);
    ShellCallbacks callbacks;
    callbacks.notifyFramerateChange = &RecordRate;
    SetShellCallbacks(callbacks);
    const struct
    {
        // Zero and -1 both answer 30, and 120 is cut to 60. Rates in between pass unchanged, even
        // 20, which lies below the 30 used when there is no rate.
        int set, answered;
    } cases[] = {{0, 30}, {20, 20}, {45, 45}, {60, 60}, {120, 60}, {-1, 30}};
    for (const auto& c : cases)
    {
        SetApplicationTargetFrameRate(c.set);
        EXPECT_EQ(g_RateToldTheShell, c.set);
        EXPECT_EQ(GetApplicationTargetFrameRate(), c.set);
        EXPECT_EQ(GetTargetFrameRate(), c.answered) << c.set;
    }
    SetShellCallbacks(ShellCallbacks());
}

TEST(PlayerEntryPoints, TimeSinceStartupReadsThePlatformClock)
{
    foundation::SetClockVirtual(true);
    const double first = GetTimeSinceStartup();
    foundation::AdvanceVirtualClock(2.5);
    EXPECT_NEAR(GetTimeSinceStartup() - first, 2.5, 1e-9) << "differences of clock readings round";
    foundation::SetClockVirtual(false);
    // Going back to the real clock must keep the 2.5 seconds added by hand, so startup time never
    // jumps backwards.
    EXPECT_GE(GetTimeSinceStartup(), first + 2.5);
}

// The entry points that read the global managers.
class EntryPointsWithManagers : public ObjectTablesFixture
{
protected:
    void RegisterTestClasses() override { RegisterPlayerClasses(); }
};

TEST_F(EntryPointsWithManagers, PreferredRenderingAPIsFollowTheBuildsListWithinTheRoomAndFallBackToOpenGLES2)
{
    // The room limits how many entries of the build's list are looked at, not just how many are
    // written: in {17, 11, 8} with room 2, 17 gives nothing but still uses a place, so only 11 is
    // written, as 3. When no entry gives a result the answer is 2, unless the room is 0.
    const struct
    {
        std::vector<int32_t> renderers;
        bool withBuildSettings;
        int room;
        std::vector<int> written;
    } cases[] = {
        {{16, 11, 8}, true, 3, {4, 3, 2}},
        {{16, 11, 8}, true, 1, {4}},
        {{16, 8}, true, 1, {4}},
        {{2, 8}, true, 1, {2}},
        {{17, 11, 8}, true, 2, {3}},
        {{17, 2}, true, 2, {2}},
        {{}, true, 3, {2}},
        {{16}, false, 3, {2}},
        {{16}, true, 0, {}},
    };
    for (const auto& c : cases)
    {
        // Takes out the settings of the case before, so a case without build settings really runs
        // without them.
        SetManagerInTable(kBuildSettings, nullptr);
        if (c.withBuildSettings)
        {
            BuildSettings* build = Make<BuildSettings>();
            build->m_GraphicsAPIs = c.renderers;
            SetManagerInTable(kBuildSettings, build);
        }
        // One slot more than the room, so the call gets a real array even when the room is 0.
        std::vector<int> apis(static_cast<size_t>(c.room) + 1, -1);
        const int count = GetPreferredRenderingAPIs(c.room, apis.data());
        apis.resize(static_cast<size_t>(count));
        EXPECT_EQ(apis, c.written) << c.renderers.size() << " renderers, room " << c.room;
    }
}

TEST(PlayerEntryPoints, KeyNamesMapToCodesAndUnknownNamesToZero)
{
    // Joystick codes start at 330, with 20 for each joystick number: joystick 2 button 14 is 330 +
    // 40 + 14 = 384. The names without a number use the first block, and joystick 12 has no codes.
    const struct
    {
        const char* name;
        int code;
    } cases[] = {{"a", 97},
                 {"space", 32},
                 {"joystick button 0", 330},
                 {"joystick 1 button 0", 350},
                 {"joystick 2 button 14", 384},
                 {"", 0},
                 {"joystick 9 button 0", 510},
                 {"joystick 12 button 0", 0},
                 {"no key", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(GetKeyCodeFromName(c.name), c.code) << c.name;
    EXPECT_EQ(GetKeyCodeFromName(nullptr), 0);
}

TEST_F(EntryPointsWithManagers, PauseIsKeptOnceTheBuildSettingsExistAndFocusAlways)
{
    SetPlayerPaused(true);
    EXPECT_FALSE(IsPlayerPaused()) << "nothing pauses before the build settings exist";
    SetManagerInTable(kBuildSettings, Make<BuildSettings>());
    SetPlayerPaused(true);
    EXPECT_TRUE(IsPlayerPaused());
    SetPlayerPaused(false);
    EXPECT_FALSE(IsPlayerPaused());
    SetPlayerFocus(true);
    EXPECT_TRUE(GetPlayerState().focused);
}
} // namespace
