#include "platform/brisol/ScriptWorkGate.h"

#include "Runtime/Threads/Thread.h"

#include <condition_variable>
#include <mutex>

namespace brisol
{

namespace
{

struct Gate
{
    std::mutex mutex;
    std::condition_variable changed;
    int working = 0;
    // Nested exclusions (a walk inside a walk) end with the outermost.
    int excluded = 0;
};

Gate& TheGate()
{
    static Gate* gate = new Gate();
    return *gate;
}

// Depth of the calling thread's script work: only the outermost entry
// counts at the gate, so a nested one never waits for a walk that waits
// for the outer one.
thread_local int t_Depth = 0;

bool OnMainThread()
{
    return pthread_equal(GetCurrentThreadID(), GetMainThreadID()) != 0;
}

} // namespace

bool EnterScriptWork()
{
    if (OnMainThread())
        return false;
    if (t_Depth++ > 0)
        return true;
    Gate& gate = TheGate();
    std::unique_lock lock(gate.mutex);
    gate.changed.wait(lock, [&gate] { return gate.excluded == 0; });
    ++gate.working;
    return true;
}

void LeaveScriptWork()
{
    if (--t_Depth > 0)
        return;
    Gate& gate = TheGate();
    {
        std::lock_guard lock(gate.mutex);
        --gate.working;
    }
    gate.changed.notify_all();
}

ScopedScriptWork::ScopedScriptWork() : m_Entered(EnterScriptWork()) {}

ScopedScriptWork::~ScopedScriptWork()
{
    if (m_Entered)
        LeaveScriptWork();
}

bool TryExcludeScriptWork()
{
    Gate& gate = TheGate();
    std::lock_guard lock(gate.mutex);
    if (gate.working > 0)
        return false;
    ++gate.excluded;
    return true;
}

void ExcludeScriptWork()
{
    Gate& gate = TheGate();
    std::unique_lock lock(gate.mutex);
    gate.changed.wait(lock, [&gate] { return gate.working == 0; });
    ++gate.excluded;
}

void EndScriptWorkExclusion()
{
    Gate& gate = TheGate();
    {
        std::lock_guard lock(gate.mutex);
        --gate.excluded;
    }
    gate.changed.notify_all();
}

int GetScriptWorkCount()
{
    Gate& gate = TheGate();
    std::lock_guard lock(gate.mutex);
    return gate.working;
}

} // namespace brisol
