// A creative's resize and expand property sets as the "mraid://" command's
// query carries them, resolved against a 320 x 480 portrait screen. Whatever
// the numbers: a request lacking a size or offset is not read, a frame that is
// shown has both sides finite and at least 50 and its close square on the
// usable screen, a frame kept on screen lies inside it, and moving a frame
// never resizes it.
#include "FuzzEntry.h"

#include "publisher/AdnexaSDK/Internal/MPClosableView.h"
#include "publisher/AdnexaSDK/Internal/MPGeometryAndResources.h"
#include "publisher/AdnexaSDK/Internal/MRResizeGeometry.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace
{
void Check(bool holds)
{
    if (!holds)
        std::abort();
}

// Equal, or both not numbers (a sum of infinities).
bool SameFloat(float a, float b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}
} // namespace

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    const std::string query(reinterpret_cast<const char*>(data), size);
    const std::map<std::string, std::string> parameters = adnexa::MPParseQueryString(query);
    const std::optional<adnexa::MRResizeParameters> read = adnexa::MRResizeParametersFromDictionary(parameters);
    const bool complete = parameters.contains("width") && parameters.contains("height") &&
                          parameters.contains("offsetX") && parameters.contains("offsetY");
    Check(read.has_value() == complete);
    if (!read)
        return 0;

    const foundation::Rect usable{0, 20, 320, 460};
    const foundation::Rect defaultFrame{0, 100, 320, 50};
    const adnexa::MRResizeOutcome outcome = adnexa::MRResolveResize(*read, defaultFrame, usable);
    Check(SameFloat(outcome.frame.width, read->width) && SameFloat(outcome.frame.height, read->height));
    Check(outcome.closeLocation >= adnexa::MPClosableViewCloseButtonLocationTopRight &&
          outcome.closeLocation <= adnexa::MPClosableViewCloseButtonLocationCenter);
    if (outcome.error)
        return 0;
    Check(outcome.frame.width >= adnexa::kMRResizeMinimumSide && outcome.frame.height >= adnexa::kMRResizeMinimumSide);
    Check(std::isfinite(outcome.frame.width) && std::isfinite(outcome.frame.height));
    Check(adnexa::isValidResizeCloseButtonPlacementInFrame(outcome.frame, outcome.closeLocation, usable));
    if (!read->allowOffscreen)
        Check(adnexa::MRRectContainsRect(usable, outcome.frame));
    return 0;
}
