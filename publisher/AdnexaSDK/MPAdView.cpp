/*
 * Sets up a banner view together with the manager that loads its ads, and relays between that
 * manager and the application's delegate. Load, refresh and rotation calls go straight down to the
 * manager. Its results come back through the manager-delegate operations, where a loaded creative
 * replaces the content view before the application is told. The application's delegate is held
 * weakly and locked for the length of a callback, so one that has gone is skipped.
 */
#include "publisher/AdnexaSDK/MPAdView.h"

#include "publisher/AdnexaSDK/Internal/MPBannerAdManager.h"
#include "publisher/AdnexaSDK/Internal/MPClosableView.h"
#include "publisher/AdnexaSDK/Internal/MPCoreInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPLibrarySettings.h"

namespace adnexa
{
std::shared_ptr<MPAdView> MPAdView::initWithAdUnitId(const std::optional<std::string>& adUnitId, MPSize size)
{
    std::shared_ptr<MPAdView> view(new MPAdView(foundation::Rect{0, 0, size.width, size.height}));
    view->originalSize = size;
    // Clear, and nothing of a creative larger than the banner shows outside it.
    for (float& channel : view->backgroundColor)
        channel = 0.0f;
    view->clipsToBounds = true;
    view->m_AdUnitId = adUnitId ? *adUnitId : MPLibrarySettings::Current().defaultTestAdUnitId;
    // Built last, when the view is already under a shared_ptr and has its size and ad unit id: the
    // manager receives the view as its delegate and can read both through that interface.
    view->m_AdManager = MPInstanceProvider::sharedProvider().buildMPBannerAdManagerWithDelegate(view);
    return view;
}

MPAdView::~MPAdView()
{
    // The manager is shared and may outlive the view, so it has to drop its delegate here. It is
    // null if the view dies before the factory has set it.
    if (m_AdManager)
        m_AdManager->clearDelegate();
}

void MPAdView::loadAd()
{
    m_AdManager->loadAd();
}

void MPAdView::forceRefreshAd()
{
    m_AdManager->forceRefreshAd();
}

void MPAdView::stopAutomaticallyRefreshingContents()
{
    m_AdManager->stopAutomaticallyRefreshingContents();
}

void MPAdView::startAutomaticallyRefreshingContents()
{
    m_AdManager->startAutomaticallyRefreshingContents();
}

void MPAdView::rotateToOrientation(int orientation)
{
    m_AdManager->rotateToOrientation(orientation);
}

MPSize MPAdView::adContentViewSize() const
{
    // A closable view (an MRAID creative's frame) may grow while expanded: the
    // banner's own size is what it asked for.
    if (!m_AdContentView || dynamic_cast<const MPClosableView*>(m_AdContentView.get()) != nullptr)
        return originalSize;
    // A plain 300x50 creative in a 320x50 banner answers 300x50; a closable view grown to 320x480
    // took the branch above and answered 320x50.
    const foundation::Rect& bounds = m_AdContentView->GetBounds();
    return MPSize{bounds.width, bounds.height};
}

void MPAdView::setAdContentView(const std::shared_ptr<foundation::View>& view)
{
    // The old creative leaves the view tree before the new one enters. Null, as
    // invalidateContentView passes, just empties the banner.
    if (m_AdContentView)
        m_AdContentView->RemoveFromSuperview();
    m_AdContentView = view;
    if (view)
        AddSubview(view);
}

std::shared_ptr<foundation::ViewController> MPAdView::viewControllerForPresentingModalView()
{
    const std::shared_ptr<MPAdViewDelegate> listener = delegate.lock();
    return listener ? listener->viewControllerForPresentingModalView() : nullptr;
}

void MPAdView::managerDidLoadAd(const std::shared_ptr<foundation::View>& ad)
{
    setAdContentView(ad);
    if (const std::shared_ptr<MPAdViewDelegate> listener = delegate.lock())
        listener->adViewDidLoadAd(*this);
}

void MPAdView::managerDidFailToLoadAd()
{
    // The delegate may release the banner inside the callback: it lives to
    // the end of the turn.
    const std::shared_ptr<MPAdView> self = shared_from_this();
    if (const std::shared_ptr<MPAdViewDelegate> listener = delegate.lock())
    {
        // `self` lasts only until this method returns. True means the delegate implements the
        // callback and may have let go of the banner, so the reference is handed on to cover the
        // callers still on the stack.
        if (listener->adViewDidFailToLoadAd(*this))
            MPCoreInstanceProvider::keepObjectAliveForCurrentRunLoopIteration(self);
    }
}

void MPAdView::userActionWillBegin()
{
    if (const std::shared_ptr<MPAdViewDelegate> listener = delegate.lock())
        listener->willPresentModalViewForAd(*this);
}

void MPAdView::userActionDidFinish()
{
    if (const std::shared_ptr<MPAdViewDelegate> listener = delegate.lock())
        listener->didDismissModalViewForAd(*this);
}

void MPAdView::userWillLeaveApplication()
{
    if (const std::shared_ptr<MPAdViewDelegate> listener = delegate.lock())
        listener->willLeaveApplicationFromAd(*this);
}

void MPAdView::userDidTapCustomDeeplink(const std::string& path)
{
    if (const std::shared_ptr<MPAdViewDelegate> listener = delegate.lock())
        listener->adViewDidReceiveCustomDeeplinkTapEvent(*this, path);
}
} // namespace adnexa
