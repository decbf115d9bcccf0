#include "Runtime/Lighting/CubemapBlend.h"
#include "Runtime/Lighting/CubemapConvolution.h"
#include "Runtime/Lighting/ReflectionProbeCapture.h"
#include "Runtime/Lighting/ReflectionProbes.h"
#include "tests/Runtime/Lighting/CubemapFilterFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{
TEST_F(CubemapFiltersTest, ABlendDrawsEveryFaceOfEveryLevelTheTargetHas)
{
    MakeAllShaders();
    struct Case
    {
        int size;
        bool mips;
        int levels;
    };
    // A target without mips keeps its one level: the smaller levels' samples
    // must not be drawn over it.
    for (const Case& test : {Case{1, true, 1}, Case{4, true, 3}, Case{4, false, 1}})
    {
        SCOPED_TRACE(testing::Message() << test.size << (test.mips ? " with mips" : " without mips"));
        RenderTexture& source = MakeCube(test.size, test.mips);
        RenderTexture& target = MakeCube(test.size, test.mips);
        m_Device.faces.clear();
        ASSERT_TRUE(CubemapBlend(&source, &source, 1.0f, &target));
        ASSERT_EQ(m_Device.faces.size(), static_cast<size_t>(6 * test.levels));
        for (size_t i = 0; i < m_Device.faces.size(); ++i)
        {
            const FaceDraw& face = m_Device.faces[i];
            EXPECT_EQ(face.target, target.GetColorSurface());
            EXPECT_EQ(face.mip, static_cast<int>(i / 6));
            EXPECT_EQ(face.level, static_cast<float>(i / 6));
            EXPECT_EQ(face.face, static_cast<int>(i % 6));
            EXPECT_FLOAT_EQ(face.depth, 0.99998474f);
        }
    }
    EXPECT_EQ(m_Device.activeTargets.color[0], m_Device.GetBackBufferColorSurface())
        << "the back buffer again";
}

TEST_F(CubemapFiltersTest, EachFaceQuadLooksDownItsOwnAxis)
{
    MakeAllShaders();
    RenderTexture& target = MakeCube(1, false);
    ASSERT_TRUE(CubemapBlend(&target, &target, 1.0f, &target));
    ASSERT_EQ(m_Device.faces.size(), 6u);
    // The first corner drawn, quad position (0, 0), of +x, -x, +y, -y, +z, -z.
    const float expected[6][3] = {{1, 1, 1}, {-1, 1, -1}, {-1, 1, -1}, {-1, -1, 1}, {-1, 1, 1}, {1, 1, -1}};
    for (int face = 0; face < 6; ++face)
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_EQ(m_Device.faces[face].firstDirection[axis], expected[face][axis]) << face;
    // The face's own axis is the one that stays at +-1 over all four corners.
    const RecordedDraw& minusY = m_Device.draws[3];
    for (int corner = 0; corner < 4; ++corner)
        EXPECT_EQ(minusY.FloatAt(corner, kTexCoordOffset + 4), -1.0f);
}

TEST_F(CubemapFiltersTest, ABlurOfTheWholeChainAlternatesTargetsAndCopiesTheOddLevelsBack)
{
    MakeAllShaders();
    RenderTexture& source = MakeCube(128, true);
    RenderTexture& other = MakeCube(128, true);
    EXPECT_EQ(CubemapCopyAndBlur(&source, &other, false, 0x3f, 1, 7, false), 1);

    const std::vector<FaceDraw>& faces = m_Device.faces;
    ASSERT_EQ(faces.size(), 6u * (7 + 4));
    for (int mip = 1; mip <= 7; ++mip)
    {
        SCOPED_TRACE(mip);
        for (int face = 0; face < 6; ++face)
        {
            const FaceDraw& draw = faces[(mip - 1) * 6 + face];
            EXPECT_TRUE(draw.blur);
            EXPECT_EQ(draw.target, (mip % 2 == 1 ? other : source).GetColorSurface());
            EXPECT_EQ(draw.mip, mip);
            EXPECT_EQ(draw.face, face);
            EXPECT_EQ(draw.level, mip - 1.0f) << "reads the level above";
            EXPECT_FLOAT_EQ(draw.texel, std::ldexp(1.0f, mip - 1) / 64.0f);
        }
    }
    const int copiedBack[] = {1, 3, 5, 7};
    for (int i = 0; i < 4; ++i)
    {
        const FaceDraw& draw = faces[42 + i * 6];
        EXPECT_FALSE(draw.blur);
        EXPECT_EQ(draw.target, source.GetColorSurface());
        EXPECT_EQ(draw.mip, copiedBack[i]);
        EXPECT_EQ(draw.level, static_cast<float>(copiedBack[i]));
    }
    EXPECT_EQ(source.GetSettings().m_FilterMode, 2) << "complete down to 1 x 1: trilinear";
    EXPECT_EQ(other.GetSettings().m_FilterMode, 0);
}

