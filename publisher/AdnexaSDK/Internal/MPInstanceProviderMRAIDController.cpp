// The instance provider's builders of the MRAID controller, its closable view
// and the MRAID interstitial's view controller.

#include "publisher/AdnexaSDK/Internal/MPInstanceProvider.h"

#include "platform/webview/WebView.h"
#include "publisher/AdnexaSDK/Internal/MPClosableView.h"
#include "publisher/AdnexaSDK/Internal/MPMRAIDInterstitialViewController.h"
#include "publisher/AdnexaSDK/Internal/MRConstants.h"
#include "publisher/AdnexaSDK/Internal/MRController.h"

namespace adnexa
{
std::shared_ptr<MRController>
MPInstanceProvider::buildBannerMRControllerWithFrameDelegate(foundation::Rect frame,
                                                             std::weak_ptr<MRControllerDelegate> delegate)
{
    // Differs from the interstitial builder only in the placement type. Both end in the same
    // general builder, so a set-up step added there reaches banners and interstitials alike.
    return buildMRControllerWithFramePlacementTypeDelegate(frame, MRAdViewPlacementTypeInline, std::move(delegate));
}

std::shared_ptr<MRController>
MPInstanceProvider::buildInterstitialMRControllerWithFrameDelegate(foundation::Rect frame,
                                                                   std::weak_ptr<MRControllerDelegate> delegate)
{
    return buildMRControllerWithFramePlacementTypeDelegate(frame, MRAdViewPlacementTypeInterstitial,
                                                           std::move(delegate));
}

std::shared_ptr<MRController>
MPInstanceProvider::buildMRControllerWithFramePlacementTypeDelegate(foundation::Rect frame, unsigned placementType,
                                                                    std::weak_ptr<MRControllerDelegate> delegate)
{
    const std::shared_ptr<MRController> controller =
        MRController::initWithAdViewFrameAdPlacementType(frame, placementType);
    // Assigned once the controller exists, so nothing done during its initialisation can reach
    // this delegate.
    controller->delegate = std::move(delegate);
    return controller;
}

std::shared_ptr<MPClosableView>
MPInstanceProvider::buildMRAIDMPClosableViewWithFrameWebViewDelegate(foundation::Rect frame,
                                                                     std::shared_ptr<webview::WebView> webView,
                                                                     std::weak_ptr<MPClosableViewDelegate> delegate)
{
    const std::shared_ptr<MPClosableView> view =
        MPClosableView::initWithFrameCloseButtonType(frame, MPClosableViewCloseButtonTypeTappableWithImage);
    view->delegate = std::move(delegate);
    view->clipsToBounds = true;
    // The web view must not be null, as it is used here unchecked. It takes the bounds, not the
    // frame, because a subview is placed in its parent's coordinates: in a view at (10, 20) of 320
    // by 50 it gets (0, 0, 320, 50). With the frame it would sit 10 right and 20 down, and
    // clipping would cut off its far edges.
    webView->SetFrame(view->GetBounds());
    view->AddSubview(webView);
    return view;
}

std::shared_ptr<MPMRAIDInterstitialViewController>
MPInstanceProvider::buildMPMRAIDInterstitialViewControllerWithDelegateConfiguration(
    std::weak_ptr<MPInterstitialViewControllerDelegate> delegate, std::shared_ptr<const MPAdConfiguration> configuration)
{
    // The configuration is handed over as a shared pointer to a const object, so the controller
    // can read it but not change it through that pointer.
    const std::shared_ptr<MPMRAIDInterstitialViewController> controller =
        MPMRAIDInterstitialViewController::initWithAdConfiguration(std::move(configuration));
    controller->delegate = std::move(delegate);
    return controller;
}
} // namespace adnexa
