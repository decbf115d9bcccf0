#include "Runtime/Jobs/JobBatch.h"
#include "Runtime/Jobs/JobQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
// Blocks a job until the test lets it go; the test can wait for it to start.
struct Gate
{
    std::atomic<uint32_t> started{0};
    std::atomic<uint32_t> open{0};

    static void Hold(void* gate)
    {
        Gate& self = *static_cast<Gate*>(gate);
        self.started.store(1);
        self.started.notify_all();
        self.open.wait(0);
    }
    void WaitUntilStarted() { started.wait(0); }
    void Open()
    {
        open.store(1);
        open.notify_all();
    }
};

// Records which jobs ran, in order, and on which thread.
struct Log
{
    std::mutex mutex;
    std::vector<int> order;
    std::vector<std::thread::id> threads;

    void Add(int id)
    {
        std::lock_guard<std::mutex> lock(mutex);
        order.push_back(id);
        threads.push_back(std::this_thread::get_id());
    }
};

struct Step
{
    Log* log;
    int id;
    static void Run(void* step)
    {
        const Step& self = *static_cast<Step*>(step);
        self.log->Add(self.id);
    }
};

struct ForEachSum
{
    static constexpr uint32_t kItems = 100000;
    std::vector<std::atomic<uint8_t>> seen = std::vector<std::atomic<uint8_t>>(kItems);
    std::atomic<uint32_t> itemsDone{0};
    std::atomic<uint32_t> combineRuns{0};
    uint32_t itemsDoneAtCombine = 0;

    static void Item(void* data, uint32_t index)
    {
        ForEachSum& self = *static_cast<ForEachSum*>(data);
        self.seen[index].fetch_add(1);
        self.itemsDone.fetch_add(1);
    }
    static void Combine(void* data)
    {
        ForEachSum& self = *static_cast<ForEachSum*>(data);
        self.itemsDoneAtCombine = self.itemsDone.load();
        self.combineRuns.fetch_add(1);
    }
};

void Count(void* counter)
{
    static_cast<std::atomic<int>*>(counter)->fetch_add(1);
}

// Polls until the condition holds; false after a deadline far beyond any
// scheduling delay, so a thread that is never woken fails the test instead of
// hanging it.
template <typename Condition>
bool Eventually(Condition condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        // The thread watched may need this core.
        std::this_thread::yield();
    }
    return true;
}

// Records the thread that ran it, for a test that watches without helping.
struct Marker
{
    std::atomic<bool> ran{false};
    std::thread::id thread;

    static void Run(void* marker)
    {
        Marker& self = *static_cast<Marker*>(marker);
        self.thread = std::this_thread::get_id();
        self.ran.store(true);
    }
};
// A job that notes when a worker (not the scheduler) finished it, so a test
// can time its next step from the worker's side.
struct WorkerStamp
{
    std::thread::id scheduler = std::this_thread::get_id();
    std::atomic<int64_t> workerEnd{0};

    static int64_t Now()
    {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    static void Run(void* stamp)
    {
        WorkerStamp& self = *static_cast<WorkerStamp*>(stamp);
        if (std::this_thread::get_id() != self.scheduler)
            self.workerEnd.store(Now());
    }
};
} // namespace

class JobQueueWorkers : public ::testing::TestWithParam<int>
{
};

TEST_P(JobQueueWorkers, ForEachRunsEveryItemOnceAndCombinesOnceAfterThemAll)
{
    JobQueue queue(GetParam(), -1, "Test Jobs", "TestWorker");
    for (uint32_t flags : {uint32_t(kJobScheduleQueued), uint32_t(kJobScheduleStartNow)})
    {
        ForEachSum sum;
        JobFence fence;
        queue.ScheduleJobForEachWithCombine(fence, &ForEachSum::Item, &sum, ForEachSum::kItems,
                                            &ForEachSum::Combine, flags);
        queue.CompleteFence(fence);

        EXPECT_TRUE(fence.IsEmpty());
        EXPECT_EQ(sum.combineRuns.load(), 1u);
        EXPECT_EQ(sum.itemsDoneAtCombine, ForEachSum::kItems);
        uint32_t wrong = 0;
        for (const std::atomic<uint8_t>& item : sum.seen)
            wrong += item.load() != 1 ? 1 : 0;
        EXPECT_EQ(wrong, 0u);
    }
}

