#pragma once
// What the host's view class offers a native renderer: labels and image views
// for the ad's texts and images, and operations for the assets it lays out
// itself. Every member is optional. A label or image view member answers
// nothing when the class has no such member, and a null view when it has one
// without a view at the moment; an operation answers whether the class has it.
// Main thread only.

#include "platform/foundation/Value.h"
#include "platform/foundation/ViewTree.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace foundation
{
class ImageView;
class Label;
} // namespace foundation

namespace adnexa
{
class MPNativeAdRenderingImageLoader;

class MPNativeAdRendering
{
public:
    virtual ~MPNativeAdRendering() = default;

    virtual std::optional<std::shared_ptr<foundation::Label>> nativeMainTextLabel() { return std::nullopt; }
    virtual std::optional<std::shared_ptr<foundation::Label>> nativeTitleTextLabel() { return std::nullopt; }
    virtual std::optional<std::shared_ptr<foundation::Label>> nativeCallToActionTextLabel()
    {
        return std::nullopt;
    }
    virtual std::optional<std::shared_ptr<foundation::ImageView>> nativeIconImageView()
    {
        return std::nullopt;
    }
    virtual std::optional<std::shared_ptr<foundation::ImageView>> nativeMainImageView()
    {
        return std::nullopt;
    }
    virtual std::optional<std::shared_ptr<foundation::ImageView>> nativePrivacyInformationIconImageView()
    {
        return std::nullopt;
    }
    // Where a video ad plays.
    virtual std::optional<std::shared_ptr<foundation::View>> nativeVideoView() { return std::nullopt; }
    // The "starrating" property, 0 to 5.
    virtual bool layoutStarRating(double /*rating*/) { return false; }
    // Any further assets, once the view enters a view hierarchy.
    virtual bool layoutCustomAssetsWithPropertiesImageLoader(
        const foundation::Dictionary& /*properties*/,
        const std::shared_ptr<MPNativeAdRenderingImageLoader>& /*imageLoader*/)
    {
        return false;
    }
};

// The host's view class: how to make one of its views. A view that does not
// implement MPNativeAdRendering is shown without any of the ad's assets.
struct MPNativeAdRenderingViewClass
{
    std::function<std::shared_ptr<foundation::View>()> construct;
    // When set, the views come from this interface file instead: it gives its
    // top-level views, and the first is the ad's.
    std::function<std::vector<std::shared_ptr<foundation::View>>()> nibForAd;

    template <typename ViewClass>
    static MPNativeAdRenderingViewClass of()
    {
        return {[] { return std::static_pointer_cast<foundation::View>(std::make_shared<ViewClass>()); },
                nullptr};
    }
};
} // namespace adnexa
