#pragma once
// Runs one MRAID creative: its web view inside a closable view, the bridge
// that talks to the creative's MRAID script, the MRAID states (default,
// expanded, resized, hidden), the one-second push of position, size and
// viewability into the creative, click-throughs through the destination
// agent and, for a marked creative, the parental gate. Main thread only.
//
// An owner may release the controller inside any of its callbacks: the
// controller stays alive until the call it made returns.

#include "platform/foundation/ViewTree.h"
#include "platform/foundation/Location.h"
#include "publisher/AdnexaSDK/Internal/MPAdAlertManagerProtocol.h"
#include "publisher/AdnexaSDK/Internal/MPAdConfiguration.h"
#include "publisher/AdnexaSDK/Internal/MPAdDestinationDisplayAgent.h"
#include "publisher/AdnexaSDK/Internal/MPClosableView.h"
#include "publisher/AdnexaSDK/Internal/MPParentalGate.h"
#include "publisher/AdnexaSDK/Internal/MRBridge.h"
#include "publisher/AdnexaSDK/Internal/MRConstants.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace webview
{
class WebView;
}

namespace adnexa
{
class MPTimer;
class MRExpandModalViewController;
class MRParentalGateClickThrough;
class MRTwoPartDownload;

// The owner of an MRAID creative: the MRAID banner custom event or the MRAID
// interstitial's view controller. It receives the gate's callbacks too.
class MRControllerDelegate : public MPParentalGateProtocol
{
public:
    virtual std::shared_ptr<foundation::ViewController> viewControllerForPresentingModalView() = 0;
    // What the creative report names.
    virtual std::string adUnitId() { return {}; }
    virtual std::shared_ptr<const MPAdConfiguration> adConfiguration() { return nullptr; }
    virtual std::optional<foundation::Location> location() { return std::nullopt; }
    virtual void appShouldSuspendForAd(foundation::View& adView) = 0;
    virtual void appShouldResumeFromAd(foundation::View& adView) = 0;
    // Optional: answer whether the delegate has them.
    virtual bool adDidLoad(foundation::View& /*adView*/) { return false; }
    virtual bool adDidFailToLoad(foundation::View& /*adView*/) { return false; }
    virtual bool adWillClose(foundation::View& /*adView*/) { return false; }
    virtual bool adDidClose(foundation::View& /*adView*/) { return false; }
    virtual bool adDidReceiveCustomDeeplinkTapEventPath(foundation::View& /*adView*/, const std::string& /*path*/)
    {
        return false;
    }
    virtual bool rewardedVideoEnded() { return false; }
};

class MRController : public MRBridgeDelegate,
                     public MPClosableViewDelegate,
                     public MPAdDestinationDisplayAgentDelegate,
                     public MPAdAlertManagerDelegate,
                     public std::enable_shared_from_this<MRController>
{
public:
    static std::shared_ptr<MRController> initWithAdViewFrameAdPlacementType(foundation::Rect adViewFrame,
                                                                            unsigned placementType);
    ~MRController() override;
    MRController(const MRController&) = delete;
    MRController& operator=(const MRController&) = delete;

    std::weak_ptr<MRControllerDelegate> delegate;

    void loadAdWithConfiguration(std::shared_ptr<const MPAdConfiguration> configuration);
    void handleMRAIDInterstitialDidPresentWithViewController(std::shared_ptr<foundation::ViewController> controller);
    void enableRequestHandling();
    void disableRequestHandling();
    void willBeginAnimatingAdSize();
    void didEndAnimatingAdSize();

    void showParentalGate(const std::string& url);
    bool checkParentalGateAnswer(const std::string& answer);
    void hideViewController();
    void reShowViewController(bool advance);
    void advanceToClick();

    void updateMRAIDProperties();
    void changeStateTo(unsigned state);
    void close();
    void orientationDidChange();

    unsigned currentState() const { return m_CurrentState; }
    const std::shared_ptr<MPClosableView>& mraidAdView() const { return m_MraidAdView; }
    const std::shared_ptr<MPClosableView>& mraidAdViewTwoPart() const { return m_MraidAdViewTwoPart; }
    const std::shared_ptr<MRBridge>& mraidBridge() const { return m_MraidBridge; }
    const std::shared_ptr<MRBridge>& mraidBridgeTwoPart() const { return m_MraidBridgeTwoPart; }
    const std::shared_ptr<MRExpandModalViewController>& expandModalViewController() const
    {
        return m_ExpandModalViewController;
    }
    const std::shared_ptr<foundation::View>& resizeBackgroundView() const { return m_ResizeBackgroundView; }
    int forceOrientationMask() const { return m_ForceOrientationMask; }
    bool isViewable() const { return m_IsViewable; }

    // MRBridgeDelegate
    bool isLoadingAd() override { return m_IsAdLoading; }
    unsigned placementType() override { return m_PlacementType; }
    bool hasUserInteractedWithWebViewForBridge(MRBridge& bridge) override;
    std::shared_ptr<foundation::ViewController> viewControllerForPresentingModalView() override;
    void nativeCommandWillPresentModalView() override { adWillPresentModalView(); }
    void nativeCommandDidDismissModalView() override { adDidDismissModalView(); }
    void bridgeDidFinishLoadingWebView(MRBridge& bridge, webview::WebView& webView) override;
    void bridgeDidFailLoadingWebViewError(MRBridge& bridge, webview::WebView& webView, const ErrorValue& error) override;
    void handleNativeCommandCloseWithBridge(MRBridge& bridge) override;
    void bridgePerformActionForAdnexaSpecificURL(MRBridge& bridge, const std::string& url) override;
    void bridgeHandleDisplayForDestinationURL(MRBridge& bridge, const std::string& url) override;
    void bridgeHandleNativeCommandUseCustomClose(MRBridge& bridge, bool useCustomClose) override;
    void bridgeHandleNativeCommandSetOrientationPropertiesWithForceOrientationMask(MRBridge& bridge,
                                                                                   unsigned forceOrientationMask) override;
    void bridgeHandleNativeCommandExpandWithURLUseCustomClose(MRBridge& bridge, const std::optional<std::string>& url,
                                                              bool useCustomClose) override;
    void bridgeHandleNativeCommandResizeWithParameters(MRBridge& bridge, const MRCommandParameters& params) override;

    // MPClosableViewDelegate
    void closeButtonPressed(MPClosableView& view) override;
    bool closableViewDidMoveToWindow(MPClosableView& view, foundation::Window* window) override;

    // The creative report's delegate.
    void adAlertManagerDidTriggerAlert(MPAdAlertManagerProtocol& manager) override { manager.processAdAlertOnce(); }
    std::shared_ptr<foundation::ViewController> viewControllerForPresentingMailVC() override
    {
        return viewControllerForPresentingModalView();
    }
    const std::shared_ptr<MPAdAlertManagerProtocol>& adAlertManager() const { return m_AdAlertManager; }
    const std::shared_ptr<MPAdAlertManagerProtocol>& adAlertManagerTwoPart() const { return m_AdAlertManagerTwoPart; }

    // MPAdDestinationDisplayAgentDelegate
    void displayAgentWillPresentModal() override { adWillPresentModalView(); }
    void displayAgentWillLeaveApplication() override {}
    void displayAgentDidDismissModal() override { adDidDismissModalView(); }
    void displayAgentDidReceiveCustomDeeplinkTapEvent(const std::string& path) override;
    std::shared_ptr<const MPAdConfiguration> adConfiguration() override { return m_AdConfiguration; }

private:
    // The autoresizing mask of a view that follows its superview's size.
    static constexpr int kFlexibleWidthAndHeight = 2 | 16;

    MRController(foundation::Rect adViewFrame, unsigned placementType);
    void build();
    std::shared_ptr<webview::WebView> buildMRAIDWebViewWithFrame(foundation::Rect frame) const;

    // Arms the creative report on `view` (none when the class is missing).
    void initAdAlertManagerForAdView(MPAdAlertManagerProtocol* manager, const std::shared_ptr<MPClosableView>& view);
    void initializeLoadedAdForBridge(MRBridge& bridge);
    void updateViewabilityWithBool(bool viewable);
    void checkViewability();
    void adWillPresentModalView();
    void adDidDismissModalView();
    MRBridge* bridgeForAdView(const MPClosableView* view) const;
    MPClosableView* adViewForBridge(const MRBridge& bridge) const;
    MPClosableView* activeView() const;
    MRBridge* activeBridge() const;
    foundation::Rect activeAdFrameInScreenSpace() const;
    foundation::Rect defaultAdFrameInScreenSpace() const;
    template <typename Fire>
    void forEachBridge(Fire fire) const;
    std::shared_ptr<foundation::ViewController> gateTarget() const;

    // Expand, resize, close and orientation.
    void configureCloseButtonForViewForUseCustomClose(MPClosableView& view, bool useCustomClose) const;
    void presentExpandModalViewControllerWithView(const std::shared_ptr<MPClosableView>& view, bool animated,
                                                  std::function<void()> completion);
    void loadTwoPartCreativeFromURL(const std::string& url);
    void twoPartCreativeFailed();
    void animateViewFromDefaultStateToResizedStateWithFrame(foundation::Rect frame);
    void closeFromDefaultState();
    void closeFromExpandedState();
    void closeFromResizedState();
    // Lets the interface turn to the forced mask, presenting the ad's view
    // controller again when the current orientation is not allowed.
    void reconcileOrientationMask();
    // Gives the forced mask to the target, when it takes one.
    void forceOrientationMaskOn(const std::shared_ptr<foundation::ViewController>& target) const;

    unsigned m_PlacementType;
    unsigned m_CurrentState;
    bool m_IsViewable = false;
    bool m_IsAnimatingAdSize = false;
    bool m_IsAdLoading = false;
    bool m_AdRequiresPrecaching = false;
    bool m_IsAdVastVideoPlayer = false;
    bool m_FiredReadyEventForDefaultAd = false;
    unsigned m_ModalViewCount = 0;
    int m_ForceOrientationMask = 30;
    int m_CurrentInterfaceOrientation = 1;
    MPSize m_CurrentAdSize;
    foundation::Rect m_MraidDefaultAdFrame;
    foundation::Rect m_MraidDefaultAdFrameInKeyWindow;

    std::shared_ptr<const MPAdConfiguration> m_AdConfiguration;
    std::shared_ptr<MRBridge> m_MraidBridge;
    std::shared_ptr<MRBridge> m_MraidBridgeTwoPart;
    std::shared_ptr<MPClosableView> m_MraidAdView;
    std::shared_ptr<MPClosableView> m_MraidAdViewTwoPart;
    std::shared_ptr<MPClosableView> m_ExpansionContentView;
    std::shared_ptr<foundation::View> m_ResizeBackgroundView;
    std::shared_ptr<MPTimer> m_AdPropertyUpdateTimer;
    std::shared_ptr<MRExpandModalViewController> m_ExpandModalViewController;
    std::weak_ptr<foundation::ViewController> m_InterstitialViewController;
    std::weak_ptr<foundation::ViewController> m_PreviousPresentingViewController;
    // The gate's hide takes the ad off the screen a turn later; an answer
    // given before then (its advance flag) brings the ad back once it is off.
    bool m_HidingViewController = false;
    std::optional<bool> m_ReShowAfterHiding;
    // Not owned: where the ad view sat before an expand or a resize.
    foundation::View* m_OriginalSuperview = nullptr;
    std::shared_ptr<MPAdDestinationDisplayAgent> m_DestinationDisplayAgent;
    std::shared_ptr<MPAdAlertManagerProtocol> m_AdAlertManager;
    std::shared_ptr<MPAdAlertManagerProtocol> m_AdAlertManagerTwoPart;
    std::shared_ptr<MRParentalGateClickThrough> m_ClickThrough;
    std::shared_ptr<MRTwoPartDownload> m_TwoPartDownload;
    std::function<void()> m_ForceOrientationAfterAnimationBlock;
};
} // namespace adnexa
