/*
 * Fills a host's native ad view from the ad's property dictionary and its adapter. Each step looks
 * up a property by key, treats a value of the wrong type as missing, and skips a subview whose
 * optional is empty or holds null. An adapter's main media view takes precedence over the main
 * image: MPSetUpNativeAdMainMedia embeds it, and MPLoadNativeAdImages then leaves the main image
 * alone. The icon and main image go through the image handler, while the privacy icon is read from
 * a file path on the spot.
 */
#include "publisher/AdnexaSDK/Internal/MPNativeAdViewFilling.h"

#include "platform/foundation/ImageCodec.h"
#include "platform/foundation/ImageView.h"
#include "platform/foundation/Label.h"
#include "publisher/AdnexaSDK/MPNativeAd.h"
#include "publisher/AdnexaSDK/MPNativeAdRenderingImageLoader.h"

#include <fstream>
#include <iterator>

namespace adnexa
{
namespace
{
// The pointer refers into `properties`, so it must not outlive that entry. A missing key and a
// value of another type both give null.
const std::string* TextOf(const foundation::Dictionary& properties, const char* key)
{
    const auto found = properties.find(key);
    return found != properties.end() ? found->second.As<std::string>() : nullptr;
}

// Missing text clears the label rather than leaving it, so a reused view does not keep the words
// of the previous ad.
void SetText(const std::optional<std::shared_ptr<foundation::Label>>& label, const std::string* text)
{
    if (label && *label)
        (*label)->text = text ? *text : std::string();
}

std::shared_ptr<const foundation::RgbaImage> ImageAtPath(const std::string& path)
{
    // A file that cannot be opened leaves `bytes` empty, and the decoder then decides; a failed
    // decode gives null.
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto image = std::make_shared<foundation::RgbaImage>();
    if (!foundation::DecodeImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), *image))
        return nullptr;
    return image;
}
} // namespace

void MPEmbedView(const std::shared_ptr<foundation::View>& media, foundation::View& host)
{
    const foundation::Rect bounds = host.GetBounds();
    // The frame is in the host's own coordinates, so its origin is 0, 0 wherever the host sits: a
    // 300 by 250 host gives {0, 0, 300, 250}.
    media->SetFrame({0, 0, bounds.width, bounds.height});
    media->autoresizingMask = kMPFlexibleSize;
    host.userInteractionEnabled = true;
    host.AddSubview(media);
}

void MPFillNativeAdTexts(MPNativeAdRendering& rendering, const foundation::Dictionary& properties)
{
    SetText(rendering.nativeMainTextLabel(), TextOf(properties, kAdTextKey));
    SetText(rendering.nativeTitleTextLabel(), TextOf(properties, kAdTitleKey));
    SetText(rendering.nativeCallToActionTextLabel(), TextOf(properties, kAdCTATextKey));
}

void MPSetUpNativeAdPrivacyIcon(MPNativeAdRendering& rendering, MPNativeAdAdapter& adapter,
                                const foundation::Dictionary& properties, const void* target,
                                foundation::GestureRecognizer::Action tapped)
{
    const std::optional<std::shared_ptr<foundation::ImageView>> member =
        rendering.nativePrivacyInformationIconImageView();
    if (!member || !*member)
        return;
    foundation::ImageView& iconView = **member;
    const std::string* icon = TextOf(properties, kAdDAAIconImageKey);
    std::optional<std::shared_ptr<foundation::View>> privacyView;
    // The adapter is asked for its view only when the ad names no icon, so the ad's own icon wins
    // when both exist.
    if (icon == nullptr)
        privacyView = adapter.privacyInformationIconView();
    if (icon != nullptr)
    {
        iconView.hidden = false;
        iconView.image = ImageAtPath(*icon);
        const auto tap = std::make_shared<foundation::TapGestureRecognizer>();
        tap->AddAction(target, std::move(tapped));
        iconView.AddGestureRecognizer(tap);
        iconView.userInteractionEnabled = true;
    }
    else if (privacyView && *privacyView)
    {
        MPEmbedView(*privacyView, iconView);
        iconView.hidden = false;
    }
    else
    {
        // Set explicitly because the view may have been shown and made tappable for an earlier ad.
        iconView.userInteractionEnabled = false;
        iconView.hidden = true;
    }
}

void MPSetUpNativeAdMainMedia(MPNativeAdRendering& rendering, MPNativeAdAdapter& adapter)
{
    const std::optional<std::shared_ptr<foundation::View>> media = adapter.mainMediaView();
    if (!media || !*media)
        return;
    const std::optional<std::shared_ptr<foundation::ImageView>> mainImage = rendering.nativeMainImageView();
    if (mainImage && *mainImage)
        MPEmbedView(*media, **mainImage);
}

void MPLayOutNativeAdStarRating(MPNativeAdRendering& rendering, const foundation::Dictionary& properties)
{
    const auto rating = properties.find(kAdStarRatingKey);
    const foundation::Number* number = rating != properties.end() ? rating->second.As<foundation::Number>() : nullptr;
    // Both ends count: 0.0 and 5.0 are laid out, 5.1 is not, and a NaN fails the first comparison.
    // A rejected or missing rating means the view is not called at all.
    if (number != nullptr && number->AsDouble() >= 0.0 && number->AsDouble() <= 5.0)
        rendering.layoutStarRating(number->AsDouble());
}

void MPLoadNativeAdImages(MPNativeAdRendering& rendering, MPNativeAdAdapter& adapter,
                          const std::shared_ptr<MPNativeAdRendererImageHandler>& imageHandler)
{
    const foundation::Dictionary& properties = adapter.properties();
    const std::string* icon = TextOf(properties, kAdIconImageKey);
    const std::optional<std::shared_ptr<foundation::ImageView>> iconView = rendering.nativeIconImageView();
    if (icon != nullptr && iconView && *iconView)
        imageHandler->loadImageForURL(*icon, *iconView);
    const std::optional<std::shared_ptr<foundation::View>> media = adapter.mainMediaView();
    // Same test as in MPSetUpNativeAdMainMedia; the two must agree, or an image would be loaded
    // into the view that already hosts the media.
    if (!media || !*media)
    {
        const std::string* mainImage = TextOf(properties, kAdMainImageKey);
        const std::optional<std::shared_ptr<foundation::ImageView>> mainView = rendering.nativeMainImageView();
        if (mainImage != nullptr && mainView && *mainView)
            imageHandler->loadImageForURL(*mainImage, *mainView);
    }
    // Runs whether or not the images above were found, with a new loader around the same handler.
    rendering.layoutCustomAssetsWithPropertiesImageLoader(properties,
                                                          std::make_shared<MPNativeAdRenderingImageLoader>(imageHandler));
}
} // namespace adnexa
