/*
 * Checks a provider of shared services and newly built objects against a device profile and user
 * defaults that the tests control. Both are process-wide, so the fixture restores the one and
 * clears the other around each test. The carrier tests set them up before the provider is made,
 * look at its first answer, then turn the main loop until the lookup's result shows. The others
 * cover object identity, the headers of a configured request, and how long an object handed over
 * for safekeeping stays alive.
 */
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "publisher/AdnexaSDK/Internal/MPAdDestinationDisplayAgent.h"
#include "publisher/AdnexaSDK/Internal/MPCoreInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPReachability.h"
#include "publisher/AdnexaSDK/Internal/MPURLResolver.h"
#include "tests/publisher/AdnexaSDK/LibraryTestBundle.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>

namespace
{
using adnexa::MPCoreInstanceProvider;
using CarrierInfo = std::map<std::string, std::string>;
using foundation::RunLoop;

class CoreInstanceProviderTest : public ::testing::Test
{
protected:
    // The profile is saved in the initializer list, before a test body can change it.
    CoreInstanceProviderTest() : m_Saved(foundation::GetDeviceProfile()) { LibraryTestBundle::ClearUserDefaults(); }
    ~CoreInstanceProviderTest() override
    {
        foundation::SetDeviceProfile(m_Saved);
        LibraryTestBundle::ClearUserDefaults();
    }

    // Changes only the four carrier fields of the current profile and leaves the rest of the
    // device as it was; nullopt stands for a field the device does not report.
    static void SetCarrier(std::optional<std::string> name, std::optional<std::string> country,
                           std::optional<std::string> mcc, std::optional<std::string> mnc)
    {
        foundation::DeviceProfile profile = foundation::GetDeviceProfile();
        profile.carrierName = std::move(name);
        profile.carrierIsoCountryCode = std::move(country);
        profile.carrierMobileCountryCode = std::move(mcc);
        profile.carrierMobileNetworkCode = std::move(mnc);
        foundation::SetDeviceProfile(profile);
    }

    static void StoreCarrier(const CarrierInfo& info)
    {
        foundation::Dictionary stored;
        for (const auto& [key, value] : info)
            stored.emplace(key, foundation::Value(value));
        foundation::UserDefaults::Standard().SetObject(adnexa::kMPCarrierInfoDefaultsKey, stored);
    }

    // A missing entry and one that is not a dictionary both read as an empty map, so an empty
    // result does not tell a removed entry from an emptied one.
    static CarrierInfo StoredCarrier()
    {
        CarrierInfo info;
        const auto stored = foundation::UserDefaults::Standard().ObjectForKey(adnexa::kMPCarrierInfoDefaultsKey);
        if (const foundation::Dictionary* entries = stored ? stored->As<foundation::Dictionary>() : nullptr)
            for (const auto& [key, value] : *entries)
                info[key] = *value.As<std::string>();
        return info;
    }