TEST_F(CubemapFiltersTest, OnlyMaskedFacesAreDrawnEachNearerThanTheOneBefore)
{
    MakeAllShaders();
    RenderTexture& source = MakeCube(8, true);
    RenderTexture& other = MakeCube(8, true);
    EXPECT_EQ(CubemapCopyAndBlur(&source, &other, false, 0x5, 1, 3, false), 0) << "face 5 not drawn";
    ASSERT_EQ(m_Device.faces.size(), 2u * (3 + 2));
    for (size_t i = 0; i < m_Device.faces.size(); ++i)
    {
        EXPECT_EQ(m_Device.faces[i].face, i % 2 == 0 ? 0 : 2);
        EXPECT_EQ(m_Device.faces[i].depth, 0.99998474f - static_cast<float>(i) / 65536.0f);
    }
    EXPECT_EQ(source.GetSettings().m_FilterMode, 0) << "left at point filtering";
}

TEST_F(CubemapFiltersTest, TheRemapSamplesTheBlurredChainAlongTheGlossinessCurve)
{
    struct Case
    {
        int mip;
        int size;
        float level;
    };
    // t = 2 size (mip / 6)^1.9; the level lies between k - 1 and k for the
    // largest k up to 8 with 2^k <= t. Below t = 1 the search stops at k = 0.
    const Case cases[] = {
        {6, 128, 7.0f},    // t = 256: k = 8
        {3, 128, 5.0718f}, // t = 68.59: k = 6
        {7, 128, 7.0f},    // 1 x 1: too small to blur
        {2, 8, -0.0155f},  // 2 x 2, still on the curve: t = 1.98, k = 0
        {1, 8, -1.4683f},  // t = 0.53: k stops at 0
        {6, 1024, 14.0f},  // t = 2048: k stays at 8
    };
    for (const Case& test : cases)
    {
        EXPECT_NEAR(CubemapRemapSampleLevel(test.mip, test.size), test.level, 1e-3f)
            << "mip " << test.mip << " of " << test.size;
    }
}

TEST_F(CubemapFiltersTest, ARemapRefillsEveryLevelFromTheTrilinearChain)
{
    MakeAllShaders();
    RenderTexture& source = MakeCube(128, true);
    RenderTexture& other = MakeCube(128, true);
    EXPECT_EQ(CubemapCopyAndBlur(&source, &other, false, 0x3f, 1, 7, true), 1);
    // Blurs of 7 levels, the even levels (0, 2, 4, 6) copied into `other`,
    // then levels 1 to 7 of the source sampled from it.
    const std::vector<FaceDraw>& faces = m_Device.faces;
    ASSERT_EQ(faces.size(), 6u * (7 + 4 + 7));
    for (int i = 0; i < 4; ++i)
    {
        const FaceDraw& copy = faces[42 + i * 6];
        EXPECT_EQ(copy.target, other.GetColorSurface());
        EXPECT_EQ(copy.mip, 2 * i);
    }
    for (int mip = 1; mip <= 7; ++mip)
    {
        const FaceDraw& remap = faces[66 + (mip - 1) * 6];
        EXPECT_EQ(remap.target, source.GetColorSurface());
        EXPECT_EQ(remap.mip, mip);
        EXPECT_FLOAT_EQ(remap.level, CubemapRemapSampleLevel(mip, 128));
    }
    EXPECT_EQ(faces[66 + 5 * 6].level, 7.0f) << "level 6 samples level 7";
    EXPECT_EQ(other.GetSettings().m_FilterMode, 2);
    EXPECT_EQ(source.GetSettings().m_FilterMode, 2);
}

