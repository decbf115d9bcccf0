/*
 * Hands the banner, interstitial and device classes, with the ad delegates, to the class library
 * in a single call; a new type needs its header here as well.
 */
#include "scriptapi/PlatformAdsAndDeviceClasses.h"

#include "scriptapi/ADBannerView.h"
#include "scriptapi/ADInterstitialAd.h"
#include "scriptapi/Device.h"

#include "platform/brisol/ClassLibrary.h"

namespace OrvexEngine::iOS
{
void RegisterPlatformAdsAndDeviceClasses()
{
    brisol::RegisterClasses<BannerWasClickedDelegate, BannerWasLoadedDelegate, BannerFailedToLoadDelegate,
                            ADBannerView, InterstitialWasLoadedDelegate, InterstitialWasViewedDelegate,
                            ADInterstitialAd, Device>();
}
} // namespace OrvexEngine::iOS
