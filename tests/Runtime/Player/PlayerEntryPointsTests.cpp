#include "Runtime/Player/PlayerEntryPoints.h"
#include "Runtime/Player/PlayerState.h"

#include "platform/foundation/Clock.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
TEST(PlayerEntryPoints, TargetFrameRateIsClampedForTheShell)
{
    const struct
    {
        int stored, answered;
    } cases[] = {{-1, 30}, {0, 30}, {20, 20}, {45, 45}, {60, 60}, {120, 60}};
    for (const auto& c : cases)
    {
        GetPlayerState().targetFrameRate = c.stored;
        EXPECT_EQ(GetTargetFrameRate(), c.answered) << c.stored;
    }
    GetPlayerState().targetFrameRate = -1;
}

TEST(PlayerEntryPoints, TimeSinceStartupReadsThePlatformClock)
{
    foundation::SetClockVirtual(true);
    const double first = GetTimeSinceStartup();
    foundation::AdvanceVirtualClock(2.5);
    EXPECT_DOUBLE_EQ(GetTimeSinceStartup() - first, 2.5);
    foundation::SetClockVirtual(false);
    EXPECT_GE(GetTimeSinceStartup(), first + 2.5);
}

TEST(PlayerEntryPoints, PreferredRenderingAPIsFitTheRoom)
{
    int apis[3] = {};
    EXPECT_EQ(GetPreferredRenderingAPIs(3, apis), 3);
    EXPECT_EQ(apis[0], 4);
    EXPECT_EQ(apis[1], 3);
    EXPECT_EQ(apis[2], 2);
    int one[1] = {};
    EXPECT_EQ(GetPreferredRenderingAPIs(1, one), 1);
    EXPECT_EQ(one[0], 4);
    EXPECT_EQ(GetPreferredRenderingAPIs(0, nullptr), 0);
}

TEST(PlayerEntryPoints, KeyNamesMapToCodesAndUnknownNamesToZero)
{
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
        EXPECT_EQ(KeyCodeFromName(c.name), c.code) << c.name;
    EXPECT_EQ(KeyCodeFromName(nullptr), 0);
}

TEST(PlayerEntryPoints, AccelerometerEventsAreBoundedPerFrameFromAnyThread)
{
    GetPlayerState().frameCount = 1;
    std::thread sensor(
        []
        {
            for (int i = 0; i < 200; ++i)
                ReportAccelerometerSample(0, 0, -1, i * 0.01);
        });
    sensor.join();
    std::unique_lock<std::mutex> lock;
    PlayerInputState& input = GetPlayerInputState(lock);
    EXPECT_EQ(input.accelerationEvents.size(), PlayerInputState::kMaxAccelerationEvents);
    EXPECT_NEAR(input.accelerationEvents[1].deltaTime, 0.01, 1e-9);
    EXPECT_EQ(input.acceleration[2], -1.0f);
    lock.unlock();
    GetPlayerState().frameCount = 2;
    ReportAccelerometerSample(1, 0, 0, 3.0);
    lock.lock();
    EXPECT_EQ(input.accelerationEvents.size(), 1u) << "a new frame starts a new list";
}

TEST(PlayerEntryPoints, PauseAndFocusAreKept)
{
    SetPlayerPaused(true);
    EXPECT_TRUE(IsPlayerPaused());
    SetPlayerPaused(false);
    EXPECT_FALSE(IsPlayerPaused());
    SetPlayerFocus(true);
    EXPECT_TRUE(GetPlayerState().focused);
}
} // namespace
