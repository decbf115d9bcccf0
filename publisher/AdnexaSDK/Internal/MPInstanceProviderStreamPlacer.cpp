// The format provider's builders of the pieces that place native ads in a
// stream: position loaders, placement data and stream placers.
#include "publisher/AdnexaSDK/Internal/MPInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPNativePositionSource.h"
#include "publisher/AdnexaSDK/Internal/MPStreamAdPlacementData.h"
#include "publisher/AdnexaSDK/MPStreamAdPlacer.h"

namespace adnexa
{
std::shared_ptr<MPNativePositionSource> MPInstanceProvider::buildNativePositioningSource()
{
    return MPNativePositionSource::source();
}

std::shared_ptr<MPStreamAdPlacementData>
MPInstanceProvider::buildStreamAdPlacementDataWithPositioning(std::shared_ptr<const MPAdPositioning> positioning)
{
    return std::make_shared<MPStreamAdPlacementData>(positioning);
}

std::shared_ptr<MPStreamAdPlacer> MPInstanceProvider::buildStreamAdPlacerWithViewControllerAdPositioningRendererConfigurations(
    std::weak_ptr<foundation::ViewController> viewController, const MPAdPositioning& positioning,
    std::vector<MPNativeAdRendererConfiguration> rendererConfigurations)
{
    return MPStreamAdPlacer::placerWithViewControllerAdPositioningRendererConfigurations(
        std::move(viewController), positioning, std::move(rendererConfigurations));
}
} // namespace adnexa
