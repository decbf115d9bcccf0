#pragma once
// The rules an MRAID creative's resize request must meet: which parameters it
// needs, how a frame hanging off the usable screen is moved back, and when
// the frame or its close square cannot be shown. The usable screen frame is
// handed in, so the rules hold for any screen.

#include "platform/foundation/ViewTree.h"

#include <map>
#include <optional>
#include <string>

namespace adnexa
{
inline constexpr const char* kMRResizeMissingParameters = "Cannot resize when missing required parameter(s).";
inline constexpr const char* kMRResizeInvalidFrame =
    "Could not display desired frame in compliance with MRAID 2.0 specifications.";
inline constexpr const char* kMRResizeCloseRegionOffscreen = "Custom close event region is offscreen.";
inline constexpr float kMRResizeMinimumSide = 50.0f;

struct MRResizeParameters
{
    float width = 0, height = 0, offsetX = 0, offsetY = 0;
    bool allowOffscreen = true;
    std::string customClosePosition = "top-right";
};

// None when "width", "height", "offsetX" or "offsetY" is missing. Numbers are
// the texts' leading numbers (0 when there is none); "allowOffscreen" is the
// text's truth value and true when absent; an empty close position is
// "top-right".
std::optional<MRResizeParameters> MRResizeParametersFromDictionary(const std::map<std::string, std::string>& parameters);

// The close-region position of an exact string of the table; anything else is
// top-right.
int adCloseButtonLocationFromString(const std::string& location);

bool MRRectContainsRect(const foundation::Rect& outer, const foundation::Rect& inner);

// Off-screen frames allowed: unchanged. Otherwise a frame that fits the usable
// frame is moved inside it, keeping its size; a larger one is left as it is.
foundation::Rect adjustedFrameForFrame(const foundation::Rect& frame, bool allowOffscreen,
                                       const foundation::Rect& usableScreenFrame);
// Both sides at least 50, and inside the usable frame unless off-screen
// frames are allowed.
bool isValidResizeFrame(const foundation::Rect& frame, bool allowOffscreen, const foundation::Rect& usableScreenFrame);
// The close square at `closeLocation` of a view with that frame lies inside the
// usable frame, whether or not the ad itself may leave it.
bool isValidResizeCloseButtonPlacementInFrame(const foundation::Rect& frame, int closeLocation,
                                              const foundation::Rect& usableScreenFrame);

struct MRResizeOutcome
{
    // The frame the ad takes, measured from the default frame and adjusted.
    foundation::Rect frame;
    // The close square's position, set on the ad view whatever the checks say.
    int closeLocation = 0;
    // The message of the refusal; none when the frame is shown.
    std::optional<std::string> error;
};

// The whole decision for one request measured from the ad's default frame in
// the key window's root view.
MRResizeOutcome MRResolveResize(const MRResizeParameters& parameters, const foundation::Rect& defaultFrameInKeyWindow,
                                const foundation::Rect& usableScreenFrame);
} // namespace adnexa
