/*
 * Feeds vertices between ImmediateBegin and ImmediateEnd to a recording device and inspects the
 * draws that come out. The parameterized tests run twice, with the vertices going through the
 * dynamic vertex buffer or not, and expect the same draws from both paths. Attributes are state
 * that a vertex picks up when it is added, so the order of the calls within a primitive matters.
 */
#include "Runtime/GfxDevice/ImmediateMode.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingGfxDevice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{
constexpr int kPositionX = 0;

class ImmediateMode : public ::testing::TestWithParam<bool>
{
protected:
    // Native quads are switched off so that quads have to be turned into triangles on both paths.
    void SetUp() override
    {
        caps->immediateUsesDynamicVBO = GetParam();
        caps->hasNativeQuads = false;
    }
    ScopedGraphicsCaps caps;
    RecordingGfxDevice device;
};

TEST_P(ImmediateMode, LongTriangleStripContinuesFromItsLastEdgeInTheNextDraw)
{
    device.ImmediateBegin(kPrimitiveTriangleStrip, nullptr);
    for (int i = 1; i <= 800; ++i)
        device.ImmediateVertex(static_cast<float>(i), 0.0f, 0.0f);
    device.ImmediateEnd();

    ASSERT_EQ(device.draws.size(), 2u);
    const RecordedDraw& first = device.draws[0];
    const RecordedDraw& second = device.draws[1];
    EXPECT_EQ(first.viaDynamicVBO, GetParam());
    // The x values count from 1, so vertex 767 of the first draw holds 768. The second draw
    // repeats the last two vertices, 767 and 768, because a strip needs them to form its next
    // triangle, and then takes the remaining 800 - 768 = 32, 34 in all. Since 768 is even, the
    // continued strip keeps the same winding.
    EXPECT_EQ(first.ranges[0].vertexCount, 768);
    EXPECT_EQ(first.FloatAt(767, kPositionX), 768.0f);
    ASSERT_EQ(second.ranges[0].vertexCount, 2 + 32);
    EXPECT_EQ(second.FloatAt(0, kPositionX), 767.0f);
    EXPECT_EQ(second.FloatAt(1, kPositionX), 768.0f);
    EXPECT_EQ(second.FloatAt(2, kPositionX), 769.0f);
    EXPECT_EQ(second.FloatAt(33, kPositionX), 800.0f);
    EXPECT_EQ(second.ranges[0].topology, kPrimitiveTriangleStrip);
}

TEST_P(ImmediateMode, QuadsWithoutNativeSupportDrawAsTwoTrianglesEach)
{
    device.ImmediateBegin(kPrimitiveQuads, nullptr);
    for (int i = 0; i < 8; ++i)
        device.ImmediateVertex(static_cast<float>(i), 0.0f, 0.0f);
    device.ImmediateEnd();

    ASSERT_EQ(device.draws.size(), 1u);
    const RecordedDraw& draw = device.draws[0];
    EXPECT_EQ(draw.ranges[0].topology, kPrimitiveTriangles);
    EXPECT_EQ(draw.ranges[0].indexCount, 12);
    // A quad with corners 0 to 3 becomes 1, 2, 0 and 2, 3, 0. Both triangles share the edge
    // between corners 0 and 2 and wind the same way, and the second quad repeats the pattern with
    // 4 added.
    EXPECT_THAT(std::vector<uint16_t>(draw.indices.begin(), draw.indices.begin() + 12),
                ::testing::ElementsAre(1, 2, 0, 2, 3, 0, 5, 6, 4, 6, 7, 4));
}

