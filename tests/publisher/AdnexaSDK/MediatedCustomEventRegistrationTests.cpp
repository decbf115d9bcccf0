// The start-up call makes the mediated networks' custom events findable by
// the names the ad server sends.

#include "publisher/AdnexaSDK/CustomEvents/AdColonyInterstitialCustomEvent.h"
#include "publisher/AdnexaSDK/CustomEvents/AdColonyRewardedVideoCustomEvent.h"
#include "publisher/AdnexaSDK/CustomEvents/MPIMAInterstitialCustomEvent.h"
#include "publisher/AdnexaSDK/CustomEvents/OfferjetRewardedVideoCustomEvent.h"
#include "publisher/AdnexaSDK/CustomEvents/OrvexAdsRewardedVideoCustomEvent.h"
#include "publisher/AdnexaSDK/Internal/MPClassRegistry.h"
#include "publisher/AdnexaSDK/MPAdLibrary.h"

#include <gtest/gtest.h>

namespace
{
// Passes when the name is registered and the object made from it really is an Event. The check of
// the optional comes first because an unknown name leaves nothing to instantiate, and the cast
// gives null for an object of another class.
template <typename Event>
bool MakesA(const char* name)
{
    const std::optional<adnexa::MPClass> found = adnexa::MPClassRegistry::shared().classNamed(name);
    return found && std::dynamic_pointer_cast<Event>(found->instantiate()) != nullptr;
}

TEST(MediatedCustomEventRegistration, TheStartUpCallRegistersEachNetworksEventsByName)
{
    // Has to come before the lookups, which go to the shared registry by plain text. The compiler
    // cannot tie these strings to the class names, so a renamed class needs its text changed by
    // hand.
    adnexa::MPStartAdLibrary();
    EXPECT_TRUE(MakesA<adnexa::MPIMAInterstitialCustomEvent>("MPIMAInterstitialCustomEvent"));
    EXPECT_TRUE(MakesA<adnexa::AdColonyInterstitialCustomEvent>("AdColonyInterstitialCustomEvent"));
    EXPECT_TRUE(MakesA<adnexa::AdColonyRewardedVideoCustomEvent>("AdColonyRewardedVideoCustomEvent"));
    EXPECT_TRUE(MakesA<adnexa::OfferjetRewardedVideoCustomEvent>("OfferjetRewardedVideoCustomEvent"));
    EXPECT_TRUE(MakesA<adnexa::OrvexAdsRewardedVideoCustomEvent>("OrvexAdsRewardedVideoCustomEvent"));
}
} // namespace
