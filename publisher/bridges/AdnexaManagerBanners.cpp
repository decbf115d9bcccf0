// Banners: one record per ad unit, its view in the root view controller's
// view, laid out whenever an ad loads.

#include "platform/foundation/EngineHooks.h"
#include "platform/foundation/Screen.h"
#include "platform/foundation/SystemLog.h"
#include "publisher/AdnexaSDK/Internal/MPCoreInstanceProvider.h"
#include "publisher/bridges/AdnexaManager.h"

#include <algorithm>

namespace publisher
{
namespace
{
// Keeps the list of live banners behind one lock and moves each from creation, through loading and
// layout, to removal. Creating a banner files its record before the load starts, because the
// load's events come back to this manager and find the placement through that record. Showing,
// hiding and repositioning look the record up by ad unit and do nothing when there is none. Layout
// is redone at each successful load and on request. One auto-refresh flag is shared by all banners
// and decides whether a shown banner starts refreshing again.
void LogBannerCount(size_t count)
{
    foundation::SystemLog("adviews count: %lu", static_cast<unsigned long>(count));
}
} // namespace

// The pointer leads into the vector, so it is good only while the caller holds the banner lock and
// until a record is added or erased. A caller that may destroy the banner copies the view out
// first.
AdnexaManager::BannerRecord* AdnexaManager::findBanner(const std::string& adUnitId)
{
    for (BannerRecord& record : m_AdViews)
    {
        if (record.adView->adUnitId() == adUnitId)
            return &record;
    }
    return nullptr;
}

std::shared_ptr<adnexa::MPAdView> AdnexaManager::bannerForAdUnit(const std::string& adUnitId)
{
    std::lock_guard<std::recursive_mutex> lock(m_BannerLock);
    const BannerRecord* record = findBanner(adUnitId);
    return record != nullptr ? record->adView : nullptr;
}

size_t AdnexaManager::bannerCount()
{
    std::lock_guard<std::recursive_mutex> lock(m_BannerLock);
    return m_AdViews.size();
}

// The order matters: size, orientation, location, delegate and keywords are all set before the
// load, and the record is stored before it too. A load that reports at once then finds both a
// listener and a placement.
void AdnexaManager::createBanner(int type, int position, const std::string& adUnitId,
                                 const std::optional<std::string>& keywords, int marginLeft, int marginTop,
                                 int customWidth, int customHeight)
{
    std::lock_guard<std::recursive_mutex> lock(m_BannerLock);
    // Lookups find the first banner of an ad unit: a second one beside it
    // could never be shown, hidden or destroyed.
    if (findBanner(adUnitId) != nullptr)
        destroyBanner(adUnitId);

    const std::shared_ptr<adnexa::MPAdView> view =
        adnexa::MPAdView::initWithAdUnitId(adUnitId, BannerSizeForType(type, customWidth, customHeight));
    if (BannerTypeLocksNativeAdsToPortrait(type))
        view->lockNativeAdsToOrientation(1);
    // Both are needed: location support switched on, and a fix already received. Otherwise the
    // view is left without a location.
    if (m_LocationEnabled && m_LastKnownLocation)
        view->setLocation(m_LastKnownLocation);
    // Held weakly, so a banner does not keep the manager alive.
    view->delegate = weak_from_this();
    if (const std::shared_ptr<foundation::ViewController> root = foundation::GetRootViewController();
        root != nullptr && root->view != nullptr)
        root->view->AddSubview(view);
    // Must come before the load: adjustAdViewFrameToShowAdView ignores a view that has no record,
    // and the banner would miss its placement.
    m_AdViews.push_back({view, BannerPlacement{position, marginLeft, marginTop, customWidth, customHeight}});
    if (keywords)
        view->setKeywords(*keywords);
    // The flag is not kept per banner, so making one also affects what a later showBanner does for
    // the others.
    m_AutoRefreshEnabled = true;
    view->loadAd();
    LogBannerCount(m_AdViews.size());
}

// An unknown ad unit is ignored, so destroying twice does no harm. The record goes first, then the
// view is hidden, stopped and cut off from this manager, so that later events of the view no
// longer arrive here.
void AdnexaManager::destroyBanner(const std::string& adUnitId)
{
    std::lock_guard<std::recursive_mutex> lock(m_BannerLock);
    const auto found = std::find_if(m_AdViews.begin(), m_AdViews.end(), [&](const BannerRecord& record)
                                    { return record.adView->adUnitId() == adUnitId; });
    if (found == m_AdViews.end())
        return;
    // The record held the view, which may be the one reporting right now:
    // it lives to the end of the turn.
    const std::shared_ptr<adnexa::MPAdView> view = found->adView;
    adnexa::MPCoreInstanceProvider::keepObjectAliveForCurrentRunLoopIteration(view);
    view->RemoveFromSuperview();
    m_AdViews.erase(found);
    view->hidden = true;
    view->stopAutomaticallyRefreshingContents();
    view->delegate.reset();
    LogBannerCount(m_AdViews.size());
}

void AdnexaManager::showBanner(const std::string& adUnitId)
{
    std::lock_guard<std::recursive_mutex> lock(m_BannerLock);
    BannerRecord* record = findBanner(adUnitId);
    if (record == nullptr)
        return;
    const std::shared_ptr<adnexa::MPAdView> view = record->adView;
    view->hidden = false;
    // Hiding stops the refresh, so showing has to restart it, but not when the scripts turned it
    // off meanwhile.
    if (m_AutoRefreshEnabled)
        view->startAutomaticallyRefreshingContents();
    else
        view->stopAutomaticallyRefreshingContents();
}

void AdnexaManager::hideBanner(const std::string& adUnitId, bool shouldDestroy)
{
    std::lock_guard<std::recursive_mutex> lock(m_BannerLock);
    BannerRecord* record = findBanner(adUnitId);
    if (record == nullptr)
        return;
    // An own reference, as destroyBanner below erases the record and leaves the pointer to it
    // dangling.
    const std::shared_ptr<adnexa::MPAdView> view = record->adView;
    view->hidden = true;
    view->stopAutomaticallyRefreshingContents();
    if (shouldDestroy)
        destroyBanner(adUnitId);
}

// Works on every banner in the list, hidden ones included. No keywords leaves each view's own in
// place, while an empty string is a value and replaces them.
void AdnexaManager::refreshAd(const std::optional<std::string>& keywords)
{
    // A refresh that fails at once reports while the list is walked; the
    // walk goes over a copy.
    std::vector<std::shared_ptr<adnexa::MPAdView>> views;
    {
        // Held just for the copying. The shared pointers keep the views alive through the walk
        // even if a report destroys a banner.
        std::lock_guard<std::recursive_mutex> lock(m_BannerLock);
        for (const BannerRecord& record : m_AdViews)
            views.push_back(record.adView);
    }
    for (const std::shared_ptr<adnexa::MPAdView>& view : views)
    {
        if (keywords)
            view->setKeywords(*keywords);
        view->forceRefreshAd();
    }
}

void AdnexaManager::setAutoRefreshEnabled(const std::string& adUnitId, bool enabled)
{
    std::lock_guard<std::recursive_mutex> lock(m_BannerLock);
    BannerRecord* record = findBanner(adUnitId);
    if (record == nullptr)
        return;
    // Remembered for showBanner as well, but not reached when the ad unit has no banner: the early
    // return leaves the flag as it was.
    m_AutoRefreshEnabled = enabled;
    if (enabled)
        record->adView->startAutomaticallyRefreshingContents();
    else
        record->adView->stopAutomaticallyRefreshingContents();
}

void AdnexaManager::readjustAdPosition(const std::string& adUnitId)
{
    std::lock_guard<std::recursive_mutex> lock(m_BannerLock);
    if (BannerRecord* record = findBanner(adUnitId))
        adjustAdViewFrameToShowAdView(*record->adView);
}

void AdnexaManager::adjustAdViewFrameToShowAdView(adnexa::MPAdView& view)
{
    std::lock_guard<std::recursive_mutex> lock(m_BannerLock);
    // Matched by address, not by ad unit: a replaced view that still reports must not be laid out
    // with the placement of its successor.
    const auto found = std::find_if(m_AdViews.begin(), m_AdViews.end(),
                                    [&](const BannerRecord& record) { return record.adView.get() == &view; });
    if (found == m_AdViews.end())
        return;
    const std::shared_ptr<foundation::Screen> screen = foundation::GetMainScreen();
    const foundation::Rect bounds = screen != nullptr ? screen->GetBounds() : foundation::Rect{};
    const BannerFrame layout = LayOutBanner(view.GetFrame(), bounds, found->placement);
    // A layout without a mask leaves the view's present one alone.
    if (layout.autoresizingMask)
        view.autoresizingMask = *layout.autoresizingMask;
    view.SetFrame(layout.frame);
}

bool AdnexaManager::adViewDidLoadAd(adnexa::MPAdView& view)
{
    // Placed while still hidden on a first load or after a failed one, so that the banner appears
    // in its final position.
    adjustAdViewFrameToShowAdView(view);
    view.hidden = false;
    PostAdMessage("adViewDidLoadAd", view.adUnitId());
    return true;
}

bool AdnexaManager::adViewDidFailToLoadAd(adnexa::MPAdView& view)
{
    view.hidden = true;
    PostAdMessage("adViewDidFailToLoadAd", view.adUnitId());
    return true;
}

bool AdnexaManager::willPresentModalViewForAd(adnexa::MPAdView&)
{
    // Counts as one pause, to be matched by the endModal in didDismissModalViewForAd.
    beginModal();
    return true;
}

bool AdnexaManager::didDismissModalViewForAd(adnexa::MPAdView&)
{
    endModal();
    return true;
}
bool AdnexaManager::adViewShouldClose(adnexa::MPAdView& view)
{
    // An own copy of the name, since hiding with destruction drops the banner's record while the
    // name is still in use.
    const std::string adUnitId = view.adUnitId();
    if (bannerForAdUnit(adUnitId).get() == &view)
        hideBanner(adUnitId, true);
    return true;
}
} // namespace publisher
