/*
 * Feeds device motion, game controllers, location and heading to the engine, turned to match the
 * content orientation when orientationSwitch is set. Accelerometer samples are pushed from a
 * handler on an operation queue, while ReadMotionSensors and PollGameControllers fetch the current
 * state each time they are called. The sensors live in g_Motion between StartMotionSensors and
 * StopMotionSensors. g_Controllers collects button presses across controllers, so that a button
 * without a joystick number is down when any controller holds it.
 */
#include "Classes/UI/MotionSensors.h"

#include "Classes/UI/OrvexAppController.h"
#include "Classes/UI/ShellPlatform.h"
#include "Runtime/Player/PlayerEntryPoints.h"

#include "platform/foundation/GameControllers.h"
#include "platform/foundation/OperationQueue.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <memory>

namespace
{
// Valid button numbers are 0 to 16; the poll below reports 0 and 4 to 15.
constexpr int BTN_COUNT = 17;

struct MotionState
{
    std::unique_ptr<foundation::OperationQueue> queue;
    std::unique_ptr<foundation::MotionManager> manager;
    // Gates the gyroscope and device motion, but not the accelerometer.
    bool gyroscopeSwitch = true;
    double gyroscopeUpdateInterval = 0.0;
    // When false, vectors, attitude and heading reach the engine unrotated.
    bool orientationSwitch = true;
};
MotionState g_Motion;

// One "joystick button N" key, which stands for button N on any controller: its key code, looked
// up once, and whether some controller held it in the current poll.
struct AggregatedButton
{
    int32_t keyCode = 0;
    uint8_t pressed = 0;
};

struct ControllerState
{
    bool initialized = false;
    std::array<AggregatedButton, BTN_COUNT> buttons{};
    // One flag for each of the first four controllers, flipped by the pause handler and cleared by
    // the poll that reports it.
    std::array<uint8_t, 4> pauseFlags{};
};
ControllerState g_Controllers;

foundation::Vector3d Rotated(const foundation::Vector3d& v)
{
    return g_Motion.orientationSwitch ? RotateByContentOrientation(v, GetAppContentOrientation()) : v;
}

void InitializeControllers()
{
    if (g_Controllers.initialized)
        return;
    g_Controllers.initialized = true;
    char name[32];
    for (int button = 0; button < BTN_COUNT; ++button)
    {
        std::snprintf(name, sizeof(name), "joystick button %d", button);
        g_Controllers.buttons[static_cast<size_t>(button)] = {GetKeyCodeFromName(name), 0};
    }
}

// The button's number doubles as an axis number. Truncation makes that axis 0 for a partial press
// such as 0.75 and 1 for a full 1.0.
void ReportButton(int joystick, int button, const foundation::ControllerButton& state)
{
    ReportAggregatedJoystickButton(joystick, button, state.pressed);
    SetJoystickAxisValue(joystick, button, std::trunc(state.value));
}
} // namespace

// Turns a vector about the z axis by a half turn (2) or a quarter turn either way (3 and 4); other
// values change nothing. For {1, 2, 3}, orientation 2 gives {-1, -2, 3}, 3 gives {-2, 1, 3} and 4
// gives {2, -1, 3}.
foundation::Vector3d RotateByContentOrientation(const foundation::Vector3d& v, int orientation)
{
    switch (orientation)
    {
    case 2:
        return {-v.x, -v.y, v.z};
    case 3:
        return {-v.y, v.x, v.z};
    case 4:
        return {v.y, -v.x, v.z};
    default:
        return v;
    }
}

double CorrectHeading(double heading, int orientation)
{
    const double offset = orientation == 2 ? -180 : orientation == 3 ? -270 : orientation == 4 ? -90 : 0;
    // std::fmod keeps the sign of its first argument, so 360 is added to keep the sum positive for
    // headings from 0 up. Heading 30 with orientation 3 gives 30 + 360 - 270 = 120; heading 350
    // with orientation 4 gives 620, which wraps to 260.
    return std::fmod(heading + 360 + offset, 360);
}

