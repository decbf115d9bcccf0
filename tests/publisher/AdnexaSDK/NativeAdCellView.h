/*
 * Gives a native ad renderer a view to fill and keeps a trace of what it did. The accessors hand
 * out shared pointers to the view's own labels and image views, so whatever the renderer sets on
 * them can be read back through the public members. The two layout methods draw nothing: they
 * append their arguments to vectors in call order and report success.
 */
#pragma once
// A host's view class for native ad tests: every member of the rendering
// interface, with what the renderer handed it recorded.

#include "platform/foundation/ImageView.h"
#include "platform/foundation/Label.h"
#include "publisher/AdnexaSDK/MPNativeAdRendering.h"

#include <memory>
#include <optional>
#include <vector>

class NativeAdCellView : public foundation::View, public adnexa::MPNativeAdRendering
{
public:
    NativeAdCellView() : foundation::View({0, 0, 300, 250}) {}

    // The optional is built from the pointer itself, so it holds a value even if a test has reset
    // the member: the caller then gets an engaged optional with a null pointer inside.
    std::optional<std::shared_ptr<foundation::Label>> nativeMainTextLabel() override { return text; }
    std::optional<std::shared_ptr<foundation::Label>> nativeTitleTextLabel() override { return title; }
    std::optional<std::shared_ptr<foundation::Label>> nativeCallToActionTextLabel() override
    {
        return callToAction;
    }
    std::optional<std::shared_ptr<foundation::ImageView>> nativeIconImageView() override { return icon; }
    std::optional<std::shared_ptr<foundation::ImageView>> nativeMainImageView() override { return mainImage; }
    std::optional<std::shared_ptr<foundation::ImageView>> nativePrivacyInformationIconImageView() override
    {
        return privacyIcon;
    }
    bool layoutStarRating(double rating) override
    {
        // Equal ratings are kept too, so the size of the vector is the number of calls.
        ratings.push_back(rating);
        return true;
    }
    bool layoutCustomAssetsWithPropertiesImageLoader(
        const foundation::Dictionary& properties,
        const std::shared_ptr<adnexa::MPNativeAdRenderingImageLoader>& imageLoader) override
    {
        customAssetProperties.push_back(properties);
        // Pushed along with the properties, so loaders[i] belongs to customAssetProperties[i]. The
        // copy also keeps the loader alive as long as this view.
        loaders.push_back(imageLoader);
        return true;
    }

    std::shared_ptr<foundation::Label> text = std::make_shared<foundation::Label>();
    std::shared_ptr<foundation::Label> title = std::make_shared<foundation::Label>();
    std::shared_ptr<foundation::Label> callToAction = std::make_shared<foundation::Label>();
    std::shared_ptr<foundation::ImageView> icon =
        std::make_shared<foundation::ImageView>(foundation::Rect{0, 0, 40, 40});
    std::shared_ptr<foundation::ImageView> mainImage =
        std::make_shared<foundation::ImageView>(foundation::Rect{0, 50, 300, 150});
    std::shared_ptr<foundation::ImageView> privacyIcon =
        std::make_shared<foundation::ImageView>(foundation::Rect{280, 0, 20, 20});
    std::vector<double> ratings;
    std::vector<foundation::Dictionary> customAssetProperties;
    std::vector<std::shared_ptr<adnexa::MPNativeAdRenderingImageLoader>> loaders;
};
