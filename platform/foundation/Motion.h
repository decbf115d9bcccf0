#pragma once
// Stands in for Core Motion's motion manager: accelerometer samples pushed to
// an operation queue, and the latest gyroscope and device-motion readings
// pulled by the caller. Which sensors exist comes from the device profile.
// The sensors themselves are a model: the window system's tilt input (and
// tests) inject readings with the static Inject functions.

#include <functional>
#include <mutex>
#include <optional>

namespace foundation
{
class OperationQueue;

struct Vector3d
{
    double x = 0, y = 0, z = 0;
    bool operator==(const Vector3d& other) const = default;
};

struct Quaternion
{
    double x = 0, y = 0, z = 0, w = 1;
    bool operator==(const Quaternion& other) const = default;
};

struct AccelerometerData
{
    Vector3d acceleration;
    // Seconds of the clock (Clock.h).
    double timestamp = 0;
};

struct DeviceMotion
{
    Quaternion attitude;
    Vector3d rotationRate;
    Vector3d userAcceleration;
    Vector3d gravity;
};

class MotionManager
{
public:
    using AccelerometerHandler = std::function<void(const AccelerometerData* data)>;

    MotionManager();
    ~MotionManager();
    MotionManager(const MotionManager&) = delete;
    MotionManager& operator=(const MotionManager&) = delete;

    bool IsAccelerometerAvailable() const;
    bool IsGyroAvailable() const;
    bool IsDeviceMotionAvailable() const;

    // Each injected sample is handed to `handler` on `queue`.
    void StartAccelerometerUpdates(OperationQueue* queue, AccelerometerHandler handler);
    void SetAccelerometerUpdateInterval(double seconds) { m_AccelerometerInterval = seconds; }
    double GetAccelerometerUpdateInterval() const { return m_AccelerometerInterval; }
    void StopAccelerometerUpdates();
    bool IsAccelerometerActive() const;

    void StartGyroUpdates() { m_GyroActive = true; }
    void StopGyroUpdates() { m_GyroActive = false; }
    void StartDeviceMotionUpdates() { m_DeviceMotionActive = true; }
    void StopDeviceMotionUpdates() { m_DeviceMotionActive = false; }
    bool IsGyroActive() const { return m_GyroActive; }
    bool IsDeviceMotionActive() const { return m_DeviceMotionActive; }
    void SetGyroUpdateInterval(double seconds) { m_GyroInterval = seconds; }
    void SetDeviceMotionUpdateInterval(double seconds) { m_DeviceMotionInterval = seconds; }

    // The latest readings while their updates run; nothing otherwise.
    std::optional<Vector3d> GetGyroRotationRate() const;
    std::optional<DeviceMotion> GetDeviceMotion() const;

    static void InjectAccelerometerSample(const Vector3d& acceleration, double timestamp);
    static void InjectGyroRotationRate(const Vector3d& rate);
    static void InjectDeviceMotion(const DeviceMotion& motion);

private:
    mutable std::mutex m_Mutex;
    OperationQueue* m_Queue = nullptr;
    AccelerometerHandler m_Handler;
    double m_AccelerometerInterval = 0.01;
    double m_GyroInterval = 0.0;
    double m_DeviceMotionInterval = 0.0;
    bool m_GyroActive = false;
    bool m_DeviceMotionActive = false;
};
} // namespace foundation
