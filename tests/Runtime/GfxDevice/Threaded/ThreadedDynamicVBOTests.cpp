/*
 * Checks that geometry written into a client's dynamic block is what the real device's dynamic
 * buffer draws, with a render thread and without one. A block goes through ReserveBlock, a fill of
 * the addresses in the handle, CommitBlock and then DrawBlock. With a render thread these calls
 * are recorded in the main stream and played later, so the tests call FinishRendering before they
 * look at the draws noted in g_Real. What a call costs in the stream is measured as the difference
 * of two write positions.
 */
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandStreamLayout.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClientFactory.h"
#include "Runtime/Jobs/BlockingRingStream.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingGfxDevice.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
using gfx_command_stream::kRefSize;
constexpr int32_t kRenderer = 11;

// Set by MakeDevice when the client asks the factory for a real device. It is not cleared between
// tests, so a test may read it only after a Create that makes a real device.
RecordingGfxDevice* g_Real = nullptr;

GfxDevice* MakeDevice(int32_t renderer, bool)
{
    g_Real = new RecordingGfxDevice(renderer);
    return g_Real;
}

class ThreadedDynamicGeometry : public testing::Test
{
protected:
    void SetUp() override { SetRealGfxDeviceFactory(kRenderer, &MakeDevice); }
    // The client goes first, while the device its recorded commands are played on still exists.
    // Factory, threading mode and real device are then put back, since they are global and would
    // carry over into the next test.
    void TearDown() override
    {
        device.reset();
        SetRealGfxDeviceFactory(kRenderer, nullptr);
        SetGfxThreadingMode(0);
        SetRealGfxDevice(nullptr);
    }
    void Create(uint32_t flags, size_t streamSize = GfxDeviceClient::kMainStreamSize)
    {
        device.reset(CreateGfxDeviceClientOrDirect(kRenderer, flags, streamSize));
        ASSERT_NE(device, nullptr);
    }
    // Needs a client with a main stream, so the tests that call it create theirs with flags 1.
    size_t WritePosition() const
    {
        return static_cast<GfxDeviceClient&>(*device).GetMainStream()->GetWritePosition();
    }

    LogCapture log;
    ScopedGraphicsCaps caps;
    std::unique_ptr<GfxDevice> device;
};

struct BlockCase
{
    const char* name;
    // Ring size in bytes. A block whose data exceeds it cannot lie in the ring all at once.
    size_t streamSize;
    uint32_t stride;
    uint32_t reservedVertices;
    uint32_t reservedIndices;
    uint32_t vertices;
    uint32_t indices;
    std::vector<DrawBuffersRange> ranges;
    // False where the commit is expected to record nothing and the draw that follows to be
    // dropped.
    bool drawn;
};

class ThreadedDynamicBlocks : public ThreadedDynamicGeometry, public testing::WithParamInterface<BlockCase>
{
};

// What the caller writes into the client's block is what the real buffer
// draws, in the ranges given or, without any, in one range over the block.
TEST_P(ThreadedDynamicBlocks, ACommittedBlockIsDrawnFromTheRealBuffer)
{
    const BlockCase& c = GetParam();
    Create(1, c.streamSize);
    DynamicVBO& buffer = device->GetDynamicVBO();
    DynamicVBOChunkHandle handle;
    ASSERT_TRUE(
        buffer.ReserveBlock(c.stride, c.reservedVertices, c.reservedIndices, kPrimitiveTriangles, handle));
    std::vector<uint8_t> vertices(size_t(c.stride) * c.vertices);
    // The product alone repeats every 256 bytes; the shifted term adds one for every 512 bytes
    // passed. Byte 0 is 0 and byte 512 is 1, so a piece of a large block that lands 512 bytes off
    // is noticed.
    for (size_t i = 0; i < vertices.size(); ++i)
        vertices[i] = uint8_t(i * 13 + (i >> 9));
    std::vector<uint16_t> indices(c.indices);
    // Keeps each index within the committed vertices: with 4 vertices and 6 indices the values are
    // 0, 3, 2, 1, 0, 3. The case with no vertices has no indices either, so the loop never divides
    // by zero.
    for (size_t i = 0; i < indices.size(); ++i)
        indices[i] = uint16_t((i * 7) % c.vertices);
    memcpy(handle.vertexData, vertices.data(), vertices.size());
    if (!indices.empty())
        memcpy(handle.indexData, indices.data(), indices.size() * sizeof(uint16_t));

    // Taken after the reservation and the fill, so that the difference counts the commit alone.
    const size_t beforeCommit = WritePosition();
    buffer.CommitBlock(handle, c.vertices, c.indices);
    const size_t commitBytes = WritePosition() - beforeCommit;
    BindingSlotSet channels;
    channels.Bind(kShaderChannelVertex, 0);
    buffer.DrawBlock(handle, channels, 1, nullptr, c.ranges.empty() ? nullptr : c.ranges.data(),
                     uint32_t(c.ranges.size()));
    device->FinishRendering();

    // A block committed without vertices, or without the indices it reserved, is dropped on the
    // client's side: the commit writes no byte, and the DrawBlock above leads to no real draw.
    if (!c.drawn)
    {
        EXPECT_EQ(commitBytes, 0u);
        EXPECT_TRUE(g_Real->draws.empty());
        return;
    }
    ASSERT_EQ(g_Real->draws.size(), 1u);
    const RecordedDraw& draw = g_Real->draws[0];
    EXPECT_TRUE(draw.viaDynamicVBO);
    EXPECT_EQ(draw.vertices, vertices);
    EXPECT_EQ(draw.indices, indices);
    // Without ranges the whole block is expected as one range built from the committed counts, not
    // the reserved ones: FewerThanReserved reserves 8 and 12 but must be drawn with 4 vertices and
    // 6 indices.
    const std::vector<DrawBuffersRange> expected =
        c.ranges.empty() ? std::vector<DrawBuffersRange>{{kPrimitiveTriangles, 0, int32_t(c.indices), 0, 0,
                                                          int32_t(c.vertices), 0}}
                         : c.ranges;
    ASSERT_EQ(draw.ranges.size(), expected.size());
    EXPECT_EQ(memcmp(draw.ranges.data(), expected.data(), expected.size() * sizeof(DrawBuffersRange)), 0);
}

