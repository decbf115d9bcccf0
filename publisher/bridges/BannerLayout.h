#pragma once
// Where a banner stands: its size from its type, and its frame and
// autoresizing mask from its position on the main screen. All arithmetic in
// 32-bit floats, as the view's frame is.
//
// Types (points): 0 320 × 50 and 2 728 × 90, both with native ads locked to
// portrait; 1 300 × 250; 3 160 × 600; any other value the custom size.
// Positions: 0 top left, 1 top centre, 2 top right, 3 centre, 4 bottom left,
// 5 bottom centre, 6 bottom right, 7 at the margins; any other keeps the
// origin the view has.

#include "platform/foundation/ViewTree.h"
#include "publisher/AdnexaSDK/Internal/MPGeometryAndResources.h"

#include <optional>

namespace publisher
{
struct BannerPlacement
{
    int position = 0;
    int marginLeft = 0;
    int marginTop = 0;
    int customWidth = 0;
    int customHeight = 0;
};

adnexa::MPSize BannerSizeForType(int type, int customWidth, int customHeight);
bool BannerTypeLocksNativeAdsToPortrait(int type);

struct BannerFrame
{
    foundation::Rect frame;
    // None: the view keeps the mask it has.
    std::optional<int> autoresizingMask;
};

// A custom size (both sides non-zero) is applied before the origin is
// computed, so a banner at the right or bottom edge ends at that edge.
BannerFrame LayOutBanner(const foundation::Rect& currentFrame, const foundation::Rect& screenBounds,
                         const BannerPlacement& placement);
} // namespace publisher
