/*
 * Feeds accelerometer samples and joystick values into the motion bridge and checks what the
 * engine side reads back. The acceleration tests run between InitTouches and ShutdownTouches,
 * because both calls also clear the recorded samples, and UpdateTouchesPerFrame marks the point
 * where a new list starts. Two of them write from a second thread, as a sensor would, and read on
 * the test's own thread. The controller fixture puts an InputManager into the manager table, where
 * the joystick setters have to find it, while the last test installs none.
 */
#include "Runtime/Input/InputManager.h"
#include "Runtime/PlatformEntry/MotionBridge.h"
#include "Runtime/PlatformEntry/TouchRecorder.h"
#include "tests/support/ObjectTablesFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
std::array<float, 3> CurrentAcceleration()
{
    std::array<float, 3> current{};
    GetCurrentAcceleration(current.data());
    return current;
}

class AccelerationTest : public testing::Test
{
protected:
    void SetUp() override { InitTouches(); }
    void TearDown() override { ShutdownTouches(); }
};

TEST_F(AccelerationTest, AFrameKeepsItsFirst120SamplesAndTheNextFrameStartsAfresh)
{
    // The sensor thread's first sample of every frame empties the list under
    // the lock it already holds: a second lock would hang here.
    std::thread sensor(
        []
        {
            for (int i = 0; i < 130; ++i)
                AddAccelerationEvent(0, 0, static_cast<float>(-i), 1.0 + i * 0.01);
        });
    sensor.join();
    std::vector<AccelerationEvent> events = GetAccelerationEvents();
    ASSERT_EQ(events.size(), kMaxAccelerationEventsPerFrame);
    // Samples are 0.01 s apart, so sample 1 at 1.01 follows sample 0 at 1.00.
    EXPECT_NEAR(events[1].deltaTime, 0.01f, 1e-5f);
    // z is -i, so the last sample kept is i = 119, and the ten from 120 to 129 are missing from
    // the list.
    EXPECT_EQ(events[119].z, -119.0f);
    EXPECT_EQ(CurrentAcceleration()[2], -129.0f) << "the current acceleration is the last sample, kept or not";

    UpdateTouchesPerFrame();
    AddAccelerationEvent(1, 0, 0, 3.0);
    events = GetAccelerationEvents();
    ASSERT_EQ(events.size(), 1u) << "a new frame starts a new list";
    // The time base is sample 129 at 1.0 + 1.29 = 2.29, although the full list had dropped it.
    // Measuring from the last kept sample, at 2.19, would give 0.81 instead of 0.71.
    EXPECT_NEAR(events[0].deltaTime, 3.0f - 2.29f, 1e-5f) << "the previous sample survives the frame change";
}

TEST_F(AccelerationTest, StartingAndStoppingTheTouchesForgetTheAcceleration)
{
    AddAccelerationEvent(1, 2, 3, 1.0);
    ShutdownTouches();
    EXPECT_EQ(CurrentAcceleration(), (std::array<float, 3>{0, 0, 0}));
    EXPECT_TRUE(GetAccelerationEvents().empty());
    AddAccelerationEvent(1, 2, 3, 2.0);
    // The sample above arrived after the shutdown, so InitTouches itself has to clear it.
    InitTouches();
    EXPECT_EQ(CurrentAcceleration(), (std::array<float, 3>{0, 0, 0}));
    EXPECT_TRUE(GetAccelerationEvents().empty());
}

TEST_F(AccelerationTest, TheMainThreadReadsWholeSamplesWhileTheSensorWrites)
{
    std::atomic<bool> stop{false};
    std::thread sensor(
        [&]
        {
            // The three components carry the same number, so a read that mixes two samples shows
            // up as unequal components.
            for (int i = 1; !stop.load(); ++i)
                AddAccelerationEvent(static_cast<float>(i), static_cast<float>(i), static_cast<float>(i), i);
        });
    for (int frame = 0; frame < 2000; ++frame)
    {
        const std::array<float, 3> current = CurrentAcceleration();
        ASSERT_TRUE(current[0] == current[1] && current[1] == current[2]) << "a torn sample at frame " << frame;
        if (frame % 100 == 0)
            UpdateTouchesPerFrame();
    }
    // The sensor loop ends on this flag alone, so it must be set before the join or the join would
    // wait forever.
    stop = true;
    sensor.join();
}

class ControllerInputTest : public ObjectTablesFixture
{
protected:
    void RegisterTestClasses() override { RegisterEngineClassOf<InputManager>(); }
    void SetUp() override
    {
        ObjectTablesFixture::SetUp();
        input = Make<InputManager>();
        SetManagerInTable(kInputManager, input);
    }
    InputManager* input = nullptr;
};

TEST_F(ControllerInputTest, AxesAndButtonsReachTheInputManager)
{
    SetJoystickAxisValue(2, 3, 0.75f);
    EXPECT_EQ(input->GetJoystickAxis(2, 3), 0.75f);
    // Three writes with an index out of range: axis 40, then joystick 40, then joystick -1.
    SetJoystickAxisValue(2, 40, 1.0f);
    SetJoystickAxisValue(40, 1, 1.0f);
    SetJoystickAxisValue(-1, 1, 1.0f);
    EXPECT_EQ(input->GetJoystickAxis(2, 27), 0.0f) << "an axis beyond the table changes nothing";

    const int code = GetKeyCodeFromName("joystick 1 button 14");
    ASSERT_NE(code, 0);
    SetJoystickButtonState(code, 1);
    EXPECT_TRUE(input->GetKeyDown(code));
    input->InputEndFrame();
    // A state of 7 counts as held just like 1. InputEndFrame has already ended the press, so a
    // repeated held state must not start a new one.
    SetJoystickButtonState(code, 7);
    EXPECT_TRUE(input->GetKey(code));
    EXPECT_FALSE(input->GetKeyDown(code)) << "held, not pressed again";
    SetJoystickButtonState(code, 0);
    EXPECT_TRUE(input->GetKeyUp(code));
}

TEST(ControllerInput, WithoutAnInputManagerNothingHappens)
{
    // There is no value to compare here: the two calls pass by returning normally.
    SetJoystickAxisValue(1, 0, 1.0f);
    SetJoystickButtonState(GetKeyCodeFromName("a"), 1);
    EXPECT_EQ(GetKeyCodeFromName(nullptr), 0);
    EXPECT_EQ(GetKeyCodeFromName(""), 0);
}
} // namespace
