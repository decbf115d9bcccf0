/*
 * Turns the light type, view size, quality settings and device limits into the numbers needed
 * before a shadow map is drawn: a square side, a texture format, a size that fits the video memory
 * left, and the cascade split positions. The functions keep no state, and only the budget fit
 * changes its arguments. That fit comes after the size and the format, because it shrinks the size
 * in place and needs the format to count bytes. Of the splits, the projection code cuts the view
 * with the fractions, while the distances give the same positions in view units.
 */
#include "Runtime/Lighting/Shadows/ShadowMapSetup.h"

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Lighting/Light.h"
#include "Runtime/Lighting/ShadowQuality.h"
#include "Runtime/Textures/RenderTexture.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
constexpr float kLargeVideoMemoryMB = 480.0f;
constexpr int32_t kFormatARGB32 = 0;
constexpr int32_t kFormatDepth = 1;
constexpr int32_t kFormatShadowMap = 3;
constexpr int32_t kFormatRGFloat = 12;
constexpr int32_t kFormatRFloat = 14;
constexpr int32_t kFormatRHalf = 15;
constexpr int32_t kDepthBuffer16 = 1;
constexpr int32_t kDimension2D = 2;
constexpr int32_t kDimensionCube = 4;
constexpr float kBudgetShare = 0.3f;

// Doubles from 1 until the value is reached, so 1000 gives 1024, 1024 stays as it is, and zero or
// a negative value gives 1. The stop at 2^30 keeps the shift from overflowing.
int32_t NextPowerOfTwo(int32_t value)
{
    int32_t result = 1;
    while (result < value && result < (1 << 30))
        result <<= 1;
    return result;
}

bool SupportsFormat(const GraphicsCaps& caps, int32_t format)
{
    return format >= 0 && format < kRenderTextureFormatCount && caps.supportsRenderTextureFormat[format];
}
} // namespace

int32_t GetShadowResolution(const SharedLightData& light, const ShadowQuality& quality)
{
    return light.m_Shadows.m_Resolution == -1 ? quality.shadowResolution : light.m_Shadows.m_Resolution;
}

int32_t CalculateShadowMapSize(const ShadowMapSizeInput& input, const GraphicsCaps& caps)
{
    const bool largeMemory = caps.videoMemoryMB >= kLargeVideoMemoryMB;
    // Shifting a 32-bit integer by a negative amount or by 32 and more is undefined, hence the
    // clamp.
    const int32_t shift = std::clamp(input.resolutionShift, 0, 31);
    int32_t size = 128;
    int32_t minimum = 128;
    int32_t maximum = 128;
    switch (input.lightType)
    {
    case kLightDirectional:
    {
        const int32_t view = static_cast<int32_t>(std::max(input.viewWidth, input.viewHeight));
        // A view 1920 wide gives 7296, rounded up to 8192. With shift 0 the maximum then cuts it
        // to 4096 on a large-memory device, and with shift 2 it becomes 2048.
        size = NextPowerOfTwo(static_cast<int32_t>(static_cast<float>(view) * 3.8f)) >> shift;
        maximum = std::min(largeMemory ? 4096 : 2048, caps.maxRenderTextureSize);
        minimum = 32;
        break;
    }
    case kLightSpot:
        size = NextPowerOfTwo(static_cast<int32_t>(2.0f * std::max(input.screenWidth * input.viewWidth,
                                                                   input.screenHeight * input.viewHeight))) >>
               shift;
        maximum = std::min(largeMemory ? 2048 : 1024, caps.maxRenderTextureSize);
        minimum = 16;
        break;
    case kLightPoint:
        size = NextPowerOfTwo(static_cast<int32_t>(
                   std::max(input.screenWidth * input.viewWidth, input.screenHeight * input.viewHeight))) >>
               shift;
        maximum = std::min(largeMemory ? 1024 : 512, caps.maxCubeMapSize);
        minimum = 16;
        break;
    default:
        return 128;
    }
    // The minimum is tested first, so a size shifted down to 0 still comes back as a usable side.
    return size < minimum ? minimum : std::min(size, maximum);
}

