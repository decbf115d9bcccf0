/*
 * Queues 200 answers from four threads while this thread delivers, then checks that none is lost,
 * repeated or out of order within its thread. The order between threads is left open.
 */
#include "tests/Runtime/GameCenter/GameCenterFixture.h"

#include <gmock/gmock.h>

#include <thread>

namespace
{
TEST_F(GameCenterTest, AnswersQueuedFromOtherThreadsAreEachDeliveredOnceInTheirThreadsOrder)
{
    constexpr int kThreads = 4;
    constexpr int kPerThread = 50;
    std::vector<std::thread> threads;
    for (int thread = 0; thread < kThreads; ++thread)
        threads.emplace_back([thread] {
            // The number carries its origin: item 7 of thread 2 is 2007, which divides back into 2
            // and 7. This works while a thread queues fewer than 1000 items.
            for (int i = 0; i < kPerThread; ++i)
                QueueGameCenterCallback("ProgressCallbackWrapper", thread * 1000 + i);
        });
    // Delivery goes on while the others queue.
    std::vector<std::string> delivered;
    for (int frame = 0; frame < kThreads * kPerThread / 2; ++frame)
        DeliverGameCenterCallbacks();
    for (std::thread& thread : threads)
        thread.join();
    // Nobody queues any more, and 200 frames are enough even if the 100 above delivered nothing.
    Frames(kThreads * kPerThread);
    delivered = Calls();
    ASSERT_EQ(delivered.size(), static_cast<size_t>(kThreads * kPerThread));
    std::vector<int> next(kThreads, 0);
    for (const std::string& call : delivered)
    {
        const int value = std::stoi(call.substr(call.find('(') + 1));
        const int thread = value / 1000;
        ASSERT_EQ(value % 1000, next[thread]) << call;
        ++next[thread];
    }
}
} // namespace
