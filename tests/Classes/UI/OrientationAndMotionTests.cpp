/*
 * Checks how the content orientation, a number from 1 to 4, turns views, vectors, headings and
 * attitudes, and how controller buttons reach the engine. The first tests call the conversion
 * functions directly. The later ones run the application through ShellRun, act in a step scheduled
 * for frame 1, and compare the call strings kept by the recording engine. The order inside a step
 * matters: the view is rotated before a sample is injected, because samples are converted with the
 * orientation in force.
 */
#include "ShellRunFixture.h"

#include "Classes/UI/OrientationSupport.h"

#include "platform/foundation/AssertionHandler.h"
#include "platform/foundation/GameControllers.h"
#include "platform/foundation/Location.h"

#include <atomic>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

namespace
{
using foundation::AffineTransform;

// Converts to the radians that Rotation takes, so 90 becomes pi / 2.
AffineTransform Degrees(double degrees)
{
    return AffineTransform::Rotation(degrees * M_PI / 180.0);
}

TEST(OrientationSupport, RotationsFromEachOrientationFollowTheTable)
{
    // Each row lists the results for starting orientations 1 to 4, so entry orientation - 1 is the
    // one to compare. Repeated turns of 90 go 1, 3, 2, 4 and back to 1; -90 walks the same ring
    // backwards, and 180 and -180 agree.
    const struct
    {
        double degrees;
        int after[4];
    } cases[] = {{0, {1, 2, 3, 4}},
                 {90, {3, 4, 2, 1}},
                 {-90, {4, 3, 1, 2}},
                 {180, {2, 1, 4, 3}},
                 {-180, {2, 1, 4, 3}}};
    for (const auto& c : cases)
    {
        for (int orientation = 1; orientation <= 4; ++orientation)
            EXPECT_EQ(OrientationAfterTransform(orientation, Degrees(c.degrees)), c.after[orientation - 1])
                << c.degrees << " degrees from " << orientation;
    }
}

TEST(OrientationSupport, UnknownOrientationsAndOddAnglesLeaveTheOrientation)
{
    foundation::TakeAssertionFailures();
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // Two kinds of bad input are told apart. An unknown orientation, 0 or 7, prints a line with
    // the angle, while an odd angle from a known orientation records an assertion failure. Either
    // way the orientation passed in comes back.
    EXPECT_EQ(OrientationAfterTransform(0, Degrees(90)), 0);
    EXPECT_EQ(OrientationAfterTransform(7, Degrees(180)), 7);
    EXPECT_EQ(OrientationAfterTransform(1, Degrees(45)), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "rotation unhandled: 90\nrotation unhandled: 180\n");
    testing::internal::GetCapturedStderr();
    const std::vector<std::string> failures = foundation::TakeAssertionFailures();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("rotDeg == 0"), std::string::npos) << failures[0];
    // Values outside 0 to 4 become 1, but 0 is kept as it is.
    EXPECT_EQ(ClampInterfaceOrientation(-1), 1);
    EXPECT_EQ(ClampInterfaceOrientation(5), 1);
    EXPECT_EQ(ClampInterfaceOrientation(0), 0);
}

TEST(OrientationSupport, ApplyingAnOrientationTurnsTheViewAndSwapsItsSides)
{
    // The controller stays at orientation 1 throughout, so each orientation applied is relative to
    // portrait. Applying 3 swaps 375 by 667 to 667 by 375, and applying 1 brings the first bounds
    // back.
    foundation::ViewController portrait;
    portrait.interfaceOrientation = 1;
    foundation::View view(foundation::Rect{0, 0, 375, 667});
    ApplyOrientationTransform(portrait, view, 3);
    EXPECT_EQ(view.GetBounds(), (foundation::Rect{0, 0, 667, 375}));
    EXPECT_EQ(OrientationAfterTransform(1, view.transform), 3);
    ApplyOrientationTransform(portrait, view, 1);
    EXPECT_EQ(view.GetBounds(), (foundation::Rect{0, 0, 375, 667}));
}

TEST(MotionSensors, VectorsAndHeadingsTurnWithTheContentOrientation)
{
    // The heading grows by the same angle as the vector turns: 0, 180, 90 and 270 degrees for
    // orientations 1 to 4. A heading of 10 in orientation 3 becomes 100.
    const struct
    {
        int orientation;
        foundation::Vector3d rotated;
        double heading;
    } cases[] = {{1, {1, 0, 0}, 10}, {2, {-1, 0, 0}, 190}, {3, {0, 1, 0}, 100}, {4, {0, -1, 0}, 280}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(RotateByContentOrientation({1, 0, 0}, c.orientation), c.rotated) << c.orientation;
        EXPECT_DOUBLE_EQ(CorrectHeading(10, c.orientation), c.heading) << c.orientation;
    }
    const foundation::Quaternion identity;
    const foundation::Quaternion turned = CorrectAttitude(identity, 3);
    // A quarter turn about z has a half angle of 45 degrees, hence 0.7071 in both places. A
    // quaternion and its negation describe the same rotation, so these checks also fix which of
    // the two signs is returned.
    EXPECT_NEAR(turned.z, 0.70710677, 1e-7);
    EXPECT_NEAR(turned.w, -0.70710677, 1e-7);
}

