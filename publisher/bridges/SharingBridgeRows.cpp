/*
 * Fills the five sharing rows of the bridge table with captureless lambdas, which convert to the
 * plain function pointers the table holds. The indicator rows drive the shared
 * SorvelSharingManager; the text rows read the device profile or bundle info afresh on each call
 * and hand the caller a heap copy.
 */
#include "platform/foundation/Bundle.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/InfoDictionary.h"
#include "publisher/bridges/BridgeArguments.h"
#include "publisher/bridges/BridgeRows.h"
#include "publisher/bridges/SorvelSharingManager.h"

#include <algorithm>
#include <cctype>

namespace publisher
{
namespace
{
// Turns empty text into an absent value, so a row can tell "no text" from a string to copy.
std::optional<std::string> UnlessEmpty(const std::string& text)
{
    return text.empty() ? std::nullopt : std::optional<std::string>(text);
}

std::string UpperCased(std::string text)
{
    // The parameter is unsigned char because std::toupper is undefined for negative values, which
    // bytes above 0x7F become where char is signed.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}
} // namespace

void FillSharingBridgeRows(PublisherBridgeTable& t)
{
    t.SharingBridgeShowActivityIndicator = [] { SorvelSharingManager::sharedManager().showActivityIndicator(); };
    t.SharingBridgeHideActivityIndicator = [] { SorvelSharingManager::sharedManager().hideActivityIndicator(); };
    t.SharingBridgeGetLocaleIdentifier = [] { return HeapCopy(UnlessEmpty(foundation::GetDeviceProfile().locale)); };
    t.SharingBridgeGetBundleVersion = []
    {
        return HeapCopy(
            UnlessEmpty(foundation::GetInfoString(foundation::GetMainBundleInfo(), "CFBundleVersion", "")));
    };
    t.SharingBridgeGetVendorIdentifier = []
    { return HeapCopy(UnlessEmpty(UpperCased(foundation::GetDeviceProfile().vendorIdentifier))); };
}
} // namespace publisher
