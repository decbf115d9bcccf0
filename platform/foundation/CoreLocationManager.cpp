#include "platform/foundation/Location.h"

#include <algorithm>
#include <cmath>

namespace foundation
{
// The managers alive, so injected fixes reach each of them.
std::vector<CoreLocationManager*>& LiveCoreLocationManagers()
{
    static std::vector<CoreLocationManager*> managers;
    return managers;
}

std::shared_ptr<CoreLocationManager> CoreLocationManager::Make()
{
    std::shared_ptr<CoreLocationManager> manager(new CoreLocationManager());
    LiveCoreLocationManagers().push_back(manager.get());
    return manager;
}

CoreLocationManager::~CoreLocationManager()
{
    std::erase(LiveCoreLocationManagers(), this);
}

bool CoreLocationManager::LocationServicesEnabled()
{
    return GetDeviceProfile().locationServicesEnabled;
}

LocationAuthorizationStatus CoreLocationManager::AuthorizationStatus()
{
    return GetDeviceProfile().locationAuthorization;
}

void CoreLocationManager::NotifyAuthorizationChanged()
{
    const LocationAuthorizationStatus status = AuthorizationStatus();
    const std::vector<CoreLocationManager*> managers = LiveCoreLocationManagers();
    for (CoreLocationManager* manager : managers)
    {
        if (auto delegate = manager->m_Delegate.lock())
            delegate->DidChangeAuthorizationStatus(*manager, status);
    }
}

void CoreLocationManager::Receive(const std::vector<Location>& locations)
{
    if (locations.empty())
        return;
    m_Location = locations.back();
    if (!m_Updating)
        return;
    std::vector<Location> passed;
    for (const Location& location : locations)
    {
        if (distanceFilter > 0.0 && m_LastPassed && DistanceBetween(*m_LastPassed, location) < distanceFilter)
            continue;
        passed.push_back(location);
        m_LastPassed = location;
    }
    auto delegate = m_Delegate.lock();
    if (delegate && !passed.empty())
        delegate->DidUpdateLocations(*this, passed);
}

void CoreLocationManager::ReceiveFailure(int code)
{
    if (!m_Updating)
        return;
    if (auto delegate = m_Delegate.lock())
        delegate->DidFailWithError(*this, code);
}

double DistanceBetween(const Location& a, const Location& b)
{
    constexpr double kEarthRadius = 6371000.0;
    constexpr double kRadians = 3.14159265358979323846 / 180.0;
    const double dLatitude = (b.latitude - a.latitude) * kRadians;
    const double dLongitude = (b.longitude - a.longitude) * kRadians;
    const double h = std::sin(dLatitude / 2) * std::sin(dLatitude / 2) +
                     std::cos(a.latitude * kRadians) * std::cos(b.latitude * kRadians) * std::sin(dLongitude / 2) *
                         std::sin(dLongitude / 2);
    return 2.0 * kEarthRadius * std::asin(std::min(1.0, std::sqrt(h)));
}
} // namespace foundation
