/*
 * Drives a location provider on a hand-stepped main run loop to check when its sessions start and
 * stop and which fixes it keeps. The fixture makes the manager and the provider; the tests then
 * let clock time pass in turns, post application notifications or inject fixes, and read the
 * manager's updating state or the provider's last location. The run loop mode and the device
 * profile are process-wide, so the fixture puts both back.
 */
#include "platform/foundation/Application.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "publisher/AdnexaSDK/Internal/MPGeolocationProvider.h"

#include <gtest/gtest.h>

namespace
{
using adnexa::MPGeolocationProvider;
using foundation::Location;
using foundation::RunLoop;

Location Fix(double timestamp, double accuracy, double latitude = 52.0)
{
    Location location;
    location.timestampSince1970 = timestamp;
    location.latitude = latitude;
    location.longitude = 13.0;
    location.horizontalAccuracy = accuracy;
    return location;
}

class GeolocationTest : public ::testing::Test
{
protected:
    GeolocationTest() : m_Saved(foundation::GetDeviceProfile())
    {
        foundation::DeviceProfile profile = m_Saved;
        profile.locationAuthorization = foundation::LocationAuthorizationStatus::WhenInUse;
        profile.locationServicesEnabled = true;
        foundation::SetDeviceProfile(profile);
        // Stepping and the authorised profile come before the provider is made, because its first
        // session is expected to begin at once. The start time is read right after, so the tests
        // count from the start of that session.
        RunLoop::Main().SetStepped(true);
        provider = MPGeolocationProvider::make(manager);
        start = foundation::GetClockTime();
    }
    ~GeolocationTest() override
    {
        // The provider goes first, while the loop is still stepped and the profile still the
        // test's own.
        provider.reset();
        RunLoop::Main().SetStepped(false);
        foundation::SetDeviceProfile(m_Saved);
    }
    static void RunFor(double seconds)
    {
        // The tiny slack keeps rounding in the summed clock steps from costing one turn too many.
        const double end = foundation::GetClockTime() + seconds - 1e-9;
        while (foundation::GetClockTime() < end)
            RunLoop::Main().RunTurn();
    }
    // Turns until the manager starts updating; the clock then, from the start.
    double RunUntilUpdating(double limit)
    {
        // The limit ends the loop if no session ever starts. The result is then about the limit
        // itself, which lies far from the times the tests expect, so they fail instead of hanging.
        const double end = foundation::GetClockTime() + limit;
        while (!manager->IsUpdating() && foundation::GetClockTime() < end)
            RunLoop::Main().RunTurn();
        return foundation::GetClockTime() - start;
    }
    static void Post(const char* name) { foundation::NotificationCenter::Default().Post(name); }

    std::shared_ptr<foundation::CoreLocationManager> manager = foundation::CoreLocationManager::Make();
    std::shared_ptr<MPGeolocationProvider> provider;
    double start = 0.0;

private:
    foundation::DeviceProfile m_Saved;
};

TEST_F(GeolocationTest, SessionsLast15SecondsEveryTenMinutes)
{
    EXPECT_TRUE(manager->IsUpdating());
    RunFor(15.5);
    EXPECT_FALSE(manager->IsUpdating());
    // The pause of ten minutes follows the end of the session.
    EXPECT_NEAR(RunUntilUpdating(700.0), 615.0, 2 * RunLoop::kRefreshPeriod);
}

TEST_F(GeolocationTest, TheForeground200SecondsAfterASessionSchedulesTheNextIn400)
{
    RunFor(100.0);
    Post(foundation::kApplicationDidEnterBackgroundNotification);
    EXPECT_FALSE(manager->IsUpdating());
    RunFor(100.0);
    Post(foundation::kApplicationWillEnterForegroundNotification);
    EXPECT_FALSE(manager->IsUpdating());
    // With a trip to the background the ten minutes count from the start of the session: at 200
    // seconds 400 remain, so the next one is due at 600, not at the 615 of the test above.
    EXPECT_NEAR(RunUntilUpdating(1000.0), 600.0, 2 * RunLoop::kRefreshPeriod);
}

TEST_F(GeolocationTest, TheForeground700SecondsAfterASessionStartsOneAtOnce)
{
    RunFor(20.0);
    Post(foundation::kApplicationDidEnterBackgroundNotification);
    RunFor(680.0);
    // The clock stands at 700, past the 615 at which a session would have been due in the
    // foreground, yet none may begin in the background.
    EXPECT_FALSE(manager->IsUpdating());
    Post(foundation::kApplicationWillEnterForegroundNotification);
    EXPECT_TRUE(manager->IsUpdating());
}

TEST_F(GeolocationTest, OnlyValidAndNotOlderFixesAreTakenAndDisablingForgetsThem)
{
    // With no location yet even an invalid fix is taken.
    foundation::LocationManager::InjectLocations({Fix(100, 0)});
    ASSERT_TRUE(provider->lastKnownLocation());
    EXPECT_EQ(provider->lastKnownLocation()->horizontalAccuracy, 0);
    // In this batch the fix at 200 is dropped for its accuracy of 0, the one at 300 is taken, and
    // the one at 250 is dropped as older than 300. Latitude 54 therefore stays, although it was
    // not the last to arrive.
    foundation::LocationManager::InjectLocations({Fix(200, 0, 53.0), Fix(300, 5, 54.0), Fix(250, 5, 55.0)});
    EXPECT_EQ(provider->lastKnownLocation()->latitude, 54.0);
    provider->setLocationUpdatesEnabled(false);
    EXPECT_FALSE(provider->lastKnownLocation());
    EXPECT_FALSE(manager->IsUpdating());
    provider->setLocationUpdatesEnabled(true);
    EXPECT_TRUE(manager->IsUpdating());
}

TEST_F(GeolocationTest, LosingAuthorizationStopsEverything)
{
    foundation::LocationManager::InjectLocations({Fix(100, 5)});
    foundation::DeviceProfile profile = foundation::GetDeviceProfile();
    profile.locationAuthorization = foundation::LocationAuthorizationStatus::Denied;
    // The profile has to say Denied before the notification goes out, so that whoever hears it
    // reads the new status.
    foundation::SetDeviceProfile(profile);
    foundation::CoreLocationManager::NotifyAuthorizationChanged();
    EXPECT_FALSE(manager->IsUpdating());
    EXPECT_FALSE(provider->lastKnownLocation());
    // 700 seconds reach past the next regular start at 615, so a timer left running would show up
    // here.
    RunFor(700.0);
    EXPECT_FALSE(manager->IsUpdating());
}
} // namespace