TEST_P(JobQueueWorkers, ChainedGroupsRunInDependencyOrder)
{
    JobQueue queue(GetParam(), -1, "Test Jobs", "TestWorker");
    // Mixed modes: a dependency may be queued, started or already running.
    const uint32_t modes[] = {kJobScheduleQueued, kJobScheduleStartNow, kJobScheduleQueued,
                              kJobScheduleStartNow};
    for (int round = 0; round < 200; ++round)
    {
        Log log;
        Step steps[4] = {{&log, 0}, {&log, 1}, {&log, 2}, {&log, 3}};
        JobFence fences[4];
        queue.ScheduleJob(fences[0], &Step::Run, &steps[0], modes[round % 4]);
        for (int i = 1; i < 4; ++i)
            queue.ScheduleJobWithDependency(fences[i], &Step::Run, &steps[i], fences[i - 1],
                                            modes[(round + i) % 4]);
        queue.CompleteFence(fences[3]);

        ASSERT_EQ(log.order, (std::vector<int>{0, 1, 2, 3})) << "round " << round;
        for (JobFence& fence : fences)
            EXPECT_TRUE(IsFenceDone(fence));
    }
}

TEST_P(JobQueueWorkers, ForEachWithDependencySeesTheFinishedDependency)
{
    JobQueue queue(GetParam(), -1, "Test Jobs", "TestWorker");
    ForEachSum first;
    JobFence firstFence;
    queue.ScheduleJobForEachWithCombine(firstFence, &ForEachSum::Item, &first, ForEachSum::kItems,
                                        &ForEachSum::Combine);
    struct Check
    {
        ForEachSum* first;
        std::atomic<uint32_t> sawUnfinished{0};
        static void Item(void* data, uint32_t)
        {
            Check& self = *static_cast<Check*>(data);
            if (self.first->combineRuns.load() != 1)
                self.sawUnfinished.fetch_add(1);
        }
    } check{&first};
    JobFence secondFence;
    queue.ScheduleJobForEachWithCombineAndDependency(secondFence, &Check::Item, &check, 1000, nullptr,
                                                     firstFence);
    queue.CompleteFence(secondFence);
    EXPECT_EQ(check.sawUnfinished.load(), 0u);
    EXPECT_TRUE(IsFenceDone(firstFence));
}

INSTANTIATE_TEST_SUITE_P(WorkerCounts, JobQueueWorkers, ::testing::Values(0, 1, 4));

TEST(JobQueue, WithoutWorkersJobsRunOnTheWaitingThread)
{
    JobQueue queue(0, -1, "Test Jobs", "TestWorker");
    Log log;
    Step steps[3] = {{&log, 0}, {&log, 1}, {&log, 2}};
    const JobDescription jobs[3] = {
        {&Step::Run, &steps[0]}, {&Step::Run, &steps[1]}, {&Step::Run, &steps[2]}};
    JobFence fence;
    queue.ScheduleDifferentJobs(fence, jobs, 3);
    EXPECT_TRUE(log.order.empty());
    EXPECT_FALSE(IsFenceDone(fence));

    queue.CompleteFence(fence);
    ASSERT_EQ(log.order.size(), 3u);
    for (std::thread::id id : log.threads)
        EXPECT_EQ(id, std::this_thread::get_id());
}

TEST(JobQueue, EmptyAndStaleFencesAreComplete)
{
    JobQueue queue(0, -1, "Test Jobs", "TestWorker");
    JobFence never;
    EXPECT_TRUE(IsFenceDone(never));
    CompleteJobFence(never);

    std::atomic<int> count{0};
    JobFence old;
    queue.ScheduleJob(old, &Count, &count, kJobScheduleStartNow);
    const JobFence stale = old;
    queue.CompleteFence(old);
    // The recycled group serves new work; the old fence must stay complete.
    JobFence fresh;
    queue.ScheduleJob(fresh, &Count, &count, kJobScheduleStartNow);
    EXPECT_EQ(fresh.group, stale.group);
    EXPECT_TRUE(IsFenceDone(stale));
    EXPECT_FALSE(IsFenceDone(fresh));
    queue.CompleteFence(fresh);
    EXPECT_EQ(count.load(), 2);
}