TEST_P(ImmediateMode, AttributesResetAtBeginAndFollowEachVertex)
{
    device.ImmediateBegin(kPrimitiveTriangles, nullptr);
    device.ImmediateVertex(0, 0, 0);
    device.ImmediateColor(0.25f, 0.5f, 0.75f, 1.0f);
    // The call must be ignored without disturbing the units that exist; unit 1 is set right after
    // it and checked below.
    device.ImmediateTexCoord(4, 9.0f, 9.0f, 9.0f); // no such unit
    device.ImmediateTexCoord(1, 2.0f, 3.0f, 4.0f);
    device.ImmediateVertex(1, 0, 0);
    device.ImmediateVertex(2, 0, 0);
    device.ImmediateEnd();

    ASSERT_EQ(device.draws.size(), 1u);
    const RecordedDraw& draw = device.draws[0];
    const int color = offsetof(ImmediateModeState::Vertex, color);
    // A unit takes three floats, so unit 1 starts three floats into the array.
    const int texCoord1 = offsetof(ImmediateModeState::Vertex, texCoords) + 3 * sizeof(float);
    EXPECT_EQ(draw.FloatAt(0, color), 1.0f); // white until set
    EXPECT_EQ(draw.FloatAt(1, color), 0.25f);
    EXPECT_EQ(draw.FloatAt(0, texCoord1), 0.0f);
    // Nothing was set between the last two vertices, so the third one still carries the values
    // given before the second.
    EXPECT_EQ(draw.FloatAt(2, texCoord1), 2.0f);
}

TEST_P(ImmediateMode, BeginWhileOpenKeepsThePrimitive)
{
    device.ImmediateBegin(kPrimitiveLines, nullptr);
    device.ImmediateVertex(0, 0, 0);
    // The second begin is ignored: it neither changes the topology to points nor discards the
    // vertex already added. The second end finds nothing open and must not draw again.
    device.ImmediateBegin(kPrimitivePoints, nullptr);
    device.ImmediateVertex(1, 0, 0);
    device.ImmediateEnd();
    device.ImmediateEnd();

    ASSERT_EQ(device.draws.size(), 1u);
    EXPECT_EQ(device.draws[0].ranges[0].topology, kPrimitiveLines);
    EXPECT_EQ(device.draws[0].ranges[0].vertexCount, 2);
}

TEST_P(ImmediateMode, ShapesDrawBoxAndSphereAndReportOthers)
{
    LogCapture log;
    device.ImmediateShape(0, 0, 0, 1.0f, 0);
    device.ImmediateShape(0, 0, 0, 1.0f, 1);
    device.ImmediateShape(0, 0, 0, 1.0f, 2);

    ASSERT_EQ(device.draws.size(), 2u);
    EXPECT_EQ(device.draws[0].ranges[0].vertexCount, 24);         // six quads
    EXPECT_EQ(device.draws[1].ranges[0].vertexCount, 12 * 3 * 3); // twelve pentagons of three triangles
    // The sphere's corners lie on its circumscribed sphere.
    const RecordedDraw& sphere = device.draws[1];
    for (int v = 0; v < sphere.VertexCount(); ++v)
    {
        // The offsets are in bytes, so y and z lie 4 and 8 bytes after x.
        const float x = sphere.FloatAt(v, 0), y = sphere.FloatAt(v, 4), z = sphere.FloatAt(v, 8);
        EXPECT_NEAR(std::sqrt(x * x + y * y + z * z), 1.258408f, 1e-4f);
    }
    EXPECT_THAT(log.TakeMessages(), ::testing::ElementsAre("Unknown ImmediateShape"));
}

INSTANTIATE_TEST_SUITE_P(DynamicVBO, ImmediateMode, ::testing::Bool());

TEST(ImmediateModeFallback, NothingIsDrawnWhenTheDynamicBufferRefusesABlock)
{
    ScopedGraphicsCaps caps;
    RecordingGfxDevice device;
    // Once the reservation fails, the vertices are dropped: no empty draw is recorded, and none is
    // sent by another route.
    device.GetHostDynamicVBO().failReservations = true;
    device.ImmediateBegin(kPrimitiveTriangles, nullptr);
    for (int i = 0; i < 3; ++i)
        device.ImmediateVertex(0, 0, 0);
    device.ImmediateEnd();
    EXPECT_TRUE(device.draws.empty());
}
} // namespace
