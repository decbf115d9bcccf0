/*
 * Tests the background job queue: running jobs in order, stopping with jobs still waiting,
 * refusing jobs afterwards and running callbacks for the main thread. Jobs are plain function
 * pointers with a data pointer, so an Entry carries the job's id and a Sequence that records the
 * order and the count under one mutex. Tests wait on that count or on atomic flags, and a held job
 * keeps a worker busy where a test needs the queue in a known state. Objects that jobs point to
 * have to outlive them, which the waits and stops ensure.
 */
#include "Runtime/Jobs/BackgroundJobQueue.h"
#include "Runtime/Jobs/ProcessorCount.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace
{
// What the jobs did. A job touches nothing after it releases the lock, so
// a waiter that saw its count may return and end the objects' lives while
// the worker that ran it goes on.
struct Sequence
{
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<int> order;
    std::atomic<uint32_t> done{0};

    void WaitForCount(uint32_t count)
    {
        std::unique_lock<std::mutex> lock(mutex);
        // The count is checked before sleeping, so jobs that finished earlier are not waited for;
        // it is raised under the same mutex, so no wake-up is lost.
        changed.wait(lock, [&] { return done.load() >= count; });
    }
};

struct Entry
{
    Sequence* sequence;
    int id;
    static void Run(void* entry)
    {
        const Entry& self = *static_cast<Entry*>(entry);
        Sequence& sequence = *self.sequence;
        std::lock_guard<std::mutex> lock(sequence.mutex);
        sequence.order.push_back(self.id);
        sequence.done.fetch_add(1);
        sequence.changed.notify_all();
    }
};
} // namespace

TEST(BackgroundJobQueue, OneWorkerRunsJobsInSchedulingOrder)
{
    BackgroundJobQueue queue(1);
    Sequence sequence;
    std::vector<Entry> entries;
    for (int i = 0; i < 50; ++i)
        entries.push_back({&sequence, i});
    // Scheduling starts once the vector is full: the queue is given pointers to the entries, and a
    // later push_back could move them.
    for (Entry& entry : entries)
        EXPECT_TRUE(queue.ScheduleJob(&Entry::Run, &entry));
    // The sequence and entries are destroyed before the queue, which was declared first, so the
    // jobs have to be done before the test returns.
    sequence.WaitForCount(50);
    std::vector<int> expected;
    for (int i = 0; i < 50; ++i)
        expected.push_back(i);
    EXPECT_EQ(sequence.order, expected);
}

TEST(BackgroundJobQueue, AJobAfterStopIsRefusedAndReportedOnce)
{
    LogCapture log;
    BackgroundJobQueue queue(2);
    queue.Stop();
    Sequence sequence;
    Entry entry{&sequence, 1};
    EXPECT_FALSE(queue.ScheduleJob(&Entry::Run, &entry));
    EXPECT_FALSE(queue.ScheduleJob(&Entry::Run, &entry));
    // Two refusals give one report; Take also empties the capture, so the count after the next
    // stop starts from zero.
    EXPECT_EQ(log.Take().size(), 1u);
    EXPECT_EQ(sequence.done.load(), 0u);

    // A restarted queue takes jobs again, and a later stop is reported anew.
    queue.Start();
    EXPECT_TRUE(queue.ScheduleJob(&Entry::Run, &entry));
    sequence.WaitForCount(1);
    queue.Stop();
    EXPECT_FALSE(queue.ScheduleJob(&Entry::Run, &entry));
    EXPECT_EQ(log.Take().size(), 1u);
}