TEST_F(ShellRun, AccelerometerSamplesReachTheEngineInTheContentOrientation)
{
    recording_engine::GetKnobs().accelerometerFrequency = 60;
    BilmAppController controller;
    Run(controller, 2,
        {{1, [&]
          {
              // The rotation comes first so that the sample is converted for orientation 3, where
              // (1, 0, 0) becomes (0, 1, 0).
              controller.GetOrvexView()->WillRotateToOrientation(3, 1);
              foundation::MotionManager::InjectAccelerometerSample({1, 0, 0}, 5.0);
          }}});
    EXPECT_EQ(recording_engine::CallsStartingWith("AddAccelerationEvent"),
              (std::vector<std::string>{"AddAccelerationEvent 0 1 0"}));
}

TEST_F(ShellRun, ContentOrientationChangesWhileSamplesArriveOnTheSensorThread)
{
    BilmAppController controller;
    Run(controller, 3,
        {{1, [&]
          {
              // The sensor thread reads this flag while the main thread sets it, so it has to be
              // atomic.
              std::atomic<bool> stop{false};
              std::thread sensor(
                  [&]
                  {
                      while (!stop)
                          foundation::MotionManager::InjectAccelerometerSample({0, 1, 0}, 1.0);
                  });
              // Steps through orientations 1, 2, 3, 4 over and over while samples keep arriving on
              // the other thread.
              for (int i = 0; i < 2000; ++i)
                  controller.GetOrvexView()->WillRotateToOrientation(1 + i % 4, 0);
              stop = true;
              // The thread holds references to locals of this step, so it must finish before the
              // step returns; destroying a thread that is still joinable would also end the
              // program.
              sensor.join();
          }}});
    // How many samples arrive depends on thread timing, so only their content is checked. A vector
    // built from two different orientations would match none of the four strings.
    for (const std::string& call : recording_engine::CallsStartingWith("AddAccelerationEvent"))
    {
        // (0, 1, 0) in each of the four orientations.
        const bool known =
            call == "AddAccelerationEvent 0 1 0" || call == "AddAccelerationEvent 0 -1 0" ||
            call == "AddAccelerationEvent -1 0 0" || call == "AddAccelerationEvent 1 0 0";
        EXPECT_TRUE(known) << call;
    }
}

TEST_F(ShellRun, AHeadingInLandscapeLeftIsCorrected)
{
    BilmAppController controller;
    Run(controller, 1,
        {{1, [&]
          {
              controller.GetOrvexView()->WillRotateToOrientation(4, 1);
              // Orientation 4 adds 270 degrees, so both headings go from 10 to 280, and the raw
              // vector (1, 2, 3) turns into (2, -1, 3).
              GetLocationServiceDelegate().DidUpdateHeading({10, 10, 1, 2, 3, 0});
          }}});
    EXPECT_EQ(recording_engine::CallsStartingWith("SetLastHeading"),
              (std::vector<std::string>{"SetLastHeading 280 280 2 -1 3"}));
    EXPECT_EQ(GetLocationServiceDelegate().headingStatus, LocationServiceDelegate::kRunning);
}

TEST_F(ShellRun, ControllerButtonsAggregateAndPauseHoldsForOneFrame)
{
    auto first = std::make_shared<foundation::GameController>();
    auto second = std::make_shared<foundation::GameController>();
    // Only the second controller holds button A, so the shared button must read as pressed
    // although the first controller reports 0.
    second->buttonA = {0.5f, true};
    foundation::GameControllers::Connected() = {first, second};
    BilmAppController controller;
    std::vector<std::string> afterPause;
    Run(controller, 4,
        {{1, [&]
          {
              // The calls are cleared before each of the two polls, so those made with the pause
              // press can be looked at apart from those that follow.
              recording_engine::Reset();
              foundation::GameControllers::PressPause(0);
              PollGameControllers();
              afterPause = recording_engine::GetCalls();
              recording_engine::Reset();
              PollGameControllers();
          }}});
    // The list of connected controllers is static, so it is emptied here to keep these two from
    // showing up in later tests.
    foundation::GameControllers::DisconnectAll();
    const int joystick1A = GetKeyCodeFromName("joystick 1 button 14");
    const int joystick2A = GetKeyCodeFromName("joystick 2 button 14");
    const int anyA = GetKeyCodeFromName("joystick button 14");
    const int joystick1Pause = GetKeyCodeFromName("joystick 1 button 0");
    auto has = [](const std::vector<std::string>& calls, const std::string& call)
    { return std::find(calls.begin(), calls.end(), call) != calls.end(); };
    EXPECT_TRUE(has(afterPause, "SetJoystickButtonState " + std::to_string(joystick1A) + " 0"));
    EXPECT_TRUE(has(afterPause, "SetJoystickButtonState " + std::to_string(joystick2A) + " 1"));
    EXPECT_TRUE(has(afterPause, "SetJoystickButtonState " + std::to_string(anyA) + " 1"));
    EXPECT_TRUE(has(afterPause, "SetJoystickAxisValue 2 14 0"));
    EXPECT_TRUE(has(afterPause, "SetJoystickButtonState " + std::to_string(joystick1Pause) + " 1"));
    const std::vector<std::string> nextFrame = recording_engine::GetCalls();
    // No second press was injected, so the poll after the first one must report the pause button
    // as released.
    EXPECT_TRUE(has(nextFrame, "SetJoystickButtonState " + std::to_string(joystick1Pause) + " 0"));
}
} // namespace
