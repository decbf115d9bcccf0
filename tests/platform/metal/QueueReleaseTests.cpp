#include "tests/platform/metal/MetalKitTest.h"

using namespace metalkit;

using QueueReleaseTest = MetalKitTest;

// A command buffer keeps its queue, as Metal's do: one committed after the
// queue's owner let go of it still runs, and waiting for it returns.
TEST_F(QueueReleaseTest, ABufferCommittedAfterItsQueueWasLetGoStillRuns)
{
    std::shared_ptr<CommandQueue> owned = device->newCommandQueue();
    auto buffer = owned->commandBuffer();
    auto source = MakeTexture(PixelFormat::R8Unorm, 2, 2);
    auto target = MakeTexture(PixelFormat::R8Unorm, 2, 2);
    Fill(*source, 3);
    auto blit = buffer->blitCommandEncoder();
    blit->copyFromTexturesourceSlicesourceLevelsourceOriginsourceSizetoTexturedestinationSlicedestinationLeveldestinationOrigin(
        source, 0, 0, Origin{}, Size{2, 2, 1}, target, 0, 0, Origin{});
    blit->endEncoding();
    owned.reset();
    buffer->commit();
    buffer->waitUntilCompleted();

    EXPECT_EQ(buffer->status(), CommandBufferStatus::Completed);
    EXPECT_EQ(Read(*target), std::vector<unsigned char>(4, 3));
    EXPECT_TRUE(Errors().empty());
}

// A held queue its owner lets go of runs what was committed to it.
TEST_F(QueueReleaseTest, AHeldQueueLetGoRunsWhatItHolds)
{
    std::shared_ptr<CommandQueue> owned = device->newCommandQueue();
    owned->Hold();
    auto buffer = owned->commandBuffer();
    buffer->commit();
    owned.reset();
    buffer->waitUntilCompleted();
    EXPECT_EQ(buffer->status(), CommandBufferStatus::Completed);
}
