/*
 * Tests a collection that gathers several scheduled groups under one fence. Groups are added
 * between Begin and End, and the resulting fence may be done only when every group and its combine
 * have run. GroupWork counts what ran and in which order, while HeldGroup keeps a group unfinished
 * for as long as a test needs. Most cases repeat for several worker counts, including no job
 * system at all; the last two need real workers and create their own.
 */
#include "Runtime/Jobs/JobFenceCollection.h"
#include "Runtime/Jobs/JobSystem.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace
{
// The work of one added group: every item marks itself, the combine records
// how many items had run by then.
struct GroupWork
{
    explicit GroupWork(uint32_t items) : count(items), seen(items) {}

    uint32_t count;
    // Sized once in the constructor: atomics cannot be moved, so the vector could not grow later.
    std::vector<std::atomic<uint8_t>> seen;
    std::atomic<uint32_t> itemsDone{0};
    std::atomic<uint32_t> combineRuns{0};
    std::atomic<uint32_t> itemsDoneAtCombine{0};

    static void Item(void* data, uint32_t index)
    {
        GroupWork& self = *static_cast<GroupWork*>(data);
        // Adds instead of storing 1, so an item that runs twice leaves a 2 and Finished reports
        // it.
        self.seen[index].fetch_add(1);
        self.itemsDone.fetch_add(1);
    }
    static void Combine(void* data)
    {
        GroupWork& self = *static_cast<GroupWork*>(data);
        // Stored before combineRuns goes up, so a thread that sees the combine as run also sees
        // the count it recorded.
        self.itemsDoneAtCombine.store(self.itemsDone.load());
        self.combineRuns.fetch_add(1);
        self.combineRuns.notify_all();
    }

    void Add(JobFenceCollection& collection, const JobFence& dependency = JobFence(), uint32_t flags = 0)
    {
        // Jobs get a bare pointer to this object, so it must outlive the group's completion.
        collection.Add(&Item, this, count, dependency, &Combine, flags);
    }
    // Every item ran exactly once and the combine once, after all of them.
    bool Finished() const
    {
        for (const std::atomic<uint8_t>& item : seen)
        {
            if (item.load() != 1)
                return false;
        }
        return combineRuns.load() == 1 && itemsDoneAtCombine.load() == count;
    }
};

// A one-item group whose item blocks until the test opens it.
struct HeldGroup
{
    std::atomic<uint32_t> started{0};
    std::atomic<uint32_t> open{0};

    static void Item(void* data, uint32_t)
    {
        HeldGroup& self = *static_cast<HeldGroup*>(data);
        self.started.store(1);
        self.started.notify_all();
        // Returns at once if the group was opened already, so Open may come before or after the
        // item starts.
        self.open.wait(0);
    }
    // Must be called before anything waits for the group, or that wait never ends.
    void Open()
    {
        open.store(1);
        open.notify_all();
    }
};

bool Contains(const std::vector<std::string>& messages, const char* text)
{
    for (const std::string& message : messages)
    {
        if (message.find(text) != std::string::npos)
            return true;
    }
    return false;
}
} // namespace

// -1 runs without a job system: every call does its work at once.
class JobFenceCollectionWorkers : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        if (GetParam() >= 0)
            JobSystem::Create("Orvex Job System", "Worker Thread", GetParam());
    }
    // Also runs for -1, where SetUp created nothing.
    void TearDown() override { DestroyJobSystem(); }
};

TEST_P(JobFenceCollectionWorkers, ItsFenceCoversEveryGroupWithItsCombine)
{
    for (uint32_t flags : {uint32_t(kJobScheduleQueued), uint32_t(kJobScheduleStartNow)})
    {
        GroupWork first(3000);
        GroupWork second(1);
        GroupWork third(500);
        // Declared after the groups and therefore destroyed before them: its destructor can still
        // wait for jobs that point into them.
        JobFenceCollection collection;
        collection.Begin(3);
        first.Add(collection, JobFence(), flags);
        second.Add(collection, JobFence(), flags);
        third.Add(collection, JobFence(), flags);
        collection.End(flags);
        JobFence fence = collection.GetFence();
        CompleteJobFence(fence);

        EXPECT_TRUE(first.Finished());
        EXPECT_TRUE(second.Finished());
        EXPECT_TRUE(third.Finished());
        // Only the local copy was completed above; the fence kept by the collection must report
        // done as well.
        EXPECT_TRUE(IsFenceDone(collection.GetFence()));
    }
}

TEST_P(JobFenceCollectionWorkers, GroupsKeepTheirOwnDependencies)
{
    GroupWork before(2000);
    JobFence beforeFence;
    ScheduleJobForEachWithCombine(beforeFence, &GroupWork::Item, &before, before.count, &GroupWork::Combine);

    struct After
    {
        GroupWork* before;
        std::atomic<uint32_t> sawUnfinished{0};
        static void Item(void* data, uint32_t)
        {
            After& self = *static_cast<After*>(data);
            // The combine is the last step of the first group, so each of the 64 items checks that
            // the whole dependency is over, not just its items.
            if (self.before->combineRuns.load() != 1)
                self.sawUnfinished.fetch_add(1);
        }
    } after{&before};

    JobFenceCollection collection;
    collection.Begin(1);
    collection.Add(&After::Item, &after, 64, beforeFence, nullptr);
    // Called without End, so Complete has to deal with a collection that is still open.
    collection.Complete();
    EXPECT_TRUE(before.Finished());
    EXPECT_EQ(after.sawUnfinished.load(), 0u);
}