const DrawBuffersRange kFirstTriangle = {kPrimitiveTriangles, 0, 3, 0, 0, 4, 0};
// The 6 is the byte position of the fourth index, after three indices of 2 bytes each.
const DrawBuffersRange kSecondTriangle = {kPrimitiveTriangles, 6, 3, 0, 0, 4, 0};

// LargerThanHalfTheRing has 8192 * 16 = 131072 vertex bytes and 24000 index bytes for a ring of
// 65536, so its data has to pass through in pieces. The last two cases are the ones that must not
// be drawn.
INSTANTIATE_TEST_SUITE_P(
    Blocks, ThreadedDynamicBlocks,
    testing::Values(BlockCase{"FourVerticesSixIndicesWithoutRanges", 4096, 16, 4, 6, 4, 6, {}, true},
                    BlockCase{"FewerThanReserved", 4096, 16, 8, 12, 4, 6, {}, true},
                    BlockCase{"NotIndexed", 4096, 12, 3, 0, 3, 0, {}, true},
                    BlockCase{"WithRanges", 4096, 16, 4, 6, 4, 6, {kFirstTriangle, kSecondTriangle}, true},
                    BlockCase{"LargerThanHalfTheRing", 65536, 16, 8192, 12000, 8192, 12000, {}, true},
                    BlockCase{"NoVerticesWritten", 4096, 16, 4, 6, 0, 0, {}, false},
                    BlockCase{"IndicesReservedButNoneWritten", 4096, 16, 4, 6, 4, 0, {}, false}),
    [](const testing::TestParamInfo<BlockCase>& info) { return info.param.name; });

TEST_F(ThreadedDynamicGeometry, ADrawWithoutRangesSendsNoRangeRecords)
{
    Create(1);
    DynamicVBO& buffer = device->GetDynamicVBO();
    DynamicVBOChunkHandle handle;
    ASSERT_TRUE(buffer.ReserveBlock(16, 4, 6, kPrimitiveTriangles, handle));
    memset(handle.vertexData, 0, 64);
    memset(handle.indexData, 0, 12);
    buffer.CommitBlock(handle, 4, 6);
    const size_t before = WritePosition();
    buffer.DrawBlock(handle, BindingSlotSet(), 0, nullptr, nullptr, 0);
    // The id, then channels, available channels, declaration, handle and a
    // range count of 0: no range follows.
    EXPECT_EQ(WritePosition() - before,
              4 + sizeof(BindingSlotSet) + 4 + kRefSize + sizeof(DynamicVBOChunkHandle) + 4);
    device->FinishRendering();
    ASSERT_EQ(g_Real->draws.size(), 1u);
    // The stream carried a count of 0, yet the real draw has one range: the range over the whole
    // block is made after the command has been read.
    EXPECT_EQ(g_Real->draws[0].ranges.size(), 1u);
}

TEST_F(ThreadedDynamicGeometry, ReservingNothingSucceedsWithoutAddresses)
{
    Create(1);
    DynamicVBOChunkHandle handle;
    EXPECT_TRUE(device->GetDynamicVBO().ReserveBlock(16, 0, 0, kPrimitiveTriangles, handle));
    EXPECT_EQ(handle.vertexData, nullptr);
    EXPECT_EQ(handle.indexData, nullptr);
}

