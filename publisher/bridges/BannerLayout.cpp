/*
 * Computes a banner's size and place without touching a view: the results are returned for the
 * caller to apply. BannerSizeForType maps a type to points, while LayOutBanner starts from the
 * view's current frame, applies a custom size and then sets the origin and margin mask by
 * position. The two share no state, and LayOutBanner does not look at the type.
 */
#include "publisher/bridges/BannerLayout.h"

namespace publisher
{
namespace
{
// The platform's flexible-margin flags.
constexpr int kFlexibleLeftMargin = 1;
constexpr int kFlexibleRightMargin = 4;
constexpr int kFlexibleTopMargin = 8;
constexpr int kFlexibleBottomMargin = 32;
} // namespace

adnexa::MPSize BannerSizeForType(int type, int customWidth, int customHeight)
{
    switch (type)
    {
    case 0:
        return {320, 50};
    case 1:
        return {300, 250};
    case 2:
        return {728, 90};
    case 3:
        return {160, 600};
    default:
        return {static_cast<float>(customWidth), static_cast<float>(customHeight)};
    }
}

bool BannerTypeLocksNativeAdsToPortrait(int type)
{
    return type == 0 || type == 2;
}

BannerFrame LayOutBanner(const foundation::Rect& currentFrame, const foundation::Rect& screenBounds,
                         const BannerPlacement& placement)
{
    // Starting from the current frame means that a position which sets no origin, or a missing
    // custom size, keeps what the view has.
    BannerFrame result{currentFrame, std::nullopt};
    foundation::Rect& frame = result.frame;
    // Both sides are needed: 320 by 0 leaves the current width and height unchanged.
    if (placement.customWidth != 0 && placement.customHeight != 0)
    {
        frame.width = static_cast<float>(placement.customWidth);
        frame.height = static_cast<float>(placement.customHeight);
    }
    const float screenWidth = screenBounds.width;
    const float screenHeight = screenBounds.height;
    // These use the size as it stands after the custom size was applied. On a screen 375 wide, a
    // banner of 320 gets centreX 187.5 - 160 = 27.5 and rightX 55.
    const float centreX = screenWidth / 2.0f - frame.width / 2.0f;
    const float rightX = screenWidth - frame.width;
    const float bottomY = screenHeight - frame.height;
    switch (placement.position)
    {
    case 0:
        frame.x = 0, frame.y = 0;
        // The flexible margins are those opposite the corner, so the banner stays at the top left
        // when its parent view changes size.
        result.autoresizingMask = kFlexibleRightMargin | kFlexibleBottomMargin;
        break;
    case 1:
        frame.x = centreX, frame.y = 0;
        result.autoresizingMask = kFlexibleLeftMargin | kFlexibleRightMargin | kFlexibleBottomMargin;
        break;
    case 2:
        frame.x = rightX, frame.y = 0;
        result.autoresizingMask = kFlexibleLeftMargin | kFlexibleBottomMargin;
        break;
    case 3:
        frame.x = centreX, frame.y = screenHeight / 2.0f - frame.height / 2.0f;
        result.autoresizingMask =
            kFlexibleLeftMargin | kFlexibleRightMargin | kFlexibleTopMargin | kFlexibleBottomMargin;
        break;
    case 4:
        frame.x = 0, frame.y = bottomY;
        result.autoresizingMask = kFlexibleRightMargin | kFlexibleTopMargin;
        break;
    case 5:
        frame.x = centreX, frame.y = bottomY;
        result.autoresizingMask = kFlexibleLeftMargin | kFlexibleRightMargin | kFlexibleTopMargin;
        break;
    case 6:
        frame.x = rightX, frame.y = bottomY;
        result.autoresizingMask = kFlexibleLeftMargin | kFlexibleTopMargin;
        break;
    case 7:
        // The margins are taken as the origin without clamping to the screen, and the mask stays
        // unset.
        frame.x = static_cast<float>(placement.marginLeft), frame.y = static_cast<float>(placement.marginTop);
        break;
    default:
        break;
    }
    return result;
}
} // namespace publisher
