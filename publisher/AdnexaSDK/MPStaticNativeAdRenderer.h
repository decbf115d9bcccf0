#pragma once
// Renders a native ad into a view of the host's own class: the texts at once,
// the privacy icon and star rating as the view offers them, and the images
// once the ad's container enters a view hierarchy (an image that arrives
// after the container left it is not set). Main thread only.

#include "publisher/AdnexaSDK/Internal/MPNativeAdRendererImageHandler.h"
#include "publisher/AdnexaSDK/MPNativeAdRenderer.h"
#include "publisher/AdnexaSDK/MPNativeAdRendering.h"

#include <memory>
#include <optional>

namespace foundation
{
class GestureRecognizer;
}

namespace adnexa
{
class MPStaticNativeAdRendererSettings : public MPNativeAdRendererSettings
{
public:
    // Without one, the ad is shown in a plain view.
    std::optional<MPNativeAdRenderingViewClass> renderingViewClass;
};

class MPStaticNativeAdRenderer : public MPNativeAdRenderer,
                                 public MPNativeAdRendererImageHandlerDelegate,
                                 public std::enable_shared_from_this<MPStaticNativeAdRenderer>
{
public:
    // This renderer for the library's own native ads, and for the two
    // mediated networks' native custom events that are not part of it.
    static MPNativeAdRendererConfiguration
    rendererConfigurationWithRendererSettings(const std::shared_ptr<MPNativeAdRendererSettings>& settings);
    static std::shared_ptr<MPStaticNativeAdRenderer>
    initWithRendererSettings(const std::shared_ptr<MPNativeAdRendererSettings>& settings);

    // MPNativeAdRenderer
    std::shared_ptr<foundation::View>
    retrieveViewWithAdapterError(const std::shared_ptr<MPNativeAdAdapter>& adapter,
                                 ErrorValue* error) override;
    bool adViewWillMoveToSuperview(foundation::View* superview) override;
    std::optional<MPNativeViewSizeHandler> viewSizeHandler() const override { return m_ViewSizeHandler; }

    // MPNativeAdRendererImageHandlerDelegate
    bool nativeAdViewInViewHierarchy() override { return m_AdViewInViewHierarchy; }

    // The privacy icon's tap.
    void DAAIconTapped(foundation::GestureRecognizer& recognizer);

    const std::shared_ptr<foundation::View>& adView() const { return m_AdView; }

private:
    MPStaticNativeAdRenderer() = default;
    std::shared_ptr<foundation::View> makeView() const;

    bool m_AdViewInViewHierarchy = false;
    MPNativeViewSizeHandler m_ViewSizeHandler;
    std::shared_ptr<foundation::View> m_AdView;
    std::shared_ptr<MPNativeAdAdapter> m_Adapter;
    std::optional<MPNativeAdRenderingViewClass> m_RenderingViewClass;
    std::shared_ptr<MPNativeAdRendererImageHandler> m_RendererImageHandler;
};
} // namespace adnexa
