#pragma once
// Renders a native video ad into a view of the host's class: its texts,
// privacy icon and images as the static renderer does, and, when the view
// offers a video area, the library's one inline player in it. A quarter-
// second poll plays the video once enough of it is on screen and pauses it
// when too little is; progress reports decide the video impression and feed
// the VAST trackers; a tap on the video opens it in full screen. Main thread
// only.

#include "publisher/AdnexaSDK/Internal/ADNEXAFullscreenPlayerViewController.h"
#include "publisher/AdnexaSDK/Internal/ADNEXANativeVideoAdAdapter.h"
#include "publisher/AdnexaSDK/Internal/ADNEXANativeVideoImpressionAgent.h"
#include "publisher/AdnexaSDK/Internal/ADNEXAPlayerViewController.h"
#include "publisher/AdnexaSDK/Internal/MPNativeAdRendererImageHandler.h"
#include "publisher/AdnexaSDK/Internal/MPTimer.h"
#include "publisher/AdnexaSDK/Internal/MPVASTTracking.h"
#include "publisher/AdnexaSDK/MPNativeAdRenderer.h"
#include "publisher/AdnexaSDK/MPNativeAdRendering.h"

#include <memory>
#include <optional>

namespace adnexa
{
class ADNEXANativeVideoAdRendererSettings : public MPNativeAdRendererSettings
{
public:
    std::optional<MPNativeAdRenderingViewClass> renderingViewClass;
};

class ADNEXANativeVideoAdRenderer : public MPNativeAdRenderer,
                                    public ADNEXAPlayerViewControllerDelegate,
                                    public ADNEXAFullscreenPlayerViewControllerDelegate,
                                    public MPNativeAdRendererImageHandlerDelegate,
                                    public std::enable_shared_from_this<ADNEXANativeVideoAdRenderer>
{
public:
    static constexpr double kAutoPlayInterval = 0.25;

    static MPNativeAdRendererConfiguration
    rendererConfigurationWithRendererSettings(const std::shared_ptr<MPNativeAdRendererSettings>& settings);
    static std::shared_ptr<ADNEXANativeVideoAdRenderer>
    initWithRendererSettings(const std::shared_ptr<MPNativeAdRendererSettings>& settings);
    ~ADNEXANativeVideoAdRenderer() override;

    // MPNativeAdRenderer
    std::shared_ptr<foundation::View> retrieveViewWithAdapterError(const std::shared_ptr<MPNativeAdAdapter>& adapter,
                                                                   ErrorValue* error) override;
    bool adViewWillMoveToSuperview(foundation::View* superview) override;
    bool nativeAdTapped() override;
    std::optional<MPNativeViewSizeHandler> viewSizeHandler() const override { return m_ViewSizeHandler; }

    // MPNativeAdRendererImageHandlerDelegate
    bool nativeAdViewInViewHierarchy() override { return m_AdViewInViewHierarchy; }

    // ADNEXAPlayerViewControllerDelegate
    bool willEnterFullscreen(ADNEXAPlayerViewController& player) override;
    bool playerDidProgressToTime(double seconds) override;

    // ADNEXAFullscreenPlayerViewControllerDelegate
    void fullscreenPlayerDidProgressToTime(double seconds) override { playerDidProgressToTime(seconds); }
    void ctaTapped(ADNEXAFullscreenPlayerViewController& controller) override;
    void fullscreenPlayerWillLeaveApplication(ADNEXAFullscreenPlayerViewController& controller) override;

    // The auto-play poll's action.
    void tick();

    const std::shared_ptr<foundation::View>& adView() const { return m_AdView; }
    std::shared_ptr<ADNEXAPlayerViewController> videoController() const { return m_VideoController.lock(); }
    const std::shared_ptr<MPVASTTracking>& vastTracking() const { return m_VastTracking; }
    const std::shared_ptr<ADNEXANativeVideoImpressionAgent>& trackingAgent() const { return m_TrackingAgent; }
    bool trackingImpressionFired() const { return m_TrackingImpressionFired; }
    const std::shared_ptr<MPTimer>& autoPlayTimer() const { return m_AutoPlayTimer; }

private:
    ADNEXANativeVideoAdRenderer() = default;
    std::shared_ptr<foundation::View> makeView() const;
    void setupVideoView(MPNativeAdRendering& rendering);
    void presentFullscreen(const std::shared_ptr<ADNEXAPlayerViewController>& player);
    void sendVASTEvent(int event, double time);

    std::optional<MPNativeAdRenderingViewClass> m_RenderingViewClass;
    MPNativeViewSizeHandler m_ViewSizeHandler;
    std::shared_ptr<MPNativeAdRendererImageHandler> m_RendererImageHandler;
    std::shared_ptr<foundation::View> m_AdView;
    std::shared_ptr<MPNativeAdAdapter> m_Adapter;
    bool m_AdViewInViewHierarchy = false;
    // The player manager owns the player.
    std::weak_ptr<ADNEXAPlayerViewController> m_VideoController;
    std::shared_ptr<MPTimer> m_AutoPlayTimer;
    std::shared_ptr<const MPVideoConfig> m_VideoConfig;
    std::shared_ptr<const ADNEXANativeVideoAdConfigValues> m_NativeVideoAdConfig;
    std::shared_ptr<MPVASTTracking> m_VastTracking;
    std::shared_ptr<ADNEXANativeVideoImpressionAgent> m_TrackingAgent;
    bool m_TrackingImpressionFired = false;
};
} // namespace adnexa
