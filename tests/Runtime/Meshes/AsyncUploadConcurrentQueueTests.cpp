/*
 * Runs Queue on four threads against Update on the main thread, then checks that each texture got
 * its own slice of one shared file exactly once. The main thread updates while the others queue,
 * joins them, drains what is left and only then looks at the device.
 */
#include "tests/Runtime/Meshes/AsyncUploadFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
// Loading threads queue uploads while the main thread updates: every request
// arrives once with its own bytes, and the ring goes once all are done.
TEST_F(AsyncUpload, RequestsQueuedFromSeveralThreadsDuringUpdatesAllArriveOnce)
{
    constexpr int kThreads = 4;
    constexpr int kPerThread = 40;
    const std::vector<uint8_t> file = Pattern(kThreads * kPerThread * 64, 13);
    files.Store("streams:/shared.res", file);
    std::vector<StreamedUploadHandle> handles[kThreads];
    std::atomic<int> finishedThreads{0};
    std::vector<std::thread> threads;
    for (int thread = 0; thread < kThreads; ++thread)
        threads.emplace_back(
            [&, thread]
            {
                for (int index = 0; index < kPerThread; ++index)
                {
                    const int request = thread * kPerThread + index;
                    // A 4 x 4 RGBA32 texture takes 64 bytes, so request 41 reads from offset 2624.
                    // Each thread appends only to its own list, which therefore needs no lock.
                    handles[thread].push_back(manager().Queue(
                        Describe(static_cast<TextureID>(1000 + request), "streams:/shared.res",
                                 static_cast<uint64_t>(request) * 64, 4, 4)));
                }
                finishedThreads.fetch_add(1);
            });
    while (finishedThreads.load() < kThreads)
        manager().Update(device, kEndlessSlice, 1);
    // The lists may be read only after the join, when no thread can still append to them.
    for (std::thread& thread : threads)
        thread.join();
    for (const std::vector<StreamedUploadHandle>& list : handles)
        for (const StreamedUploadHandle& handle : list)
            UpdateUntilDone(handle);

    for (int request = 0; request < kThreads * kPerThread; ++request)
    {
        const auto& uploads = device.uploaded[static_cast<TextureID>(1000 + request)];
        ASSERT_EQ(uploads.size(), 1u) << request;
        EXPECT_TRUE(uploads[0] ==
                    std::vector<uint8_t>(file.begin() + request * 64, file.begin() + request * 64 + 64))
            << request;
    }
    // With nothing left pending, one more update must find no reason to keep the ring.
    manager().Update(device, kEndlessSlice, 1);
    EXPECT_FALSE(manager().HasRing());
    EXPECT_EQ(manager().GetScheduledCount(), 0);
}
} // namespace
