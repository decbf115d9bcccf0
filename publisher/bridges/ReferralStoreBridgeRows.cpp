#include "publisher/bridges/ReferralStoreBridgeRows.h"

#include "platform/foundation/EngineHooks.h"
#include "platform/foundation/Screen.h"
#include "platform/foundation/ViewTree.h"
#include "publisher/analytics/VKAAnalytics.h"
#include "publisher/referralstore/VKRReferralStoreViewController.h"
#include "publisher/referralstore/VKRStoreAnalytics.h"

#include <atomic>

namespace publisher
{
namespace
{
std::atomic<bool> g_StoreOpen{false};

void ShowRow()
{
    ReferralStoreManager::sharedManager().show();
}

int32_t IsOpenRow()
{
    return ReferralStoreManager::isStoreOpen() ? 1 : 0;
}

// The store's events go to the shared analytics client; without one they
// are dropped, as the store does.
void LogStoreEvent(const std::string& name, const referralstore::VKRStoreEventContext& context)
{
    const std::shared_ptr<analytics::VKAAnalytics> client = analytics::VKAAnalytics::existingAnalyticsManager();
    if (!client)
        return;
    foundation::Dictionary fields;
    for (const auto& [key, value] : context)
        fields.emplace(key, value);
    client->logAnalyticsEvent(name, foundation::Value(std::move(fields)));
}

bool DriveOpenStore(std::string_view verb, std::string_view arguments)
{
    const std::shared_ptr<referralstore::VKRReferralStoreViewController> store =
        ReferralStoreManager::sharedManager().openStore();
    if (!store)
        return false;
    if (verb == "close" && arguments.empty() && store->closeButton)
    {
        store->closeButton->SendActions(foundation::kControlEventTouchUpInside);
        return true;
    }
    // The page's own navigation: the web view asks the store's page bridge.
    if (verb == "tap" && !arguments.empty() && store->webView)
    {
        store->webView->LoadRequest(std::string(arguments));
        return true;
    }
    return false;
}
} // namespace

// The store's delegate: the manager lives for the process, the store holds
// its delegate weakly, so the manager hands it this small shared object.
class ReferralStoreManager::Presenter : public referralstore::VKRReferralStoreViewControllerDelegate
{
public:
    void referralStoreViewControllerDidFinish(referralstore::VKRReferralStoreViewController& store) override
    {
        ReferralStoreManager::sharedManager().referralStoreViewControllerDidFinish(store);
    }
};

ReferralStoreManager::ReferralStoreManager() : m_Presenter(std::make_shared<Presenter>())
{
    foundation::RegisterStandInControl(kReferralStoreControlName, DriveOpenStore);
}

ReferralStoreManager& ReferralStoreManager::sharedManager()
{
    static ReferralStoreManager manager;
    return manager;
}

bool ReferralStoreManager::isStoreOpen()
{
    return g_StoreOpen.load();
}

void ReferralStoreManager::show()
{
    // A second store over the first would let the first close resume the
    // game under the second: the open store stays the only one.
    if (isStoreOpen())
        return;
    g_StoreOpen = true;
    // The store library cannot reach the analytics library; this one links
    // both and hands the client in, unless another listener was given.
    if (!referralstore::GetStoreAnalyticsClient())
        referralstore::SetStoreAnalyticsClient(LogStoreEvent);
    foundation::BeginModalPause();
    std::shared_ptr<referralstore::VKRReferralStoreViewController> store =
        referralstore::VKRReferralStoreViewController::init();
    store->delegate = m_Presenter;
    const std::shared_ptr<foundation::ViewController> root = foundation::GetRootViewController();
    const foundation::Rect bounds =
        root && root->view ? root->view->GetBounds() : foundation::GetMainScreen()->GetBounds();
    store->view = std::make_shared<foundation::View>(foundation::Rect{0, 0, bounds.width, bounds.height});
    if (root)
    {
        root->presentedViewController = store;
        if (root->view)
            root->view->AddSubview(store->view);
    }
    m_OpenStore = store;
    store->viewDidLoad();
    store->ViewWillAppear(true);
}

void ReferralStoreManager::referralStoreViewControllerDidFinish(referralstore::VKRReferralStoreViewController& store)
{
    if (m_OpenStore.get() != &store)
        return;
    // Taken before anyone hears of the close: a store opened from inside
    // the resume or the message is the one left open.
    const std::shared_ptr<referralstore::VKRReferralStoreViewController> closing = std::move(m_OpenStore);
    g_StoreOpen = false;
    foundation::EndModalPause();
    foundation::SendEngineMessage("GameController", "UpdateIpodMusicIsOn", "");
    closing->ViewWillDisappear(true);
    if (closing->view)
        closing->view->RemoveFromSuperview();
    const std::shared_ptr<foundation::ViewController> root = foundation::GetRootViewController();
    if (root && root->presentedViewController == closing)
        root->presentedViewController.reset();
}

void FillReferralStoreBridgeRows(PublisherBridgeTable& table)
{
    table.ReferralStoreBridgeShow = ShowRow;
    table.ReferralStoreBridgeIsOpen = IsOpenRow;
}
} // namespace publisher