// A block stays drawable until the next frame begins, as a particle system
// drawing its geometry in a second pass expects; then it is gone on both
// sides.
TEST_F(ThreadedDynamicGeometry, ABlockIsDrawnAgainWithinItsFrameOnly)
{
    Create(1);
    DynamicVBO& buffer = device->GetDynamicVBO();
    DynamicVBOChunkHandle handle;
    ASSERT_TRUE(buffer.ReserveBlock(12, 3, 0, kPrimitiveTriangles, handle));
    memset(handle.vertexData, 7, 36);
    buffer.CommitBlock(handle, 3, 0);
    buffer.DrawBlock(handle, BindingSlotSet(), 0, nullptr, nullptr, 0);
    ASSERT_TRUE(buffer.IsBlockValid(handle));
    buffer.DrawBlock(handle, BindingSlotSet(), 0, nullptr, nullptr, 0);
    // Recorded behind both draws, so they still find the block's bytes when they are played. The
    // client forgets the block at once, which is why the handle is checked before FinishRendering.
    // The 5 must arrive as the real buffer's lastFrame.
    device->ResetDynamicVBs(5);
    EXPECT_FALSE(buffer.IsBlockValid(handle));
    device->FinishRendering();
    ASSERT_EQ(g_Real->draws.size(), 2u);
    EXPECT_EQ(g_Real->draws[1].vertices, std::vector<uint8_t>(36, 7));
    EXPECT_EQ(g_Real->GetHostDynamicVBO().lastFrame, 5u);
}

// Geometry jobs fill a reserved block while the main thread goes on: a
// second reservation before the commit must not move the first one's memory.
TEST_F(ThreadedDynamicGeometry, ASecondBlockIsRefusedWhileOneIsOpen)
{
    Create(1);
    DynamicVBO& buffer = device->GetDynamicVBO();
    DynamicVBOChunkHandle open;
    ASSERT_TRUE(buffer.ReserveBlock(12, 3, 0, kPrimitiveTriangles, open));
    void* const memory = open.vertexData;
    DynamicVBOChunkHandle second;
    // Asks for 36000 bytes against the 36 of the open block, a size for which storage shared by
    // both would have to grow and perhaps move.
    EXPECT_FALSE(buffer.ReserveBlock(12, 3000, 0, kPrimitiveTriangles, second));
    EXPECT_EQ(second.vertexData, nullptr);
    EXPECT_EQ(log.TakeMessages(),
              std::vector<std::string>{"Dynamic geometry block requested while another one is still open."});
    EXPECT_EQ(open.vertexData, memory);
    memset(open.vertexData, 9, 36);
    buffer.CommitBlock(open, 3, 0);
    buffer.DrawBlock(open, BindingSlotSet(), 0, nullptr, nullptr, 0);
    DynamicVBOChunkHandle next;
    EXPECT_TRUE(buffer.ReserveBlock(12, 3, 0, kPrimitiveTriangles, next));
    // Committing nothing closes the block without a draw, so the one draw counted below is that of
    // the first block.
    buffer.CommitBlock(next, 0, 0);
    device->FinishRendering();
    ASSERT_EQ(g_Real->draws.size(), 1u);
    EXPECT_EQ(g_Real->draws[0].vertices, std::vector<uint8_t>(36, 9));
}

// Without a render thread every call reaches the real buffer at once.
TEST_F(ThreadedDynamicGeometry, WithoutARenderThreadTheRealBufferIsUsedDirectly)
{
    Create(0);
    DynamicVBO& buffer = device->GetDynamicVBO();
    DynamicVBOChunkHandle handle;
    ASSERT_TRUE(buffer.ReserveBlock(16, 4, 6, kPrimitiveTriangles, handle));
    // Looked at before any FinishRendering: the reservation itself has already reached the real
    // buffer.
    ASSERT_EQ(g_Real->GetHostDynamicVBO().requests.size(), 1u);
    memset(handle.vertexData, 3, 64);
    memset(handle.indexData, 0, 12);
    buffer.CommitBlock(handle, 4, 6);
    buffer.DrawBlock(handle, BindingSlotSet(), 0, nullptr, nullptr, 0);
    ASSERT_EQ(g_Real->draws.size(), 1u);
    EXPECT_EQ(g_Real->draws[0].vertices, std::vector<uint8_t>(64, 3));
}
} // namespace

namespace
{
// A client made without a device behind it has no memory to hand out.
TEST_F(ThreadedDynamicGeometry, AClientWithoutARealDeviceRefusesBlocks)
{
    // These flags give a client whose real device is null. The test therefore leaves g_Real alone
    // and looks only at what the client returns.
    Create(8);
    ASSERT_EQ(static_cast<GfxDeviceClient&>(*device).GetRealDevice(), nullptr);
    DynamicVBO& buffer = device->GetDynamicVBO();
    DynamicVBOChunkHandle handle;
    EXPECT_FALSE(buffer.ReserveBlock(16, 4, 6, kPrimitiveTriangles, handle));
    EXPECT_FALSE(buffer.IsBlockValid(handle));
    EXPECT_EQ(device->CreateVertexBuffer(), nullptr);
}
} // namespace
