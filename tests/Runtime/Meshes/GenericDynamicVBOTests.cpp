#include "Runtime/Meshes/GenericDynamicVBO.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingGfxDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <utility>

namespace
{
// A device whose buffers can refuse to be mapped.
class MapFailingDevice : public RecordingGfxDevice
{
public:
    bool failMaps = false;
    void* BeginBufferWrite(GfxBuffer* buffer, size_t byteOffset, size_t byteSize) override
    {
        return failMaps ? nullptr : RecordingGfxDevice::BeginBufferWrite(buffer, byteOffset, byteSize);
    }
    std::vector<int> streamCounts;
    // Runs inside a draw before its ranges are read, as a log observer does
    // when the device reports a range while drawing.
    std::function<void()> whileDrawing;
    void DrawBuffers(GfxBuffer* indexBuffer, const VertexStreamSource* streams, int streamCount,
                     const DrawBuffersRange* ranges, int rangeCount, VertexDeclaration* declaration,
                     const BindingSlotSet& channels) override
    {
        if (std::function<void()> nested = std::exchange(whileDrawing, nullptr))
            nested();
        streamCounts.push_back(streamCount);
        RecordingGfxDevice::DrawBuffers(indexBuffer, streams, streamCount, ranges, rangeCount, declaration,
                                        channels);
    }
};

class GenericDynamicVBOTest : public ::testing::Test
{
protected:
    ScopedGraphicsCaps caps;
    MapFailingDevice device;
    BindingSlotSet channels;

    // Reserves, fills vertex i with the float i and commits what was asked.
    bool WriteBlock(GenericDynamicVBO& vbo, DynamicVBOChunkHandle& handle, uint32_t vertices,
                    GfxPrimitiveType topology, std::vector<uint16_t> indices = {})
    {
        if (!vbo.ReserveBlock(4, vertices, static_cast<uint32_t>(indices.size()), topology, handle))
            return false;
        for (uint32_t i = 0; i < vertices; ++i)
        {
            const float value = static_cast<float>(i);
            memcpy(static_cast<uint8_t*>(handle.vertexData) + i * 4, &value, 4);
        }
        std::copy(indices.begin(), indices.end(), handle.indexData);
        vbo.CommitBlock(handle, vertices, static_cast<uint32_t>(indices.size()));
        return true;
    }
    // A block of six vertices, then one of three placed after it.
    bool WriteSixThenThree(GenericDynamicVBO& vbo, DynamicVBOChunkHandle& six, DynamicVBOChunkHandle& three)
    {
        return WriteBlock(vbo, six, 6, kPrimitiveTriangles) && WriteBlock(vbo, three, 3, kPrimitiveTriangles);
    }
    // The six-vertex block drawn as two ranges of three.
    static constexpr DrawBuffersRange kHalves[2] = {{kPrimitiveTriangles, 0, 0, 0, 0, 3, 0},
                                                    {kPrimitiveTriangles, 0, 0, 0, 3, 3, 0}};
};
} // namespace

TEST_F(GenericDynamicVBOTest, QuadsWithoutNativeSupportDrawAsTriangles)
{
    caps->hasNativeQuads = false;
    GenericDynamicVBO vbo(device, GenericDynamicVBO::kSubAllocate, 256, 64);
    DynamicVBOChunkHandle handle;
    ASSERT_TRUE(WriteBlock(vbo, handle, 6, kPrimitiveQuads));
    vbo.DrawBlock(handle, channels, 1, nullptr, nullptr, 0);
    ASSERT_EQ(device.draws.size(), 1u);
    const RecordedDraw& draw = device.draws[0];
    ASSERT_EQ(draw.ranges.size(), 1u);
    EXPECT_EQ(draw.ranges[0].topology, kPrimitiveTriangles);
    EXPECT_EQ(draw.ranges[0].indexCount, 6);
    EXPECT_EQ(draw.indices, (std::vector<uint16_t>{0, 1, 2, 0, 2, 3}));

    // Indexed quads take their corners from what was written.
    DynamicVBOChunkHandle indexed;
    ASSERT_TRUE(WriteBlock(vbo, indexed, 4, kPrimitiveQuads, {3, 2, 1, 0}));
    EXPECT_EQ(indexed.indexCount, 6u);
    vbo.DrawBlock(indexed, channels, 1, nullptr, nullptr, 0);
    ASSERT_EQ(device.draws.size(), 2u);
    const DrawBuffersRange& range = device.draws[1].ranges[0];
    EXPECT_EQ(range.firstIndexByte, 12); // after the first block's six indices
    EXPECT_EQ(range.baseVertex, 6);      // after the first block's six vertices
    const std::vector<uint16_t>& all = device.draws[1].indices;
    EXPECT_EQ(std::vector<uint16_t>(all.begin() + 6, all.end()), (std::vector<uint16_t>{3, 2, 1, 3, 1, 0}));

    // Fewer than four quad vertices draw nothing.
    DynamicVBOChunkHandle small;
    ASSERT_TRUE(WriteBlock(vbo, small, 3, kPrimitiveQuads));
    vbo.DrawBlock(small, channels, 1, nullptr, nullptr, 0);
    EXPECT_EQ(device.draws.size(), 2u);
}

