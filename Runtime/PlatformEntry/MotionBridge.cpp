/*
 * Keeps the latest sensor values for other code to poll. Acceleration sits behind a mutex because
 * its samples arrive from another thread; the other readings are plain globals without a lock, and
 * their getters return references to the live values, which later calls overwrite. Acceleration
 * samples are grouped by the touch frame counter. Controller input is not stored here but passed
 * to the input manager.
 */
#include "Runtime/PlatformEntry/MotionBridge.h"

#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/KeyNames.h"
#include "Runtime/PlatformEntry/TouchRecorder.h"

#include <mutex>

namespace
{
struct AccelerationRecord
{
    std::mutex mutex;
    float current[3] = {};
    std::vector<AccelerationEvent> events;
    uint32_t frameOfLastAppend = 0;
    // A value not above 0 means that there is no earlier sample to measure from.
    double previousTimestamp = -1.0;
};

AccelerationRecord& Acceleration()
{
    static AccelerationRecord record;
    return record;
}

// The caller holds the record's mutex: adding a sample empties the list when a
// new frame began, and std::mutex cannot be taken twice.
void ResetAccelerationLocked(AccelerationRecord& record)
{
    record.events.clear();
    record.current[0] = record.current[1] = record.current[2] = 0.0f;
}

MotionSensorState g_MotionSensors;
LocationReading g_Location;
HeadingReading g_Heading;

void Store3(float* target, float x, float y, float z)
{
    target[0] = x;
    target[1] = y;
    target[2] = z;
}
} // namespace

void AddAccelerationEvent(float x, float y, float z, double timestamp)
{
    AccelerationRecord& record = Acceleration();
    const uint32_t frame = GetTouchFrameCounter();
    std::lock_guard<std::mutex> lock(record.mutex);
    // The first sample of a new frame empties the list; the change of frame does nothing by itself
    // until a sample arrives.
    if (frame != record.frameOfLastAppend)
        ResetAccelerationLocked(record);
    // Samples stamped 10.00 and 10.02 get delta times 0 and 0.02 if the first is the process's
    // first. The previous stamp survives the change of frame, so deltas run on across frames.
    const float deltaTime =
        record.previousTimestamp > 0.0 ? static_cast<float>(timestamp - record.previousTimestamp) : 0.0f;
    // A sample beyond the limit is left out of the list but still becomes the current value and
    // the base for the next delta time.
    if (record.events.size() < kMaxAccelerationEventsPerFrame)
        record.events.push_back({x, y, z, deltaTime});
    record.previousTimestamp = timestamp;
    Store3(record.current, x, y, z);
    record.frameOfLastAppend = frame;
}

void ResetAcceleration()
{
    AccelerationRecord& record = Acceleration();
    std::lock_guard<std::mutex> lock(record.mutex);
    // The previous timestamp is kept, so the next sample's delta time spans the reset.
    ResetAccelerationLocked(record);
}

void GetCurrentAcceleration(float out[3])
{
    AccelerationRecord& record = Acceleration();
    std::lock_guard<std::mutex> lock(record.mutex);
    // Copying under the lock keeps the three components from the same sample.
    Store3(out, record.current[0], record.current[1], record.current[2]);
}

std::vector<AccelerationEvent> GetAccelerationEvents()
{
    AccelerationRecord& record = Acceleration();
    std::lock_guard<std::mutex> lock(record.mutex);
    // The copy is made before the lock is released, so the caller can walk it while new samples
    // arrive.
    return record.events;
}

void SetGyroRotationRate(float x, float y, float z)
{
    Store3(g_MotionSensors.gyroRotationRate, x, y, z);
}

void SetGyroRotationRateUnbiased(float x, float y, float z)
{
    Store3(g_MotionSensors.gyroRotationRateUnbiased, x, y, z);
}

void SetGravity(float x, float y, float z)
{
    Store3(g_MotionSensors.gravity, x, y, z);
}

void SetUserAcceleration(float x, float y, float z)
{
    Store3(g_MotionSensors.userAcceleration, x, y, z);
}

void SetAttitude(float x, float y, float z, float w)
{
    Store3(g_MotionSensors.attitude, x, y, z);
    g_MotionSensors.attitude[3] = w;
}

const MotionSensorState& GetMotionSensorState()
{
    return g_MotionSensors;
}

void SetJoystickAxisValue(int joystick, int axis, float value)
{
    if (InputManager* input = GetInputManager())
        input->SetJoystickAxis(joystick, axis, value);
}

void SetJoystickButtonState(int keyCode, int pressed)
{
    if (InputManager* input = GetInputManager())
        input->SetKeyState(keyCode, pressed != 0);
}

int GetKeyCodeFromName(const char* name)
{
    return name != nullptr ? KeyNameToKeyCode(name) : 0;
}

void SetLastLocation(double timestamp, float latitude, float longitude, float altitude, float horizontalAccuracy,
                     float verticalAccuracy)
{
    g_Location = {timestamp, latitude, longitude, altitude, horizontalAccuracy, verticalAccuracy};
}

void SetLastHeading(float magneticHeading, float trueHeading, float rawX, float rawY, float rawZ, double timestamp)
{
    g_Heading = {magneticHeading, trueHeading, rawX, rawY, rawZ, timestamp};
}

const LocationReading& GetLastLocation()
{
    return g_Location;
}

const HeadingReading& GetLastHeading()
{
    return g_Heading;
}
