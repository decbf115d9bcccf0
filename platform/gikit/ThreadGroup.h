#pragma once

// The threads the kit spreads the heavy phases of a solve over. The host owns
// the threads: the update manager's worker calls Start when it begins, Execute
// for each parallel phase and Stop when it ends, and releases the group with
// the manager. Execute hands each pool thread one task record and returns when
// every record has run: a pool thread runs its record by calling
// ExecuteTaskUnit until it answers false (or the record's stop object says stop).

#include <cstdint>

namespace gikit
{
class TaskProcessor;

class IStopObject
{
public:
    virtual ~IStopObject() = default;
    virtual bool ShouldStop() = 0;
};

struct TaskRecord
{
    TaskProcessor* processor = nullptr;
    IStopObject* stop = nullptr;
    int32_t threadIndex = 0;
};

class IThreadGroup
{
public:
    virtual void Release() = 0;
    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual int GetNumThreads() = 0;
    // records[0 .. GetNumThreads()): one per pool thread.
    virtual void Execute(const TaskRecord* records, const char* taskName) = 0;

protected:
    virtual ~IThreadGroup() = default;
};

// Runs one unit of the processor's current task list on the pool thread of
// that index; true while units remain. Safe from several threads at once.
bool ExecuteTaskUnit(TaskProcessor* processor, int threadIndex);
} // namespace gikit
