#include "publisher/AdnexaSDK/ADNEXANativeVideoAdRenderer.h"

#include "publisher/AdnexaSDK/Internal/MPCoreInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPGeometryAndResources.h"
#include "publisher/AdnexaSDK/Internal/MPNativeAdError.h"
#include "publisher/AdnexaSDK/Internal/MPNativeAdViewFilling.h"

namespace adnexa
{
MPNativeAdRendererConfiguration ADNEXANativeVideoAdRenderer::rendererConfigurationWithRendererSettings(
    const std::shared_ptr<MPNativeAdRendererSettings>& settings)
{
    return {settings,
            {[](const std::shared_ptr<MPNativeAdRendererSettings>& given) {
                return std::static_pointer_cast<MPNativeAdRenderer>(initWithRendererSettings(given));
            }},
            {"ADNEXANativeVideoCustomEvent"}};
}

std::shared_ptr<ADNEXANativeVideoAdRenderer>
ADNEXANativeVideoAdRenderer::initWithRendererSettings(const std::shared_ptr<MPNativeAdRendererSettings>& settings)
{
    std::shared_ptr<ADNEXANativeVideoAdRenderer> renderer(new ADNEXANativeVideoAdRenderer());
    if (const auto videoSettings = std::dynamic_pointer_cast<ADNEXANativeVideoAdRendererSettings>(settings))
        renderer->m_RenderingViewClass = videoSettings->renderingViewClass;
    if (settings)
        renderer->m_ViewSizeHandler = settings->viewSizeHandler;
    renderer->m_RendererImageHandler = std::make_shared<MPNativeAdRendererImageHandler>();
    renderer->m_RendererImageHandler->delegate = renderer;
    return renderer;
}

ADNEXANativeVideoAdRenderer::~ADNEXANativeVideoAdRenderer()
{
    if (m_AutoPlayTimer)
        m_AutoPlayTimer->invalidate();
    // Whichever ad it belongs to: only one player lives at a time.
    ADNEXAPlayerManager::sharedInstance().disposePlayerViewController();
}

std::shared_ptr<foundation::View> ADNEXANativeVideoAdRenderer::makeView() const
{
    if (!m_RenderingViewClass)
        return std::make_shared<foundation::View>();
    if (m_RenderingViewClass->nibForAd)
    {
        const std::vector<std::shared_ptr<foundation::View>> topLevel = m_RenderingViewClass->nibForAd();
        return topLevel.empty() ? nullptr : topLevel.front();
    }
    return m_RenderingViewClass->construct ? m_RenderingViewClass->construct() : nullptr;
}

std::shared_ptr<foundation::View>
ADNEXANativeVideoAdRenderer::retrieveViewWithAdapterError(const std::shared_ptr<MPNativeAdAdapter>& adapter,
                                                          ErrorValue* error)
{
    if (!adapter)
    {
        if (error)
            *error = MPNativeAdError(MPNativeAdErrorNoAdapter);
        return nullptr;
    }
    m_Adapter = adapter;
    const std::shared_ptr<ADNEXAPlayerViewController> player = m_VideoController.lock();
    if (!player || player->disposed() || !m_AdView)
        m_AdView = makeView();
    if (!m_AdView)
        return nullptr;
    auto* rendering = dynamic_cast<MPNativeAdRendering*>(m_AdView.get());
    if (rendering != nullptr)
        setupVideoView(*rendering);
    m_AdView->autoresizingMask = kMPFlexibleSize;
    if (rendering == nullptr)
        return m_AdView;
    const foundation::Dictionary& properties = adapter->properties();
    MPFillNativeAdTexts(*rendering, properties);
    std::weak_ptr<MPNativeAdAdapter> weakAdapter = adapter;
    MPSetUpNativeAdPrivacyIcon(*rendering, *adapter, properties, this, [weakAdapter](foundation::GestureRecognizer& tap) {
        const std::shared_ptr<MPNativeAdAdapter> alive = weakAdapter.lock();
        if (alive && tap.GetState() == foundation::kGestureStateEnded)
            alive->displayContentForDAAIconTap();
    });
    MPSetUpNativeAdMainMedia(*rendering, *adapter);
    MPLayOutNativeAdStarRating(*rendering, properties);
    return m_AdView;
}

void ADNEXANativeVideoAdRenderer::setupVideoView(MPNativeAdRendering& rendering)
{
    const std::optional<std::shared_ptr<foundation::View>> member = rendering.nativeVideoView();
    const auto* video = dynamic_cast<const ADNEXANativeVideoAdAdapter*>(m_Adapter.get());
    if (!member || !*member || video == nullptr)
        return;
    const std::shared_ptr<foundation::View>& videoView = *member;
    m_VideoConfig = video->videoConfig();
    m_NativeVideoAdConfig = video->nativeVideoAdConfig();
    if (!m_NativeVideoAdConfig)
        return;

    std::shared_ptr<ADNEXAPlayerViewController> player = m_VideoController.lock();
    const bool newPlayer = !player || player->disposed();
    if (newPlayer)
    {
        player = ADNEXAPlayerManager::sharedInstance().playerViewControllerWithVideoConfigNativeVideoAdConfigLogEventProperties(
            m_VideoConfig, m_NativeVideoAdConfig, video->logEventProperties());
        m_VideoController = player;
        player->defaultActionURL = m_Adapter->defaultActionURL();
        player->setDisplayMode(0);
        player->delegate = weak_from_this();
        const foundation::Rect bounds = videoView->GetBounds();
        player->view->SetFrame({0, 0, bounds.width, bounds.height});
        videoView->AddSubview(player->view);
        m_AdView->BringSubviewToFront(videoView.get());
        if (!m_AutoPlayTimer)
        {
            m_AutoPlayTimer = MPCoreInstanceProvider::sharedProvider().buildMPTimerWithTimeInterval(
                kAutoPlayInterval, shared_from_this(), &ADNEXANativeVideoAdRenderer::tick, true);
            m_AutoPlayTimer->runLoopMode = foundation::kCommonRunLoopModes;
            m_AutoPlayTimer->scheduleNow();
        }
        m_TrackingAgent = std::make_shared<ADNEXANativeVideoImpressionAgent>(
            player->view, float(m_NativeVideoAdConfig->impressionMinVisiblePercent) / 100.0f,
            m_NativeVideoAdConfig->impressionVisible);
    }
    if (!m_VastTracking)
        m_VastTracking = std::make_shared<MPVASTTracking>(m_VideoConfig, player->view, ADNEXANativeVideoImpressionAgent::maker());
    else if (newPlayer)
        m_VastTracking->handleNewVideoView(player->view);
    player->vastTracking = m_VastTracking;
}

void ADNEXANativeVideoAdRenderer::tick()
{
    const std::shared_ptr<ADNEXAPlayerViewController> player = m_VideoController.lock();
    if (!player || player->disposed() || !m_NativeVideoAdConfig)
        return;
    const foundation::View& shown = *player->view;
    if (MPViewShowsAtLeastFraction(shown, float(m_NativeVideoAdConfig->playVisiblePercent) / 100.0f))
    {
        if (player->shouldStartNewPlayer())
            player->loadAndPlayVideo();
        if (player->shouldResumePlayer())
            player->resume();
    }
    if (!MPViewShowsAtLeastFraction(shown, float(m_NativeVideoAdConfig->pauseVisiblePercent) / 100.0f) &&
        player->shouldPausePlayer())
        player->pause();
}

bool ADNEXANativeVideoAdRenderer::playerDidProgressToTime(double seconds)
{
    auto* video = dynamic_cast<ADNEXANativeVideoAdAdapter*>(m_Adapter.get());
    if (video != nullptr)
        video->handleVideoHasProgressedToTime(seconds);
    if (!m_TrackingImpressionFired && m_TrackingAgent && m_TrackingAgent->shouldTrackImpressionWithCurrentPlaybackTime(seconds))
    {
        m_TrackingImpressionFired = true;
        if (video != nullptr)
            video->handleVideoViewImpression();
        sendVASTEvent(MPVASTVideoEventImpression, seconds);
    }
    sendVASTEvent(MPVASTVideoEventProgress, seconds);
    return true;
}

bool ADNEXANativeVideoAdRenderer::nativeAdTapped()
{
    const std::shared_ptr<ADNEXAPlayerViewController> player = m_VideoController.lock();
    const double time = player && player->avPlayer() ? player->avPlayer()->currentPlaybackTime() : 0.0;
    sendVASTEvent(MPVASTVideoEventClick, time);
    return true;
}

void ADNEXANativeVideoAdRenderer::ctaTapped(ADNEXAFullscreenPlayerViewController& controller)
{
    if (auto* video = dynamic_cast<ADNEXANativeVideoAdAdapter*>(m_Adapter.get()))
        video->handleVideoViewClick();
    const std::shared_ptr<ADNEXAAVPlayer>& avPlayer = controller.playerController()->avPlayer();
    sendVASTEvent(MPVASTVideoEventClick, avPlayer ? avPlayer->currentPlaybackTime() : 0.0);
}

bool ADNEXANativeVideoAdRenderer::willEnterFullscreen(ADNEXAPlayerViewController& player)
{
    const std::shared_ptr<ADNEXAPlayerViewController> current = m_VideoController.lock();
    if (current.get() == &player)
        presentFullscreen(current);
    return true;
}

void ADNEXANativeVideoAdRenderer::presentFullscreen(const std::shared_ptr<ADNEXAPlayerViewController>& player)
{
    auto* video = dynamic_cast<ADNEXANativeVideoAdAdapter*>(m_Adapter.get());
    const std::shared_ptr<foundation::ViewController> presenter =
        video != nullptr ? video->viewControllerForPresentingModalView() : nullptr;
    if (!presenter)
        return;
    std::weak_ptr<ADNEXANativeVideoAdRenderer> weak = weak_from_this();
    std::weak_ptr<ADNEXAPlayerViewController> weakPlayer = player;
    const auto fullscreen = ADNEXAFullscreenPlayerViewController::initWithVideoPlayerDismissBlock(
        player, [weak, weakPlayer](foundation::View* originalParentView) {
            const auto renderer = weak.lock();
            const auto alive = weakPlayer.lock();
            if (!renderer || !alive)
                return;
            if (originalParentView != nullptr)
                alive->view->SetFrame(originalParentView->GetBounds());
            alive->delegate = renderer;
            alive->willExitFullscreen();
            if (auto* adapter = dynamic_cast<ADNEXANativeVideoAdAdapter*>(renderer->m_Adapter.get()))
                adapter->displayAgentDidDismissModal();
            if (originalParentView != nullptr)
                originalParentView->AddSubview(alive->playerView());
        });
    fullscreen->delegate = weak_from_this();
    video->displayAgentWillPresentModal();
    presenter->PresentViewController(fullscreen, false, nullptr);
}

void ADNEXANativeVideoAdRenderer::fullscreenPlayerWillLeaveApplication(ADNEXAFullscreenPlayerViewController&)
{
    if (auto* video = dynamic_cast<ADNEXANativeVideoAdAdapter*>(m_Adapter.get()))
        video->displayAgentWillLeaveApplication();
}

bool ADNEXANativeVideoAdRenderer::adViewWillMoveToSuperview(foundation::View* superview)
{
    m_AdViewInViewHierarchy = superview != nullptr;
    if (!m_AdViewInViewHierarchy || !m_Adapter)
        return true;
    if (auto* rendering = dynamic_cast<MPNativeAdRendering*>(m_AdView.get()))
        MPLoadNativeAdImages(*rendering, *m_Adapter, m_RendererImageHandler);
    return true;
}

void ADNEXANativeVideoAdRenderer::sendVASTEvent(int event, double time)
{
    if (m_VastTracking)
        m_VastTracking->handleVideoEvent(event, time);
}
} // namespace adnexa
