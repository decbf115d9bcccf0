#include "publisher/referralstore/VKRReferralStoreViewController.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Screen.h"
#include "platform/foundation/SystemLog.h"
#include "platform/net/LoopConnection.h"
#include "publisher/referralstore/VKROfflinePage.h"
#include "publisher/referralstore/VKRReferralStoreSettings.h"
#include "publisher/referralstore/VKRReferralStoreUtility.h"

namespace referralstore
{
using foundation::Rect;

namespace
{
// JSON lets U+2028 and U+2029 stand unescaped in its strings; a script's
// string literal does not (they end its line), so they are escaped.
std::string WithEscapedLineSeparators(const std::string& json)
{
    std::string escaped;
    escaped.reserve(json.size());
    for (size_t i = 0; i < json.size(); ++i)
    {
        if (json.compare(i, 3, "\xe2\x80\xa8") == 0 || json.compare(i, 3, "\xe2\x80\xa9") == 0)
        {
            escaped += json[i + 2] == '\xa8' ? "\\u2028" : "\\u2029";
            i += 2;
        }
        else
            escaped += json[i];
    }
    return escaped;
}
} // namespace

// One store page fetched; the answer goes to the store while it lives.
class VKRReferralStoreViewController::PageFetch : public net::LoopConnectionDelegate
{
public:
    explicit PageFetch(std::weak_ptr<VKRReferralStoreViewController> store) : m_Store(std::move(store)) {}

