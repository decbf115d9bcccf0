#include "tests/platform/metal/MetalKitTest.h"

#include <atomic>
#include <latch>
#include <thread>
#include <vector>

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

// Threads committing to one queue while its owner lets go of it: every
// buffer runs once and its handler once, none is lost or refused.
TEST_F(QueueReleaseTest, CommitsFromSeveralThreadsWhileTheOwnerLetsGoAllRun)
{
    constexpr int kThreads = 4;
    constexpr int kBuffersEach = 25;
    std::shared_ptr<CommandQueue> owned = device->newCommandQueue();
    std::atomic<int> handled{0};
    std::latch started(kThreads + 1);
    std::vector<std::vector<std::shared_ptr<CommandBuffer>>> committed(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        std::vector<std::shared_ptr<CommandBuffer>> buffers;
        for (int i = 0; i < kBuffersEach; ++i)
        {
            buffers.push_back(owned->commandBuffer());
            buffers.back()->addCompletedHandler([&handled](CommandBuffer&) { ++handled; });
        }
        threads.emplace_back([&started, &committed, t, buffers = std::move(buffers)] {
            started.arrive_and_wait();
            for (const auto& buffer : buffers)
                buffer->commit();
            committed[t] = buffers;
        });
    }
    started.arrive_and_wait();
    owned.reset();
    for (std::thread& thread : threads)
        thread.join();
    for (const auto& buffers : committed)
        for (const auto& buffer : buffers)
            buffer->waitUntilCompleted();

    EXPECT_EQ(handled.load(), kThreads * kBuffersEach);
    EXPECT_EQ(device->CommandRecorder().CommittedCount(), static_cast<std::size_t>(kThreads * kBuffersEach));
    EXPECT_TRUE(Errors().empty());
}
