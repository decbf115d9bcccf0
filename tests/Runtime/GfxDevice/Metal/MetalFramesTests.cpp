/*
 * Follows frames from being counted to being completed by the queue. EnsureCommandBuffer places a
 * buffer in the shared render passes, EndFrame hands it to the caller, and the caller commits it.
 * The last completed frame advances when the queue has run that buffer, which may be well after
 * the frame ended.
 */
#include "Runtime/GfxDevice/Metal/MetalFrames.h"
#include "Runtime/GfxDevice/Metal/MetalRenderPasses.h"
#include "Runtime/GfxDevice/Metal/RenderSurfaceMetal.h"
#include "platform/metal/CommandBuffer.h"
#include "platform/metal/CommandQueue.h"
#include "platform/metal/Device.h"
#include "platform/metal/Recorder.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
class MetalFramesTest : public ::testing::Test
{
protected:
    std::shared_ptr<metalkit::Device> device = std::make_shared<metalkit::Device>("frames device");
    std::shared_ptr<metalkit::CommandQueue> queue = device->newCommandQueue();
    // These surfaces have no textures; the tests move command buffers about and open no pass.
    RenderSurfaceMetal backColor{}, backDepth{};
    MetalRenderPasses passes{backColor, backDepth};
};

TEST_F(MetalFramesTest, AFrameKeepsOneCommandBufferUntilItEnds)
{
    MetalFrames frames(passes);
    // Counting starts at 1, which leaves 0 to mean that no frame has completed.
    EXPECT_EQ(frames.CountFrame(), 1u);
    frames.EnsureCommandBuffer(queue.get());
    const auto first = passes.CommandBuffer();
    frames.EnsureCommandBuffer(queue.get()); // the first BeginFrame of the frame asks again
    EXPECT_EQ(passes.CommandBuffer(), first);
    EXPECT_EQ(frames.EndFrame(), first);
    EXPECT_EQ(frames.EndFrame(), nullptr) << "a frame's buffer is handed over once";

    frames.EnsureCommandBuffer(nullptr);
    EXPECT_EQ(passes.CommandBuffer(), nullptr) << "no queue, no buffer";
}

TEST_F(MetalFramesTest, AFrameIsCompletedOnlyOnceTheQueueRanItsBuffer)
{
    MetalFrames frames(passes);
    // Holding the queue keeps both commits waiting, so the check for 0 does not depend on timing.
    queue->Hold();
    for (int frame = 1; frame <= 2; ++frame)
    {
        frames.CountFrame();
        frames.EnsureCommandBuffer(queue.get());
        frames.EndFrame()->commit();
    }
    EXPECT_EQ(frames.LastCompletedFrame(), 0u) << "the held queue ran nothing yet";
    EXPECT_EQ(frames.FrameCounter(), 2u);
    queue->Release();
    queue->WaitUntilIdle();
    EXPECT_EQ(frames.LastCompletedFrame(), 2u);
    EXPECT_EQ(device->CommandRecorder().CommittedCount(), 2u);
}

TEST_F(MetalFramesTest, AHandlerRunningAfterTheFramesAreGoneTouchesNothingOfThem)
{
    queue->Hold();
    auto frames = std::make_unique<MetalFrames>(passes);
    frames->CountFrame();
    frames->EnsureCommandBuffer(queue.get());
    auto buffer = frames->EndFrame();
    buffer->commit();
    // The buffer outlives the frames through the local pointer, so its completion handling runs
    // with the MetalFrames object already destroyed.
    frames.reset();
    queue->Release();
    buffer->waitUntilCompleted();
    EXPECT_EQ(buffer->status(), metalkit::CommandBufferStatus::Completed);
}
} // namespace
