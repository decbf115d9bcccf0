#pragma once
// Stands in for Core Location's manager delegate callbacks: location and
// heading updates and failures, injected by the input file (and tests) and
// handed to the one delegate the application set, and to every location
// manager object (CoreLocationManager) that is updating.

#include "platform/foundation/DeviceProfile.h"

#include <memory>
#include <optional>
#include <vector>

namespace foundation
{
struct Location
{
    double timestampSince1970 = 0;
    double latitude = 0, longitude = 0, altitude = 0;
    double horizontalAccuracy = 0, verticalAccuracy = 0;
};

struct Heading
{
    double magneticHeading = 0, trueHeading = 0;
    double x = 0, y = 0, z = 0;
    double timestampSince1970 = 0;
};

class LocationDelegate
{
public:
    virtual ~LocationDelegate() = default;
    virtual void DidUpdateLocations(const std::vector<Location>& locations) = 0;
    virtual void DidUpdateHeading(const Heading& heading) = 0;
    virtual void DidFail() = 0;
    virtual bool ShouldDisplayHeadingCalibration() = 0;
};

class LocationManager
{
public:
    static void SetDelegate(LocationDelegate* delegate);
    static LocationDelegate* GetDelegate();

    static void InjectLocations(const std::vector<Location>& locations);
    static void InjectHeading(const Heading& heading);
    static void InjectFailure();
};

class CoreLocationManager;
// The location manager objects alive (CoreLocationManager.cpp keeps the list).
std::vector<CoreLocationManager*>& LiveCoreLocationManagers();

class CoreLocationManager;

class CoreLocationManagerDelegate
{
public:
    virtual ~CoreLocationManagerDelegate() = default;
    virtual void DidChangeAuthorizationStatus(CoreLocationManager& manager, LocationAuthorizationStatus status) = 0;
    virtual void DidUpdateLocations(CoreLocationManager& manager, const std::vector<Location>& locations) = 0;
    // 0: no location for now, 1: access denied (the platform's codes).
    virtual void DidFailWithError(CoreLocationManager& manager, int code) = 0;
};

// Stands in for a CLLocationManager object: while updating it passes the
// injected fixes that moved at least the distance filter from the last one it
// passed (all when the filter is 0 or less) to its delegate, which it does not
// own; it holds the newest fix it saw. Authorization and whether location
// services are on come from the device profile. Main thread only.
class CoreLocationManager : public std::enable_shared_from_this<CoreLocationManager>
{
public:
    static std::shared_ptr<CoreLocationManager> Make();
    ~CoreLocationManager();

    static bool LocationServicesEnabled();
    static LocationAuthorizationStatus AuthorizationStatus();

    void SetDelegate(std::weak_ptr<CoreLocationManagerDelegate> delegate) { m_Delegate = std::move(delegate); }
    void StartUpdatingLocation() { m_Updating = true; }
    void StopUpdatingLocation() { m_Updating = false; }
    bool IsUpdating() const { return m_Updating; }
    double distanceFilter = 0.0; // meters
    const std::optional<Location>& GetLocation() const { return m_Location; }

    // Tells every manager's delegate the profile's current authorization, as the
    // platform does after the user answered or the settings changed.
    static void NotifyAuthorizationChanged();

private:
    friend class LocationManager;
    CoreLocationManager() = default;
    void Receive(const std::vector<Location>& locations);
    void ReceiveFailure(int code);

    std::weak_ptr<CoreLocationManagerDelegate> m_Delegate;
    bool m_Updating = false;
    std::optional<Location> m_Location;
    std::optional<Location> m_LastPassed;
};

// Meters between two fixes on a sphere of the Earth's mean radius.
double DistanceBetween(const Location& a, const Location& b);
} // namespace foundation
