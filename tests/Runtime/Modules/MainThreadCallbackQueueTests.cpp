/*
 * Checks the order, lifetime and thread hand-off of callbacks posted to a MainThreadCallbackQueue.
 * The callbacks write their id to s_Runs when run and count their destruction in s_Destroyed, so a
 * test reads what the queue did from those two globals. Neither has a lock, so callbacks must run
 * and be destroyed on the test's own thread; other threads may just create and post them.
 */
#include "Runtime/Modules/MainThreadCallbackQueue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using ::testing::ElementsAre;

namespace
{
std::vector<int> s_Runs;
int s_Destroyed = 0;

class RecordingCallback : public MainThreadCallback
{
public:
    explicit RecordingCallback(int id) : m_ID(id) {}
    ~RecordingCallback() override { ++s_Destroyed; }
    void Run() override { s_Runs.push_back(m_ID); }

private:
    int m_ID;
};

class MainThreadCallbackQueueTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        s_Runs.clear();
        s_Destroyed = 0;
    }
    // GoogleTest builds a new fixture for every test, so each starts with an empty queue. The
    // globals outlive the fixture, which is why SetUp resets them.
    MainThreadCallbackQueue queue;
};
} // namespace

TEST_F(MainThreadCallbackQueueTest, DrainOfAnEmptyQueueDoesNothing)
{
    EXPECT_TRUE(queue.IsEmpty());
    queue.Drain();
    EXPECT_TRUE(s_Runs.empty());
}

TEST_F(MainThreadCallbackQueueTest, DrainRunsOldestFirstAndDestroysEachOnce)
{
    for (int id = 1; id <= 20; ++id)
        ASSERT_TRUE(queue.Post(NewMainThreadCallback<RecordingCallback>(id)));
    EXPECT_FALSE(queue.IsEmpty());

    queue.Drain();
    std::vector<int> expected;
    for (int id = 1; id <= 20; ++id)
        expected.push_back(id);
    EXPECT_EQ(s_Runs, expected);
    EXPECT_EQ(s_Destroyed, 20);
    EXPECT_TRUE(queue.IsEmpty());

    queue.Drain();
    EXPECT_EQ(s_Runs.size(), 20u) << "nothing runs twice";
}

namespace
{
// Points into the running test's fixture, so set it before posting a RepostingCallback and don't
// use it after that test.
MainThreadCallbackQueue* s_QueueToRepost = nullptr;

class RepostingCallback : public MainThreadCallback
{
public:
    void Run() override
    {
        s_Runs.push_back(0);
        // Posts from inside Drain, so a queue that held a non-recursive lock while calling Run
        // would hang here.
        s_QueueToRepost->Post(NewMainThreadCallback<RecordingCallback>(7));
    }
};
} // namespace

TEST_F(MainThreadCallbackQueueTest, CallbackPostedWhileDrainingRunsInTheSameDrain)
{
    s_QueueToRepost = &queue;
    queue.Post(NewMainThreadCallback<RepostingCallback>());
    queue.Post(NewMainThreadCallback<RecordingCallback>(1));
    queue.Drain();
    // 1 was already queued when 0 ran, so the reposted 7 lands behind it and still runs before
    // Drain returns.
    EXPECT_THAT(s_Runs, ElementsAre(0, 1, 7));
    EXPECT_TRUE(queue.IsEmpty());
}

TEST_F(MainThreadCallbackQueueTest, CallbacksPostedFromManyThreadsEachRunOnce)
{
    constexpr int kThreads = 4;
    constexpr int kPerThread = 500;
    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t)
    {
        producers.emplace_back(
            [this, t]
            {
                // Ids are unique and carry their producer: thread 2's callback 9 is 2 * 500 + 9 =
                // 1009, and 1009 / 500 gives back 2.
                for (int i = 0; i < kPerThread; ++i)
                    queue.Post(NewMainThreadCallback<RecordingCallback>(t * kPerThread + i));
            });
    }
    // The main thread drains while the producers run, as the player loop would.
    while (s_Runs.size() < size_t(kThreads * kPerThread) / 2)
        queue.Drain();
    for (std::thread& producer : producers)
        producer.join();
    // The loop above stops at 1000 of the 2000 runs. Once the producers are joined nothing more is
    // posted, so one last drain must take all that is left.
    queue.Drain();

    ASSERT_EQ(s_Runs.size(), size_t(kThreads * kPerThread));
    std::vector<int> seen(kThreads * kPerThread, 0);
    for (int id : s_Runs)
        ++seen[id];
    for (int id = 0; id < kThreads * kPerThread; ++id)
        ASSERT_EQ(seen[id], 1) << "callback " << id;
    // Each producer's own callbacks keep their order.
    std::vector<int> lastOfProducer(kThreads, -1);
    for (int id : s_Runs)
    {
        // Starting from -1 lets a producer's first id pass, even id 0. Ids of different producers
        // may interleave freely.
        EXPECT_GT(id, lastOfProducer[id / kPerThread]);
        lastOfProducer[id / kPerThread] = id;
    }
}

TEST(MainThreadCallbackQueue, CallbacksLeftAtDestructionAreDestroyedWithoutRunning)
{
    // This test uses no fixture, so it resets the globals itself. The inner block ends the queue's
    // life before the checks.
    s_Runs.clear();
    s_Destroyed = 0;
    {
        MainThreadCallbackQueue queue;
        queue.Post(NewMainThreadCallback<RecordingCallback>(1));
        queue.Post(NewMainThreadCallback<RecordingCallback>(2));
    }
    EXPECT_TRUE(s_Runs.empty());
    EXPECT_EQ(s_Destroyed, 2);
}