TEST_P(JobFenceCollectionWorkers, GroupsBeyondTheCapacityCompleteAtOnceAndAreReported)
{
    LogCapture log;
    // GroupWork can be neither copied nor moved because of its atomics; the elements are built in
    // place from these temporaries.
    GroupWork kept[2] = {GroupWork(100), GroupWork(100)};
    GroupWork extra(100);
    JobFenceCollection collection;
    collection.Begin(2);
    kept[0].Add(collection);
    kept[1].Add(collection);
    extra.Add(collection);
    // Checked before End and Complete, so only Add itself can have finished the group.
    EXPECT_TRUE(extra.Finished());
    collection.End();
    collection.Complete();

    EXPECT_TRUE(kept[0].Finished());
    EXPECT_TRUE(kept[1].Finished());
    const std::vector<std::string> messages = log.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("JobFenceCollection is full (capacity 2)"), std::string::npos) << messages[0];
}

TEST_P(JobFenceCollectionWorkers, AddOutsideBeginAndEndCompletesAtOnceAndIsReported)
{
    LogCapture log;
    GroupWork neverBegun(50);
    GroupWork afterEnd(50);
    JobFenceCollection collection;
    neverBegun.Add(collection);
    EXPECT_TRUE(neverBegun.Finished());

    // The one slot stays free, so the later Add is turned away because the collection is closed,
    // not because it is full.
    collection.Begin(1);
    collection.End();
    afterEnd.Add(collection);
    EXPECT_TRUE(afterEnd.Finished());
    EXPECT_TRUE(Contains(log.TakeMessages(), "JobFenceCollection::Add called outside Begin and End"));
    collection.Complete();
}

TEST_P(JobFenceCollectionWorkers, BeginAndDestructionFinishWhatTheHandleStillCovers)
{
    GroupWork ended(400);
    GroupWork leftOpen(400);
    GroupWork destroyedOpen(400);
    {
        JobFenceCollection collection;
        collection.Begin(1);
        ended.Add(collection);
        collection.End();
        // Begin is called once on an ended collection and once, below, on an open one. Both must
        // finish the earlier group before the collection is reused, and leaving the scope must do
        // the same for the last one.
        collection.Begin(1);
        EXPECT_TRUE(ended.Finished());

        leftOpen.Add(collection);
        collection.Begin(1);
        EXPECT_TRUE(leftOpen.Finished());

        destroyedOpen.Add(collection);
    }
    EXPECT_TRUE(destroyedOpen.Finished());
}

TEST_P(JobFenceCollectionWorkers, AnEmptyCollectionCompletes)
{
    JobFenceCollection collection;
    collection.Begin(0);
    collection.End();
    collection.Complete();
    EXPECT_TRUE(IsFenceDone(collection.GetFence()));
    EXPECT_FALSE(collection.IsOpen());
}

// 0 creates a job system without workers, where the waiting thread has to run the jobs itself.
INSTANTIATE_TEST_SUITE_P(WorkerCounts, JobFenceCollectionWorkers, ::testing::Values(-1, 0, 1, 4));

TEST(JobFenceCollection, StaysUnfinishedWhileAnEarlierGroupRuns)
{
    // Two workers, because one stays blocked in the held group and the other must run everything
    // else; this thread does not help until Complete.
    JobSystem::Create("Orvex Job System", "Worker Thread", 2);
    HeldGroup held;
    GroupWork last(10);
    JobFenceCollection collection;
    collection.Begin(2);
    collection.Add(&HeldGroup::Item, &held, 1, JobFence(), nullptr);
    // Held by a worker before the closing job exists: a thread that took
    // the held group off the queue may be slow to start it, and the closing
    // job would then run it itself instead of waiting for it.
    held.started.wait(0);
    last.Add(collection);
    collection.End();

    last.combineRuns.wait(0);
    // The closing job may now start (it waits for the group added last only
    // to begin); it must still wait for the held group. Look once it either
    // sleeps on that group or, wrongly, has finished.
    JobQueue& queue = *GetJobQueue();
    // Without this loop the check below could pass merely because the closing job had not started
    // yet.
    while (queue.GetSleepingWaiterCount() == 0 && !IsFenceDone(collection.GetFence()))
        std::this_thread::yield();
    EXPECT_FALSE(IsFenceDone(collection.GetFence()));

    held.Open();
    collection.Complete();
    EXPECT_TRUE(IsFenceDone(collection.GetFence()));
    DestroyJobSystem();
}

TEST(JobFenceCollection, ManyCollectionsFromTwoThreads)
{
    JobSystem::Create("Orvex Job System", "Worker Thread", 3);
    std::atomic<uint32_t> unfinished{0};
    auto produce = [&]
    {
        for (int round = 0; round < 200; ++round)
        {
            // The groups live for one round only, so Complete must not return while a job still
            // uses them.
            GroupWork groups[3] = {GroupWork(16), GroupWork(1), GroupWork(40)};
            JobFenceCollection collection;
            collection.Begin(3);
            for (GroupWork& group : groups)
                group.Add(collection, JobFence(), round % 2 == 0 ? kJobScheduleQueued : kJobScheduleStartNow);
            // Together with the alternation above, the modes of the groups and of the closing job
            // go through all four combinations every six rounds.
            collection.End(round % 3 == 0 ? kJobScheduleStartNow : kJobScheduleQueued);
            collection.Complete();
            for (const GroupWork& group : groups)
                unfinished.fetch_add(group.Finished() ? 0 : 1);
        }
    };
    std::thread other(produce);
    // This thread produces too, so two collections are filled and completed side by side on the
    // same queue.
    produce();
    other.join();
    EXPECT_EQ(unfinished.load(), 0u);
    DestroyJobSystem();
}
