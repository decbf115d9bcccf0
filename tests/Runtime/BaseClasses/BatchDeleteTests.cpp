/*
 * Drives batched deletion from the test's thread and watches it through two channels: a listener
 * that notes the pointer count of each record, and static counters bumped by the destructor of a
 * test asset. The fixture resets both and then starts the worker. Stopping the worker also waits
 * for its queued work, so tests stop it before they read the results. Together they pin down how
 * ids are cut into records, which thread frees the objects, and what a hold or a missing worker
 * changes.
 */
#include "Runtime/BaseClasses/BatchDelete.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Threads/Thread.h"
#include "tests/support/ObjectTablesFixture.h"

#include <gmock/gmock.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace
{
using ::testing::ElementsAre;

// Counts its destructions and notes the threads they ran on.
class CountedAsset : public NamedObject
{
    ORVEX_DECLARE_CLASS(CountedAsset, NamedObject, 233, false)
public:
    CountedAsset(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    ~CountedAsset() override
    {
        s_Destroyed.fetch_add(1);
        if (GetCurrentThreadID() == GetMainThreadID())
            s_DestroyedOnMainThread.fetch_add(1);
    }

    static inline std::atomic<int> s_Destroyed{0};
    static inline std::atomic<int> s_DestroyedOnMainThread{0};
};

// Taken by the listener and by Records(), so a test can read the list while another thread may
// still append to it.
std::mutex g_RecordMutex;
std::vector<uint32_t> g_Records;

void RecordCount(uint32_t pointerCount)
{
    std::lock_guard<std::mutex> lock(g_RecordMutex);
    g_Records.push_back(pointerCount);
}

class BatchDeletion : public ObjectTablesFixture
{
protected:
    void RegisterTestClasses() override { RegisterEngineClassOf<CountedAsset>(); }

    void SetUp() override
    {
        ObjectTablesFixture::SetUp();
        CountedAsset::s_Destroyed = 0;
        CountedAsset::s_DestroyedOnMainThread = 0;
        g_Records.clear();
        SetBatchDeleteRecordListener(&RecordCount);
        StartBatchDeleteThread();
    }

    void TearDown() override
    {
        // The worker stops first, so that no destructor is still running when the listener and the
        // object tables go away.
        StopBatchDeleteThread();
        SetBatchDeleteRecordListener(nullptr);
        ObjectTablesFixture::TearDown();
    }

    std::vector<int32_t> MakeAssets(size_t count)
    {
        std::vector<int32_t> ids;
        for (size_t index = 0; index < count; ++index)
            ids.push_back(Make<CountedAsset>()->GetInstanceID());
        return ids;
    }

    std::vector<uint32_t> Records()
    {
        std::lock_guard<std::mutex> lock(g_RecordMutex);
        return g_Records;
    }
};

TEST_F(BatchDeletion, SixHundredObjectsReachTheWorkerAsThreeRecordsAndLeaveTheMapAtOnce)
{
    const std::vector<int32_t> ids = MakeAssets(600);
    DeleteObjectsInBatches(ids.data(), ids.size());
    // Checked before the worker is stopped: the ids must be gone when the call returns, whether or
    // not the destructors have run yet.
    for (int32_t id : ids)
        ASSERT_EQ(FindLiveObject(id), nullptr);
    StopBatchDeleteThread();
    EXPECT_THAT(Records(), ElementsAre(256u, 256u, 88u));
    EXPECT_EQ(CountedAsset::s_Destroyed.load(), 600);
    EXPECT_EQ(CountedAsset::s_DestroyedOnMainThread.load(), 0) << "destructors run on the worker";
}

TEST_F(BatchDeletion, IdsWithoutAnObjectTakeANullSlotAndAreSkipped)
{
    std::vector<int32_t> ids = MakeAssets(4);
    const int32_t gone = ids[1];
    DeleteObjectsInBatches(&gone, 1);
    // The list is now live, deleted, 0, unknown, live, live: six slots with three objects behind
    // them. The second record still counts 6, and its three deletions plus the earlier one give 4.
    ids.insert(ids.begin() + 2, {0, 123456789});
    DeleteObjectsInBatches(ids.data(), ids.size());
    StopBatchDeleteThread();
    EXPECT_THAT(Records(), ElementsAre(1u, 6u));
    EXPECT_EQ(CountedAsset::s_Destroyed.load(), 4);
}

TEST_F(BatchDeletion, APartlyFilledBatchSendsItsReservedSizeWithNullsAndWithoutWorkerFreesHere)
{
    const std::vector<int32_t> ids = MakeAssets(3);
    BatchDelete batch;
    batch.Reserve(5);
    batch.Add(FindLiveObject(ids[0]));
    batch.Add(FindLiveObject(ids[1]));
    batch.Commit();
    StopBatchDeleteThread();
    EXPECT_THAT(Records(), ElementsAre(5u));
    EXPECT_EQ(CountedAsset::s_Destroyed.load(), 2);

    // No worker: the commit frees on the calling thread.
    DeleteObjectsInBatches(&ids[2], 1);
    EXPECT_EQ(CountedAsset::s_Destroyed.load(), 3);
    EXPECT_EQ(CountedAsset::s_DestroyedOnMainThread.load(), 1);
}

TEST_F(BatchDeletion, ABurstLargerThanTheStreamWaitsForTheWorkerAndLosesNothing)
{
    // About 400 records of 256 pointers: the 512 KB stream holds some 250.
    const std::vector<int32_t> ids = MakeAssets(100000);
    DeleteObjectsInBatches(ids.data(), ids.size());
    StopBatchDeleteThread();
    EXPECT_EQ(CountedAsset::s_Destroyed.load(), 100000);
    // Rounds up: 390 full records hold 99840 pointers and the last takes 160, which makes 391.
    EXPECT_EQ(Records().size(), (100000u + 255u) / 256u);
}

TEST_F(BatchDeletion, BlocksCommittedUnderAHoldReachTheWorkerWhenItEnds)
{
    const std::vector<int32_t> ids = MakeAssets(2);
    {
        BatchDeleteHold hold;
        DeleteObjectsInBatches(ids.data(), 1);
        {
            BatchDeleteHold inner;
            DeleteObjectsInBatches(ids.data() + 1, 1);
        }
        EXPECT_EQ(FindLiveObject(ids[0]), nullptr);
        // The stop drains the worker while the outer hold is still open; a block let through at
        // the end of the inner hold would show up in the records here.
        StopBatchDeleteThread();
        EXPECT_TRUE(Records().empty());
        // Restarted inside the hold, so that a worker exists when the outer hold ends and its two
        // blocks are sent.
        StartBatchDeleteThread();
    }
    StopBatchDeleteThread();
    EXPECT_THAT(Records(), ElementsAre(1u, 1u));
    EXPECT_EQ(CountedAsset::s_Destroyed.load(), 2);
}

// A program may exit with the worker still waiting for records; its stream
// must outlive the thread through the static teardown.
TEST_F(BatchDeletion, AProcessEndingWithTheWorkerWaitingExitsCleanly)
{
    // The worker is already running, and a plain fork with live threads is fragile; this style
    // re-executes the test binary for the child instead.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            // The listener's record list is a static of its own.
            SetBatchDeleteRecordListener(nullptr);
            const std::vector<int32_t> ids = MakeAssets(300);
            DeleteObjectsInBatches(ids.data(), ids.size());
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}
} // namespace
