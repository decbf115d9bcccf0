/*
 * Checks the order and the thread in which a queue runs its command buffers, and how that work
 * meets the test's own thread. Buffers run in commit order on the queue's thread, followed by
 * their completion handlers, and waitUntilCompleted is the point after which the test may read the
 * results. Hold stops a queue from starting committed work until Release, which makes the state in
 * between observable. Misuse is expected to be logged while the queue keeps working.
 */
#include "tests/platform/metal/MetalKitTest.h"

#include <atomic>
#include <thread>

using namespace metalkit;

using QueueTest = MetalKitTest;

TEST_F(QueueTest, RunsBuffersInCommitOrderAndHandlersOnItsOwnThread)
{
    // Written by the handlers on the queue thread without a lock. The test reads both vectors
    // after waiting for the last buffer, when no handler is left to run.
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    std::vector<std::shared_ptr<CommandBuffer>> buffers;
    for (int i = 0; i < 3; ++i)
    {
        auto buffer = queue->commandBuffer();
        buffer->addCompletedHandler([&order, &threads, i](CommandBuffer& done) {
            EXPECT_EQ(done.status(), CommandBufferStatus::Completed);
            order.push_back(i);
            threads.push_back(std::this_thread::get_id());
        });
        buffer->commit();
        buffers.push_back(buffer);
    }
    // Waiting for the last buffer is enough, since the earlier ones were committed before it and
    // run first.
    buffers.back()->waitUntilCompleted();
    ASSERT_EQ(order, (std::vector<int>{0, 1, 2}));
    for (const auto& id : threads)
        EXPECT_NE(id, std::this_thread::get_id());
    EXPECT_EQ(device->CommandRecorder().CommittedCount(), 3u);
}

TEST_F(QueueTest, AHeldQueueRunsNothingUntilReleased)
{
    auto texture = MakeTexture(PixelFormat::R8Unorm, 4, 4);
    // Held before the commit; otherwise the pass could already have run when the status is checked
    // below.
    queue->Hold();
    auto buffer = queue->commandBuffer();
    RenderPassDescriptor pass;
    pass.colorAttachments[0].texture = texture;
    pass.colorAttachments[0].loadAction = LoadAction::Clear;
    pass.colorAttachments[0].storeAction = StoreAction::Store;
    pass.colorAttachments[0].clearColor = ClearColor{1, 0, 0, 1};
    buffer->renderCommandEncoderWithDescriptor(pass)->endEncoding();
    // Atomic because the handler sets it on the queue thread while this thread may be reading it.
    std::atomic<bool> completed{false};
    buffer->addCompletedHandler([&](CommandBuffer&) { completed = true; });
    buffer->commit();
    queue->WaitUntilIdle();  // returns at once while held

    EXPECT_EQ(buffer->status(), CommandBufferStatus::Committed);
    EXPECT_FALSE(completed);
    // The clear is encoded and committed but has not run, so the 4 * 4 one-byte texels are still
    // zero.
    EXPECT_EQ(Read(*texture), std::vector<unsigned char>(16, 0));

    queue->Release();
    buffer->waitUntilCompleted();
    EXPECT_TRUE(completed);
    EXPECT_EQ(Read(*texture), std::vector<unsigned char>(16, 255));
}

TEST_F(QueueTest, UploadsFromTheMainThreadAndPassesOnTheQueueShareTheTexelLock)
{
    // Passes clear the texture on the queue thread while this thread uploads
    // into it and reads it back; every read sees whole texels of one writer.
    auto texture = MakeTexture(PixelFormat::RGBA8Unorm, 16, 16);
    std::vector<std::shared_ptr<CommandBuffer>> buffers;
    for (int i = 0; i < 20; ++i)
    {
        auto buffer = queue->commandBuffer();
        RenderPassDescriptor pass;
        pass.colorAttachments[0].texture = texture;
        pass.colorAttachments[0].loadAction = LoadAction::Clear;
        pass.colorAttachments[0].storeAction = StoreAction::Store;
        pass.colorAttachments[0].clearColor = ClearColor{1, 1, 1, 1};
        buffer->renderCommandEncoderWithDescriptor(pass)->endEncoding();
        buffer->commit();
        buffers.push_back(buffer);
        // Races with the clear just committed, on purpose. As this upload comes before the first
        // read, the texture's initial zeros can no longer appear: a byte is 0x40 from here or 0xFF
        // from a pass.
        Fill(*texture, 0x40);
        for (unsigned char byte : Read(*texture))
            ASSERT_TRUE(byte == 0x40 || byte == 0xFF);
    }
    buffers.back()->waitUntilCompleted();
    EXPECT_TRUE(Errors().empty());
}

TEST_F(QueueTest, ReportsMisuseOfACommandBuffer)
{
    auto buffer = queue->commandBuffer();
    auto blit = buffer->blitCommandEncoder();
    ASSERT_TRUE(blit);
    EXPECT_EQ(buffer->blitCommandEncoder(), nullptr) << "one encoder at a time";
    blit->endEncoding();
    CommitAndWait(buffer);
    // A second commit is the second logged error and must not run or record the buffer again,
    // hence the committed count of 1 at the end.
    buffer->commit();
    // A committed buffer takes no more encoders; this is the third logged error.
    EXPECT_EQ(buffer->blitCommandEncoder(), nullptr);
    ASSERT_EQ(Errors().size(), 3u);
    EXPECT_NE(Errors()[0].find("still open"), std::string::npos);
    EXPECT_NE(Errors()[1].find("already committed"), std::string::npos);
    EXPECT_EQ(device->CommandRecorder().CommittedCount(), 1u);
}