foundation::Quaternion CorrectAttitude(const foundation::Quaternion& q, int orientation)
{
    // A rotation about z in x, y, z, w order, holding the sine and cosine of half the angle: a
    // half turn for 2, quarter turns in opposite directions for 3 and 4.
    foundation::Quaternion r;
    switch (orientation)
    {
    case 2:
        r = {0, 0, 1, 0};
        break;
    case 3:
        r = {0, 0, 0.70710677, -0.70710677};
        break;
    case 4:
        r = {0, 0, -0.70710677, -0.70710677};
        break;
    default:
        return q;
    }
    // The quaternion product q * r. The order matters, since r * q would turn about a different
    // frame. The identity {0, 0, 0, 1} with orientation 2 comes out as r itself, {0, 0, 1, 0}.
    return {q.w * r.x + q.x * r.w + q.y * r.z - q.z * r.y, q.w * r.y - q.x * r.z + q.y * r.w + q.z * r.x,
            q.w * r.z + q.x * r.y - q.y * r.x + q.z * r.w, q.w * r.w - q.x * r.x - q.y * r.y - q.z * r.z};
}

// Read by the next StartMotionSensors; updates already running go on until StopMotionSensors.
void SetGyroscopeSwitch(bool enabled)
{
    g_Motion.gyroscopeSwitch = enabled;
}

// Null before StartMotionSensors and after StopMotionSensors, and owned by this file, so callers
// should not keep the pointer across a stop.
foundation::MotionManager* GetMotionManager()
{
    return g_Motion.manager.get();
}

// May be called again while running: the gyroscope and device motion are started anew with the
// current interval, but the accelerometer starts only in the call that makes the manager. A
// changed accelerometer frequency therefore needs StopMotionSensors first.
void StartMotionSensors()
{
    if (!g_Motion.queue)
        g_Motion.queue = std::make_unique<foundation::OperationQueue>();
    const bool existed = g_Motion.manager != nullptr;
    if (!existed)
        g_Motion.manager = std::make_unique<foundation::MotionManager>();
    foundation::MotionManager& manager = *g_Motion.manager;
    if (g_Motion.gyroscopeSwitch)
    {
        if (manager.IsGyroAvailable())
        {
            manager.StartGyroUpdates();
            manager.SetGyroUpdateInterval(g_Motion.gyroscopeUpdateInterval);
        }
        if (manager.IsDeviceMotionAvailable())
        {
            manager.StartDeviceMotionUpdates();
            manager.SetDeviceMotionUpdateInterval(g_Motion.gyroscopeUpdateInterval);
        }
    }
    const int frequency = GetAccelerometerFrequency();
    // A frequency of 0 or less leaves the accelerometer off and also keeps the division below from
    // a zero divisor; 60 gives an interval of 1/60 second.
    if (!existed && manager.IsAccelerometerAvailable() && frequency > 0)
    {
        manager.StartAccelerometerUpdates(
            g_Motion.queue.get(),
            [](const foundation::AccelerometerData* data)
            {
                // A callback without data still sends an event, with zero acceleration and
                // timestamp 0.
                const foundation::Vector3d sample =
                    Rotated(data != nullptr ? data->acceleration : foundation::Vector3d{});
                AddAccelerationEvent(static_cast<float>(sample.x), static_cast<float>(sample.y),
                                          static_cast<float>(sample.z),
                                          data != nullptr ? data->timestamp : 0.0);
            });
        manager.SetAccelerometerUpdateInterval(1.0 / frequency);
    }
}

void StopMotionSensors()
{
    if (g_Motion.manager)
    {
        g_Motion.manager->StopGyroUpdates();
        g_Motion.manager->StopDeviceMotionUpdates();
        g_Motion.manager->StopAccelerometerUpdates();
    }
    // The queue finishes the samples it holds before the manager goes.
    g_Motion.queue.reset();
    // With the manager gone, the next StartMotionSensors counts as a first start and sets up the
    // accelerometer again.
    g_Motion.manager.reset();
}