TEST_F(CubemapFiltersTest, MissingTexturesOrShadersDrawNothing)
{
    RenderTexture& source = MakeCube(8, true);
    RenderTexture& other = MakeCube(8, true);
    EXPECT_FALSE(CubemapBlend(&source, &source, 1.0f, &other)) << "no blend shader";
    MakeShader("Hidden/CubeCopy");
    EXPECT_EQ(CubemapCopyAndBlur(&source, &other, false, 0x3f, 1, 3, false), -1) << "no blur shader";
    MakeShader("Hidden/CubeBlur");
    EXPECT_EQ(CubemapCopyAndBlur(nullptr, &other, false, 0x3f, 1, 3, false), -1);
    EXPECT_EQ(CubemapCopyAndBlur(&source, nullptr, false, 0x3f, 1, 3, false), -1);
    // A blend shader the device cannot run is as good as none: its faces
    // would only be cleared.
    m_Device.unsupportedSources.insert("Hidden/CubeBlend-vp");
    MakeShader("Hidden/CubeBlend");
    EXPECT_FALSE(CubemapBlend(&source, &source, 1.0f, &other));
    m_Device.unsupportedSources.clear();
    MakeShader("Hidden/CubeBlend");
    EXPECT_FALSE(CubemapBlend(&source, &source, 1.0f, nullptr));
    EXPECT_TRUE(m_Device.faces.empty());
    EXPECT_EQ(m_Device.CountCalls("BeginFrame"), 0);
}

TEST_F(CubemapFiltersTest, ACapturedProbeIsBlurredInItsTwoStepsAndCopiedIntoItsRealtimeCube)
{
    MakeAllShaders();
    ReflectionProbe probe;
    ProbeCaptureSlot slot;
    RenderTexture& capture = MakeCube(16, true);
    RenderTexture& convolution = MakeCube(16, true);
    slot.capture = &capture;
    slot.convolution = &convolution;

    // The filter step: level 1 blurred into the scratch cube and copied back.
    ConvolveProbeCapture(probe, slot, 1, 1);
    ASSERT_EQ(m_Device.faces.size(), 12u);
    EXPECT_TRUE(m_Device.faces[0].blur);
    EXPECT_EQ(m_Device.faces[0].target, convolution.GetColorSurface());
    EXPECT_EQ(m_Device.faces[6].target, capture.GetColorSurface());
    EXPECT_EQ(m_Device.faces[6].mip, 1);

    // The finish: level 1 handed to the scratch cube for the blur of level 2,
    // and every level below the top ends remapped in the capture.
    m_Device.faces.clear();
    ConvolveProbeCapture(probe, slot, 2, std::numeric_limits<int32_t>::max());
    ASSERT_FALSE(m_Device.faces.empty());
    EXPECT_FALSE(m_Device.faces[0].blur);
    EXPECT_EQ(m_Device.faces[0].target, convolution.GetColorSurface());
    EXPECT_EQ(m_Device.faces[0].mip, 1);
    EXPECT_TRUE(m_Device.faces[6].blur);
    EXPECT_EQ(m_Device.faces[6].target, capture.GetColorSurface());
    EXPECT_EQ(m_Device.faces[6].mip, 2);
    for (int mip = 1; mip <= 4; ++mip)
    {
        bool written = false;
        for (const FaceDraw& face : m_Device.faces)
            written = written || (face.target == capture.GetColorSurface() && face.mip == mip && !face.blur);
        EXPECT_TRUE(written) << "level " << mip << " remapped into the capture";
    }
    EXPECT_EQ(capture.GetSettings().m_FilterMode, 2);

    RenderTexture& realtime = MakeCube(16, true);
    m_Device.faces.clear();
    BlendProbeCubemaps(&capture, &realtime, 1.0f);
    EXPECT_EQ(OnTarget(realtime).size(), 6u * 5);

    // A capture without mips has nothing to blur.
    RenderTexture& flat = MakeCube(16, false);
    slot.capture = &flat;
    m_Device.faces.clear();
    ConvolveProbeCapture(probe, slot, 1, 1);
    EXPECT_TRUE(m_Device.faces.empty());
}
} // namespace
