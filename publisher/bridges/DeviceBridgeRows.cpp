/*
 * Fills the rows that tell the caller about the device, its bundle and its music player. Texts go
 * out as heap copies that the caller frees, and yes or no answers as 1 or 0. The rows that use the
 * device profile ask for it on each call, so nothing is cached here.
 */
#include "platform/foundation/Bundle.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/SystemLog.h"
#include "publisher/bridges/BridgeArguments.h"
#include "publisher/bridges/BridgeRows.h"

#include <algorithm>
#include <cctype>

namespace publisher
{
namespace
{
// The parameter is a copy, so the caller's text keeps its case. The lambda takes unsigned char
// because toupper is undefined for negative values other than EOF.
std::string UpperCased(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// Always a block the caller frees: "" when the locale names no country.
char* Country()
{
    foundation::SystemLog("K7PGetCountry - [NSLocale currentLocale]");
    const std::string country = foundation::GetDeviceProfile().region;
    if (country.empty())
    {
        foundation::SystemLog("K7PGetCountry - countryCode is null");
        return CopyCStringToHeap("");
    }
    foundation::SystemLog("K7PGetCountry - return [countryCode UTF8String]");
    return CopyCStringToHeap(country.c_str());
}
} // namespace

void FillDeviceBridgeRows(PublisherBridgeTable& t)
{
    t.GetBundleIdentifierCopy = [] { return CopyCStringToHeap(foundation::GetMainBundleIdentifier()); };
    t.GetHardwareMachineCopy = [] { return CopyCStringToHeap(foundation::GetDeviceProfile().model.c_str()); };
    t.K7PGetCountry = Country;
    // The return type is written out because nullptr and char* would not deduce to one type.
    t.GetAdvertisingIdentifierCopy = []() -> char*
    {
        const foundation::DeviceProfile profile = foundation::GetDeviceProfile();
        if (!profile.advertisingService || profile.advertisingIdentifier.empty())
            return nullptr;
        // The upper-cased temporary lives until the end of this statement, long enough for its
        // characters to be copied.
        return CopyCStringToHeap(UpperCased(profile.advertisingIdentifier).c_str());
    };
    t.IsAdvertisingTrackingEnabled = []
    { return BoolResult(foundation::GetDeviceProfile().advertisingTrackingEnabled); };
    t.IsMusicPlayerPlaying = []
    {
        // Any playback state other than Playing answers 0.
        return BoolResult(foundation::GetDeviceProfile().musicPlaybackState ==
                          foundation::MusicPlaybackState::Playing);
    };
}
} // namespace publisher
