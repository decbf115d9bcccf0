/*
 * Splits lists of object sizes into jobs of limited size with AppendRangesToJobBatches and checks
 * the result. Pack calls it once per object with one shared JobRangePacking, then turns the batch,
 * range and owner arrays into nested lists that a table of cases can be compared with. A further
 * test reads the state left after the last object. The last test runs a real job per batch, waits
 * on the fence and counts how often the items were visited.
 */
#include "Runtime/Jobs/JobRangePacking.h"
#include "Runtime/Jobs/JobSystem.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace
{
struct Piece
{
    uint32_t owner;
    uint32_t start;
    uint32_t count;

    friend bool operator==(const Piece&, const Piece&) = default;
};

// Jobs as lists of pieces: easier to read in a table than the three arrays.
using PackedJobs = std::vector<std::vector<Piece>>;

// The same state goes through the calls for all objects, because a call may top up the job that
// the one before left partly filled.
PackedJobs Pack(uint32_t itemsPerJob, const std::vector<uint32_t>& objectItems,
                JobRangePacking* finalState = nullptr)
{
    dynamic_array<JobRangeBatch> batches;
    dynamic_array<JobItemRange> ranges;
    dynamic_array<uint32_t> owners;
    JobRangePacking state(itemsPerJob);
    for (uint32_t items : objectItems)
        AppendRangesToJobBatches(batches, state, items, ranges, owners);
    if (finalState != nullptr)
        *finalState = state;

    EXPECT_EQ(ranges.size(), owners.size());
    PackedJobs jobs;
    uint32_t nextRange = 0;
    for (const JobRangeBatch& batch : batches)
    {
        // The jobs' pieces follow each other without gaps or overlaps.
        EXPECT_EQ(batch.firstRangeIndex, nextRange);
        nextRange = batch.firstRangeIndex + batch.rangeCount;
        std::vector<Piece>& pieces = jobs.emplace_back();
        // The second bound keeps a batch that claims too many ranges from reading past the arrays;
        // the check on nextRange below then reports the mismatch.
        for (uint32_t i = batch.firstRangeIndex; i < nextRange && i < ranges.size(); ++i)
            pieces.push_back({owners[i], ranges[i].start, ranges[i].count});
    }
    EXPECT_EQ(nextRange, ranges.size());
    return jobs;
}

std::string Describe(const PackedJobs& jobs)
{
    std::string text;
    for (const std::vector<Piece>& job : jobs)
    {
        text += "[";
        for (const Piece& piece : job)
            text += " " + std::to_string(piece.owner) + ":" + std::to_string(piece.start) + "+" +
                    std::to_string(piece.count);
        text += " ]";
    }
    return text;
}
} // namespace

TEST(AppendRangesToJobBatches, FillsEachJobBeforeStartingTheNext)
{
    struct Case
    {
        const char* name;
        uint32_t itemsPerJob;
        std::vector<uint32_t> objects;
        PackedJobs expected;
    };
    // With 25 and 7 items at 10 per job, the first object takes two full jobs and 5 places of a
    // third. The second fills the other 5 places and puts its items 5 and 6 in a fourth job, as
    // {1, 5, 2}: owner, start, count.
    const Case cases[] = {
        {"one small object", 10, {4}, {{{0, 0, 4}}}},
        {"small objects share a job", 10, {4, 3, 3}, {{{0, 0, 4}, {1, 0, 3}, {2, 0, 3}}}},
        {"a large object spreads over jobs", 10, {25}, {{{0, 0, 10}}, {{0, 10, 10}}, {{0, 20, 5}}}},
        {"the next object tops up the last job",
         10,
         {25, 7},
         {{{0, 0, 10}}, {{0, 10, 10}}, {{0, 20, 5}, {1, 0, 5}}, {{1, 5, 2}}}},
        {"an exactly full job is not left empty behind", 10, {10, 10}, {{{0, 0, 10}}, {{1, 0, 10}}}},
        {"objects without items take an index", 10, {0, 6, 0, 6}, {{{1, 0, 6}, {3, 0, 4}}, {{3, 4, 2}}}},
        {"nothing to pack", 10, {0, 0}, {}},
        {"one item per job", 1, {2, 1}, {{{0, 0, 1}}, {{0, 1, 1}}, {{1, 0, 1}}}},
        {"a capacity of 0 counts as 1", 0, {2}, {{{0, 0, 1}}, {{0, 1, 1}}}},
    };
    for (const Case& test : cases)
    {
        const PackedJobs jobs = Pack(test.itemsPerJob, test.objects);
        EXPECT_EQ(jobs, test.expected) << test.name << ": got " << Describe(jobs);
    }
}