int32_t ChooseShadowMapFormat(int32_t lightType, const GraphicsCaps& caps)
{
    if (lightType != kLightPoint)
        return caps.hasNativeShadowMap ? kFormatShadowMap : kFormatDepth;
    if (!caps.hasRenderToCubemap)
        return -1;
    // Devices that pack the distance into 8-bit channels never fall back
    // to float targets: their shaders decode only the packed form.
    if (caps.rgbaPointShadows)
        return SupportsFormat(caps, kFormatARGB32) ? kFormatARGB32 : -1;
    for (int32_t format : {kFormatRFloat, kFormatRGFloat, kFormatRHalf})
        if (SupportsFormat(caps, format))
            return format;
    return -1;
}

bool FitShadowMapToBudget(int32_t& width, int32_t& height, int32_t format, bool isCube,
                          const GraphicsCaps& caps, int64_t allocatedBytes)
{
    // Textures may already take more than the video memory. The budget is then negative, no size
    // passes the test below, and the function ends up returning false.
    const int64_t allocatedKB = allocatedBytes / 1024;
    const int64_t budgetKB = static_cast<int64_t>(
        (static_cast<double>(caps.videoMemoryMB) * 1024.0 - static_cast<double>(allocatedKB)) * kBudgetShare);
    for (;;)
    {
        const int64_t bytes = RenderTexture::GetRenderTextureMemorySize(
            width, height, 1, format, kDepthBuffer16, isCube ? kDimensionCube : kDimension2D, false);
        if (bytes / 1024 < budgetKB)
            break;
        const int32_t previousWidth = width, previousHeight = height;
        width /= 2;
        height /= 2;
        // The sides are halved before this test, so a side that was under 10 is now 4 or less and
        // the return fails. A true result therefore means that the last size measured did fit.
        if (previousWidth < 10 || previousHeight < 10)
            break;
    }
    return width >= 5 && height >= 5;
}

ShadowSplits CalculateShadowSplits(int32_t lightType, bool orthographic, float cameraNear,
                                   float shadowDistance, const ShadowQuality& quality,
                                   bool useScreenSpaceShadows)
{
    ShadowSplits splits;
    if (lightType == kLightDirectional && !orthographic && useScreenSpaceShadows)
        splits.cascadeCount = quality.shadowCascades == 4 ? 4 : (quality.shadowCascades == 2 ? 2 : 1);
    const int32_t count = splits.cascadeCount;
    splits.distances[0] = cameraNear;
    splits.distances[count] = shadowDistance;
    splits.fractions[0] = 0.0f;
    splits.fractions[count] = 1.0f;
    if (count == 4)
    {
        splits.fractions[1] = quality.shadowCascade4Split.x;
        splits.fractions[2] = quality.shadowCascade4Split.y;
        splits.fractions[3] = quality.shadowCascade4Split.z;
    }
    else if (count == 2)
    {
        splits.fractions[1] = quality.shadowCascade2Split;
    }
    // The fractions are stored fields: kept in [0, 1] (what is no number
    // counts as 0) and in order, so the cascades tile the range.
    for (int32_t k = 1; k < count; ++k)
        splits.fractions[k] =
            std::isnan(splits.fractions[k]) ? 0.0f : std::clamp(splits.fractions[k], 0.0f, 1.0f);
    // Insertion sort of the inner fractions only; the ends stay 0 and 1. Stored values 0.5, 0.2
    // and NaN become 0.5, 0.2, 0 above and leave here as 0, 0.2, 0.5.
    for (int32_t k = 2; k < count; ++k)
        for (int32_t j = k; j > 1 && splits.fractions[j] < splits.fractions[j - 1]; --j)
            std::swap(splits.fractions[j], splits.fractions[j - 1]);
    // With a near plane of 1 and a shadow distance of 101, a fraction of 0.2 puts the split at 21.
    for (int32_t k = 1; k < count; ++k)
        splits.distances[k] = cameraNear + (shadowDistance - cameraNear) * splits.fractions[k];
    for (int32_t k = count + 1; k <= 4; ++k)
    {
        splits.distances[k] = splits.distances[k - 1] * 1.01f;
        splits.fractions[k] = splits.fractions[k - 1] * 1.01f;
    }
    return splits;
}
