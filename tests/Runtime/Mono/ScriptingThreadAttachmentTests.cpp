/*
 * Checks that four threads can hold a runtime slot at once and that script work from a fifth is
 * queued for the main thread. SlotHolders parks threads on their slots until it is destroyed, and
 * the test then drains the callback queue by hand, since the test thread is the main thread. A
 * second test covers the path with a free slot, where work runs on the calling thread and attaches
 * are counted.
 */
#include "Runtime/Modules/InitCleanup.h"
#include "Runtime/Mono/ScriptingThreadAttachment.h"
#include "Runtime/Threads/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace
{

class ScriptingThreadAttachment : public ::testing::Test
{
protected:
    // The start-up pass makes the main thread's queue; it runs once per process.
    static void SetUpTestSuite()
    {
        if (GetMainThreadCallbackQueue() == nullptr)
            RunStartupCallbacks();
    }
};

// Holds the calling thread's slot until released.
class SlotHolders
{
public:
    // Returns only after every thread has tried to attach, so Attached gives a final count from
    // then on.
    explicit SlotHolders(int count)
    {
        for (int index = 0; index < count; ++index)
        {
            m_Threads.emplace_back(
                [this]
                {
                    // Attaching happens outside the lock, and the result is kept because only a
                    // successful attach may be paired with a detach.
                    const bool attached = AttachThreadToRuntime() != nullptr;
                    std::unique_lock<std::mutex> lock(m_Mutex);
                    m_Attached += attached ? 1 : 0;
                    ++m_Ready;
                    // The constructor and the parked threads wait on the same condition variable,
                    // so waking just one could wake a parked thread and leave the constructor
                    // waiting.
                    m_Changed.notify_all();
                    m_Changed.wait(lock, [this] { return m_Release; });
                    lock.unlock();
                    if (attached)
                        DetachThreadFromRuntime();
                });
        }
        std::unique_lock<std::mutex> lock(m_Mutex);
        m_Changed.wait(lock, [this, count] { return m_Ready == count; });
    }
    // The flag is set under the mutex so that no thread misses it between its check and its wait.
    // The lock must be gone before the joins, because each thread needs the mutex to leave its
    // wait.
    ~SlotHolders()
    {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Release = true;
        }
        m_Changed.notify_all();
        for (std::thread& thread : m_Threads)
            thread.join();
    }
    int Attached()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Attached;
    }

private:
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    int m_Ready = 0;
    int m_Attached = 0;
    bool m_Release = false;
    std::vector<std::thread> m_Threads;
};

TEST_F(ScriptingThreadAttachment, AFifthThreadGetsNoSlotAndItsScriptWorkRunsOnTheMainThread)
{
    // Declared outside the block because the queued work writes to them during Drain, after the
    // fifth thread and the holders have ended.
    std::atomic<bool> ranAttached{false};
    std::atomic<int> runs{0};
    ThreadId ranOn{};
    {
        SlotHolders holders(4);
        EXPECT_EQ(holders.Attached(), 4);
        std::thread fifth(
            [&]
            {
                EXPECT_EQ(AttachThreadToRuntime(), nullptr);
                EXPECT_FALSE(DetachThreadFromRuntime());
                RunScriptWorkOnAttachedThread(
                    [&]
                    {
                        ranAttached = brisol::IsCurrentThreadAttached();
                        ranOn = GetCurrentThreadID();
                        ++runs;
                    });
            });
        fifth.join();
        // The fifth thread has finished and the count is still 0: its work was queued, neither
        // dropped nor run unattached.
        EXPECT_EQ(runs.load(), 0);
    }
    GetMainThreadCallbackQueue()->Drain();
    EXPECT_EQ(runs.load(), 1);
    EXPECT_TRUE(ranAttached.load());
    EXPECT_TRUE(pthread_equal(ranOn, GetCurrentThreadID()));
}

TEST_F(ScriptingThreadAttachment, AThreadWithAFreeSlotRunsItsWorkAttachedAndLeavesDetached)
{
    bool ranAttached = false;
    bool attachedAfter = true;
    std::thread worker(
        [&]
        {
            // The attachment lasts only for the call: the thread is attached inside the work and
            // detached again right after it.
            RunScriptWorkOnAttachedThread([&] { ranAttached = brisol::IsCurrentThreadAttached(); });
            attachedAfter = brisol::IsCurrentThreadAttached();
            // Counted: the second attach is released by one detach of two.
            ASSERT_NE(AttachThreadToRuntime(), nullptr);
            ASSERT_NE(AttachThreadToRuntime(), nullptr);
            EXPECT_TRUE(DetachThreadFromRuntime());
            EXPECT_TRUE(brisol::IsCurrentThreadAttached());
            EXPECT_TRUE(DetachThreadFromRuntime());
            EXPECT_FALSE(brisol::IsCurrentThreadAttached());
        });
    worker.join();
    EXPECT_TRUE(ranAttached);
    EXPECT_FALSE(attachedAfter);
    // An empty queue shows that the work ran directly and was not handed to the main thread.
    EXPECT_TRUE(GetMainThreadCallbackQueue()->IsEmpty());
}

} // namespace
