#include "publisher/AdnexaSDK/MPStaticNativeAdRenderer.h"

#include "platform/foundation/GestureRecognizer.h"
#include "platform/foundation/ImageView.h"
#include "platform/foundation/Label.h"
#include "publisher/AdnexaSDK/Internal/MPCoreInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPNativeAdError.h"
#include "publisher/AdnexaSDK/MPNativeAd.h"
#include "publisher/AdnexaSDK/MPNativeAdAdapter.h"
#include "publisher/AdnexaSDK/MPNativeAdRenderingImageLoader.h"

#include <fstream>
#include <iterator>

namespace adnexa
{
namespace
{
// Flexible width and flexible height.
constexpr int kFlexibleSize = 2 | 16;

const std::string* TextOf(const foundation::Dictionary& properties, const char* key)
{
    const auto found = properties.find(key);
    return found != properties.end() ? found->second.As<std::string>() : nullptr;
}

void SetText(const std::optional<std::shared_ptr<foundation::Label>>& label, const std::string* text)
{
    if (label && *label)
        (*label)->text = text ? *text : std::string();
}

std::shared_ptr<const foundation::RgbaImage> ImageAtPath(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto image = std::make_shared<foundation::RgbaImage>();
    if (!foundation::DecodeImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), *image))
        return nullptr;
    return image;
}

// Puts `media` into `host`, filling it.
void Embed(const std::shared_ptr<foundation::View>& media, foundation::View& host)
{
    const foundation::Rect bounds = host.GetBounds();
    media->SetFrame({0, 0, bounds.width, bounds.height});
    media->autoresizingMask = kFlexibleSize;
    host.userInteractionEnabled = true;
    host.AddSubview(media);
}
} // namespace

MPNativeAdRendererConfiguration MPStaticNativeAdRenderer::rendererConfigurationWithRendererSettings(
    const std::shared_ptr<MPNativeAdRendererSettings>& settings)
{
    return {settings,
            {[](const std::shared_ptr<MPNativeAdRendererSettings>& given)
             { return std::static_pointer_cast<MPNativeAdRenderer>(initWithRendererSettings(given)); }},
            {"MPAdnexaNativeCustomEvent", "FacebookNativeCustomEvent", "InMobiNativeCustomEvent"}};
}

std::shared_ptr<MPStaticNativeAdRenderer> MPStaticNativeAdRenderer::initWithRendererSettings(
    const std::shared_ptr<MPNativeAdRendererSettings>& settings)
{
    const std::shared_ptr<MPStaticNativeAdRenderer> renderer(new MPStaticNativeAdRenderer());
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
    m_AdView->autoresizingMask = kFlexibleSize;
    auto* rendering = dynamic_cast<MPNativeAdRendering*>(m_AdView.get());
    if (rendering == nullptr)
        return m_AdView;
    const foundation::Dictionary& properties = adapter->properties();
    fillTexts(*rendering, properties);
    setUpPrivacyIcon(*rendering, properties);
    setUpMainMedia(*rendering);
    const auto rating = properties.find(kAdStarRatingKey);
    const foundation::Number* number =
        rating != properties.end() ? rating->second.As<foundation::Number>() : nullptr;
    if (number != nullptr && number->AsDouble() >= 0.0 && number->AsDouble() <= 5.0)
        rendering->layoutStarRating(number->AsDouble());
    return m_AdView;
}

void MPStaticNativeAdRenderer::fillTexts(MPNativeAdRendering& rendering,
                                         const foundation::Dictionary& properties)
{
    SetText(rendering.nativeMainTextLabel(), TextOf(properties, kAdTextKey));
    SetText(rendering.nativeTitleTextLabel(), TextOf(properties, kAdTitleKey));
    SetText(rendering.nativeCallToActionTextLabel(), TextOf(properties, kAdCTATextKey));
}

void MPStaticNativeAdRenderer::setUpPrivacyIcon(MPNativeAdRendering& rendering,
                                                const foundation::Dictionary& properties)
{
    const std::optional<std::shared_ptr<foundation::ImageView>> member =
        rendering.nativePrivacyInformationIconImageView();
    if (!member || !*member)
        return;
    foundation::ImageView& iconView = **member;
    const std::string* icon = TextOf(properties, kAdDAAIconImageKey);
    std::optional<std::shared_ptr<foundation::View>> privacyView;
    if (icon == nullptr)
        privacyView = m_Adapter->privacyInformationIconView();
    if (icon != nullptr)
    {
        iconView.hidden = false;
        iconView.image = ImageAtPath(*icon);
        const auto tap = std::make_shared<foundation::TapGestureRecognizer>();
        tap->AddTarget(shared_from_this(), &MPStaticNativeAdRenderer::DAAIconTapped);
        iconView.AddGestureRecognizer(tap);
        iconView.userInteractionEnabled = true;
    }
    else if (privacyView && *privacyView)
    {
        Embed(*privacyView, iconView);
        iconView.hidden = false;
    }
    else
    {
        iconView.userInteractionEnabled = false;
        iconView.hidden = true;
    }
}

void MPStaticNativeAdRenderer::setUpMainMedia(MPNativeAdRendering& rendering)
{
    const std::optional<std::shared_ptr<foundation::View>> media = m_Adapter->mainMediaView();
    if (!media || !*media)
        return;
    const std::optional<std::shared_ptr<foundation::ImageView>> mainImage = rendering.nativeMainImageView();
    if (mainImage && *mainImage)
        Embed(*media, **mainImage);
}

bool MPStaticNativeAdRenderer::adViewWillMoveToSuperview(foundation::View* superview)
{
    m_AdViewInViewHierarchy = superview != nullptr;
    if (!m_AdViewInViewHierarchy || !m_Adapter)
        return true;
    auto* rendering = dynamic_cast<MPNativeAdRendering*>(m_AdView.get());
    if (rendering == nullptr)
        return true;
    const foundation::Dictionary& properties = m_Adapter->properties();
    const std::string* icon = TextOf(properties, kAdIconImageKey);
    const std::optional<std::shared_ptr<foundation::ImageView>> iconView = rendering->nativeIconImageView();
    if (icon != nullptr && iconView && *iconView)
        m_RendererImageHandler->loadImageForURL(*icon, *iconView);
    const std::optional<std::shared_ptr<foundation::View>> media = m_Adapter->mainMediaView();
    if (!media || !*media)
    {
        const std::string* mainImage = TextOf(properties, kAdMainImageKey);
        const std::optional<std::shared_ptr<foundation::ImageView>> mainView =
            rendering->nativeMainImageView();
        if (mainImage != nullptr && mainView && *mainView)
            m_RendererImageHandler->loadImageForURL(*mainImage, *mainView);
    }
    rendering->layoutCustomAssetsWithPropertiesImageLoader(
        properties, std::make_shared<MPNativeAdRenderingImageLoader>(m_RendererImageHandler));
    return true;
}

void MPStaticNativeAdRenderer::DAAIconTapped(foundation::GestureRecognizer& recognizer)
{
    if (recognizer.GetState() != foundation::kGestureStateEnded || !m_Adapter)
        return;
    // The page may make the user let the ad go: the icon view under the
    // touch lives to the end of the turn.
    MPCoreInstanceProvider::keepObjectAliveForCurrentRunLoopIteration(shared_from_this());
    m_Adapter->displayContentForDAAIconTap();
}
} // namespace adnexa