TEST(JobQueue, SchedulingIntoABusyFenceCompletesItsGroupFirst)
{
    JobQueue queue(0, -1, "Test Jobs", "TestWorker");
    Log log;
    Step first{&log, 1};
    Step second{&log, 2};
    JobFence fence;
    queue.ScheduleJob(fence, &Step::Run, &first);
    queue.ScheduleJob(fence, &Step::Run, &second);
    EXPECT_EQ(log.order, std::vector<int>{1});
    queue.CompleteFence(fence);
    EXPECT_EQ(log.order, (std::vector<int>{1, 2}));
}

TEST(JobQueue, DifferentJobsWithCountZeroKeepTheFence)
{
    JobQueue queue(0, -1, "Test Jobs", "TestWorker");
    std::atomic<int> count{0};
    JobFence fence;
    queue.ScheduleJob(fence, &Count, &count);
    const JobFence before = fence;
    queue.ScheduleDifferentJobs(fence, nullptr, 0);
    EXPECT_EQ(fence.group, before.group);
    EXPECT_EQ(fence.tag, before.tag);
    EXPECT_EQ(count.load(), 0);
    queue.CompleteFence(fence);
}

TEST(JobQueue, EmptyForEachStillCombines)
{
    JobQueue queue(2, -1, "Test Jobs", "TestWorker");
    ForEachSum sum;
    JobFence fence;
    queue.ScheduleJobForEachWithCombine(fence, &ForEachSum::Item, &sum, 0, &ForEachSum::Combine);
    queue.CompleteFence(fence);
    EXPECT_EQ(sum.combineRuns.load(), 1u);
}

TEST(JobQueue, AWaiterRunsTheWorkWhileTheWorkerIsBusy)
{
    JobQueue queue(1, -1, "Test Jobs", "TestWorker");
    Gate gate;
    JobFence blocker;
    queue.ScheduleJob(blocker, &Gate::Hold, &gate);
    gate.WaitUntilStarted();

    Log log;
    std::vector<Step> steps;
    for (int i = 0; i < 10; ++i)
        steps.push_back({&log, i});
    JobFence fence;
    JobDescription jobs[10];
    for (int i = 0; i < 10; ++i)
        jobs[i] = {&Step::Run, &steps[i]};
    queue.ScheduleDifferentJobs(fence, jobs, 10);
    queue.CompleteFence(fence);

    EXPECT_EQ(log.order.size(), 10u);
    for (std::thread::id id : log.threads)
        EXPECT_EQ(id, std::this_thread::get_id());
    gate.Open();
    queue.CompleteFence(blocker);
}

TEST(JobQueue, AWaiterWithNothingToDoSleepsUntilTheGroupCompletes)
{
    JobQueue queue(1, -1, "Test Jobs", "TestWorker");
    Gate gate;
    JobFence fence;
    queue.ScheduleJob(fence, &Gate::Hold, &gate, kJobScheduleStartNow);
    gate.WaitUntilStarted();

    // The releaser opens the gate only once the waiter is asleep, so the
    // waiter can only return if completion wakes it.
    std::thread releaser(
        [&]
        {
            while (queue.GetSleepingWaiterCount() == 0)
                std::this_thread::yield();
            gate.Open();
        });
    queue.CompleteFence(fence);
    releaser.join();
    EXPECT_TRUE(fence.IsEmpty());
    EXPECT_EQ(queue.GetSleepingWaiterCount(), 0);
}

// Idle workers spin only briefly: they must not keep each other awake.
TEST(JobQueue, IdleWorkersBlockOnceTheWorkIsDone)
{
    JobQueue queue(4, -1, "Test Jobs", "TestWorker");
    std::atomic<int> count{0};
    const std::vector<JobDescription> jobs(64, JobDescription{&Count, &count});
    JobFence fence;
    queue.ScheduleDifferentJobs(fence, jobs.data(), static_cast<uint32_t>(jobs.size()));
    queue.CompleteFence(fence);
    EXPECT_EQ(count.load(), 64);
    EXPECT_TRUE(Eventually([&] { return queue.GetBlockedWorkerCount() == 4; }));
}

