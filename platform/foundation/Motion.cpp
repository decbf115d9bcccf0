/*
 * Distributes injected sensor readings to the motion managers in two ways. Accelerometer samples
 * are pushed as operations onto the queue of each manager that has one, while the gyro rate and
 * device motion are stored as the latest reading for active managers to poll. The registry and
 * those readings are shared by the whole process under one mutex; a manager's queue and handler
 * have their own.
 */
#include "platform/foundation/Motion.h"

#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/OperationQueue.h"

#include <algorithm>
#include <vector>

namespace foundation
{
namespace
{
struct Sensors
{
    std::mutex mutex;
    std::vector<MotionManager*> managers;
    std::optional<Vector3d> gyroRate;
    std::optional<DeviceMotion> deviceMotion;
};

Sensors& GetSensors()
{
    // Built on first use, at the latest by the first manager's constructor, so it outlives
    // managers of static lifetime that unregister at exit.
    static Sensors sensors;
    return sensors;
}
} // namespace

MotionManager::MotionManager()
{
    Sensors& sensors = GetSensors();
    std::lock_guard<std::mutex> lock(sensors.mutex);
    sensors.managers.push_back(this);
}

MotionManager::~MotionManager()
{
    Sensors& sensors = GetSensors();
    std::lock_guard<std::mutex> lock(sensors.mutex);
    // Waits for a running injection to release the mutex, so its loop does not meet a destroyed
    // manager.
    std::erase(sensors.managers, this);
}

bool MotionManager::IsAccelerometerAvailable() const
{
    return GetDeviceProfile().accelerometer;
}

bool MotionManager::IsGyroAvailable() const
{
    return GetDeviceProfile().gyroscope;
}

bool MotionManager::IsDeviceMotionAvailable() const
{
    return GetDeviceProfile().deviceMotion;
}

void MotionManager::StartAccelerometerUpdates(OperationQueue* queue, AccelerometerHandler handler)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // A non-null queue is what marks updates as active. Starting again replaces both queue and
    // handler. The queue is not owned and must stay alive until updates stop.
    m_Queue = queue;
    m_Handler = std::move(handler);
}

void MotionManager::StopAccelerometerUpdates()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Queue = nullptr;
    m_Handler = nullptr;
}

bool MotionManager::IsAccelerometerActive() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Queue != nullptr;
}

std::optional<Vector3d> MotionManager::GetGyroRotationRate() const
{
    // The reading is shared, so a rate injected before this manager became active is returned once
    // it is.
    if (!m_GyroActive)
        return std::nullopt;
    Sensors& sensors = GetSensors();
    std::lock_guard<std::mutex> lock(sensors.mutex);
    return sensors.gyroRate;
}

std::optional<DeviceMotion> MotionManager::GetDeviceMotion() const
{
    if (!m_DeviceMotionActive)
        return std::nullopt;
    Sensors& sensors = GetSensors();
    std::lock_guard<std::mutex> lock(sensors.mutex);
    return sensors.deviceMotion;
}

void MotionManager::InjectAccelerometerSample(const Vector3d& acceleration, double timestamp)
{
    Sensors& sensors = GetSensors();
    std::lock_guard<std::mutex> lock(sensors.mutex);
    for (MotionManager* manager : sensors.managers)
    {
        // Lock order is the registry first, then the manager; taking them the other way round
        // elsewhere could deadlock.
        std::lock_guard<std::mutex> managerLock(manager->m_Mutex);
        if (manager->m_Queue == nullptr)
            continue;
        // Handler and sample are copied into the operation, so one already queued can still run
        // after updates stop. The pointer the handler gets points into that copy and must not be
        // kept.
        manager->m_Queue->AddOperation(
            [handler = manager->m_Handler, data = AccelerometerData{acceleration, timestamp}]
            { handler(&data); });
    }
}

void MotionManager::InjectGyroRotationRate(const Vector3d& rate)
{
    Sensors& sensors = GetSensors();
    std::lock_guard<std::mutex> lock(sensors.mutex);
    sensors.gyroRate = rate;
}

void MotionManager::InjectDeviceMotion(const DeviceMotion& motion)
{
    Sensors& sensors = GetSensors();
    std::lock_guard<std::mutex> lock(sensors.mutex);
    sensors.deviceMotion = motion;
}
} // namespace foundation
