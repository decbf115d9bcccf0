// The page bridge of the store: how the store judges each navigation of its
// page, and the store event it raises for bridge links, page fetches and the
// close button.

#include "platform/foundation/Application.h"
#include "platform/foundation/SystemLog.h"
#include "platform/net/Url.h"
#include "publisher/referralstore/VKRReferralStoreDeviceInfo.h"
#include "publisher/referralstore/VKRReferralStoreRequestParser.h"
#include "publisher/referralstore/VKRReferralStoreUtility.h"
#include "publisher/referralstore/VKRReferralStoreViewController.h"

namespace referralstore
{
namespace
{
const char* const kBridgeScheme = "vkaanalytics";

// The scheme as written, before the first ":".
std::string SchemeOf(const std::string& url)
{
    const size_t colon = url.find(':');
    return colon == std::string::npos ? std::string() : url.substr(0, colon);
}

std::string HostOf(const std::string& url)
{
    const std::optional<net::UrlParts> parts = net::ParseUrl(url);
    return parts ? parts->host : std::string();
}
} // namespace

bool VKRReferralStoreViewController::WebViewShouldStartLoad(webview::WebView&, const std::string& url, int,
                                                            const std::string&)
{
    if (!internetIsReachable())
        return true;
    if (url.empty())
        return false;
    if (SchemeOf(url) == kBridgeScheme)
    {
        const VKRStoreEventContext data = VKRReferralStoreRequestParser::analyticsDataDict(url);
        if (data.empty())
            foundation::SystemLog("VKAAnalytics data is empty.");
        else
            logVKAAnalyticsEventWithDict(&data, "");
        return false;
    }
    // A page without a host (the offline page) is never one of the store's.
    const std::string host = HostOf(url);
    if (!host.empty())
    {
        for (const std::string* storeUrl : {&bootStrapUrl, &defaultStoreUrl, &customDefaultStoreUrl})
        {
            if (!storeUrl->empty() && HostOf(*storeUrl) == host)
                return true;
        }
    }
    foundation::Application::Shared().OpenURL(url);
    return true;
}

void VKRReferralStoreViewController::logVKAAnalyticsEventWithDict(const VKRStoreEventContext* dictionary,
                                                                  const std::string& buttonName)
{
    const VKRReferralStoreDeviceInfo device = VKRReferralStoreDeviceInfo::deviceInfo();
    const foundation::Rect frame = view ? view->GetFrame() : foundation::Rect{};
    VKRStoreEventContext context = {
        {"referralstore_version", kReferralStoreVersion},
        {"player_id", sorvelId},
        {"creative", buttonName.empty() ? "Main_Button" : buttonName},
        {"placement", "More_Sorvel"},
        {"offer", ""},
        {"type", "Tap"},
        {"gross_revenue", ""},
        {"currency", ""},
        {"locale", device.language()},
        {"message", ""},
        {"orientation", frame.height > frame.width ? "Portrait" : "Landscape"},
        {"url", bootStrapUrl},
    };
    if (dictionary != nullptr && !dictionary->empty())
    {
        if (sorvelId == "sorvel_id")
            context["player_id"] = "";
        for (const char* key : {"creative", "placement", "offer", "type", "gross_revenue", "currency", "message", "url"})
        {
            const auto entry = dictionary->find(key);
            if (entry != dictionary->end() && entry->second != "null")
                context[key] = entry->second;
        }
    }
    if (env == "non_prod")
        context["creative"] = "non_prod_" + context["creative"];
    if (const VKRStoreEventClient& client = GetStoreAnalyticsClient())
        client("ad_action", context);
}
} // namespace referralstore