TEST_F(GenericDynamicVBOTest, HandlesBelongToTheirFrame)
{
    GenericDynamicVBO vbo(device, GenericDynamicVBO::kSubAllocate, 256, 64);
    DynamicVBOChunkHandle handle;
    ASSERT_TRUE(WriteBlock(vbo, handle, 3, kPrimitiveTriangles));
    EXPECT_TRUE(vbo.IsBlockValid(handle));
    vbo.NewFrame(vbo.GetCurrentFrame());
    EXPECT_FALSE(vbo.IsBlockValid(handle));
    vbo.DrawBlock(handle, channels, 1, nullptr, nullptr, 0); // stale: nothing
    EXPECT_TRUE(device.draws.empty());
    ASSERT_TRUE(WriteBlock(vbo, handle, 3, kPrimitiveTriangles));
    EXPECT_TRUE(vbo.IsBlockValid(handle));
    EXPECT_EQ(handle.frameStamp, vbo.GetCurrentFrame());
}

TEST_F(GenericDynamicVBOTest, ABlockEndingOnTheBufferEndMovesToTheNextBuffer)
{
    GenericDynamicVBO vbo(device, GenericDynamicVBO::kSubAllocate, 64, 64);
    DynamicVBOChunkHandle first;
    DynamicVBOChunkHandle second;
    DynamicVBOChunkHandle third;
    ASSERT_TRUE(WriteBlock(vbo, first, 8, kPrimitivePoints));  // bytes 0..32 of buffer 0
    ASSERT_TRUE(WriteBlock(vbo, second, 8, kPrimitivePoints)); // would end exactly at 64
    ASSERT_TRUE(WriteBlock(vbo, third, 4, kPrimitivePoints));  // fits after it
    EXPECT_EQ(device.liveBuffers, 2);
    vbo.DrawBlock(second, channels, 1, nullptr, nullptr, 0);
    vbo.DrawBlock(third, channels, 1, nullptr, nullptr, 0);
    ASSERT_EQ(device.draws.size(), 2u);
    EXPECT_EQ(device.draws[0].ranges[0].firstVertex, 0);
    EXPECT_EQ(device.draws[1].ranges[0].firstVertex, 8);
    EXPECT_EQ(device.draws[1].FloatAt(8 + 3, 0), 3.0f);

    // The next frame reuses the buffers it has.
    vbo.NewFrame(vbo.GetCurrentFrame());
    ASSERT_TRUE(WriteBlock(vbo, first, 8, kPrimitivePoints));
    EXPECT_EQ(device.liveBuffers, 2);
}

TEST_F(GenericDynamicVBOTest, CountsAboveTheRequestAreClampedAndOneBlockIsOpenAtATime)
{
    GenericDynamicVBO vbo(device, GenericDynamicVBO::kSubAllocate, 64, 64);
    DynamicVBOChunkHandle handle;
    ASSERT_TRUE(vbo.ReserveBlock(4, 3, 3, kPrimitiveTriangles, handle));
    LogCapture log;
    DynamicVBOChunkHandle other;
    EXPECT_FALSE(vbo.ReserveBlock(4, 3, 0, kPrimitiveTriangles, other));
    EXPECT_EQ(other.vertexData, nullptr);
    EXPECT_EQ(log.Take().size(), 1u);
    vbo.CommitBlock(handle, 1000, 1000);
    EXPECT_EQ(handle.vertexCount, 3u);
    EXPECT_EQ(handle.indexCount, 3u);
    EXPECT_TRUE(vbo.ReserveBlock(4, 3, 0, kPrimitiveTriangles, other));
    vbo.CommitBlock(other, 3, 0);
    vbo.CommitBlock(other, 3, 0); // twice: reported, nothing moves
    EXPECT_EQ(log.Take().size(), 1u);
}

TEST_F(GenericDynamicVBOTest, EmptyAndFailedBlocksHoldNothing)
{
    GenericDynamicVBO vbo(device, GenericDynamicVBO::kBufferPerBlock, 0, 0);
    DynamicVBOChunkHandle empty;
    EXPECT_TRUE(vbo.ReserveBlock(4, 0, 0, kPrimitiveTriangles, empty));
    EXPECT_EQ(empty.vertexData, nullptr);
    EXPECT_EQ(empty.indexData, nullptr);
    vbo.CommitBlock(empty, 0, 0);
    vbo.DrawBlock(empty, channels, 1, nullptr, nullptr, 0);
    EXPECT_TRUE(device.draws.empty());

    // A block whose buffer cannot be mapped fails and commits itself, so the
    // next reservation is not refused as overlapping.
    device.failMaps = true;
    DynamicVBOChunkHandle failed;
    EXPECT_FALSE(vbo.ReserveBlock(4, 3, 0, kPrimitiveTriangles, failed));
    EXPECT_EQ(failed.vertexData, nullptr);
    device.failMaps = false;
    DynamicVBOChunkHandle next;
    EXPECT_TRUE(WriteBlock(vbo, next, 3, kPrimitiveTriangles));
}

