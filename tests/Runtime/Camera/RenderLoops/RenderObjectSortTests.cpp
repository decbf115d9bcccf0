/*
 * Sorts small records through StartRenderObjectSort and checks that the result is ordered,
 * complete and the same for different numbers of workers. Each record's tag holds its input
 * position, which shows how ties were ordered. SortWithWorkers sets up a job system, sorts a copy,
 * waits for the fence and takes the system down again. The last two tests look at how the record
 * count decides the share of the work given to jobs.
 */
#include "Runtime/Camera/RenderLoops/RenderObjectSort.h"

#include "Runtime/Jobs/JobSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace
{
// Records compared by key only, so that ties are visible through the tag.
struct KeyedRecord
{
    uint32_t key = 0;
    uint32_t tag = 0;
    // Compares the tag as well, unlike ByKey, so two sorted results that order their ties
    // differently are unequal.
    bool operator==(const KeyedRecord&) const = default;
};

struct ByKey
{
    bool operator()(const KeyedRecord& a, const KeyedRecord& b) const { return a.key < b.key; }
};

enum class Shape
{
    RandomWithTies,
    AllEqual,
    Ascending,
    Descending,
    OrganPipe,
};

std::vector<KeyedRecord> MakeRecords(size_t count, Shape shape)
{
    // The fixed seed gives the same records on every run and for every worker count.
    std::mt19937 random(1234);
    std::vector<KeyedRecord> records(count);
    for (size_t index = 0; index < count; ++index)
    {
        uint32_t key = 0;
        switch (shape)
        {
        case Shape::RandomWithTies:
            // Only 23 different keys: among 600 records at least one key occurs 27 times or more.
            key = random() % 23;
            break;
        case Shape::AllEqual:
            key = 7;
            break;
        case Shape::Ascending:
            key = static_cast<uint32_t>(index);
            break;
        case Shape::Descending:
            key = static_cast<uint32_t>(count - index);
            break;
        case Shape::OrganPipe:
            // Rises to the middle and falls again: a count of 6 gives the keys 0, 1, 2, 3, 2, 1.
            key = static_cast<uint32_t>(std::min(index, count - index));
            break;
        }
        records[index] = {key, static_cast<uint32_t>(index)};
    }
    return records;
}

std::vector<KeyedRecord> SortWith(std::vector<KeyedRecord> records)
{
    // The sort works in place on the buffer of this by-value copy, so the fence must be completed
    // before the vector is returned or read.
    JobFence fence = StartRenderObjectSort(records.data(), records.size(), ByKey());
    CompleteJobFence(fence);
    return records;
}

// -1: no job system at all (every job runs where it is scheduled).
std::vector<KeyedRecord> SortWithWorkers(int workers, const std::vector<KeyedRecord>& records)
{
    if (workers >= 0)
        JobSystem::Create("Orvex Job System", "Worker Thread", workers);
    std::vector<KeyedRecord> sorted = SortWith(records);
    DestroyJobSystem();
    return sorted;
}

struct SortCase
{
    size_t count;
    Shape shape;
};

class RenderObjectSortCases : public ::testing::TestWithParam<SortCase>
{
};

TEST_P(RenderObjectSortCases, EndsSortedAndInTheSameOrderWithAnyNumberOfWorkers)
{
    const std::vector<KeyedRecord> input = MakeRecords(GetParam().count, GetParam().shape);
    const std::vector<KeyedRecord> reference = SortWithWorkers(0, input);

    EXPECT_TRUE(std::is_sorted(reference.begin(), reference.end(), ByKey()));
    std::vector<uint32_t> tags;
    for (const KeyedRecord& record : reference)
        tags.push_back(record.tag);
    // Sorted tags must read 0, 1, 2 and so on. A lost or doubled record breaks this: 0, 1, 1, 3
    // fails at index 2.
    std::sort(tags.begin(), tags.end());
    for (size_t index = 0; index < tags.size(); ++index)
        ASSERT_EQ(tags[index], index) << "every record is kept exactly once";

    // Equality covers the tags, so ties too must fall the same way as in the run with 0 workers.
    for (int workers : {-1, 1, 3})
        EXPECT_EQ(SortWithWorkers(workers, input), reference) << workers << " workers";
}

// Counts below 64 have a job limit of 0 and those from 600 up a limit of 4, so the cases cover
// sorts with and without jobs.
INSTANTIATE_TEST_SUITE_P(
    Shapes, RenderObjectSortCases,
    ::testing::Values(SortCase{0, Shape::RandomWithTies}, SortCase{1, Shape::RandomWithTies},
                      SortCase{31, Shape::Descending}, SortCase{32, Shape::RandomWithTies},
                      SortCase{600, Shape::RandomWithTies}, SortCase{600, Shape::AllEqual},
                      SortCase{600, Shape::Ascending}, SortCase{600, Shape::Descending},
                      SortCase{5000, Shape::OrganPipe}, SortCase{20000, Shape::RandomWithTies}));

// With a queue of no workers, jobs wait for the fence: what the caller left
// for them is still unsorted when the call returns.
TEST(RenderObjectSort, HandsLargePartsToJobsOnlyFrom64Records)
{
    JobSystem::Create("Orvex Job System", "Worker Thread", 0);
    for (size_t count : {63u, 128u, 600u})
    {
        // Descending input cannot look sorted before the work on it is done.
        std::vector<KeyedRecord> records = MakeRecords(count, Shape::Descending);
        JobFence fence = StartRenderObjectSort(records.data(), records.size(), ByKey());
        // The records may be read before the fence here only because there is no worker thread
        // that could be writing to them.
        const bool sortedBeforeFence = std::is_sorted(records.begin(), records.end(), ByKey());
        CompleteJobFence(fence);
        EXPECT_EQ(sortedBeforeFence, count < 64) << count << " records";
        EXPECT_TRUE(std::is_sorted(records.begin(), records.end(), ByKey()));
    }
    DestroyJobSystem();
}

TEST(RenderObjectSort, JobLimitGrowsWithEachDoublingUpToFour)
{
    using RenderObjectSortDetail::SortJobLimit;
    // The counts lie on both sides of each step. From 64 on the limit is the whole part of
    // log2(count) less 5, capped at 4: 127 gives 6 - 5 = 1, 256 gives 8 - 5 = 3, and 1 << 20 stays
    // at 4.
    const std::pair<size_t, int32_t> cases[] = {{0, 0},   {1, 0},   {63, 0},      {64, 1},
                                                {127, 1}, {128, 2}, {255, 2},     {256, 3},
                                                {511, 3}, {512, 4}, {1u << 20, 4}};
    for (const auto& [count, limit] : cases)
        EXPECT_EQ(SortJobLimit(count), limit) << count;
}
} // namespace
