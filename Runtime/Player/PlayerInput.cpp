#include "Runtime/Input/KeyNames.h"
#include "Runtime/PlatformEntry/TouchRecorder.h"
#include "Runtime/Player/PlayerEntryPoints.h"
#include "Runtime/Player/PlayerState.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace
{
std::mutex g_InputMutex;
PlayerInputState g_Input;

constexpr int kJoystickCount = 8;

void Store3(float* target, float x, float y, float z)
{
    std::lock_guard<std::mutex> lock(g_InputMutex);
    target[0] = x;
    target[1] = y;
    target[2] = z;
}
} // namespace

PlayerInputState& GetPlayerInputState(std::unique_lock<std::mutex>& lock)
{
    lock = std::unique_lock<std::mutex>(g_InputMutex);
    return g_Input;
}

void ReportAccelerometerSample(float x, float y, float z, double timestamp)
{
    const uint64_t frame = GetPlayerState().frameCount;
    std::lock_guard<std::mutex> lock(g_InputMutex);
    if (frame != g_Input.sampleFrame)
    {
        g_Input.accelerationEvents.clear();
        g_Input.sampleFrame = frame;
    }
    const double delta = g_Input.previousSampleTime < 0 ? 0.0 : timestamp - g_Input.previousSampleTime;
    if (g_Input.accelerationEvents.size() < PlayerInputState::kMaxAccelerationEvents)
        g_Input.accelerationEvents.push_back({x, y, z, delta});
    g_Input.acceleration[0] = x;
    g_Input.acceleration[1] = y;
    g_Input.acceleration[2] = z;
    g_Input.previousSampleTime = timestamp;
}

void SetGyroRotationRate(float x, float y, float z)
{
    Store3(g_Input.gyroRotationRate, x, y, z);
}

void SetDeviceMotionRotationRate(float x, float y, float z)
{
    Store3(g_Input.deviceMotionRotationRate, x, y, z);
}

void SetGravity(float x, float y, float z)
{
    Store3(g_Input.gravity, x, y, z);
}

void SetUserAcceleration(float x, float y, float z)
{
    Store3(g_Input.userAcceleration, x, y, z);
}

void SetAttitude(float x, float y, float z, float w)
{
    std::lock_guard<std::mutex> lock(g_InputMutex);
    const float values[4] = {x, y, z, w};
    std::copy(values, values + 4, g_Input.attitude);
}

void SetJoystickAxisValue(int joystick, int axis, float value)
{
    if (joystick < 1 || joystick > kJoystickCount || axis < 0 || axis >= 28)
        return;
    std::lock_guard<std::mutex> lock(g_InputMutex);
    if (g_Input.joystickAxes.size() < static_cast<size_t>(joystick))
        g_Input.joystickAxes.resize(static_cast<size_t>(joystick), std::vector<float>(28, 0.0f));
    g_Input.joystickAxes[static_cast<size_t>(joystick - 1)][static_cast<size_t>(axis)] = value;
}

void SetKeyPressed(int keyCode, bool pressed)
{
    if (keyCode <= 0 || keyCode >= kKeyCodeCount)
        return;
    std::lock_guard<std::mutex> lock(g_InputMutex);
    if (g_Input.keysDown.empty())
        g_Input.keysDown.resize(kKeyCodeCount, false);
    g_Input.keysDown[static_cast<size_t>(keyCode)] = pressed;
}

int KeyCodeFromName(const char* name)
{
    return name != nullptr ? KeyNameToKeyCode(name) : 0;
}

void SetLastLocation(double timestamp, float latitude, float longitude, float altitude,
                     float horizontalAccuracy, float verticalAccuracy)
{
    std::lock_guard<std::mutex> lock(g_InputMutex);
    g_Input.locationTimestamp = timestamp;
    const float values[5] = {latitude, longitude, altitude, horizontalAccuracy, verticalAccuracy};
    std::copy(values, values + 5, g_Input.location);
}

void SetLastHeading(float magneticHeading, float trueHeading, float rawX, float rawY, float rawZ,
                    double timestamp)
{
    std::lock_guard<std::mutex> lock(g_InputMutex);
    const float values[5] = {magneticHeading, trueHeading, rawX, rawY, rawZ};
    std::copy(values, values + 5, g_Input.heading);
    g_Input.headingTimestamp = timestamp;
}

void SetViewTouchProcessing(const void* view, int mode)
{
    RegisterTouchView(view, mode);
}

namespace
{
void RecordPlatformTouches(const std::vector<foundation::Touch*>& touches,
                           const foundation::TouchEvent& event)
{
    RecordTouchEvents(touches.data(), touches.size(), event.allTouches.data(), event.allTouches.size());
}
} // namespace

void TouchesBegan(const std::vector<foundation::Touch*>& touches, const foundation::TouchEvent& event)
{
    RecordPlatformTouches(touches, event);
}

void TouchesMoved(const std::vector<foundation::Touch*>& touches, const foundation::TouchEvent& event)
{
    RecordPlatformTouches(touches, event);
}

void TouchesEnded(const std::vector<foundation::Touch*>& touches, const foundation::TouchEvent& event)
{
    RecordPlatformTouches(touches, event);
}

void TouchesCancelled(const std::vector<foundation::Touch*>& touches, const foundation::TouchEvent& event)
{
    RecordPlatformTouches(touches, event);
}
