#include "Runtime/Jobs/JobFenceCollection.h"

#include "Runtime/Allocator/Memory.h"
#include "Runtime/Jobs/JobQueue.h"
#include "Runtime/Jobs/JobSystem.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Utilities/FormatString.h"

#include <new>

struct JobFenceCollection::Record
{
    uint32_t capacity;
    uint32_t count;
    // The group added last: the closing job waits for it before it starts.
    JobFence lastAdded;

    JobFence* Fences()
    {
        static_assert(sizeof(Record) % alignof(JobFence) == 0, "the fences follow the header");
        return reinterpret_cast<JobFence*>(this + 1);
    }

    static void CompleteAndFree(void* data)
    {
        Record* record = static_cast<Record*>(data);
        JobFence* fences = record->Fences();
        for (uint32_t i = 0; i < record->count; ++i)
            CompleteJobFence(fences[i]);
        FreeWithLabel(record, kMemTempJobAlloc);
    }
};

JobFenceCollection::~JobFenceCollection()
{
    Complete();
}

void JobFenceCollection::Begin(uint32_t capacity)
{
    Complete();
    const size_t bytes = sizeof(Record) + size_t(capacity) * sizeof(JobFence);
    void* memory = AllocateWithLabel(bytes, 16, kMemTempJobAlloc, kAllocateOptionNone, "", __LINE__);
    // Without a record the collection still opens: its work then completes
    // as it is added (the allocator has reported the failure).
    if (memory != nullptr)
        m_Record = new (memory) Record{capacity, 0, JobFence()};
    m_Open = true;
}

void JobFenceCollection::Add(JobForEachFunc function, void* userData, uint32_t count,
                             const JobFence& dependency, JobFunc combine, uint32_t flags)
{
    const bool keep = m_Record != nullptr && m_Record->count < m_Record->capacity;
    if (!m_Open)
        ReportLogMessage(
            "JobFenceCollection::Add called outside Begin and End: the jobs were completed at once.", 0, "",
            0, kLogModeError);
    else if (!keep && m_Record != nullptr)
        ReportLogMessage(
            FormatString("JobFenceCollection is full (capacity %u): the jobs were completed at once. "
                         "Increase the capacity given to Begin.",
                         m_Record->capacity)
                .c_str(),
            0, "", 0, kLogModeRegistryError);

    JobFence fence;
    ScheduleJobForEachWithCombineAndDependency(fence, function, userData, count, combine, dependency, flags);
    if (!keep)
    {
        CompleteJobFence(fence);
        return;
    }
    // Work that already ran still takes its place, so the capacity check
    // does not depend on whether the job system exists.
    m_Record->Fences()[m_Record->count++] = fence;
    if (!fence.IsEmpty())
        m_Record->lastAdded = fence;
}

void JobFenceCollection::End(uint32_t flags)
{
    if (!m_Open)
        return;
    m_Open = false;
    Record* record = m_Record;
    m_Record = nullptr;
    if (record == nullptr)
        return;
    ScheduleJobWithDependency(m_Fence, &Record::CompleteAndFree, record, record->lastAdded, flags);
}

void JobFenceCollection::Complete()
{
    End();
    CompleteJobFence(m_Fence);
}
