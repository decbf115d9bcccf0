/*
 * Checks the calculations that settle a shadow map before anything is drawn: its size, its format,
 * its fit into video memory, the cascade distances and the resolution level. Most tests fill in a
 * GraphicsCaps or ShadowQuality by hand and compare plain return values. The format and budget
 * tests reuse variables from step to step, so the order of their steps matters.
 */
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Lighting/Light.h"
#include "Runtime/Lighting/ShadowQuality.h"
#include "Runtime/Lighting/Shadows/ShadowMapSetup.h"
#include "Runtime/Textures/RenderTexture.h"
#include "tests/support/RecordingGfxDevice.h"

#include <gtest/gtest.h>

namespace
{
constexpr int32_t kShift0 = 0;
constexpr int32_t kShift3 = 3;

// Both size limits are 8192, above the largest size expected in these tests, so a limit takes
// effect only where a case lowers it.
GraphicsCaps LargeDevice(float videoMemoryMB)
{
    GraphicsCaps caps;
    caps.videoMemoryMB = videoMemoryMB;
    caps.maxRenderTextureSize = 8192;
    caps.maxCubeMapSize = 8192;
    return caps;
}

TEST(ShadowMapSetup, SizesFollowTheViewTheLightsScreenShareAndTheDeviceLimits)
{
    struct Case
    {
        const char* what;
        int32_t type;
        float viewWidth, viewHeight, screenWidth, screenHeight;
        int32_t shift;
        float memoryMB;
        int32_t maxRenderTexture;
        int32_t size;
    };
    // The rows are best read in groups that change one input. The 1080 view gets 4096, then 2048
    // with 256 MB, then 1024 when the device allows no more. A spot light covering the whole view
    // gets 2048, and half the width with a quarter of the height gives 1024. At shift 3 the tiny
    // sizes stop at 32 for directional lights and at 16 for spot and point lights.
    const Case cases[] = {
        {"1080 view, very high", kLightDirectional, 1080, 1920 / 2, 0, 0, kShift0, 512, 8192, 4096},
        {"1080 view, under 480 MB", kLightDirectional, 1080, 540, 0, 0, kShift0, 256, 8192, 2048},
        {"device limit", kLightDirectional, 1080, 540, 0, 0, kShift0, 512, 1024, 1024},
        {"low on a small view", kLightDirectional, 10, 10, 0, 0, kShift3, 512, 8192, 32},
        {"medium on 100 px", kLightDirectional, 100, 50, 0, 0, 1, 512, 8192, 256},
        {"spot, half the width", kLightSpot, 1000, 1000, 0.5f, 0.25f, kShift0, 512, 8192, 1024},
        {"spot, whole view", kLightSpot, 1000, 1000, 1.0f, 1.0f, kShift0, 512, 8192, 2048},
        {"spot under 480 MB", kLightSpot, 1000, 1000, 1.0f, 1.0f, kShift0, 256, 8192, 1024},
        {"spot, tiny", kLightSpot, 1000, 1000, 0.001f, 0.001f, kShift3, 512, 8192, 16},
        {"point", kLightPoint, 1000, 1000, 0.3f, 0.1f, kShift0, 512, 8192, 512},
        {"point, whole view", kLightPoint, 1000, 1000, 1.0f, 1.0f, kShift0, 256, 8192, 512},
        {"point, tiny", kLightPoint, 1000, 1000, 0.001f, 0.001f, kShift3, 512, 8192, 16},
        {"area", kLightAreaBaked, 1000, 1000, 1.0f, 1.0f, kShift0, 512, 8192, 128},
    };
    for (const Case& c : cases)
    {
        GraphicsCaps caps = LargeDevice(c.memoryMB);
        caps.maxRenderTextureSize = c.maxRenderTexture;
        ShadowMapSizeInput input;
        input.lightType = c.type;
        input.viewWidth = c.viewWidth;
        input.viewHeight = c.viewHeight;
        input.screenWidth = c.screenWidth;
        input.screenHeight = c.screenHeight;
        input.resolutionShift = c.shift;
        EXPECT_EQ(CalculateShadowMapSize(input, caps), c.size) << c.what;
    }
}

TEST(ShadowMapSetup, PointLightsNeedCubeTargetsAndKeepToTheirPackedFormat)
{
    // One caps object is changed step by step, and each expectation depends on the flags set
    // before it. A result of -1 means that no format can be used.
    GraphicsCaps caps;
    caps.hasNativeShadowMap = true;
    EXPECT_EQ(ChooseShadowMapFormat(kLightDirectional, caps), 3);
    EXPECT_EQ(ChooseShadowMapFormat(kLightSpot, caps), 3);
    caps.hasNativeShadowMap = false;
    EXPECT_EQ(ChooseShadowMapFormat(kLightSpot, caps), 1);

    // Format 14 is supported already, so the -1 comes from the missing cube targets alone.
    caps.hasRenderToCubemap = false;
    caps.supportsRenderTextureFormat[14] = true;
    EXPECT_EQ(ChooseShadowMapFormat(kLightPoint, caps), -1);
    caps.hasRenderToCubemap = true;
    EXPECT_EQ(ChooseShadowMapFormat(kLightPoint, caps), 14);
    caps.supportsRenderTextureFormat[14] = false;
    EXPECT_EQ(ChooseShadowMapFormat(kLightPoint, caps), -1);
    caps.supportsRenderTextureFormat[15] = true;
    EXPECT_EQ(ChooseShadowMapFormat(kLightPoint, caps), 15);
    // Formats 12 and 15 are both supported now, and 12 is chosen over 15.
    caps.supportsRenderTextureFormat[12] = true;
    EXPECT_EQ(ChooseShadowMapFormat(kLightPoint, caps), 12);
    // Packed point shadows never fall back to the float formats.
    caps.rgbaPointShadows = true;
    // Formats 12 and 15 are still supported here, yet the result is -1: with rgbaPointShadows set,
    // format 0 is the one that counts.
    caps.supportsRenderTextureFormat[0] = false;
    EXPECT_EQ(ChooseShadowMapFormat(kLightPoint, caps), -1);
    caps.supportsRenderTextureFormat[0] = true;
    EXPECT_EQ(ChooseShadowMapFormat(kLightPoint, caps), 0);
}

TEST(ShadowMapSetup, TheMapHalvesIntoThirtyPercentOfTheFreeVideoMemory)
{
    auto kilobytes = [](int32_t size)
    { return RenderTexture::GetRenderTextureMemorySize(size, size, 1, 3, 1, 2, false) / 1024; };
    // Width and height are passed by reference and shrink in place. With 2048 MB and nothing in
    // use the budget is about 614 MB, so the size stays as it is.
    int32_t width = 2048, height = 2048;
    GraphicsCaps roomy = LargeDevice(2048);
    EXPECT_TRUE(FitShadowMapToBudget(width, height, 3, false, roomy, 0));
    EXPECT_EQ(width, 2048);

    // 64 MB with 60 MB in use leaves a budget of 1228 KB.
    GraphicsCaps tight = LargeDevice(64);
    const int64_t used = int64_t(60) * 1024 * 1024;
    const int64_t budgetKB = static_cast<int64_t>((64.0 * 1024.0 - 60.0 * 1024.0) * 0.3);
    ASSERT_TRUE(FitShadowMapToBudget(width, height, 3, false, tight, used));
    EXPECT_EQ(width, height);
    // The two checks together pin the result from both sides: this size fits the budget and the
    // next larger one does not, so the halving stopped at the first size that fits.
    EXPECT_LT(kilobytes(width), budgetKB);
    EXPECT_GE(kilobytes(width * 2), budgetKB);

    // Nothing free: halving stops past the last size under 10, which is too small.
    width = height = 2048;
    GraphicsCaps full = LargeDevice(1);
    // One MB in total with 1 << 20 bytes in use leaves a budget of zero. The size runs 2048, 1024
    // and so on to 8 and then 4, and the changed values remain in the arguments although the call
    // fails.
    EXPECT_FALSE(FitShadowMapToBudget(width, height, 3, false, full, int64_t(1) << 20));
    EXPECT_EQ(width, 4);
}

TEST(ShadowMapSetup, CascadesSplitTheShadowRangeAndPadTheUnusedEntries)
{
    ShadowQuality quality;
    quality.shadowCascade2Split = 0.25f;
    quality.shadowCascade4Split = Vector3f(0.1f, 0.3f, 0.6f);

    quality.shadowCascades = 4;
    ShadowSplits four = CalculateShadowSplits(kLightDirectional, false, 1.0f, 101.0f, quality, true);
    EXPECT_EQ(four.cascadeCount, 4);
    // The range is 100 units long and starts at 1, so a split of 0.1 lies at 1 + 0.1 * 100 = 11.
    // The last used entry is the shadow distance itself, with fraction 1.
    const float fourDistances[5] = {1.0f, 11.0f, 31.0f, 61.0f, 101.0f};
    for (int i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(four.distances[i], fourDistances[i]) << i;
    EXPECT_FLOAT_EQ(four.fractions[4], 1.0f);

    quality.shadowCascades = 2;
    ShadowSplits two = CalculateShadowSplits(kLightDirectional, false, 1.0f, 101.0f, quality, true);
    EXPECT_EQ(two.cascadeCount, 2);
    EXPECT_FLOAT_EQ(two.distances[1], 26.0f);
    EXPECT_FLOAT_EQ(two.distances[2], 101.0f);
    // Each entry past the last cascade is 1.01 times the one before it: 101, 102.01, 103.0301. The
    // distances therefore keep rising and no unused entry repeats the end of the range.
    EXPECT_FLOAT_EQ(two.distances[3], 101.0f * 1.01f);
    EXPECT_FLOAT_EQ(two.distances[4], 101.0f * 1.01f * 1.01f);
    EXPECT_FLOAT_EQ(two.fractions[3], 1.01f);

    struct Single
    {
        const char* what;
        int32_t type;
        bool orthographic;
        bool screenSpace;
    };
    // The quality still asks for two cascades, so the single one comes from the condition each row
    // names.
    for (const Single& c : {Single{"without screen-space shadows", kLightDirectional, false, false},
                            Single{"orthographic camera", kLightDirectional, true, true},
                            Single{"spot light", kLightSpot, false, true}})
    {
        ShadowSplits one =
            CalculateShadowSplits(c.type, c.orthographic, 1.0f, 101.0f, quality, c.screenSpace);
        EXPECT_EQ(one.cascadeCount, 1) << c.what;
        EXPECT_FLOAT_EQ(one.distances[0], 1.0f) << c.what;
        EXPECT_FLOAT_EQ(one.distances[1], 101.0f) << c.what;
        EXPECT_FLOAT_EQ(one.distances[2], 101.0f * 1.01f) << c.what;
    }
}

TEST(ShadowMapSetup, ALightAtTheDefaultResolutionTakesTheQualityLevels)
{
    ShadowQuality quality;
    quality.shadowResolution = 2;
    SharedLightData* light = SharedLightData::Create();
    EXPECT_EQ(GetShadowResolution(*light, quality), 2);
    // Zero is a real level and not a mark for "unset": it is returned as it stands, while the
    // untouched light above took the quality's 2.
    light->m_Shadows.m_Resolution = 0;
    EXPECT_EQ(GetShadowResolution(*light, quality), 0);
    light->Release();
}
} // namespace
