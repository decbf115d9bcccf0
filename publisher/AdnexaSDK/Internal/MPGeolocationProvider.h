#pragma once
// The device's last known location for ad requests: short location sessions
// (at most 15 seconds) every ten minutes while the application is in the
// foreground, authorized and allowed to use location. Main thread only.

#include "platform/foundation/Location.h"
#include "publisher/AdnexaSDK/Internal/MPTimer.h"

#include <memory>
#include <optional>

namespace adnexa
{
class MPGeolocationProvider : public foundation::CoreLocationManagerDelegate,
                              public std::enable_shared_from_this<MPGeolocationProvider>
{
public:
    static constexpr double kLocationUpdateDuration = 15.0;
    static constexpr double kLocationUpdateInterval = 600.0;

    // Made once; it lives for the process.
    static std::shared_ptr<MPGeolocationProvider> sharedProvider();
    // A provider over `manager`, observing the application's background and
    // foreground notifications; the first session starts at once.
    static std::shared_ptr<MPGeolocationProvider> make(std::shared_ptr<foundation::CoreLocationManager> manager);
    ~MPGeolocationProvider() override;

    // None while location use is off.
    std::optional<foundation::Location> lastKnownLocation() const;
    bool locationUpdatesEnabled() const { return m_LocationUpdatesEnabled; }
    void setLocationUpdatesEnabled(bool enabled);
    void setAuthorizedForLocationServices(bool authorized) { m_AuthorizedForLocationServices = authorized; }
    static bool isAuthorizedStatus(foundation::LocationAuthorizationStatus status);

    void startRecurringLocationUpdates();
    void currentLocationUpdateDidFinish();
    void scheduleNextLocationUpdateAfterDelay(double seconds);
    void stopAllCurrentOrScheduledLocationUpdates();
    void resumeLocationUpdatesAfterBackgrounding();

    static bool isLocationBetterThanLocation(const foundation::Location& location,
                                             const std::optional<foundation::Location>& other);
    static bool locationHasValidCoordinates(const std::optional<foundation::Location>& location);
    static bool isLocationOlderThanLocation(const foundation::Location& location, const foundation::Location& other);

    void DidChangeAuthorizationStatus(foundation::CoreLocationManager& manager,
                                      foundation::LocationAuthorizationStatus status) override;
    void DidUpdateLocations(foundation::CoreLocationManager& manager,
                            const std::vector<foundation::Location>& locations) override;
    void DidFailWithError(foundation::CoreLocationManager& manager, int code) override;

    // When the current session started; the timers, for what they are doing.
    double timeOfLastLocationUpdate() const { return m_TimeOfLastLocationUpdate; }
    const std::shared_ptr<MPTimer>& nextLocationUpdateTimer() const { return m_NextLocationUpdateTimer; }
    const std::shared_ptr<MPTimer>& locationUpdateDurationTimer() const { return m_LocationUpdateDurationTimer; }

private:
    explicit MPGeolocationProvider(std::shared_ptr<foundation::CoreLocationManager> manager);
    void start();
    std::shared_ptr<MPTimer> scheduled(double seconds, void (MPGeolocationProvider::*action)());

    bool m_LocationUpdatesEnabled = true;
    bool m_AuthorizedForLocationServices = false;
    std::optional<foundation::Location> m_LastKnownLocation;
    std::shared_ptr<foundation::CoreLocationManager> m_LocationManager;
    double m_TimeOfLastLocationUpdate = 0.0;
    std::shared_ptr<MPTimer> m_NextLocationUpdateTimer;
    std::shared_ptr<MPTimer> m_LocationUpdateDurationTimer;
};
} // namespace adnexa
