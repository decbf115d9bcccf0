/*
 * Fills the registry through which the library finds its classes by name, then registers the
 * native commands and loads the session tracker. Each entry ties a string to a type or to a
 * factory, and the string is the key a lookup has to use.
 */
#include "publisher/AdnexaSDK/MPAdLibrary.h"

#include "publisher/AdnexaSDK/CustomEvents/AdColonyInterstitialCustomEvent.h"
#include "publisher/AdnexaSDK/CustomEvents/AdColonyRewardedVideoCustomEvent.h"
#include "publisher/AdnexaSDK/CustomEvents/MPIMAInterstitialCustomEvent.h"
#include "publisher/AdnexaSDK/CustomEvents/OfferjetRewardedVideoCustomEvent.h"
#include "publisher/AdnexaSDK/CustomEvents/OrvexAdsRewardedVideoCustomEvent.h"
#include "publisher/AdnexaSDK/CustomEvents/SuperAwesomeBannerCustomEvent.h"
#include "publisher/AdnexaSDK/CustomEvents/SuperAwesomeInterstitialCustomEvent.h"
#include "publisher/AdnexaSDK/CustomEvents/SuperAwesomeRewardedVideoCustomEvent.h"
#include "publisher/AdnexaSDK/Internal/ADNEXANativeVideoCustomEvent.h"
#include "publisher/AdnexaSDK/Internal/MPAdAlertGestureRecognizer.h"
#include "publisher/AdnexaSDK/Internal/MPAdAlertManager.h"
#include "publisher/AdnexaSDK/Internal/MPAdnexaRewardedVideoCustomEvent.h"
#include "publisher/AdnexaSDK/Internal/MPAdnexaNativeCustomEvent.h"
#include "publisher/AdnexaSDK/Internal/MPClassRegistry.h"
#include "publisher/AdnexaSDK/Internal/MPHTMLBannerCustomEvent.h"
#include "publisher/AdnexaSDK/Internal/MPHTMLInterstitialCustomEvent.h"
#include "publisher/AdnexaSDK/Internal/MPKeywordProvider.h"
#include "publisher/AdnexaSDK/Internal/MPMRAIDBannerCustomEvent.h"
#include "publisher/AdnexaSDK/Internal/MPMRAIDInterstitialCustomEvent.h"
#include "publisher/AdnexaSDK/Internal/MPSessionTracker.h"
#include "publisher/AdnexaSDK/Internal/MRCommands.h"

namespace adnexa
{
void MPStartAdLibrary()
{
    // The registry is shared and held by reference, so the entries stay after this call returns.
    MPClassRegistry& registry = MPClassRegistry::shared();
    // The compiler checks the type but not the string beside it. A misspelt name still builds and
    // shows up only when a lookup by the right name finds nothing, so a renamed class needs its
    // string and whatever asks for it kept in step.
    registry.registerClass<MPFacebookKeywordProvider>("MPFacebookKeywordProvider");
    registry.registerClass<MPHTMLBannerCustomEvent>("MPHTMLBannerCustomEvent");
    registry.registerClass<MPHTMLInterstitialCustomEvent>("MPHTMLInterstitialCustomEvent");
    registry.registerClass<MPMRAIDBannerCustomEvent>("MPMRAIDBannerCustomEvent");
    registry.registerClass<MPMRAIDInterstitialCustomEvent>("MPMRAIDInterstitialCustomEvent");
    registry.registerClass<MPAdnexaRewardedVideoCustomEvent>("MPAdnexaRewardedVideoCustomEvent");
    registry.registerClass<MPAdnexaNativeCustomEvent>("MPAdnexaNativeCustomEvent");
    registry.registerClass<ADNEXANativeVideoCustomEvent>("ADNEXANativeVideoCustomEvent");
    // This entry passes a factory in place of a type, so that the object comes from
    // MPAdAlertManager::make(). The cast turns its pointer into one to MPRuntimeObject, and the
    // lambda captures nothing, so it depends on no local of this function.
    registry.registerClass("MPAdAlertManager",
                           [] { return std::static_pointer_cast<MPRuntimeObject>(MPAdAlertManager::make()); });
    registry.registerClass<MPAdAlertGestureRecognizer>("MPAdAlertGestureRecognizer");
    // The classes from here to the last registration come from the CustomEvents directory. Each is
    // named by type, so taking one out means removing its include and its line together.
    registry.registerClass<SuperAwesomeBannerCustomEvent>("SuperAwesomeBannerCustomEvent");
    registry.registerClass<SuperAwesomeInterstitialCustomEvent>("SuperAwesomeInterstitialCustomEvent");
    registry.registerClass<SuperAwesomeRewardedVideoCustomEvent>("SuperAwesomeRewardedVideoCustomEvent");
    registry.registerClass<MPIMAInterstitialCustomEvent>("MPIMAInterstitialCustomEvent");
    registry.registerClass<AdColonyInterstitialCustomEvent>("AdColonyInterstitialCustomEvent");
    registry.registerClass<AdColonyRewardedVideoCustomEvent>("AdColonyRewardedVideoCustomEvent");
    registry.registerClass<OfferjetRewardedVideoCustomEvent>("OfferjetRewardedVideoCustomEvent");
    registry.registerClass<OrvexAdsRewardedVideoCustomEvent>("OrvexAdsRewardedVideoCustomEvent");
    MRRegisterNativeCommands();
    // Loaded last, so that whatever the tracker sets off already finds the classes and commands
    // registered.
    MPSessionTracker::load();
}
} // namespace adnexa
