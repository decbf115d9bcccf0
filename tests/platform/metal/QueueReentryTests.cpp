#include "tests/platform/metal/MetalKitTest.h"

#include <atomic>

using namespace metalkit;

using QueueReentryTest = MetalKitTest;

// The last owner of a queue may let go of it from a completion handler, which
// runs on the queue's own thread: the queue must wind down without joining
// the thread it runs on, and still run what was committed after.
TEST_F(QueueReentryTest, AHandlerMayReleaseTheLastOwnerOfItsQueue)
{
    std::shared_ptr<CommandQueue> owned = device->newCommandQueue();
    owned->Hold();
    auto first = owned->commandBuffer();
    auto second = owned->commandBuffer();
    std::atomic<int> secondRan{0};
    first->addCompletedHandler([&owned](CommandBuffer&) { owned.reset(); });
    second->addCompletedHandler([&secondRan](CommandBuffer&) { secondRan = 1; });
    first->commit();
    second->commit();
    owned->Release();
    second->waitUntilCompleted();

    EXPECT_EQ(owned, nullptr);
    EXPECT_EQ(first->status(), CommandBufferStatus::Completed);
    EXPECT_EQ(secondRan.load(), 1);
}

// A handler that commits another buffer of its queue (a frame's completion
// starting the next batch of work) sees that buffer run after it.
TEST_F(QueueReentryTest, AHandlerMayCommitAnotherBufferOfItsQueue)
{
    auto texture = MakeTexture(PixelFormat::R8Unorm, 2, 2);
    auto first = queue->commandBuffer();
    auto next = queue->commandBuffer();
    auto blit = next->blitCommandEncoder();
    auto source = MakeTexture(PixelFormat::R8Unorm, 2, 2);
    Fill(*source, 7);
    blit->copyFromTexturesourceSlicesourceLevelsourceOriginsourceSizetoTexturedestinationSlicedestinationLeveldestinationOrigin(
        source, 0, 0, Origin{}, Size{2, 2, 1}, texture, 0, 0, Origin{});
    blit->endEncoding();
    first->addCompletedHandler([next](CommandBuffer&) { next->commit(); });
    first->commit();
    first->waitUntilCompleted();
    next->waitUntilCompleted();

    EXPECT_EQ(Read(*texture), std::vector<unsigned char>(4, 7));
    EXPECT_TRUE(Errors().empty());
}

// A texture its owner lets go of while a held queue still has a copy of it
// lives until that copy ran.
TEST_F(QueueReentryTest, ATextureDroppedWhileItsBlitWaitsIsStillCopied)
{
    auto target = MakeTexture(PixelFormat::RGBA8Unorm, 4, 4);
    queue->Hold();
    auto buffer = queue->commandBuffer();
    {
        auto source = MakeTexture(PixelFormat::RGBA8Unorm, 4, 4);
        Fill(*source, 0x5A);
        auto blit = buffer->blitCommandEncoder();
        blit->copyFromTexturesourceSlicesourceLevelsourceOriginsourceSizetoTexturedestinationSlicedestinationLeveldestinationOrigin(
            source, 0, 0, Origin{}, Size{4, 4, 1}, target, 0, 0, Origin{});
        blit->endEncoding();
    }
    buffer->commit();
    queue->Release();
    buffer->waitUntilCompleted();
    EXPECT_EQ(Read(*target), std::vector<unsigned char>(64, 0x5A));
}
