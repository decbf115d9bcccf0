#include "publisher/referralstore/VKRReferralStoreUtility.h"

#include "platform/foundation/Bundle.h"
#include "publisher/referralstore/VKRReferralStoreDeviceInfo.h"

#include <cstdio>
#include <cstring>

namespace referralstore
{
namespace
{
// What a URL may hold as it is: unreserved characters and those of URL
// syntax, as the platform's escaping leaves them. "%" is escaped: the text is
// taken as it reads, so its "%" must come back as "%" when decoded.
bool StaysInUrl(unsigned char c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    return c != '\0' && std::strchr("-._~:/?#[]@!$&'()*+,;=", c) != nullptr;
}

std::string WholeNumber(float value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value));
    return text;
}
} // namespace

std::string VKRReferralStoreUtility::urlEscapeString(const std::string& text)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(text.size());
    for (const char character : text)
    {
        const auto c = static_cast<unsigned char>(character);
        if (StaysInUrl(c))
        {
            escaped += character;
            continue;
        }
        escaped += '%';
        escaped += digits[c >> 4];
        escaped += digits[c & 15];
    }
    return escaped;
}

std::optional<std::string> VKRReferralStoreUtility::appendQueryToURL(const std::string& url, const QueryPairs& pairs)
{
    if (url.empty())
        return std::nullopt;
    std::string result = url;
    for (const auto& [key, value] : pairs)
    {
        if (key.empty() || value.empty())
            continue;
        result += "&" + urlEscapeString(key) + "=" + urlEscapeString(value);
    }
    return result;
}

std::string VKRReferralStoreUtility::generateUrlForZphUrl(const std::string& zphUrl, const std::string& userId,
                                                          const std::string& appId)
{
    const VKRReferralStoreDeviceInfo device = VKRReferralStoreDeviceInfo::deviceInfo();
    QueryPairs pairs = {
        {"referralstore_version", kReferralStoreVersion},
        {"product_id", appId.empty() ? std::string(foundation::GetMainBundleIdentifier()) : appId},
        {"locale", device.language()},
        {"device_pixel_ratio", std::to_string(device.pixelDensityRatio())},
        {"view_height", WholeNumber(device.viewDimension().height)},
        {"view_width", WholeNumber(device.viewDimension().width)},
    };
    if (!userId.empty())
        pairs.emplace_back("sorvel_id", userId);
    // The URL names the publisher's host, a setting: it is not logged.
    return appendQueryToURL(zphUrl + "?", pairs).value_or("");
}
} // namespace referralstore
