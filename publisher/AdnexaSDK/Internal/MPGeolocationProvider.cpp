#include "publisher/AdnexaSDK/Internal/MPGeolocationProvider.h"

#include "platform/foundation/Application.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"
#include "publisher/AdnexaSDK/Internal/MPCoreInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPLogging.h"

namespace adnexa
{
using foundation::LocationAuthorizationStatus;

std::shared_ptr<MPGeolocationProvider> MPGeolocationProvider::sharedProvider()
{
    // Never destroyed: it outlives the platform's location services at exit.
    static const auto* provider = new std::shared_ptr<MPGeolocationProvider>(
        make(MPCoreInstanceProvider::sharedProvider().buildCLLocationManager()));
    return *provider;
}

std::shared_ptr<MPGeolocationProvider> MPGeolocationProvider::make(
    std::shared_ptr<foundation::CoreLocationManager> manager)
{
    std::shared_ptr<MPGeolocationProvider> provider(new MPGeolocationProvider(std::move(manager)));
    provider->start();
    return provider;
}

MPGeolocationProvider::MPGeolocationProvider(std::shared_ptr<foundation::CoreLocationManager> manager)
    : m_LocationManager(std::move(manager))
{
}

MPGeolocationProvider::~MPGeolocationProvider()
{
    foundation::NotificationCenter::Default().RemoveObserver(this);
    if (m_NextLocationUpdateTimer)
        m_NextLocationUpdateTimer->invalidate();
    if (m_LocationUpdateDurationTimer)
        m_LocationUpdateDurationTimer->invalidate();
}

void MPGeolocationProvider::start()
{
    m_LocationManager->SetDelegate(weak_from_this());
    m_LocationManager->distanceFilter = 100.0;
    if (locationHasValidCoordinates(m_LocationManager->GetLocation()))
    {
        m_LastKnownLocation = m_LocationManager->GetLocation();
        MPLogDebugFormat("Found previous location information.");
    }
    m_AuthorizedForLocationServices = isAuthorizedStatus(foundation::CoreLocationManager::AuthorizationStatus());
    std::weak_ptr<MPGeolocationProvider> weakSelf = weak_from_this();
    foundation::NotificationCenter& center = foundation::NotificationCenter::Default();
    center.AddObserver(this, foundation::kApplicationDidEnterBackgroundNotification,
                       [weakSelf](const foundation::Notification&)
                       {
                           if (auto self = weakSelf.lock())
                               self->stopAllCurrentOrScheduledLocationUpdates();
                       });
    center.AddObserver(this, foundation::kApplicationWillEnterForegroundNotification,
                       [weakSelf](const foundation::Notification&)
                       {
                           auto self = weakSelf.lock();
                           if (self && self->m_LocationUpdatesEnabled)
                               self->resumeLocationUpdatesAfterBackgrounding();
                       });
    startRecurringLocationUpdates();
}

std::optional<foundation::Location> MPGeolocationProvider::lastKnownLocation() const
{
    return m_LocationUpdatesEnabled ? m_LastKnownLocation : std::nullopt;
}

bool MPGeolocationProvider::isAuthorizedStatus(LocationAuthorizationStatus status)
{
    return status == LocationAuthorizationStatus::Always || status == LocationAuthorizationStatus::WhenInUse;
}

std::shared_ptr<MPTimer> MPGeolocationProvider::scheduled(double seconds, void (MPGeolocationProvider::*action)())
{
    std::shared_ptr<MPTimer> timer = MPTimer::timerWithTimeInterval(seconds, shared_from_this(), action, false);
    timer->scheduleNow();
    return timer;
}

void MPGeolocationProvider::startRecurringLocationUpdates()
{
    m_TimeOfLastLocationUpdate = foundation::GetClockTime();
    if (!foundation::CoreLocationManager::LocationServicesEnabled() || !m_AuthorizedForLocationServices)
    {
        MPLogDebugFormat("Will not start location updates: the application is not authorized for location services.");
        return;
    }
    if (!m_LocationUpdatesEnabled)
    {
        MPLogDebugFormat("Will not start location updates because they have been disabled.");
        return;
    }
    m_LocationManager->StartUpdatingLocation();
    if (m_LocationUpdateDurationTimer)
        m_LocationUpdateDurationTimer->invalidate();
    m_LocationUpdateDurationTimer =
        scheduled(kLocationUpdateDuration, &MPGeolocationProvider::currentLocationUpdateDidFinish);
}

void MPGeolocationProvider::currentLocationUpdateDidFinish()
{
    MPLogDebugFormat("Stopping the current location update session and scheduling the next session.");
    if (m_LocationUpdateDurationTimer)
        m_LocationUpdateDurationTimer->invalidate();
    m_LocationManager->StopUpdatingLocation();
    scheduleNextLocationUpdateAfterDelay(kLocationUpdateInterval);
}

void MPGeolocationProvider::scheduleNextLocationUpdateAfterDelay(double seconds)
{
    MPLogDebugFormat("Next user location update due in %.1f seconds.", seconds);
    if (m_NextLocationUpdateTimer)
        m_NextLocationUpdateTimer->invalidate();
    m_NextLocationUpdateTimer = scheduled(seconds, &MPGeolocationProvider::startRecurringLocationUpdates);
}

void MPGeolocationProvider::stopAllCurrentOrScheduledLocationUpdates()
{
    MPLogDebugFormat("Stopping any scheduled location updates.");
    if (m_LocationUpdateDurationTimer)
        m_LocationUpdateDurationTimer->invalidate();
    if (m_NextLocationUpdateTimer)
        m_NextLocationUpdateTimer->invalidate();
    m_LocationManager->StopUpdatingLocation();
}

void MPGeolocationProvider::resumeLocationUpdatesAfterBackgrounding()
{
    const double elapsed = foundation::GetClockTime() - m_TimeOfLastLocationUpdate;
    if (elapsed >= kLocationUpdateInterval)
    {
        MPLogDebugFormat("Last known user location is stale. Updating location.");
        startRecurringLocationUpdates();
        return;
    }
    scheduleNextLocationUpdateAfterDelay(elapsed < 0 ? kLocationUpdateInterval : kLocationUpdateInterval - elapsed);
}

void MPGeolocationProvider::setLocationUpdatesEnabled(bool enabled)
{
    m_LocationUpdatesEnabled = enabled;
    if (!enabled)
    {
        stopAllCurrentOrScheduledLocationUpdates();
        m_LastKnownLocation.reset();
        return;
    }
    const bool running = (m_LocationUpdateDurationTimer && m_LocationUpdateDurationTimer->isValid()) ||
                         (m_NextLocationUpdateTimer && m_NextLocationUpdateTimer->isValid());
    if (!running)
        startRecurringLocationUpdates();
}

bool MPGeolocationProvider::locationHasValidCoordinates(const std::optional<foundation::Location>& location)
{
    return location && location->horizontalAccuracy > 0;
}

bool MPGeolocationProvider::isLocationOlderThanLocation(const foundation::Location& location,
                                                        const foundation::Location& other)
{
    return location.timestampSince1970 < other.timestampSince1970;
}

bool MPGeolocationProvider::isLocationBetterThanLocation(const foundation::Location& location,
                                                         const std::optional<foundation::Location>& other)
{
    if (!other)
        return true;
    if (!locationHasValidCoordinates(location))
        return false;
    return !isLocationOlderThanLocation(location, *other);
}

void MPGeolocationProvider::DidChangeAuthorizationStatus(foundation::CoreLocationManager&,
                                                         LocationAuthorizationStatus status)
{
    MPLogDebugFormat("Location authorization status changed to: %ld", static_cast<long>(status));
    setAuthorizedForLocationServices(isAuthorizedStatus(status));
    if (m_AuthorizedForLocationServices && foundation::CoreLocationManager::LocationServicesEnabled())
    {
        startRecurringLocationUpdates();
        return;
    }
    stopAllCurrentOrScheduledLocationUpdates();
    m_LastKnownLocation.reset();
}

void MPGeolocationProvider::DidUpdateLocations(foundation::CoreLocationManager&,
                                               const std::vector<foundation::Location>& locations)
{
    for (const foundation::Location& location : locations)
    {
        if (isLocationBetterThanLocation(location, m_LastKnownLocation))
        {
            m_LastKnownLocation = location;
            MPLogDebugFormat("Updated last known user location: %@", MPFormat("<%.6f,%.6f> +/- %.2fm", location.latitude,
                                                                              location.longitude,
                                                                              location.horizontalAccuracy));
        }
    }
}

void MPGeolocationProvider::DidFailWithError(foundation::CoreLocationManager&, int code)
{
    if (code == 1)
    {
        MPLogDebugFormat("Location manager failed: the user has denied access to location services.");
        stopAllCurrentOrScheduledLocationUpdates();
    }
    else if (code == 0)
    {
        MPLogDebugFormat("Location manager could not obtain a location right now.");
    }
}
} // namespace adnexa