TEST(AppendRangesToJobBatches, TheStateCarriesTheFillAndTheObjectIndex)
{
    JobRangePacking state(0);
    Pack(8, {5, 0, 6}, &state);
    // The object without items is counted too, hence 3. Of the 5 + 6 = 11 items, 8 fill the first
    // job and 3 are in the current one.
    EXPECT_EQ(state.objectIndex, 3u);
    EXPECT_EQ(state.itemsInCurrentJob, 3u);
}

// The packing as its users run it: one for-each job per batch, each walking
// its pieces. Every item of every object must be visited exactly once.
TEST(AppendRangesToJobBatches, JobsOverThePackedRangesVisitEveryItemOnce)
{
    const std::vector<uint32_t> objectItems = {1, 300, 0, 77, 64, 64, 1000, 3, 129};
    const uint32_t itemsPerJob = 64;

    struct Work
    {
        dynamic_array<JobRangeBatch> batches;
        dynamic_array<JobItemRange> ranges;
        dynamic_array<uint32_t> owners;
        std::vector<std::vector<std::atomic<uint8_t>>> visits;
        std::atomic<uint32_t> oversizedJobs{0};
        uint32_t itemsPerJob;

        // One object's items can be split over jobs that run at the same time, so the visit
        // counters are atomic.
        static void RunJob(void* data, uint32_t job)
        {
            Work& self = *static_cast<Work*>(data);
            const JobRangeBatch& batch = self.batches[job];
            uint32_t items = 0;
            for (uint32_t i = batch.firstRangeIndex; i < batch.firstRangeIndex + batch.rangeCount; ++i)
            {
                const JobItemRange& range = self.ranges[i];
                for (uint32_t item = range.start; item < range.start + range.count; ++item)
                    self.visits[self.owners[i]][item].fetch_add(1);
                items += range.count;
            }
            if (items > self.itemsPerJob)
                self.oversizedJobs.fetch_add(1);
        }
    } work;
    work.itemsPerJob = itemsPerJob;
    JobRangePacking state(itemsPerJob);
    for (uint32_t items : objectItems)
    {
        // Atomics can be neither copied nor moved, so the inner vector is made at its final size,
        // with its counters at zero.
        work.visits.emplace_back(items);
        AppendRangesToJobBatches(work.batches, state, items, work.ranges, work.owners);
    }

    JobSystem::Create("Orvex Job System", "Worker Thread", 3);
    JobFence fence;
    ScheduleJobForEachWithCombine(fence, &Work::RunJob, &work, uint32_t(work.batches.size()), nullptr);
    // The counters are read below and the jobs point into this stack frame, so they must be
    // finished here.
    CompleteJobFence(fence);
    DestroyJobSystem();

    // The sizes add up to 1638, so at 64 items per job the count expected below is (1638 + 63) /
    // 64 = 26.
    uint32_t totalItems = 0;
    uint32_t wrongVisits = 0;
    for (const std::vector<std::atomic<uint8_t>>& object : work.visits)
    {
        totalItems += uint32_t(object.size());
        for (const std::atomic<uint8_t>& item : object)
            wrongVisits += item.load() != 1 ? 1 : 0;
    }
    EXPECT_EQ(wrongVisits, 0u);
    EXPECT_EQ(work.oversizedJobs.load(), 0u);
    // Packing wastes no job: only the last may be partly filled.
    EXPECT_EQ(work.batches.size(), (totalItems + itemsPerJob - 1) / itemsPerJob);
}
