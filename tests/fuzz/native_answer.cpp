// Native answers as the ad server sends them: the body read as JSON, the
// properties checked by the library's native adapter and rendered into a
// host view. Whatever the body, a usable ad has lost its trackers and its
// destination from the properties, keeps only URL trackers, and its view gets
// the texts it holds and a star rating only from 0 to 5.
#include "FuzzEntry.h"

#include "platform/foundation/Label.h"
#include "publisher/AdnexaSDK/Internal/MPAdnexaNativeAdAdapter.h"
#include "publisher/AdnexaSDK/Internal/MPGeometryAndResources.h"
#include "publisher/AdnexaSDK/Internal/MPResponseHelpers.h"
#include "publisher/AdnexaSDK/MPNativeAd.h"
#include "publisher/AdnexaSDK/MPNativeAdRendering.h"
#include "publisher/AdnexaSDK/MPStaticNativeAdRenderer.h"

#include <cstdlib>
#include <string>

namespace
{
class TitleAndRatingView : public foundation::View, public adnexa::MPNativeAdRendering
{
public:
    std::optional<std::shared_ptr<foundation::Label>> nativeTitleTextLabel() override { return title; }
    bool layoutStarRating(double rating) override
    {
        if (!(rating >= 0.0 && rating <= 5.0))
            std::abort();
        return true;
    }
    std::shared_ptr<foundation::Label> title = std::make_shared<foundation::Label>();
};

void CheckAd(const std::shared_ptr<adnexa::MPAdnexaNativeAdAdapter>& adapter)
{
    const foundation::Dictionary& properties = adapter->properties();
    for (const char* key : {"clk", "imptracker", "clktracker"})
    {
        if (properties.count(key) != 0)
            std::abort();
    }
    for (const auto* list : {&adapter->impressionTrackerURLs(), &adapter->clickTrackerURLs()})
    {
        for (const std::string& url : *list)
        {
            if (!adnexa::MPIsURLText(url))
                std::abort();
        }
    }
    auto settings = std::make_shared<adnexa::MPStaticNativeAdRendererSettings>();
    settings->renderingViewClass = adnexa::MPNativeAdRenderingViewClass::of<TitleAndRatingView>();
    const std::shared_ptr<adnexa::MPNativeAd> ad = adnexa::MPNativeAd::initWithAdAdapter(adapter);
    ad->renderer = adnexa::MPStaticNativeAdRenderer::initWithRendererSettings(settings);
    const std::shared_ptr<foundation::View> container = ad->retrieveAdViewWithError(nullptr);
    if (!container || container->GetSubviews().size() != 1)
        std::abort();
    const auto* view = dynamic_cast<const TitleAndRatingView*>(container->GetSubviews()[0].get());
    const auto title = properties.find("title");
    const std::string expected = title != properties.end() ? *title->second.As<std::string>() : "";
    if (view == nullptr || view->title->text != expected)
        std::abort();
}
} // namespace

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    const std::optional<foundation::Value> parsed =
        adnexa::mp_JSONObjectWithData(std::string(reinterpret_cast<const char*>(data), size), true);
    const foundation::Dictionary* properties = parsed ? parsed->As<foundation::Dictionary>() : nullptr;
    if (properties == nullptr)
        return 0;
    if (const auto adapter = adnexa::MPAdnexaNativeAdAdapter::initWithAdProperties(*properties))
        CheckAd(adapter);
    return 0;
}
