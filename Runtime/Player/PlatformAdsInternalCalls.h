#pragma once

// The native side of the platform ad script classes and of Device: the ads'
// releases go to the shell, which owns the platform objects; the device
// generation comes from the hardware model.

#include <cstdint>

namespace PlatformAdsInternalCalls
{
// Hands the native banner or interstitial to the shell's release; a null
// interstitial, or a shell without a release, lets nothing go.
void Native_DestroyBanner(void* banner);
void Native_DestroyInterstitial(void* interstitial);

int32_t get_generation();
} // namespace PlatformAdsInternalCalls
