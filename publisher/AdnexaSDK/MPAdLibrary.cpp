#include "publisher/AdnexaSDK/MPAdLibrary.h"

#include "publisher/AdnexaSDK/CustomEvents/SuperAwesomeBannerCustomEvent.h"
#include "publisher/AdnexaSDK/CustomEvents/SuperAwesomeInterstitialCustomEvent.h"
#include "publisher/AdnexaSDK/CustomEvents/SuperAwesomeRewardedVideoCustomEvent.h"
#include "publisher/AdnexaSDK/Internal/MPClassRegistry.h"
#include "publisher/AdnexaSDK/Internal/MPKeywordProvider.h"
#include "publisher/AdnexaSDK/Internal/MPSessionTracker.h"
#include "publisher/AdnexaSDK/Internal/MRCommands.h"

namespace adnexa
{
void MPStartAdLibrary()
{
    MPClassRegistry& registry = MPClassRegistry::shared();
    registry.registerClass<MPFacebookKeywordProvider>("MPFacebookKeywordProvider");
    registry.registerClass<SuperAwesomeBannerCustomEvent>("SuperAwesomeBannerCustomEvent");
    registry.registerClass<SuperAwesomeInterstitialCustomEvent>("SuperAwesomeInterstitialCustomEvent");
    registry.registerClass<SuperAwesomeRewardedVideoCustomEvent>("SuperAwesomeRewardedVideoCustomEvent");
    MRRegisterNativeCommands();
    MPSessionTracker::load();
}
} // namespace adnexa