TEST(BackgroundJobQueue, StopRunsEveryJobItAcceptedBeforeReturning)
{
    // The single worker is held in the first job while the rest queue up
    // behind it, so Stop finds nine jobs that have not started.
    BackgroundJobQueue queue(1);
    Sequence sequence;
    std::atomic<bool> release{false};
    std::atomic<bool> started{false};
    auto hold = [](void* data)
    {
        auto* flags = static_cast<std::pair<std::atomic<bool>*, std::atomic<bool>*>*>(data);
        flags->first->store(true);
        while (!flags->second->load())
            std::this_thread::yield();
    };
    std::pair<std::atomic<bool>*, std::atomic<bool>*> flags{&started, &release};
    ASSERT_TRUE(queue.ScheduleJob(hold, &flags));
    // Waits until the worker is inside the first job; the nine that follow then cannot start
    // before release is set.
    while (!started.load())
        std::this_thread::yield();
    std::vector<Entry> entries;
    for (int i = 0; i < 9; ++i)
        entries.push_back({&sequence, i});
    for (Entry& entry : entries)
        ASSERT_TRUE(queue.ScheduleJob(&Entry::Run, &entry));

    // Stop blocks until the held job ends, so another thread has to release it. The delay gives
    // Stop time to be entered first.
    std::thread releaser(
        [&]
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            release.store(true);
        });
    queue.Stop();
    releaser.join();
    // Read without waiting: the jobs have to be done by the time Stop returns.
    EXPECT_EQ(sequence.done.load(), 9u);
    EXPECT_EQ(sequence.order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(BackgroundJobQueue, MainThreadCallbacksRunOnceInOrderAndLateOnesWaitAFrame)
{
    BackgroundJobQueue queue(1);
    struct Frame
    {
        BackgroundJobQueue* queue;
        std::vector<int> calls;
    } frame{&queue, {}};
    // Lambdas without captures convert to function pointers, so the shared state travels through
    // the data pointer.
    auto record = [](void* data) { static_cast<Frame*>(data)->calls.push_back(1); };
    auto recordAndQueue = [](void* data)
    {
        Frame& self = *static_cast<Frame*>(data);
        self.calls.push_back(2);
        // Queued while the callbacks are running, it is left for the next call, so a callback that
        // queues itself again cannot keep one call going forever.
        self.queue->ScheduleMainThreadCallback(
            [](void* inner) { static_cast<Frame*>(inner)->calls.push_back(3); }, data);
    };
    queue.ScheduleMainThreadCallback(record, &frame);
    queue.ScheduleMainThreadCallback(recordAndQueue, &frame);

    queue.ExecuteMainThreadCallbacks();
    EXPECT_EQ(frame.calls, (std::vector<int>{1, 2}));
    queue.ExecuteMainThreadCallbacks();
    EXPECT_EQ(frame.calls, (std::vector<int>{1, 2, 3}));
    queue.ExecuteMainThreadCallbacks();
    EXPECT_EQ(frame.calls, (std::vector<int>{1, 2, 3}));
}

TEST(BackgroundJobQueue, TheEngineQueueStartsOneWorkerPerProcessorOnFirstUse)
{
    BackgroundJobQueue& queue = GetBackgroundJobQueue();
    EXPECT_EQ(&queue, &GetBackgroundJobQueue());
    EXPECT_TRUE(queue.IsStarted());
    EXPECT_EQ(queue.GetWorkerCount(), QueryProcessorCount());

    Sequence sequence;
    Entry entry{&sequence, 7};
    // The engine queue is not owned by the test, so the wait below is what keeps the job from
    // using a dead sequence.
    EXPECT_TRUE(ScheduleBackgroundJob(&Entry::Run, &entry));
    sequence.WaitForCount(1);
}

TEST(BackgroundJobQueue, SchedulingFromOtherThreadsWhileItStopsIsEitherRunOrRefused)
{
    LogCapture log;
    BackgroundJobQueue queue(2);
    Sequence sequence;
    // One entry serves all the jobs, since Run just reads it and records under the sequence's
    // lock.
    Entry entry{&sequence, 0};
    std::atomic<uint32_t> accepted{0};
    std::atomic<int> refusedThreads{0};
    std::vector<std::thread> schedulers;
    // Each thread schedules until the queue refuses it, so every one of them
    // races the stop.
    for (int t = 0; t < 4; ++t)
        schedulers.emplace_back(
            [&]
            {
                while (queue.ScheduleJob(&Entry::Run, &entry))
                    accepted.fetch_add(1);
                refusedThreads.fetch_add(1);
            });
    while (accepted.load() < 100)
        std::this_thread::yield();
    queue.Stop();
    for (std::thread& scheduler : schedulers)
        scheduler.join();

    EXPECT_EQ(refusedThreads.load(), 4);
    // The accepted count is raised after ScheduleJob returns and can lag behind done, so the two
    // are compared once the schedulers have been joined.
    EXPECT_EQ(sequence.done.load(), accepted.load()) << "every accepted job ran before Stop returned";
    EXPECT_EQ(log.Take().size(), 1u) << "the refusal is reported once per stop";
}

TEST(BackgroundJobQueue, StopFromOneOfItsOwnJobsIsRefusedAndTheQueueKeepsItsJobs)
{
    // A worker cannot wait for itself to finish: the stop is refused with an
    // error, the queue keeps running, and what it accepted still runs.
    LogCapture log;
    BackgroundJobQueue queue(2);
    Sequence sequence;
    struct StoppingJob
    {
        BackgroundJobQueue* queue;
        Entry followUp;
        // Written on a worker and read on the test's thread, hence atomic.
        std::atomic<bool> stillStarted{false};
        std::atomic<bool> followUpAccepted{false};
        std::atomic<bool> finished{false};
        static void Run(void* data)
        {
            auto& self = *static_cast<StoppingJob*>(data);
            self.queue->Stop();
            self.stillStarted.store(self.queue->IsStarted());
            self.followUpAccepted.store(self.queue->ScheduleJob(&Entry::Run, &self.followUp));
            // Stored last, because the test reads the other results as soon as this is true.
            self.finished.store(true);
        }
    } job{&queue, {&sequence, 1}};
    ASSERT_TRUE(queue.ScheduleJob(&StoppingJob::Run, &job));
    while (!job.finished.load())
        std::this_thread::yield();

    EXPECT_TRUE(job.stillStarted.load());
    EXPECT_TRUE(job.followUpAccepted.load());
    EXPECT_TRUE(queue.IsStarted());
    const std::vector<LogCapture::Entry> reported = log.Take();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NE(reported[0].message.find("background job"), std::string::npos) << reported[0].message;

    // The same call from the test's own thread is accepted, and it returns with the follow-up job
    // done.
    queue.Stop();
    EXPECT_FALSE(queue.IsStarted());
    EXPECT_EQ(sequence.done.load(), 1u);
}

TEST(BackgroundJobQueue, AStopThatFindsAnotherUnderWayReturnsOnlyOnceTheAcceptedJobsRan)
{
    // Shutdown on one thread and the queue's owner on another both stop it:
    // the second caller is owed the same promise as the first, and may free
    // what the jobs still use as soon as it returns.
    BackgroundJobQueue queue(1);
    Sequence sequence;
    std::atomic<bool> release{false};
    std::atomic<bool> started{false};
    auto hold = [](void* data)
    {
        auto* flags = static_cast<std::pair<std::atomic<bool>*, std::atomic<bool>*>*>(data);
        flags->first->store(true);
        while (!flags->second->load())
            std::this_thread::yield();
    };
    std::pair<std::atomic<bool>*, std::atomic<bool>*> flags{&started, &release};
    ASSERT_TRUE(queue.ScheduleJob(hold, &flags));
    Entry entry{&sequence, 1};
    ASSERT_TRUE(queue.ScheduleJob(&Entry::Run, &entry));
    while (!started.load())
        std::this_thread::yield();

    std::thread firstStopper([&] { queue.Stop(); });
    // IsStarted turns false while the first Stop is still waiting for the held job, which shows
    // that it is under way.
    while (queue.IsStarted())
        std::this_thread::yield();
    std::thread releaser(
        [&]
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            release.store(true);
        });
    // The entry waits behind the held job, so a Stop that returned early would leave done still at
    // 0.
    queue.Stop();
    EXPECT_EQ(sequence.done.load(), 1u) << "the second Stop returned before the accepted job ran";
    releaser.join();
    firstStopper.join();
}