// Wakers only signal blocked workers, so work that arrives while workers
// block, or are about to, must still reach one. The rounds schedule at
// delays that sweep across a worker's spin before it blocks; the scheduler
// never waits here, so only a worker can run the job.
TEST(JobQueue, WorkArrivingWhileWorkersBlockIsRunByAWorker)
{
    JobQueue queue(2, -1, "Test Jobs", "TestWorker");
    for (int round = 0; round < 400; ++round)
    {
        if (round % 50 == 0)
        {
            ASSERT_TRUE(Eventually([&] { return queue.GetBlockedWorkerCount() == 2; })) << round;
        }
        const auto start = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() - start < std::chrono::microseconds(round % 50))
        {
        }
        Marker marker;
        JobFence fence;
        queue.ScheduleJob(fence, &Marker::Run, &marker,
                          round % 2 == 0 ? kJobScheduleQueued : kJobScheduleStartNow);
        ASSERT_TRUE(Eventually([&] { return marker.ran.load(); })) << round;
        EXPECT_NE(marker.thread, std::this_thread::get_id());
        queue.CompleteFence(fence);
    }
}

// A thread that helps with a queued group retires the queue node that the
// only worker, taking its last look before it blocks, may be reading: the
// worker then finds the queue empty although a second group waits behind the
// first. The rounds enqueue such a pair at offsets that sweep across the
// moment the worker blocks; the scheduler helps with one group and then only
// watches, so the other must still reach the worker.
TEST(JobQueue, AGroupQueuedBehindAHelpedOneStillReachesTheWorker)
{
    JobQueue queue(1, -1, "Test Jobs", "TestWorker");
    WorkerStamp stamp;
    // The worker's spin, timed from its own clock: the scheduler notices the
    // block late at times, never early, so the shortest sample is the best.
    int64_t spin = INT64_MAX;
    for (int sample = 0; sample < 9; ++sample)
    {
        ASSERT_TRUE(Eventually([&] { return queue.GetBlockedWorkerCount() == 1; }));
        JobFence fence;
        queue.ScheduleJob(fence, &WorkerStamp::Run, &stamp, kJobScheduleStartNow);
        ASSERT_TRUE(Eventually([&] { return IsFenceDone(fence) && queue.GetBlockedWorkerCount() == 1; }));
        spin = std::min(spin, WorkerStamp::Now() - stamp.workerEnd.load());
        queue.CompleteFence(fence);
    }

    constexpr int64_t kSweepNanoseconds = 1400;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    for (int64_t round = 0; std::chrono::steady_clock::now() < end; ++round)
    {
        const int64_t at =
            stamp.workerEnd.load() + spin - kSweepNanoseconds / 2 + (round * 3) % kSweepNanoseconds;
        while (WorkerStamp::Now() < at)
        {
        }
        JobFence helped;
        JobFence left;
        {
            JobBatch batch(queue, JobBatch::kFlushOnlyOnRequest);
            batch.Add(helped, &WorkerStamp::Run, &stamp);
            batch.Add(left, &WorkerStamp::Run, &stamp);
        }
        queue.ExecuteOneJob();
        ASSERT_TRUE(Eventually([&] { return IsFenceDone(helped) && IsFenceDone(left); })) << round;
        queue.CompleteFence(helped);
        queue.CompleteFence(left);
    }
}

TEST(JobQueue, ReusingAFenceOfAnotherQueueWaitsUntilThatQueueCompletesIt)
{
    JobQueue owner(1, -1, "Test Jobs", "TestWorker");
    JobQueue other(1, -1, "Other Jobs", "OtherWorker");
    Gate gate;
    JobFence fence;
    owner.ScheduleJob(fence, &Gate::Hold, &gate, kJobScheduleStartNow);
    gate.WaitUntilStarted();

    // Opened once the waiter sleeps: it then only returns if the owning
    // queue's completion reaches it.
    std::thread releaser(
        [&]
        {
            while (owner.GetSleepingWaiterCount() + other.GetSleepingWaiterCount() == 0)
                std::this_thread::yield();
            gate.Open();
        });
    std::atomic<int> count{0};
    other.ScheduleJob(fence, &Count, &count);
    releaser.join();
    other.CompleteFence(fence);
    EXPECT_EQ(count.load(), 1);
}

