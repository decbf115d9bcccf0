#pragma once

#include "Runtime/Jobs/JobTypes.h"

#include <cstdint>

// Several for-each groups that others wait for, or depend on, as one fence.
// Between Begin and End each Add schedules a group and keeps its fence; End
// schedules one job that completes every kept fence, and the handle's fence
// becomes that job's. The record of kept fences is per-frame scratch memory
// that the closing job frees.
//
//     JobFenceCollection lists;
//     lists.Begin(listCount);
//     for (each non-empty list) lists.Add(&CullBlock, data, blockCount, dependency, &CombineBlocks);
//     lists.End();
//     ... ScheduleJobWithDependency(next, &Use, data, lists.GetFence());
//
// Work added to a collection that cannot keep its fence (Add outside Begin
// and End, more groups than the capacity, or no memory for the record) is
// completed before Add returns, so the collection's fence still covers it.
class JobFenceCollection
{
public:
    JobFenceCollection() = default;
    // Ends and completes the collection: the groups' user data usually lives
    // in the scope that owns the handle.
    ~JobFenceCollection();
    JobFenceCollection(const JobFenceCollection&) = delete;
    JobFenceCollection& operator=(const JobFenceCollection&) = delete;

    // Completes what the handle still holds (ending an open collection
    // first), then opens a collection with room for `capacity` groups.
    void Begin(uint32_t capacity);
    // Schedules function(userData, i) for i in 0 .. count - 1 and then
    // combine(userData) (may be null), after `dependency`, and keeps the fence.
    void Add(JobForEachFunc function, void* userData, uint32_t count, const JobFence& dependency,
             JobFunc combine, uint32_t flags = 0);
    // Closes the collection and schedules the job that completes it. The job
    // starts once the group added last has completed, so it rarely has to
    // wait for the others.
    void End(uint32_t flags = 0);

    // Waits for everything the handle covers, ending an open collection first.
    void Complete();

    bool IsOpen() const { return m_Open; }
    // The fence of the closing job; empty while the collection is open.
    const JobFence& GetFence() const { return m_Fence; }

private:
    struct Record;

    JobFence m_Fence;
    Record* m_Record = nullptr;
    bool m_Open = false;
};