void ReadMotionSensors()
{
    // Without a manager or a motion sample these defaults are still handed on, so the engine does
    // not keep stale readings.
    foundation::Vector3d gyroRate, rotationRate, userAcceleration, gravity;
    foundation::Quaternion attitude;
    if (g_Motion.manager)
    {
        gyroRate = g_Motion.manager->GetGyroRotationRate().value_or(foundation::Vector3d{});
        if (std::optional<foundation::DeviceMotion> motion = g_Motion.manager->GetDeviceMotion())
        {
            attitude = motion->attitude;
            rotationRate = motion->rotationRate;
            userAcceleration = motion->userAcceleration;
            gravity = motion->gravity;
        }
    }
    // Rotates a vector, narrows it to float and passes it to the given engine setter.
    auto hand = [](void (*set)(float, float, float), const foundation::Vector3d& v)
    {
        const foundation::Vector3d r = Rotated(v);
        set(static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.z));
    };
    hand(SetGyroRotationRate, gyroRate);
    hand(SetGyroRotationRateUnbiased, rotationRate);
    hand(SetUserAcceleration, userAcceleration);
    hand(SetGravity, gravity);
    // The attitude is a rotation, not a vector, so it takes the quaternion correction instead of
    // Rotated.
    const foundation::Quaternion corrected =
        g_Motion.orientationSwitch ? CorrectAttitude(attitude, GetAppContentOrientation()) : attitude;
    SetAttitude(static_cast<float>(corrected.x), static_cast<float>(corrected.y),
                static_cast<float>(corrected.z), static_cast<float>(corrected.w));
}

// Sets the key of this one joystick and, for a press, marks the button for all joysticks. A
// release does not clear that mark, as another controller may hold the same button;
// PollGameControllers clears the marks at its start, so a press reported between polls does not
// reach the shared key.
void ReportAggregatedJoystickButton(int joystick, int button, bool pressed)
{
    char name[48];
    std::snprintf(name, sizeof(name), "joystick %d button %d", joystick, button);
    SetJoystickButtonState(GetKeyCodeFromName(name), pressed);
    // Guards the index into the shared array; the joystick's own key has been set by then.
    if (button < 0 || button >= BTN_COUNT)
    {
        ReportShellAssertionFailure("buttonNum < BTN_COUNT");
        return;
    }
    if (pressed)
        g_Controllers.buttons[static_cast<size_t>(button)].pressed = 1;
}

