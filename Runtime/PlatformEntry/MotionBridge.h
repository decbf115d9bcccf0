#pragma once
// What the shell's motion sensors and game controllers deliver: the current
// acceleration and this frame's acceleration events (the sensor thread adds
// them), the last gyroscope and device-motion values, location and heading;
// controller axes and buttons go straight into the input manager. The shell
// calls these through PlayerEntryPoints.h.

#include <cstddef>
#include <cstdint>
#include <vector>

struct AccelerationEvent
{
    float x, y, z;
    float deltaTime;
};

constexpr size_t kMaxAccelerationEventsPerFrame = 120;

// Any thread. The list holds the samples of the current touch frame only, at
// most 120; the first sample of the process has delta time 0.
void AddAccelerationEvent(float x, float y, float z, double timestamp);
// Empties the list and zeroes the current acceleration.
void ResetAcceleration();
void GetCurrentAcceleration(float out[3]);
std::vector<AccelerationEvent> GetAccelerationEvents();

struct MotionSensorState
{
    float gyroRotationRate[3] = {};
    float gyroRotationRateUnbiased[3] = {};
    float gravity[3] = {};
    float userAcceleration[3] = {};
    float attitude[4] = {0, 0, 0, 1};
};
// Main thread: the shell reads its sensors once per frame before it.
void SetGyroRotationRate(float x, float y, float z);
void SetGyroRotationRateUnbiased(float x, float y, float z);
void SetGravity(float x, float y, float z);
void SetUserAcceleration(float x, float y, float z);
void SetAttitude(float x, float y, float z, float w);
const MotionSensorState& GetMotionSensorState();

// Into the input manager (nothing without one); rows and axes beyond its
// tables are ignored.
void SetJoystickAxisValue(int joystick, int axis, float value);
void SetJoystickButtonState(int keyCode, int pressed);
// The input manager's code of a key name; 0 for a null, empty or unknown name.
int GetKeyCodeFromName(const char* name);

struct LocationReading
{
    double timestamp = 0; // seconds since 1970
    float latitude = 0, longitude = 0, altitude = 0, horizontalAccuracy = 0, verticalAccuracy = 0;
};
struct HeadingReading
{
    float magneticHeading = 0, trueHeading = 0, rawX = 0, rawY = 0, rawZ = 0;
    double timestamp = 0;
};
void SetLastLocation(double timestamp, float latitude, float longitude, float altitude, float horizontalAccuracy,
                     float verticalAccuracy);
void SetLastHeading(float magneticHeading, float trueHeading, float rawX, float rawY, float rawZ, double timestamp);
const LocationReading& GetLastLocation();
const HeadingReading& GetLastHeading();
