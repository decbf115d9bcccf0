#include "Runtime/Player/PlatformAdsInternalCalls.h"

#include "Classes/Orvex/DeviceSettings.h"
#include "Runtime/Player/PlayerState.h"

namespace PlatformAdsInternalCalls
{
void Native_DestroyBanner(void* banner)
{
    if (void (*release)(void*) = GetPlayerState().shell.releaseBannerView)
        release(banner);
}

void Native_DestroyInterstitial(void* interstitial)
{
    if (interstitial == nullptr)
        return;
    if (void (*release)(void*) = GetPlayerState().shell.releaseInterstitialAd)
        release(interstitial);
}

int32_t get_generation()
{
    return DeviceGenerationFromModel();
}
} // namespace PlatformAdsInternalCalls
