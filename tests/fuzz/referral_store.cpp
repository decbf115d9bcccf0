// The referral store's two inputs from outside: the configuration body its
// server sends and the links its page navigates to. The text before the
// first empty line is a link, the rest a configuration body. Whatever they
// hold, a link gives at most one store event whose values need no further
// escaping, and the page is handed exactly the configurations that are JSON
// objects, once each.
#include "FuzzEntry.h"

#include "platform/foundation/Json.h"
#include "publisher/referralstore/VKRReferralStoreRequestParser.h"
#include "publisher/referralstore/VKRReferralStoreUtility.h"
#include "publisher/referralstore/VKRReferralStoreViewController.h"

#include <cstdlib>
#include <string>

namespace
{
using namespace referralstore;

std::shared_ptr<VKRReferralStoreViewController> MakeStore()
{
    auto store = VKRReferralStoreViewController::init();
    store->zphUrl.clear(); // nothing is sent: the store shows its offline page
    store->view = std::make_shared<foundation::View>(foundation::Rect{0, 0, 320, 568});
    store->viewDidLoad();
    return store;
}
} // namespace

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    static const std::shared_ptr<VKRReferralStoreViewController> store = MakeStore();
    static int events = 0;
    SetStoreAnalyticsClient([](const std::string&, const VKRStoreEventContext&) { ++events; });

    const std::string text(reinterpret_cast<const char*>(data), size);
    const size_t split = text.find("\n\n");
    const std::string link = text.substr(0, split);
    const std::string body = split == std::string::npos ? "" : text.substr(split + 2);

    for (const auto& [key, value] : VKRReferralStoreRequestParser::analyticsDataDict(link))
    {
        if (VKRReferralStoreUtility::urlEscapeString(value) != value && value.find('%') == std::string::npos)
            std::abort();
        if (key == "url" && !VKRReferralStoreUtility::validateUrl(VKRReferralStoreRequestParser::decodePercentEscapes(value)))
            std::abort();
    }
    if (VKRReferralStoreUtility::validateUrl(link) && link.compare(0, 7, "http://") != 0 &&
        link.compare(0, 8, "https://") != 0)
        std::abort();
    const int before = events;
    if (store->WebViewShouldStartLoad(*store->webView, link, webview::kNavigationOther, link) && link.compare(0, 13, "vkaanalytics:") == 0)
        std::abort();
    if (events - before > 1)
        std::abort();

    store->webView->EvaluateScript("var got = []; function getZPHData(c) { got.push(JSON.stringify(c)); }");
    store->configJson = body;
    store->loadJsonData();
    if (!store->configJson.empty())
        std::abort();
    const std::string handed = store->webView->EvaluateScript("got.length === 0 ? '' : got.length + ':' + got[0]");
    const std::optional<foundation::Value> sent = foundation::ReadJson(body);
    if (handed.empty() != !(sent && sent->As<foundation::Dictionary>() != nullptr))
        std::abort();
    if (!handed.empty())
    {
        if (handed.compare(0, 2, "1:") != 0)
            std::abort();
        const std::optional<foundation::Value> object = foundation::ReadJson(handed.substr(2));
        if (!object || object->As<foundation::Dictionary>() == nullptr)
            std::abort();
    }
    return 0;
}