void PollGameControllers()
{
    InitializeControllers();
    // Starts every poll from "not pressed". The controllers then add their presses, and the last
    // loop publishes the sum, which is also how a release gets through.
    for (AggregatedButton& button : g_Controllers.buttons)
        button.pressed = 0;
    const std::vector<std::shared_ptr<foundation::GameController>> controllers =
        foundation::GameControllers::Connected();
    for (size_t i = 0; i < controllers.size(); ++i)
    {
        foundation::GameController& c = *controllers[i];
        // The engine's joystick numbers start at 1.
        const int j = static_cast<int>(i) + 1;
        // Installed once per controller. The handler looks up the controller's index when it
        // fires, because positions in the list can change after installation.
        if (!c.pausedHandler)
        {
            c.pausedHandler = [](foundation::GameController& paused)
            {
                const auto& connected = foundation::GameControllers::Connected();
                for (size_t index = 0; index < connected.size() && index < 4; ++index)
                {
                    if (connected[index].get() == &paused)
                        g_Controllers.pauseFlags[index] ^= 1;
                }
            };
        }
        if (c.hasExtendedGamepad || c.hasGamepad)
        {
            // Stick and d-pad y values are negated for the engine's axes. A controller without the
            // extended layout drives axes 0 and 1 from its d-pad, which is reported as buttons 4
            // to 7 in either case.
            if (c.hasExtendedGamepad)
            {
                SetJoystickAxisValue(j, 0, c.leftThumbstickX);
                SetJoystickAxisValue(j, 1, -c.leftThumbstickY);
                SetJoystickAxisValue(j, 2, c.rightThumbstickX);
                SetJoystickAxisValue(j, 3, -c.rightThumbstickY);
            }
            else
            {
                SetJoystickAxisValue(j, 0, c.dpadX);
                SetJoystickAxisValue(j, 1, -c.dpadY);
            }
            ReportButton(j, 4, c.dpadUp);
            ReportButton(j, 5, c.dpadRight);
            ReportButton(j, 6, c.dpadDown);
            ReportButton(j, 7, c.dpadLeft);
            ReportButton(j, 14, c.buttonA);
            ReportButton(j, 13, c.buttonB);
            ReportButton(j, 12, c.buttonY);
            ReportButton(j, 15, c.buttonX);
            ReportButton(j, 8, c.leftShoulder);
            ReportButton(j, 9, c.rightShoulder);
            if (c.hasExtendedGamepad)
            {
                ReportButton(j, 10, c.leftTrigger);
                ReportButton(j, 11, c.rightTrigger);
            }
        }
        if (c.hasMotion)
        {
            // Thirteen values go to axes 15 to 27: gravity on 15 to 17, user acceleration on 18 to
            // 20, rotation rate on 21 to 23 and attitude on 24 to 27.
            const double values[] = {c.gravity.x,          c.gravity.y,          c.gravity.z,
                                     c.userAcceleration.x, c.userAcceleration.y, c.userAcceleration.z,
                                     c.rotationRate.x,     c.rotationRate.y,     c.rotationRate.z,
                                     c.attitude.x,         c.attitude.y,         c.attitude.z,
                                     c.attitude.w};
            for (int axis = 0; axis < 13; ++axis)
                SetJoystickAxisValue(j, 15 + axis, static_cast<float>(values[axis]));
        }
        // Pause is reported as button 0 for a single poll: the flag is cleared right after, so the
        // next poll reports a release. Controllers past the fourth have no flag and report it as
        // up.
        const bool paused = i < 4 && g_Controllers.pauseFlags[i] != 0;
        ReportAggregatedJoystickButton(j, 0, paused);
        if (i < 4)
            g_Controllers.pauseFlags[i] = 0;
    }
    for (const AggregatedButton& button : g_Controllers.buttons)
        SetJoystickButtonState(button.keyCode, button.pressed != 0);
}

void LocationServiceDelegate::DidUpdateLocations(const std::vector<foundation::Location>& locations)
{
    // An update after DidFail sets the status back to running.
    locationStatus = kRunning;
    // Of several locations only the last is passed on; an empty list sends a default-made one.
    const foundation::Location location = locations.empty() ? foundation::Location{} : locations.back();
    SetLastLocation(location.timestampSince1970, static_cast<float>(location.latitude),
                    static_cast<float>(location.longitude), static_cast<float>(location.altitude),
                    static_cast<float>(location.horizontalAccuracy),
                    static_cast<float>(location.verticalAccuracy));
}

void LocationServiceDelegate::DidUpdateHeading(const foundation::Heading& heading)
{
    headingStatus = kRunning;
    // Orientation 0 falls into the default cases of both helpers, which leaves the heading and the
    // raw vector as they came.
    const int orientation = g_Motion.orientationSwitch ? GetAppContentOrientation() : 0;
    const foundation::Vector3d raw =
        RotateByContentOrientation({heading.x, heading.y, heading.z}, orientation);
    // z is taken from the unrotated heading, which is the same value, since the rotation leaves z
    // alone.
    SetLastHeading(static_cast<float>(CorrectHeading(heading.magneticHeading, orientation)),
                   static_cast<float>(CorrectHeading(heading.trueHeading, orientation)),
                   static_cast<float>(raw.x), static_cast<float>(raw.y), static_cast<float>(heading.z),
                   heading.timestampSince1970);
}

// One callback serves both services, so a failure marks both; each goes back to running with its
// own next update.
void LocationServiceDelegate::DidFail()
{
    locationStatus = kFailed;
    headingStatus = kFailed;
}

LocationServiceDelegate& GetLocationServiceDelegate()
{
    static LocationServiceDelegate delegate;
    return delegate;
}
