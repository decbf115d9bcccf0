/*
 * Checks how a number of items is cut into ranges for jobs: first how many jobs a queue suggests,
 * then how the slices are laid out. Both are driven by tables of inputs and expected results. The
 * last test goes through the global functions instead, and its steps depend on their order: no job
 * system, one created, one destroyed.
 */
#include "Runtime/Jobs/BlockRanges.h"
#include "Runtime/Jobs/JobQueue.h"
#include "Runtime/Jobs/JobSystem.h"

#include <gtest/gtest.h>

#include <vector>

struct JobCountCase
{
    int workers;
    uint32_t items;
    uint32_t minimum;
    uint32_t expected;
};

TEST(CalculateJobCountForRange, FollowsTheQueuesWorkerCount)
{
    // With workers, the expected counts fit items / minimum rounded up, capped at 2 * (workers +
    // 1) and at 16. For 1000 items, 3 workers stop at 8, and 10 workers at 16 instead of 22.
    // Without workers the answer is 1, even for no items.
    const JobCountCase cases[] = {
        {3, 1000, 10, 8}, {10, 1000, 10, 16}, {3, 5, 10, 1},  {0, 1000, 10, 1}, {0, 0, 1, 1},
        {3, 0, 10, 0},    {1, 7, 2, 4},       {1, 100, 1, 4}, {3, 10, 0, 8},
    };
    for (const JobCountCase& test : cases)
    {
        JobQueue queue(test.workers, -1, "Test Jobs", "TestWorker");
        EXPECT_EQ(queue.CalculateJobCountForRange(test.items, test.minimum), test.expected)
            << test.workers << " workers, " << test.items << " items, minimum " << test.minimum;
    }
}

TEST(ConfigureBlockRanges, SplitsIntoEqualRangesWithTheRestLast)
{
    struct Case
    {
        uint32_t items;
        uint32_t jobs;
        std::vector<BlockRange> expected;
    };
    const Case cases[] = {
        {10, 4, {{0, 3, 4}, {3, 3, 4}, {6, 3, 4}, {9, 1, 4}}},
        {8, 4, {{0, 2, 4}, {2, 2, 4}, {4, 2, 4}, {6, 2, 4}}},
        // Fewer ranges than jobs when equal slices run out first.
        {10, 8, {{0, 2, 5}, {2, 2, 5}, {4, 2, 5}, {6, 2, 5}, {8, 2, 5}}},
        {3, 16, {{0, 1, 3}, {1, 1, 3}, {2, 1, 3}}},
        {5, 0, {{0, 5, 1}}},
        {0, 4, {}},
    };
    for (const Case& test : cases)
    {
        // Zero jobs still yield one range holding all items, so the output needs at least one
        // slot.
        std::vector<BlockRange> ranges(std::max(test.jobs, 1u));
        const uint32_t count = ConfigureBlockRanges(ranges.data(), test.items, test.jobs);
        ASSERT_EQ(count, test.expected.size()) << test.items << " items over " << test.jobs;
        for (uint32_t i = 0; i < count; ++i)
        {
            EXPECT_EQ(ranges[i].startIndex, test.expected[i].startIndex);
            EXPECT_EQ(ranges[i].rangeSize, test.expected[i].rangeSize);
            EXPECT_EQ(ranges[i].rangesTotal, test.expected[i].rangesTotal);
        }
    }
}

TEST(JobSystem, GlobalFunctionsUseTheCreatedQueueAndRunInlineWithoutOne)
{
    std::atomic<int> count{0};
    auto increment = [](void* counter) { static_cast<std::atomic<int>*>(counter)->fetch_add(1); };

    ASSERT_FALSE(JobSystemExists());
    JobFence fence;
    ScheduleJob(fence, increment, &count);
    EXPECT_EQ(count.load(), 1);
    // The job already ran inside ScheduleJob, so the fence has nothing to refer to and can be
    // reused below.
    EXPECT_TRUE(fence.IsEmpty());
    EXPECT_EQ(CalculateJobCountForRange(1000, 10), 1u);

    JobSystem::Create("Orvex Job System", "Worker Thread", 3);
    ASSERT_TRUE(JobSystemExists());
    EXPECT_EQ(GetJobWorkerCount(), 3);
    EXPECT_EQ(CalculateJobCountForRange(1000, 10), 8u);
    BlockRange ranges[16];
    EXPECT_EQ(SplitIntoBlockRanges(ranges, 1000, 10), 8u);

    ScheduleJob(fence, increment, &count);
    CompleteJobFence(fence);
    EXPECT_EQ(count.load(), 2);
    DestroyJobSystem();
    EXPECT_FALSE(JobSystemExists());
}
