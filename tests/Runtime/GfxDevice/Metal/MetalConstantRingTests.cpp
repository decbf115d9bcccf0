/*
 * Checks how MetalConstantRing lays out the constants of the shader stages as one block, copies
 * that block forward for each draw and changes buffers between frames. A block is declared by
 * BeginBlock, one ReserveStage per stage and EndReserve; after that StageData gives the place to
 * write and AdvanceAfterDraw moves on to a fresh copy. NextSlot picks the buffer for a new frame,
 * and whether an old one comes back depends on the queue having run the frame that used it.
 */
#include "Runtime/GfxDevice/Metal/MetalConstantRing.h"
#include "Runtime/GfxDevice/Metal/MetalFrames.h"
#include "Runtime/GfxDevice/Metal/MetalRenderPasses.h"
#include "Runtime/GfxDevice/Metal/RenderSurfaceMetal.h"
#include "platform/metal/Buffer.h"
#include "platform/metal/CommandBuffer.h"
#include "platform/metal/CommandQueue.h"
#include "platform/metal/Device.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace
{
class MetalConstantRingTest : public ::testing::Test
{
protected:
    // One frame: counted, its slot taken, its command buffer committed.
    void RunFrame(MetalConstantRing& ring)
    {
        frames.CountFrame();
        // The slot follows the frame count, so the count goes up first.
        ring.NextSlot();
        // EndFrame's result is dereferenced at once, so the frame needs a command buffer by then.
        frames.EnsureCommandBuffer(queue.get());
        frames.EndFrame()->commit();
    }

    std::shared_ptr<metalkit::Device> device = std::make_shared<metalkit::Device>("ring device");
    std::shared_ptr<metalkit::CommandQueue> queue = device->newCommandQueue();
    // These three lines depend on their order: the passes are built from the two surfaces and the
    // frames from the passes.
    RenderSurfaceMetal backColor{}, backDepth{};
    MetalRenderPasses passes{backColor, backDepth};
    MetalFrames frames{passes};
};

TEST_F(MetalConstantRingTest, StageRegionsStartOnWholeRegionsOfTheBlock)
{
    struct Case
    {
        size_t vertexBytes, fragmentBytes;
        size_t fragmentOffset, blockSize;
    };
    // Sizes round up to multiples of 256. In the first case 100 becomes 256, where stage 2 starts,
    // and 256 + 300 = 556 becomes 768. In the third, 257 becomes 512 and 512 + 16 = 528 becomes
    // 768. A stage of zero bytes adds nothing, so the last block stays at 256.
    const Case cases[] = {
        {100, 300, 256, 768},
        {256, 256, 256, 512},
        {257, 16, 512, 768},
        {64, 0, 256, 256},
    };
    for (const Case& c : cases)
    {
        MetalConstantRing ring(*device, frames);
        ring.BeginBlock();
        ring.ReserveStage(1, c.vertexBytes);
        ring.ReserveStage(2, c.fragmentBytes);
        ring.EndReserve();
        EXPECT_EQ(ring.StageOffset(1), 0u) << c.vertexBytes;
        EXPECT_EQ(ring.StageOffset(2), c.fragmentOffset) << c.vertexBytes << " + " << c.fragmentBytes;
        EXPECT_EQ(ring.BlockSize(), c.blockSize) << c.vertexBytes << " + " << c.fragmentBytes;
    }
}

TEST_F(MetalConstantRingTest, EachDrawGetsACopyAndAFullBufferMovesTheCopyToANewOne)
{
    // Before any frame starts: frame 0 has completed nothing either.
    MetalConstantRing ring(*device, frames);
    ring.BeginBlock();
    ring.ReserveStage(1, 1024);
    ring.EndReserve();
    // Holding the buffer here keeps its contents readable after the ring has moved to another.
    const auto first = ring.CurrentBuffer();
    std::memcpy(ring.StageData(1), "draw", 4);
    // Blocks of 1024 bytes start at 0, 1024 and so on up to 511 * 1024 = 523264, and the buffer
    // does not change: 512 blocks fill its 524288 bytes.
    for (int draw = 1; draw < 512; ++draw)
    {
        ring.AdvanceAfterDraw();
        ASSERT_EQ(ring.BlockStart(), 1024u * draw);
        ASSERT_EQ(ring.CurrentBuffer(), first);
    }
    EXPECT_EQ(std::memcmp(ring.StageData(1), "draw", 4), 0) << "the values travel with every copy";
    // Overwrites the copy in block 511 alone, which the final check reads back from the first
    // buffer.
    std::memcpy(ring.StageData(1), "last", 4);

    ring.AdvanceAfterDraw(); // the 512th
    EXPECT_EQ(ring.BlockStart(), 0u);
    EXPECT_NE(ring.CurrentBuffer(), first);
    EXPECT_EQ(std::memcmp(ring.StageData(1), "last", 4), 0) << "the copy goes to the new buffer";
    EXPECT_EQ(std::memcmp(static_cast<const char*>(first->contents()) + 511 * 1024, "last", 4), 0)
        << "the earlier draw's block is left as it was";
}

TEST_F(MetalConstantRingTest, ABlockLargerThanARingBufferIsKeptWholeInItsOwnBuffer)
{
    constexpr size_t kMegabyte = 1 << 20;
    MetalConstantRing ring(*device, frames);
    ring.BeginBlock();
    ring.ReserveStage(1, 16);
    // Stage 1 takes 256 bytes after rounding, so the block is 256 + 1048576 = 1048832 bytes, about
    // twice what the ring buffer above held.
    ring.ReserveStage(2, kMegabyte);
    ring.EndReserve();
    ASSERT_GE(ring.CurrentBuffer()->length(), ring.BlockStart() + ring.BlockSize());
    std::vector<unsigned char> values(kMegabyte);
    // Steps of 7 run through all 256 byte values before repeating, so a copy shifted by fewer than
    // 256 bytes would not compare equal.
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = static_cast<unsigned char>(i * 7);
    std::memcpy(ring.StageData(2), values.data(), values.size());

    for (int draw = 0; draw < 3; ++draw)
    {
        ring.AdvanceAfterDraw();
        ASSERT_GE(ring.CurrentBuffer()->length(), ring.BlockStart() + ring.BlockSize());
        EXPECT_EQ(std::memcmp(ring.StageData(2), values.data(), values.size()), 0) << "after draw " << draw;
    }

    // A small block after it fits the ring again.
    ring.BeginBlock();
    ring.ReserveStage(1, 100);
    ring.EndReserve();
    EXPECT_GE(ring.CurrentBuffer()->length(), ring.BlockStart() + ring.BlockSize());
}

TEST_F(MetalConstantRingTest, ASlotOfAFrameTheQueueHasNotRunGetsABufferOfTheCurrentFrame)
{
    MetalConstantRing ring(*device, frames);
    // Committed work stays pending until Release, so none of the frames below can complete early.
    queue->Hold();
    std::shared_ptr<metalkit::Buffer> slotBuffers[MetalConstantRing::kSlotCount];
    // With four slots, frames 1, 2 and 3 take the slots of their own number and frame 4 takes slot
    // 0.
    for (int frame = 1; frame <= 4; ++frame)
    {
        RunFrame(ring);
        slotBuffers[frame % MetalConstantRing::kSlotCount] = ring.CurrentBuffer();
    }
    EXPECT_EQ(ring.CurrentBuffer()->label(), "ConstBuffer_0") << "frame 0's slot is free: it ran no work";

    frames.CountFrame(); // frame 5 comes back to frame 1's slot, still queued
    ring.NextSlot();
    EXPECT_NE(ring.CurrentBuffer(), slotBuffers[1]);
    EXPECT_EQ(ring.CurrentBuffer()->label(), "ConstBuffer_5");
    frames.EnsureCommandBuffer(queue.get());
    frames.EndFrame()->commit();

    // The wait must come before frame 6 asks for its slot; otherwise frame 2 might still be
    // running and its buffer would not be handed back.
    queue->Release();
    queue->WaitUntilIdle();
    frames.CountFrame(); // frame 6 comes back to frame 2's slot, which has run
    ring.NextSlot();
    EXPECT_EQ(ring.CurrentBuffer(), slotBuffers[2]);
    EXPECT_EQ(ring.BlockStart(), 0u);
}
} // namespace
