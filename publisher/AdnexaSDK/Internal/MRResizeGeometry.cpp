/*
 * Decides whether a creative's resize can be shown, and where. The script's text parameters are
 * first read into numbers; MRResolveResize then places the requested frame, moves it back on
 * screen if it must, and checks the frame and after it the close square. No state is kept between
 * calls. Rectangles are compared edge by edge without conversion, so the default frame and the
 * usable frame must be in the same coordinates.
 */
#include "publisher/AdnexaSDK/Internal/MRResizeGeometry.h"

#include "publisher/AdnexaSDK/Internal/MPClosableView.h"
#include "publisher/AdnexaSDK/Internal/MPTextNumbers.h"

#include <array>
#include <cmath>
#include <utility>

namespace adnexa
{
std::optional<MRResizeParameters> MRResizeParametersFromDictionary(const std::map<std::string, std::string>& parameters)
{
    // This check must come before the reads below, since parameters.at() throws on a missing key.
    // A key with empty text counts as present.
    for (const char* key : {"width", "height", "offsetX", "offsetY"})
        if (!parameters.contains(key))
            return std::nullopt;
    const auto number = [&](const char* key) { return static_cast<float>(MPLeadingDouble(parameters.at(key))); };
    MRResizeParameters read;
    read.width = number("width");
    read.height = number("height");
    read.offsetX = number("offsetX");
    read.offsetY = number("offsetY");
    if (const auto allow = parameters.find("allowOffscreen"); allow != parameters.end())
        read.allowOffscreen = MPBoolValue(allow->second);
    // An unknown name is stored as it came and becomes top-right only in
    // adCloseButtonLocationFromString.
    if (const auto close = parameters.find("customClosePosition"); close != parameters.end() && !close->second.empty())
        read.customClosePosition = close->second;
    return read;
}

int adCloseButtonLocationFromString(const std::string& location)
{
    static const std::array<std::pair<const char*, int>, 6> kLocations = {{
        {"top-left", MPClosableViewCloseButtonLocationTopLeft},
        {"top-center", MPClosableViewCloseButtonLocationTopCenter},
        {"bottom-right", MPClosableViewCloseButtonLocationBottomRight},
        {"bottom-left", MPClosableViewCloseButtonLocationBottomLeft},
        {"bottom-center", MPClosableViewCloseButtonLocationBottomCenter},
        {"center", MPClosableViewCloseButtonLocationCenter},
    }};
    // The comparison is exact and minds case, so "Top-Left" is not found. "top-right" has no row
    // either: it gets its value from the fallback below.
    for (const auto& [name, value] : kLocations)
        if (location == name)
            return value;
    return MPClosableViewCloseButtonLocationTopRight;
}

bool MRRectContainsRect(const foundation::Rect& outer, const foundation::Rect& inner)
{
    // Touching edges count as inside, so a frame equal to the usable one is contained.
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

namespace
{
// The shift that brings [start, start + length] inside [low, high] when it fits.
float ShiftInside(float start, float length, float low, float high)
{
    // In a range of 0 to 320, a start of -20 with length 100 shifts by 20, and a start of 300
    // shifts by 320 - 400 = -80, to 220. The length must not exceed the range, or pulling one edge
    // in would push the other out; adjustedFrameForFrame checks that first.
    if (low > start)
        return low - start;
    if (high < start + length)
        return high - (start + length);
    return 0;
}
} // namespace

foundation::Rect adjustedFrameForFrame(const foundation::Rect& frame, bool allowOffscreen,
                                       const foundation::Rect& usableScreenFrame)
{
    const foundation::Rect& usable = usableScreenFrame;
    // A frame too large in just one direction is not moved in the other either; isValidResizeFrame
    // then refuses it.
    if (allowOffscreen || frame.width > usable.width || frame.height > usable.height ||
        MRRectContainsRect(usable, frame))
        return frame;
    foundation::Rect moved = frame;
    // The axes are shifted independently. In a 320 by 480 usable frame at the origin, a 100 by 50
    // frame at (-10, 460) ends at (0, 430).
    moved.x += ShiftInside(frame.x, frame.width, usable.x, usable.x + usable.width);
    moved.y += ShiftInside(frame.y, frame.height, usable.y, usable.y + usable.height);
    return moved;
}

bool isValidResizeFrame(const foundation::Rect& frame, bool allowOffscreen, const foundation::Rect& usableScreenFrame)
{
    if (!allowOffscreen && !MRRectContainsRect(usableScreenFrame, frame))
        return false;
    // A side past a float's range ("1e40") leaves no size to lay out or to
    // tell the creative; the close square may still fit, at its top left.
    if (!std::isfinite(frame.width) || !std::isfinite(frame.height))
        return false;
    // The limit is inclusive: 50 by 50 passes, 49.5 by 200 does not.
    return frame.width >= kMRResizeMinimumSide && frame.height >= kMRResizeMinimumSide;
}

bool isValidResizeCloseButtonPlacementInFrame(const foundation::Rect& frame, int closeLocation,
                                              const foundation::Rect& usableScreenFrame)
{
    // The region comes back relative to the view's own corner, so the frame's origin is added
    // before it is compared with the usable frame.
    foundation::Rect square = MPClosableViewCloseRegion(frame.width, frame.height, closeLocation);
    square.x += frame.x;
    square.y += frame.y;
    return MRRectContainsRect(usableScreenFrame, square);
}

MRResizeOutcome MRResolveResize(const MRResizeParameters& parameters, const foundation::Rect& defaultFrameInKeyWindow,
                                const foundation::Rect& usableScreenFrame)
{
    MRResizeOutcome outcome;
    // Offsets count from the default frame, not from where an earlier resize left the ad, so
    // repeated requests do not add up. A default origin of (10, 400) with offsets (5, -100) gives
    // (15, 300). The default frame's own size plays no part.
    const foundation::Rect requested{defaultFrameInKeyWindow.x + parameters.offsetX,
                                     defaultFrameInKeyWindow.y + parameters.offsetY, parameters.width,
                                     parameters.height};
    outcome.frame = adjustedFrameForFrame(requested, parameters.allowOffscreen, usableScreenFrame);
    outcome.closeLocation = adCloseButtonLocationFromString(parameters.customClosePosition);
    // A frame that fails both checks reports only the first. The frame and close position are
    // filled in even on a refusal, so a caller has to look at the error before using the frame.
    if (!isValidResizeFrame(outcome.frame, parameters.allowOffscreen, usableScreenFrame))
        outcome.error = kMRResizeInvalidFrame;
    else if (!isValidResizeCloseButtonPlacementInFrame(outcome.frame, outcome.closeLocation, usableScreenFrame))
        outcome.error = kMRResizeCloseRegionOffscreen;
    return outcome;
}
} // namespace adnexa
