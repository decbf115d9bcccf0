/*
 * Checks the concurrency limit, the operation count and the ordering of the operation queue. A
 * gate holds running operations in place so that the counts can be read while nothing moves, and
 * waiting for the queue to finish comes before the final results are read.
 */
#include "platform/foundation/OperationQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
using foundation::OperationQueue;

// Operations that wait until the test opens the gate.
struct Gate
{
    std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
    // Counts arrivals and is not lowered when they leave.
    int waiting = 0;

    void Pass()
    {
        std::unique_lock<std::mutex> lock(mutex);
        ++waiting;
        // Arriving operations and the test share one condition variable, so everyone is woken and
        // checks their own predicate.
        changed.notify_all();
        changed.wait(lock, [this] { return open; });
    }
    void WaitForWaiting(int count)
    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return waiting >= count; });
    }
    void Open()
    {
        std::lock_guard<std::mutex> lock(mutex);
        open = true;
        changed.notify_all();
    }
};

TEST(OperationQueue, RunsAtMostItsLimitAtOnceAndCountsQueuedAndRunning)
{
    OperationQueue queue(2);
    Gate gate;
    std::atomic<int> running{0};
    std::atomic<int> mostAtOnce{0};
    for (int i = 0; i < 5; ++i)
    {
        queue.AddOperation(
            [&]
            {
                const int now = ++running;
                int seen = mostAtOnce.load();
                // Raises the maximum without a lock. A failed exchange reloads the current maximum
                // into seen, and the loop ends once that is no lower than now.
                while (now > seen && !mostAtOnce.compare_exchange_weak(seen, now))
                {
                }
                gate.Pass();
                --running;
            });
    }
    gate.WaitForWaiting(2);
    // Two operations are held at the gate and three are still queued.
    EXPECT_EQ(queue.GetOperationCount(), 5u);
    gate.Open();
    queue.WaitUntilAllOperationsAreFinished();
    EXPECT_EQ(queue.GetOperationCount(), 0u);
    EXPECT_EQ(mostAtOnce.load(), 2);
}

TEST(OperationQueue, ASerialQueueKeepsTheOrderOffTheCallersThread)
{
    OperationQueue queue;
    // Needs no lock, since a serial queue runs one operation at a time and the test reads after
    // the wait.
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    for (int i = 0; i < 20; ++i)
    {
        queue.AddOperation(
            [&order, &threads, i]
            {
                order.push_back(i);
                threads.push_back(std::this_thread::get_id());
            });
    }
    queue.WaitUntilAllOperationsAreFinished();
    ASSERT_EQ(order.size(), 20u);
    for (int i = 0; i < 20; ++i)
    {
        EXPECT_EQ(order[i], i);
        EXPECT_NE(threads[i], std::this_thread::get_id());
    }
}
} // namespace