TEST_F(GenericDynamicVBOTest, ChannelsTheDeviceRequiresButTheBlockLacksGetADefaultStream)
{
    caps->requiredShaderChannels = 1u << kShaderChannelColor;
    GenericDynamicVBO vbo(device, GenericDynamicVBO::kSubAllocate, 64, 64);
    DynamicVBOChunkHandle handle;
    ASSERT_TRUE(WriteBlock(vbo, handle, 3, kPrimitiveTriangles));
    channels.channelMask = (1u << kShaderChannelVertex) | (1u << kShaderChannelColor);
    vbo.DrawBlock(handle, channels, 1u << kShaderChannelVertex, nullptr, nullptr, 0);
    vbo.DrawBlock(handle, channels, channels.channelMask, nullptr, nullptr, 0);
    EXPECT_EQ(device.streamCounts, (std::vector<int>{2, 1}));
}

TEST_F(GenericDynamicVBOTest, EachDrawSendsOnlyItsOwnRangesPlacedOnItsOwnBlock)
{
    GenericDynamicVBO vbo(device, GenericDynamicVBO::kSubAllocate, 256, 64);
    DynamicVBOChunkHandle first;
    DynamicVBOChunkHandle second;
    ASSERT_TRUE(WriteSixThenThree(vbo, first, second));
    vbo.DrawBlock(first, channels, 1, nullptr, kHalves, 2);
    vbo.DrawBlock(second, channels, 1, nullptr, nullptr, 0);
    vbo.DrawBlock(second, channels, 1, nullptr, kHalves, 1);
    ASSERT_EQ(device.draws.size(), 3u);
    ASSERT_EQ(device.draws[0].ranges.size(), 2u);
    EXPECT_EQ(device.draws[0].ranges[1].firstVertex, 3);
    // A later draw neither keeps an earlier draw's ranges nor shifts them again.
    ASSERT_EQ(device.draws[1].ranges.size(), 1u);
    EXPECT_EQ(device.draws[1].ranges[0].firstVertex, 6);
    EXPECT_EQ(device.draws[1].ranges[0].vertexCount, 3);
    ASSERT_EQ(device.draws[2].ranges.size(), 1u);
    EXPECT_EQ(device.draws[2].ranges[0].firstVertex, 6);
}

// A draw begun while another one is in the device (a log observer drawing)
// must leave the outer draw's ranges as they were, whether it needs fewer
// ranges or more than the outer one.
TEST_F(GenericDynamicVBOTest, ADrawBegunInsideAnotherLeavesTheOuterRangesIntact)
{
    for (const uint32_t nestedRanges : {1u, 64u})
    {
        device.draws.clear();
        GenericDynamicVBO vbo(device, GenericDynamicVBO::kSubAllocate, 256, 64);
        DynamicVBOChunkHandle outer;
        DynamicVBOChunkHandle inner;
        ASSERT_TRUE(WriteSixThenThree(vbo, outer, inner));
        const std::vector<DrawBuffersRange> many(nestedRanges, {kPrimitiveTriangles, 0, 0, 0, 0, 3, 0});
        device.whileDrawing = [&] { vbo.DrawBlock(inner, channels, 1, nullptr, many.data(), nestedRanges); };
        vbo.DrawBlock(outer, channels, 1, nullptr, kHalves, 2);
        ASSERT_EQ(device.draws.size(), 2u) << nestedRanges;
        const RecordedDraw& outerDraw = device.draws[1]; // recorded after the nested one
        ASSERT_EQ(outerDraw.ranges.size(), 2u) << nestedRanges;
        EXPECT_EQ(outerDraw.ranges[0].firstVertex, 0) << nestedRanges;
        EXPECT_EQ(outerDraw.ranges[1].firstVertex, 3) << nestedRanges;
        EXPECT_EQ(device.draws[0].ranges.size(), nestedRanges);
        EXPECT_EQ(device.draws[0].ranges[0].firstVertex, 6) << nestedRanges;

        // The storage the draws keep still serves a later draw soundly.
        vbo.DrawBlock(outer, channels, 1, nullptr, kHalves, 1);
        ASSERT_EQ(device.draws.size(), 3u);
        ASSERT_EQ(device.draws[2].ranges.size(), 1u);
        EXPECT_EQ(device.draws[2].ranges[0].firstVertex, 0);
    }
}