    // Turns the main loop until the carrier lookup's answer has been applied.
    static void RunUntilCarrierIs(const MPCoreInstanceProvider& provider, const CarrierInfo& expected)
    {
        // The limit is real time. Running into it is not reported here, so callers compare the
        // carrier again afterwards.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (provider.sharedCarrierInfo() != expected && std::chrono::steady_clock::now() < end)
        {
            // The empty timer gives the turn something that falls due within a millisecond, so the
            // loop gets back to its condition while the lookup is still under way.
            RunLoop::Main().AddTimer(0.001, 0.0, [] {});
            RunLoop::Main().RunTurn();
        }
    }

private:
    foundation::DeviceProfile m_Saved;
};

TEST_F(CoreInstanceProviderTest, CarrierStartsFromTheStoredCopyAndTheLookupReplacesItInBoth)
{
    const CarrierInfo stale = {{"carrierName", "Old Net"}, {"mobileCountryCode", "262"}};
    StoreCarrier(stale);
    SetCarrier("Blau", "de", "262", "07");

    const auto provider = MPCoreInstanceProvider::make();
    // No turn of the main loop has run since the provider was made, so the stored copy is what it
    // must answer with.
    EXPECT_EQ(provider->sharedCarrierInfo(), stale);

    const CarrierInfo fresh = {
        {"carrierName", "Blau"}, {"isoCountryCode", "de"}, {"mobileCountryCode", "262"}, {"mobileNetworkCode", "07"}};
    RunUntilCarrierIs(*provider, fresh);
    EXPECT_EQ(provider->sharedCarrierInfo(), fresh);
    // Reloading before the read checks that the new copy reached the stored defaults as well as
    // the provider.
    foundation::UserDefaults::Standard().Reload();
    EXPECT_EQ(StoredCarrier(), fresh);
}

TEST_F(CoreInstanceProviderTest, NoSimCardRemovesEveryCarrierKeyFromTheKeptAndTheStoredCopy)
{
    // All four keys are stored first, so the test sees them being removed rather than merely never
    // written.
    StoreCarrier(
        {{"carrierName", "Blau"}, {"isoCountryCode", "de"}, {"mobileCountryCode", "262"}, {"mobileNetworkCode", "07"}});
    SetCarrier(std::nullopt, std::nullopt, std::nullopt, "");

    const auto provider = MPCoreInstanceProvider::make();
    RunUntilCarrierIs(*provider, {});
    EXPECT_TRUE(provider->sharedCarrierInfo().empty());
    foundation::UserDefaults::Standard().Reload();
    EXPECT_TRUE(StoredCarrier().empty());
}

TEST_F(CoreInstanceProviderTest, SharedServicesAreKeptWhileBuiltObjectsAreNew)
{
    const auto provider = MPCoreInstanceProvider::make();
    const auto reachability = provider->sharedMPReachability();
    ASSERT_NE(reachability, nullptr);
    EXPECT_EQ(provider->sharedMPReachability(), reachability);
    // Both temporaries live until the comparison is done. Different pointers therefore mean
    // different objects, not one address used twice.
    EXPECT_NE(provider->buildCLLocationManager(), provider->buildCLLocationManager());
    EXPECT_EQ(&provider->sharedOperationQueue(), &provider->sharedOperationQueue());

    const auto resolver = provider->buildMPURLResolverWithURL("https://a.example/click", nullptr);
    EXPECT_NE(resolver, provider->buildMPURLResolverWithURL("https://a.example/click", nullptr));
    EXPECT_EQ(resolver->originalURL(), "https://a.example/click");
    EXPECT_NE(provider->buildMPAdDestinationDisplayAgentWithDelegate({}),
              provider->buildMPAdDestinationDisplayAgentWithDelegate({}));

    // The current device is the device as it is at the call.
    const foundation::DeviceProfile saved = foundation::GetDeviceProfile();
    foundation::DeviceProfile pad = saved;
    pad.idiom = foundation::DeviceIdiom::Pad;
    foundation::SetDeviceProfile(pad);
    EXPECT_EQ(provider->sharedCurrentDevice().idiom, foundation::DeviceIdiom::Pad);
    // Restored within the test because the next check needs the original idiom; the fixture's own
    // restore would come too late.
    foundation::SetDeviceProfile(saved);
    EXPECT_EQ(provider->sharedCurrentDevice().idiom, saved.idiom);
}

TEST_F(CoreInstanceProviderTest, ConfiguredRequestsHandleCookiesAndCarryTheUserAgentReadOnce)
{
    const auto provider = MPCoreInstanceProvider::make();
    const std::string agent = foundation::GetDeviceProfile().userAgent;
    // The request is only built, never sent, so nothing has to listen at this address.
    const net::Request request = provider->buildConfiguredURLRequestWithURL("http://127.0.0.1:1/m/ad?id=x");

    EXPECT_EQ(request.url, "http://127.0.0.1:1/m/ad?id=x");
    EXPECT_EQ(request.method, "GET");
    EXPECT_TRUE(request.handlesCookies);
    // Has to be an ASSERT, since the next line dereferences the pointer.
    ASSERT_NE(request.headers.Find("User-Agent"), nullptr);
    EXPECT_EQ(*request.headers.Find("User-Agent"), agent);

    // The profile now names another agent, yet the second request must carry the first one: the
    // provider keeps the value instead of reading it for each request.
    foundation::DeviceProfile profile = foundation::GetDeviceProfile();
    profile.userAgent = "Changed/1.0";
    foundation::SetDeviceProfile(profile);
    EXPECT_EQ(*provider->buildConfiguredURLRequestWithURL("http://127.0.0.1:1/").headers.Find("User-Agent"), agent);
}

TEST_F(CoreInstanceProviderTest, AnObjectKeptAliveOutlivesTheCurrentTurnOnly)
{
    std::weak_ptr<int> watched;
    // The object is created inside a turn of the main loop, because its lifetime is measured in
    // turns. The local pointer ends with the block, so afterwards only the provider's reference
    // can keep the object alive.
    RunLoop::Main().PerformOnMainQueue(
        [&watched]
        {
            auto object = std::make_shared<int>(7);
            watched = object;
            MPCoreInstanceProvider::keepObjectAliveForCurrentRunLoopIteration(object);
        });
    // This turn runs the block, and the object is still held when it returns; the following turn
    // lets it go.
    RunLoop::Main().RunTurn();
    EXPECT_FALSE(watched.expired());
    RunLoop::Main().RunTurn();
    EXPECT_TRUE(watched.expired());
}
} // namespace
