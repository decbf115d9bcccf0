#pragma once
// The failures of the native ad classes, in the domain
// "com.adnexa.nativeads". Each error's description is the message a person
// reads in the log; -1001 may carry the caller's own message.

#include "publisher/AdnexaSDK/Internal/MPErrorValue.h"

#include <string>

namespace adnexa
{
inline constexpr const char* kMPNativeAdErrorDomain = "com.adnexa.nativeads";

enum MPNativeAdErrorCode : long
{
    MPNativeAdErrorConnection = -1000,            // the communicator failed
    MPNativeAdErrorInvalidServerResponse = -1001, // the answer or the ad is unusable
    MPNativeAdErrorNoInventory = -1002,           // the server had no ad ("clear")
    MPNativeAdErrorImageDownload = -1003,         // precaching the images failed
    MPNativeAdErrorWarmingUp = -1004,             // the ad unit is still warming up
    MPNativeAdErrorVASTParse = -1005,             // a video ad's tag could not be read
    MPNativeAdErrorVideoConfiguration = -1006,    // a video ad's settings are unusable
    MPNativeAdErrorNoAdapter = -1200,             // a renderer was given no ad to render
};

// The error of `code` with its standard message.
ErrorValue MPNativeAdError(MPNativeAdErrorCode code);
// -1001 with the caller's message ("Invalid ad trackers", "Invalid image
// URL"); an empty message gives the standard one.
ErrorValue MPNativeAdInvalidResponseError(const std::string& message);
} // namespace adnexa