TEST(JobQueue, MainThreadGroupsRunOnlyOnTheMainThread)
{
    JobQueue queue(2, -1, "Test Jobs", "TestWorker");
    Log log;
    Step mainStep{&log, 1};
    Step workerStep{&log, 2};
    JobFence mainFence;
    queue.ScheduleJob(mainFence, &Step::Run, &mainStep, kJobScheduleMainThread);
    // Helping does not touch main-thread groups.
    while (queue.ExecuteOneJob())
    {
    }
    EXPECT_TRUE(log.order.empty());

    JobFence dependent;
    queue.ScheduleJobWithDependency(dependent, &Step::Run, &workerStep, mainFence);
    queue.ExecuteMainThreadJobs();
    queue.CompleteFence(dependent);
    ASSERT_EQ(log.order, (std::vector<int>{1, 2}));
    EXPECT_EQ(log.threads[0], std::this_thread::get_id());
    EXPECT_TRUE(IsFenceDone(mainFence));
}

TEST(JobQueue, WaitingOnTheMainThreadRunsMainThreadGroups)
{
    JobQueue queue(2, -1, "Test Jobs", "TestWorker");
    std::atomic<int> count{0};
    JobFence mainFence;
    queue.ScheduleJob(mainFence, &Count, &count, kJobScheduleMainThread);
    JobFence dependent;
    queue.ScheduleJobWithDependency(dependent, &Count, &count, mainFence);
    queue.CompleteFence(dependent);
    EXPECT_EQ(count.load(), 2);
}

TEST(JobQueue, BatchedJobsAllRunAndCompleteTheirFences)
{
    JobQueue queue(3, -1, "Test Jobs", "TestWorker");
    std::atomic<int> count{0};
    JobFence fences[20];
    {
        JobBatch batch(queue);
        for (JobFence& fence : fences)
            batch.Add(fence, &Count, &count);
    }
    for (JobFence& fence : fences)
        queue.CompleteFence(fence);
    EXPECT_EQ(count.load(), 20);
}

TEST(JobQueue, BatchedJobWaitedOnBeforeTheFlushStillRuns)
{
    JobQueue queue(0, -1, "Test Jobs", "TestWorker");
    std::atomic<int> count{0};
    JobBatch batch(queue, JobBatch::kFlushOnlyOnRequest);
    JobFence fence;
    batch.Add(fence, &Count, &count);
    EXPECT_EQ(batch.GetPendingJobCount(), 1u);
    queue.CompleteFence(fence);
    EXPECT_EQ(count.load(), 1);
    batch.Flush();
    while (queue.ExecuteOneJob())
    {
    }
    EXPECT_EQ(count.load(), 1);
}

TEST(JobQueue, ShutdownRunsLeftoverMainThreadGroupsAndLaterWorkRunsInline)
{
    JobQueue queue(2, -1, "Test Jobs", "TestWorker");
    std::atomic<int> count{0};
    JobFence mainFence;
    queue.ScheduleJob(mainFence, &Count, &count, kJobScheduleMainThread);
    queue.Shutdown(kJobQueueQuitIdle);
    EXPECT_EQ(count.load(), 1);
    EXPECT_TRUE(IsFenceDone(mainFence));

    JobFence late;
    queue.ScheduleJob(late, &Count, &count);
    EXPECT_EQ(count.load(), 2);
    EXPECT_TRUE(late.IsEmpty());
}

TEST(JobQueue, ManyDependentGroupsFromSeveralThreads)
{
    JobQueue queue(4, -1, "Test Jobs", "TestWorker");
    std::atomic<int> count{0};
    auto produce = [&]
    {
        for (int round = 0; round < 300; ++round)
        {
            JobFence a, b, c;
            queue.ScheduleJobForEachWithCombine(
                a, [](void* counter, uint32_t) { Count(counter); }, &count, 8, &Count);
            queue.ScheduleJobWithDependency(b, &Count, &count, a, kJobScheduleStartNow);
            queue.ScheduleJobWithDependency(c, &Count, &count, b);
            queue.CompleteFence(c);
            EXPECT_TRUE(IsFenceDone(a));
        }
    };
    std::thread other(produce);
    produce();
    other.join();
    EXPECT_EQ(count.load(), 2 * 300 * 11);
}
