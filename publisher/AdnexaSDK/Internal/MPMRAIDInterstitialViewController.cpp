/*
 * Sits between an MRAID controller and an interstitial owner: it takes the controller's callbacks,
 * turns them into view changes or owner events, and passes the owner's parental gate answers back.
 * The factory builds the object and its controller, startLoading begins the load, and a loaded ad
 * view is fitted into the view before the owner hears of it. The presentation hooks then report
 * the stages of showing and dismissing. The owner is held weakly and locked for each call, so
 * events after it has gone are dropped.
 */
#include "publisher/AdnexaSDK/Internal/MPMRAIDInterstitialViewController.h"

#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/RunLoop.h"
#include "publisher/AdnexaSDK/Internal/MPAdConfiguration.h"
#include "publisher/AdnexaSDK/Internal/MPApplicationAdditions.h"
#include "publisher/AdnexaSDK/Internal/MPGeometryAndResources.h"
#include "publisher/AdnexaSDK/Internal/MPInstanceProvider.h"

#include <algorithm>

namespace adnexa
{
namespace
{
constexpr int kFlexibleWidthAndHeight = 2 | 16;
constexpr int kAllOrientations = 30;
} // namespace

// Two steps, because the MRAID controller needs a shared pointer to its delegate and none exists
// while the constructor runs. The forwarding methods use m_MraidController without a null check,
// so it has to be filled here.
std::shared_ptr<MPMRAIDInterstitialViewController> MPMRAIDInterstitialViewController::initWithAdConfiguration(
    std::shared_ptr<const MPAdConfiguration> configuration)
{
    std::shared_ptr<MPMRAIDInterstitialViewController> controller(
        new MPMRAIDInterstitialViewController(configuration));
    const MPSize preferred = configuration ? configuration->preferredSize : MPSize{};
    // Each side is at least 1, so a missing configuration or a zero size still gives a frame with
    // an area: 0 x 0 becomes 1 x 1, while 320 x 480 stays. adDidLoad later resizes the ad view to
    // the real bounds.
    controller->m_MraidController =
        MPInstanceProvider::sharedProvider().buildInterstitialMRControllerWithFrameDelegate(
            {0, 0, std::max(1.0f, preferred.width), std::max(1.0f, preferred.height)},
            std::static_pointer_cast<MRControllerDelegate>(controller));
    return controller;
}

MPMRAIDInterstitialViewController::MPMRAIDInterstitialViewController(
    std::shared_ptr<const MPAdConfiguration> configuration)
    : m_Configuration(std::move(configuration))
{
    if (m_Configuration)
        orientationType = static_cast<unsigned>(m_Configuration->orientationType);
}

MPMRAIDInterstitialViewController::~MPMRAIDInterstitialViewController() = default;

void MPMRAIDInterstitialViewController::startLoading()
{
    m_MraidController->loadAdWithConfiguration(m_Configuration);
}

void MPMRAIDInterstitialViewController::willPresentInterstitial()
{
    m_MraidController->disableRequestHandling();
    if (const auto owner = delegate.lock())
        owner->interstitialWillAppear(*this);
}

void MPMRAIDInterstitialViewController::didPresentInterstitial()
{
    // The platform's presentation has fully ended only a turn later.
    const std::weak_ptr<MPMRAIDInterstitialViewController> weakSelf =
        WeakFromDerived<MPMRAIDInterstitialViewController>();
    // Only a weak reference waits for the turn, so a controller released in between is not kept
    // alive and its owner gets no interstitialDidAppear. The MRAID controller is told before the
    // owner.
    foundation::RunLoop::Main().PerformOnMainQueue(
        [weakSelf]
        {
            const auto self = weakSelf.lock();
            if (!self)
                return;
            self->m_MraidController->handleMRAIDInterstitialDidPresentWithViewController(self);
            if (const auto owner = self->delegate.lock())
                owner->interstitialDidAppear(*self);
        });
}

void MPMRAIDInterstitialViewController::willDismissInterstitial()
{
    m_MraidController->disableRequestHandling();
    if (const auto owner = delegate.lock())
        owner->interstitialWillDisappear(*this);
}

void MPMRAIDInterstitialViewController::didDismissInterstitial()
{
    if (const auto owner = delegate.lock())
        owner->interstitialDidDisappear(*this);
}

void MPMRAIDInterstitialViewController::setSupportedOrientationMask(int orientationMask)
{
    // Stored before the rotation attempt, so that SupportedInterfaceOrientations answers with the
    // new mask if asked during it. Without a key window the mask is still kept and only the
    // attempt is left out.
    m_SupportedOrientationMask = orientationMask;
    if (const std::shared_ptr<foundation::Window> window = MPAppKeyWindow())
        window->AttemptRotationToDeviceOrientation(
            foundation::SystemVersionAtLeast(foundation::GetDeviceProfile().systemVersion, "8.0"));
}

int MPMRAIDInterstitialViewController::SupportedInterfaceOrientations()
{
    // A mask that fails the support check is not handed out; the full set, 30 = 2 | 4 | 8 | 16,
    // goes in its place.
    return mp_supportsOrientationMask(m_SupportedOrientationMask) ? m_SupportedOrientationMask
                                                                  : kAllOrientations;
}

bool MPMRAIDInterstitialViewController::shouldAutorotateToInterfaceOrientation(int orientation)
{
    return mp_doesOrientationMatchOrientationMask(orientation, m_SupportedOrientationMask);
}

bool MPMRAIDInterstitialViewController::checkParentalGateAnswer(const std::string& answer)
{
    return m_MraidController->checkParentalGateAnswer(answer);
}

void MPMRAIDInterstitialViewController::hideViewController()
{
    m_MraidController->hideViewController();
}

void MPMRAIDInterstitialViewController::reShowViewController(bool advance)
{
    m_MraidController->reShowViewController(advance);
}

void MPMRAIDInterstitialViewController::advanceToClick()
{
    m_MraidController->advanceToClick();
}

std::string MPMRAIDInterstitialViewController::adUnitId()
{
    const auto owner = delegate.lock();
    return owner ? owner->adUnitId() : std::string();
}

std::optional<foundation::Location> MPMRAIDInterstitialViewController::location()
{
    const auto owner = delegate.lock();
    return owner ? owner->location() : std::nullopt;
}

std::shared_ptr<foundation::ViewController>
MPMRAIDInterstitialViewController::viewControllerForPresentingModalView()
{
    return shared_from_this();
}

void MPMRAIDInterstitialViewController::appShouldSuspendForAd(foundation::View& /*adView*/)
{
    // The owner sees the controller's request to suspend as a tap; the matching resume has no
    // owner event.
    if (const auto owner = delegate.lock())
        owner->interstitialDidReceiveTapEvent(*this);
}

void MPMRAIDInterstitialViewController::appShouldResumeFromAd(foundation::View& /*adView*/) {}

bool MPMRAIDInterstitialViewController::adDidLoad(foundation::View& /*adView*/)
{
    // A repeated load first takes the previous ad view out, so two never lie on top of each other.
    if (m_InterstitialView)
        m_InterstitialView->RemoveFromSuperview();
    m_InterstitialView = m_MraidController->mraidAdView();
    // The view must exist before its bounds are read; the autoresizing mask then keeps the ad
    // filling it when its size changes, as on rotation.
    loadViewIfNeeded();
    m_InterstitialView->SetFrame(view->GetBounds());
    m_InterstitialView->autoresizingMask = kFlexibleWidthAndHeight;
    view->AddSubview(m_InterstitialView);
    if (const auto owner = delegate.lock())
        owner->interstitialDidLoadAd(*this);
    return true;
}

bool MPMRAIDInterstitialViewController::adDidFailToLoad(foundation::View& /*adView*/)
{
    if (const auto owner = delegate.lock())
        owner->interstitialDidFailToLoadAd(*this);
    return true;
}

bool MPMRAIDInterstitialViewController::adWillClose(foundation::View& /*adView*/)
{
    dismissInterstitialAnimated(true);
    return true;
}

bool MPMRAIDInterstitialViewController::adDidClose(foundation::View& /*adView*/)
{
    return true;
}

bool MPMRAIDInterstitialViewController::adDidReceiveCustomDeeplinkTapEventPath(foundation::View& /*adView*/,
                                                                               const std::string& path)
{
    // Holds this object to the end: the dismissal may make the owner drop its last reference, and
    // the delegate and *this are still used after it.
    const std::shared_ptr<MPMRAIDInterstitialViewController> keep =
        SharedFromDerived<MPMRAIDInterstitialViewController>();
    dismissInterstitialAnimated(true);
    if (const auto owner = delegate.lock())
        owner->interstitialDidReceiveCustomDeeplinkTapEvent(*this, path);
    return true;
}

bool MPMRAIDInterstitialViewController::rewardedVideoEnded()
{
    if (const auto owner = delegate.lock())
        owner->interstitialRewardedVideoEnded();
    return true;
}

std::shared_ptr<MPParentalGateProtocol> MPMRAIDInterstitialViewController::gateOwner() const
{
    // Null both when the owner has gone and when it does not implement the gate protocol; the gate
    // callbacks below then answer false. The returned pointer keeps the owner alive for the call.
    return std::dynamic_pointer_cast<MPParentalGateProtocol>(delegate.lock());
}

bool MPMRAIDInterstitialViewController::parentalGateShouldAppear(const std::optional<std::string>& question)
{
    const auto owner = gateOwner();
    return owner && owner->parentalGateShouldAppear(question);
}

bool MPMRAIDInterstitialViewController::parentalGateWasCanceled(int value)
{
    const auto owner = gateOwner();
    return owner && owner->parentalGateWasCanceled(value);
}

bool MPMRAIDInterstitialViewController::parentalGateWasSucceded(int value)
{
    const auto owner = gateOwner();
    return owner && owner->parentalGateWasSucceded(value);
}

bool MPMRAIDInterstitialViewController::parentalGateWasFailed(int value)
{
    const auto owner = gateOwner();
    return owner && owner->parentalGateWasFailed(value);
}
} // namespace adnexa
