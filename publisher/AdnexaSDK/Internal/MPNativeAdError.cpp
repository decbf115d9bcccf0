/*
 * Builds the error values of the native ad classes: a code picks its standard text, and both
 * builders put code and text into the same domain with the remaining fields empty.
 */
#include "publisher/AdnexaSDK/Internal/MPNativeAdError.h"

namespace adnexa
{
namespace
{
const char* StandardMessage(MPNativeAdErrorCode code)
{
    switch (code)
    {
    case MPNativeAdErrorConnection:
        return "Connection error";
    case MPNativeAdErrorInvalidServerResponse:
        return "Invalid ad server response";
    case MPNativeAdErrorNoInventory:
        return "Ad server returned no inventory";
    case MPNativeAdErrorImageDownload:
        return "Failed to download images";
    case MPNativeAdErrorWarmingUp:
        return "Ad unit is warming up";
    case MPNativeAdErrorVASTParse:
        return "Failed to parse VAST tag";
    case MPNativeAdErrorVideoConfiguration:
        return "Native Video Config Values in Adserver response are invalid";
    case MPNativeAdErrorNoAdapter:
        return "Native ad property was an incorrect data type";
    }
    // Reached only by a value outside the enumerators; the error then has an empty description.
    return "";
}
} // namespace

ErrorValue MPNativeAdError(MPNativeAdErrorCode code)
{
    return ErrorValue{kMPNativeAdErrorDomain, code, StandardMessage(code), nullptr, "", ""};
}

ErrorValue MPNativeAdInvalidResponseError(const std::string& message)
{
    // "Invalid image URL" is kept as the description, while "" becomes "Invalid ad server
    // response"; the code is -1001 either way.
    if (message.empty())
        return MPNativeAdError(MPNativeAdErrorInvalidServerResponse);
    return ErrorValue{kMPNativeAdErrorDomain, MPNativeAdErrorInvalidServerResponse, message, nullptr, "", ""};
}
} // namespace adnexa
