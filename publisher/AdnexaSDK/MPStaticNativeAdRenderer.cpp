/*
 * Builds the view for a native ad and fills it from the ad's adapter in two stages. Retrieving the
 * view creates it and sets texts, privacy icon, main media and star rating; images are asked for
 * only when the view is about to enter a superview. The adapter and view kept by the first stage
 * serve the second and the icon tap, so both do nothing useful until a view has been retrieved.
 */
#include "publisher/AdnexaSDK/MPStaticNativeAdRenderer.h"

#include "platform/foundation/GestureRecognizer.h"
#include "publisher/AdnexaSDK/Internal/MPCoreInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPNativeAdError.h"
#include "publisher/AdnexaSDK/Internal/MPNativeAdViewFilling.h"
#include "publisher/AdnexaSDK/MPNativeAd.h"
#include "publisher/AdnexaSDK/MPNativeAdAdapter.h"

namespace adnexa
{
MPNativeAdRendererConfiguration MPStaticNativeAdRenderer::rendererConfigurationWithRendererSettings(
    const std::shared_ptr<MPNativeAdRendererSettings>& settings)
{
    // The custom events are listed as plain strings, so renaming one of those classes would not
    // fail to compile here.
    return {settings,
            {[](const std::shared_ptr<MPNativeAdRendererSettings>& given)
             { return std::static_pointer_cast<MPNativeAdRenderer>(initWithRendererSettings(given)); }},
            {"MPAdnexaNativeCustomEvent", "FacebookNativeCustomEvent", "InMobiNativeCustomEvent"}};
}

std::shared_ptr<MPStaticNativeAdRenderer> MPStaticNativeAdRenderer::initWithRendererSettings(
    const std::shared_ptr<MPNativeAdRendererSettings>& settings)
{
    const std::shared_ptr<MPStaticNativeAdRenderer> renderer(new MPStaticNativeAdRenderer());
    // The view class comes only from static settings, while the size handler comes from settings
    // of whatever kind. Null settings pass both tests by and leave a renderer that makes plain
    // views.
    if (const auto staticSettings = std::dynamic_pointer_cast<MPStaticNativeAdRendererSettings>(settings))
        renderer->m_RenderingViewClass = staticSettings->renderingViewClass;
    if (settings)
        renderer->m_ViewSizeHandler = settings->viewSizeHandler;
    renderer->m_RendererImageHandler = std::make_shared<MPNativeAdRendererImageHandler>();
    renderer->m_RendererImageHandler->delegate = renderer;
    return renderer;
}

std::shared_ptr<foundation::View> MPStaticNativeAdRenderer::makeView() const
{
    if (!m_RenderingViewClass)
        return std::make_shared<foundation::View>();
    // A nib takes precedence over construct, and an empty nib gives null without falling back to
    // it.
    if (m_RenderingViewClass->nibForAd)
    {
        const std::vector<std::shared_ptr<foundation::View>> topLevel = m_RenderingViewClass->nibForAd();
        return topLevel.empty() ? nullptr : topLevel.front();
    }
    return m_RenderingViewClass->construct ? m_RenderingViewClass->construct() : nullptr;
}

std::shared_ptr<foundation::View>
MPStaticNativeAdRenderer::retrieveViewWithAdapterError(const std::shared_ptr<MPNativeAdAdapter>& adapter,
                                                       ErrorValue* error)
{
    if (!adapter)
    {
        if (error)
            *error = MPNativeAdError(MPNativeAdErrorNoAdapter);
        return nullptr;
    }
    m_Adapter = adapter;
    m_AdView = makeView();
    if (!m_AdView)
        return nullptr;
    m_AdView->autoresizingMask = kMPFlexibleSize;
    // A view that does not implement MPNativeAdRendering is still returned, just with nothing
    // filled in.
    auto* rendering = dynamic_cast<MPNativeAdRendering*>(m_AdView.get());
    if (rendering == nullptr)
        return m_AdView;
    const foundation::Dictionary& properties = adapter->properties();
    MPFillNativeAdTexts(*rendering, properties);
    // The renderer owns the view, so a tap handler kept by that view with a strong pointer back
    // would keep both alive for good.
    std::weak_ptr<MPStaticNativeAdRenderer> weak = weak_from_this();
    MPSetUpNativeAdPrivacyIcon(*rendering, *adapter, properties, this,
                               [weak](foundation::GestureRecognizer& recognizer)
                               {
                                   if (const auto alive = weak.lock())
                                       alive->DAAIconTapped(recognizer);
                               });
    MPSetUpNativeAdMainMedia(*rendering, *adapter);
    MPLayOutNativeAdStarRating(*rendering, properties);
    return m_AdView;
}

bool MPStaticNativeAdRenderer::adViewWillMoveToSuperview(foundation::View* superview)
{
    m_AdViewInViewHierarchy = superview != nullptr;
    if (!m_AdViewInViewHierarchy || !m_Adapter)
        return true;
    // Also null when no view could be made, since dynamic_cast passes a null pointer through.
    auto* rendering = dynamic_cast<MPNativeAdRendering*>(m_AdView.get());
    if (rendering == nullptr)
        return true;
    MPLoadNativeAdImages(*rendering, *m_Adapter, m_RendererImageHandler);
    return true;
}

void MPStaticNativeAdRenderer::DAAIconTapped(foundation::GestureRecognizer& recognizer)
{
    // A recognizer can report several states for one gesture; acting only on the end opens the
    // content once.
    if (recognizer.GetState() != foundation::kGestureStateEnded || !m_Adapter)
        return;
    // The page may make the user let the ad go: the icon view under the
    // touch lives to the end of the turn.
    MPCoreInstanceProvider::keepObjectAliveForCurrentRunLoopIteration(shared_from_this());
    m_Adapter->displayContentForDAAIconTap();
}
} // namespace adnexa