    void DidReceiveResponse(net::LoopConnection&, const net::Response& response) override
    {
        m_Status = response.statusCode;
        m_Url = response.url;
        const std::string* type = response.headers.Find("Content-Type");
        m_MimeType = type == nullptr ? "text/html" : type->substr(0, type->find(';'));
        m_Body.clear();
    }
    void DidReceiveData(net::LoopConnection&, const uint8_t* bytes, size_t length) override
    {
        m_Body.append(reinterpret_cast<const char*>(bytes), length);
    }
    void DidFailWithError(net::LoopConnection&, const net::Error&) override
    {
        if (const auto store = m_Store.lock())
            store->loadErrorView();
    }
    void DidFinishLoading(net::LoopConnection& connection) override
    {
        const auto store = m_Store.lock();
        if (!store)
            return;
        if (m_Status > 200)
            store->loadErrorView();
        else
            store->showPage(m_Body, m_MimeType, m_Url.empty() ? connection.GetRequest().url : m_Url);
    }

private:
    std::weak_ptr<VKRReferralStoreViewController> m_Store;
    int m_Status = 0;
    std::string m_Url;
    std::string m_MimeType = "text/html";
    std::string m_Body;
};

std::shared_ptr<VKRReferralStoreViewController> VKRReferralStoreViewController::init()
{
    std::shared_ptr<VKRReferralStoreViewController> store(new VKRReferralStoreViewController());
    std::weak_ptr<VKRReferralStoreViewController> weak = store;
    foundation::NotificationCenter::Default().AddObserver(store.get(), kVKRNetworkReachabilityChangedNotification,
                                                          [weak](const foundation::Notification&)
                                                          {
                                                              if (const auto alive = weak.lock())
                                                                  alive->reachabilityChanged();
                                                          });
    store->internetReach = VKRReachability::reachabilityForInternetConnection();
    if (store->internetReach)
        store->internetReach->startNotifier();
    const VKRReferralStoreSettings settings = VKRReferralStoreSettings::Current();
    store->bootStrapUrl = settings.bootstrapUrl();
    store->zphUrl = settings.configurationUrl();
    store->defaultStoreUrl = settings.defaultStoreUrl();
    store->appId = foundation::GetMainBundleIdentifier();
    return store;
}

std::shared_ptr<VKRReferralStoreViewController> VKRReferralStoreViewController::initWithValue(
    const std::map<std::string, std::string>& settings)
{
    std::shared_ptr<VKRReferralStoreViewController> store = init();
    store->referralStoreStatusBarHidden = true;
    const auto find = [&settings](const char* key) -> const std::string*
    {
        const auto entry = settings.find(key);
        return entry == settings.end() ? nullptr : &entry->second;
    };
    if (const std::string* value = find("boot_url"); value && VKRReferralStoreUtility::validateUrl(*value))
        store->bootStrapUrl = *value;
    if (const std::string* value = find("zph_url"); value && VKRReferralStoreUtility::validateUrl(*value))
        store->zphUrl = *value;
    if (const std::string* value = find("vka_user_id"))
        store->vkaId = *value;
    if (const std::string* value = find("sorvel_id"))
        store->sorvelId = *value;
    if (const std::string* value = find("env"))
        store->env = *value;
    if (const std::string* value = find("custom_default_store_url"))
        store->customDefaultStoreUrl = *value;
    return store;
}

VKRReferralStoreViewController::~VKRReferralStoreViewController()
{
    foundation::NotificationCenter::Default().RemoveObserver(this);
    if (webView)
        webView->delegate = nullptr;
    if (m_PageFetch)
        m_PageFetch->Cancel();
}

void VKRReferralStoreViewController::viewDidLoad()
{
    if (!view)
        view = std::make_shared<foundation::View>(foundation::GetMainScreen()->GetBounds());
    initializeViews();
    if (internetIsReachable())
        initConnectionManager();
    else
        loadErrorView();
}

void VKRReferralStoreViewController::initializeViews()
{
    const Rect bounds = view->GetBounds();
    const float width = bounds.width;
    const float height = bounds.height;
    webView = std::make_shared<webview::WebView>(Rect{0, 0, width, height});
    webView->delegate = this;
    webView->userInteractionEnabled = true;
    webView->scrollViewBounces = false;
    const float background[4] = {1.0f / 255, 94.0f / 255, 164.0f / 255, 1.0f};
    std::copy(background, background + 4, webView->backgroundColor);
    view->AddSubview(webView);

    const bool large = width > 480 || height > 568;
    const float side = large ? 94.0f : 44.0f;
    const float centreX = large ? width - 23 : width - 22;
    float centreY = 23;
    if (!referralStoreStatusBarHidden)
        centreY += foundation::GetStatusBarFrame().height;
    closeButton = std::make_shared<foundation::Button>(0, Rect{centreX - side / 2, centreY - side / 2, side, side});
    closeButton->name = "vkr_close_button.png";
    std::weak_ptr<VKRReferralStoreViewController> weak = WeakFromDerived<VKRReferralStoreViewController>();
    closeButton->AddAction(
        [weak]
        {
            if (const auto store = weak.lock())
                store->closeWebView();
        },
        foundation::kControlEventTouchUpInside);
    view->AddSubview(closeButton);
}

void VKRReferralStoreViewController::ViewWillAppear(bool)
{
    const Rect bounds = view ? view->GetBounds() : Rect{};
    activityIndicator =
        std::make_shared<foundation::View>(Rect{bounds.width / 2 - 22, bounds.height / 2 - 22, 44, 44});
    activityIndicator->name = "activity indicator";
    if (view)
        view->AddSubview(activityIndicator);
}

void VKRReferralStoreViewController::stopActivityIndicator()
{
    if (activityIndicator)
        activityIndicator->hidden = true;
}

void VKRReferralStoreViewController::ViewWillDisappear(bool)
{
    connectionManager.reset();
    if (m_PageFetch)
        m_PageFetch->Cancel();
    m_PageFetch.reset();
    if (webView)
    {
        webView->delegate = nullptr;
        webView->StopLoading();
        webView->RemoveFromSuperview();
        webView.reset();
    }
}

bool VKRReferralStoreViewController::internetIsReachable() const
{
    return internetReach && internetReach->isReachable();
}

void VKRReferralStoreViewController::reachabilityChanged()
{
    if (!internetReach || internetReach->currentReachabilityStatus() == VKRNotReachable)
        return;
    if (webView && !connectionManager)
        initConnectionManager();
}

void VKRReferralStoreViewController::initConnectionManager()
{
    connectionManager = std::make_shared<VKRReferralStoreConnectionManager>();
    const std::string userId = !sorvelId.empty() ? sorvelId : vkaId;
    connectionManager->userAgent = webView ? webView->EvaluateScript("navigator.userAgent") : std::string();
    if (!connectionManager->fetchConfigDetailForUrl(zphUrl, userId, appId,
                                                    WeakFromDerived<VKRReferralStoreViewController>()))
        storeConnectionDidFailWithError(*connectionManager, net::Error{});
}

void VKRReferralStoreViewController::storeConnectionDidSucceedWithData(VKRReferralStoreConnectionManager&,
                                                                       const std::string& body)
{
    configJson = body;
    std::weak_ptr<VKRReferralStoreViewController> weak = WeakFromDerived<VKRReferralStoreViewController>();
    foundation::RunLoop::Main().PerformOnMainQueue(
        [weak]
        {
            if (const auto store = weak.lock())
                store->loadWebView(store->bootStrapUrl);
        });
}

void VKRReferralStoreViewController::storeConnectionDidFailWithError(VKRReferralStoreConnectionManager&,
                                                                     const net::Error&)
{
    std::weak_ptr<VKRReferralStoreViewController> weak = WeakFromDerived<VKRReferralStoreViewController>();
    foundation::RunLoop::Main().PerformOnMainQueue(
        [weak]
        {
            const auto store = weak.lock();
            if (!store)
                return;
            const bool custom = store->env == "non_prod" && !store->customDefaultStoreUrl.empty();
            store->loadWebView(custom ? store->customDefaultStoreUrl : store->defaultStoreUrl);
        });
}

void VKRReferralStoreViewController::loadWebView(const std::string& url)
{
    logVKAAnalyticsEventWithDict(nullptr, "Main_Button");
    if (m_PageFetch)
        m_PageFetch->Cancel();
    m_PageFetch.reset();
    // No address (the shipped settings name no host): nothing is sent.
    if (url.empty())
    {
        loadErrorView();
        return;
    }
    net::Request request;
    request.url = url;
    request.timeoutInterval = kPageTimeoutSeconds;
    m_PageFetch = net::LoopConnection::Start(
        request, std::make_shared<PageFetch>(WeakFromDerived<VKRReferralStoreViewController>()));
}

void VKRReferralStoreViewController::showPage(const std::string& body, const std::string& mimeType,
                                              const std::string& url)
{
    m_PageFetch.reset();
    if (webView)
        webView->LoadData(body, mimeType, "UTF-8", url);
}

void VKRReferralStoreViewController::loadErrorView()
{
    m_PageFetch.reset();
    if (webView)
        webView->LoadHTMLString(kVKROfflinePage, "");
}

void VKRReferralStoreViewController::WebViewDidFailLoad(webview::WebView&, int, const std::string&)
{
    foundation::SystemLog("Error while loading webview");
    stopActivityIndicator();
}

void VKRReferralStoreViewController::WebViewDidFinishLoad(webview::WebView&)
{
    loadJsonData();
    stopActivityIndicator();
}

void VKRReferralStoreViewController::loadJsonData()
{
    if (configJson.empty() || !webView)
        return;
    const std::optional<foundation::Value> configuration = foundation::ReadJson(configJson);
    configJson.clear();
    // Only an object reaches the page, written anew: the downloaded text
    // itself never becomes part of a script.
    if (!configuration || configuration->As<foundation::Dictionary>() == nullptr)
    {
        foundation::SystemLog("The store's configuration is no JSON object; the page gets none.");
        return;
    }
    // Handed as a string the page's own JSON reader turns back into the
    // object: a deep object written as a script literal would outrun the
    // script compiler's nesting limit, and a string literal is flat.
    const std::optional<std::string> object = foundation::WriteJson(*configuration);
    const std::optional<std::string> literal = object ? foundation::WriteJson(foundation::Value(*object)) : std::nullopt;
    if (literal)
        webView->EvaluateScript("getZPHData(JSON.parse(" + WithEscapedLineSeparators(*literal) + "))");
}

void VKRReferralStoreViewController::closeWebView()
{
    const std::shared_ptr<VKRReferralStoreViewController> keep = SharedFromDerived<VKRReferralStoreViewController>();
    referralStoreStatusBarHidden = false;
    logVKAAnalyticsEventWithDict(nullptr, "Close_Button");
    if (const auto listener = delegate.lock())
        listener->referralStoreViewControllerDidFinish(*this);
    else
        foundation::SystemLog("Delegate not set.");
}
} // namespace referralstore
