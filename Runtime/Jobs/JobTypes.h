#pragma once

#include <cstdint>

class JobGroup;

using JobFunc = void (*)(void* userData);
using JobForEachFunc = void (*)(void* userData, uint32_t index);

// Scheduling flags. The low bits pick where a group goes; kJobNoDependency may
// be combined with any of them.
enum JobScheduleFlags : uint32_t
{
    // Joins the queue's group queue and starts in scheduling order.
    kJobScheduleQueued = 0,
    // Its jobs go to the ready stack at once (or wait on the dependency).
    kJobScheduleStartNow = 1,
    // The job has no dependency at all rather than the queue's default one;
    // both behave the same, the flag is accepted for callers that pass it.
    kJobScheduleNoDependency = 2,
    // Runs only on the main thread: from ExecuteMainThreadJobs or while the
    // main thread waits for it.
    kJobScheduleMainThread = 4,
};

// The caller's handle on a scheduled group. An empty fence counts as complete.
// The tag is the group's tag once it has completed: a group that is recycled
// for later work moves its tag past it, so a stale fence still reads as done.
struct JobFence
{
    JobGroup* group = nullptr;
    uint32_t tag = 0;

    bool IsEmpty() const { return group == nullptr; }
    void Clear()
    {
        group = nullptr;
        tag = 0;
    }
};

// One entry of ScheduleDifferentJobs.
struct JobDescription
{
    JobFunc function;
    void* userData;
};
