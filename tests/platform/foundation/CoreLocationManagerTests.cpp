/*
 * Feeds made-up fixes, failures and authorization settings to location managers and checks what
 * their delegate hears. Injection goes through static calls on LocationManager, with no manager
 * named, and a manager passes fixes on only while it is updating and only when they lie beyond its
 * distance filter. The recorder keeps each callback's content, so the tests can check both how
 * many calls came and what they carried.
 */
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/Location.h"

#include <gtest/gtest.h>

namespace
{
using foundation::CoreLocationManager;
using foundation::Location;

class Recorder : public foundation::CoreLocationManagerDelegate
{
public:
    // One entry per callback, so a batch of fixes stays distinguishable from several single
    // deliveries.
    std::vector<std::vector<Location>> updates;
    std::vector<int> failures;
    std::vector<foundation::LocationAuthorizationStatus> statuses;

    void DidChangeAuthorizationStatus(CoreLocationManager&, foundation::LocationAuthorizationStatus status) override
    {
        statuses.push_back(status);
    }
    void DidUpdateLocations(CoreLocationManager&, const std::vector<Location>& locations) override
    {
        updates.push_back(locations);
    }
    void DidFailWithError(CoreLocationManager&, int code) override { failures.push_back(code); }
};

Location At(double latitude, double longitude)
{
    Location location;
    location.latitude = latitude;
    location.longitude = longitude;
    location.horizontalAccuracy = 10;
    return location;
}

TEST(CoreLocationManager, AnUpdatingManagerPassesFixesBeyondItsDistanceFilterAndHoldsTheNewest)
{
    auto manager = CoreLocationManager::Make();
    auto recorder = std::make_shared<Recorder>();
    manager->SetDelegate(recorder);
    manager->distanceFilter = 100.0;
    foundation::LocationManager::InjectLocations({At(52.0, 13.0)});
    EXPECT_TRUE(recorder->updates.empty()); // not updating
    // The fix is held even though the manager is not updating; only the delegate call depends on
    // that.
    ASSERT_TRUE(manager->GetLocation());
    manager->StartUpdatingLocation();
    // 0.0005 degrees of latitude is about 56 m, 0.002 about 222 m.
    foundation::LocationManager::InjectLocations({At(52.0, 13.0), At(52.0005, 13.0), At(52.002, 13.0)});
    ASSERT_EQ(recorder->updates.size(), 1u);
    // The first fix passes, the second is about 56 m from it and falls under the 100 m filter, and
    // the third at about 222 m passes. Both survivors arrive in a single call.
    ASSERT_EQ(recorder->updates[0].size(), 2u);
    EXPECT_DOUBLE_EQ(recorder->updates[0][1].latitude, 52.002);
    EXPECT_DOUBLE_EQ(manager->GetLocation()->latitude, 52.002);
    foundation::LocationManager::InjectFailure();
    EXPECT_EQ(recorder->failures, std::vector<int>{0});
    manager->StopUpdatingLocation();
    foundation::LocationManager::InjectLocations({At(10.0, 10.0)});
    EXPECT_EQ(recorder->updates.size(), 1u);
    recorder.reset(); // the manager never owned its delegate
    manager->StartUpdatingLocation();
    // With the delegate gone, an updating manager must take a fix without calling anyone.
    foundation::LocationManager::InjectLocations({At(20.0, 20.0)});
}

TEST(CoreLocationManager, AuthorizationComesFromTheProfile)
{
    const foundation::DeviceProfile saved = foundation::GetDeviceProfile();
    foundation::DeviceProfile profile = saved;
    // Authorization and the services switch are separate settings: the delegate is told Always
    // although the services are off.
    profile.locationAuthorization = foundation::LocationAuthorizationStatus::Always;
    profile.locationServicesEnabled = false;
    foundation::SetDeviceProfile(profile);
    auto manager = CoreLocationManager::Make();
    auto recorder = std::make_shared<Recorder>();
    manager->SetDelegate(recorder);
    EXPECT_FALSE(CoreLocationManager::LocationServicesEnabled());
    CoreLocationManager::NotifyAuthorizationChanged();
    // A single entry also shows that setting the delegate reports no status by itself; the call
    // above does.
    EXPECT_EQ(recorder->statuses, std::vector<foundation::LocationAuthorizationStatus>{foundation::LocationAuthorizationStatus::Always});
    foundation::SetDeviceProfile(saved);
    // One degree along the equator on a sphere of radius 6371 km is 6371000 x pi / 180, about
    // 111195 m.
    EXPECT_NEAR(foundation::DistanceBetween(At(0, 0), At(0, 1)), 111195.0, 1.0);
}
} // namespace
