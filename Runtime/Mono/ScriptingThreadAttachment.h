#pragma once

// Script code runs only on the main thread and on threads that hold one of
// the runtime's four attachment slots. A thread that finds no free slot hands
// its script work to the main thread instead of running it unattached.

#include "Runtime/Allocator/Memory.h"
#include "Runtime/Modules/MainThreadCallbackQueue.h"
#include "Runtime/Mono/ScriptingAPI.h"

#include <utility>

// The calling thread's runtime thread once it holds a slot (taking a free one
// or counting up its own); null when all four belong to other threads.
ScriptingThreadPtr AttachThreadToRuntime();
// Counts the calling thread's slot down (the last release detaches it);
// false when it holds none.
bool DetachThreadFromRuntime();

// Logs that script work was dropped because no main-thread queue took it.
void ReportScriptWorkDropped();

namespace script_work_detail
{
template <typename Work>
class Callback final : public MainThreadCallback
{
public:
    explicit Callback(Work work) : m_Work(std::move(work)) {}
    void Run() override { m_Work(); }

private:
    Work m_Work;
};
} // namespace script_work_detail

// Runs the work now on the main thread or on a thread that holds (or gets)
// an attachment slot; otherwise at the main thread's next callback drain.
template <typename Work>
void RunScriptWorkOnAttachedThread(Work work)
{
    ScopedThreadAttach attach;
    if (brisol::IsCurrentThreadAttached())
    {
        work();
        return;
    }
    MainThreadCallbackQueue* queue = GetMainThreadCallbackQueue();
    if (queue == nullptr ||
        !queue->Post(NewMainThreadCallback<script_work_detail::Callback<Work>>(std::move(work))))
        ReportScriptWorkDropped();
}
