#pragma once

#include "Runtime/Threads/Thread.h"

namespace brisol
{

// A thread that may run script code. The main thread always is one; other
// threads attach first.
class RuntimeThread
{
public:
    ThreadId GetThreadID() const { return m_ThreadID; }

private:
    friend RuntimeThread* AttachCurrentThread();
    friend RuntimeThread* GetCurrentRuntimeThread();
    ThreadId m_ThreadID{};
};

namespace detail
{
// Per-thread answers kept where every invocation reads them without a call.
inline constinit thread_local bool t_RuntimeAttached = false;
// -1 until the thread first asks; then whether it is the main thread.
inline constinit thread_local signed char t_IsMainThread = -1;
bool ComputeIsMainThread();
} // namespace detail

// Whether the calling thread may run script code now.
inline bool IsCurrentThreadAttached()
{
    if (detail::t_RuntimeAttached)
        return true;
    const signed char isMain = detail::t_IsMainThread;
    return isMain < 0 ? detail::ComputeIsMainThread() : isMain != 0;
}

// The caller's runtime thread; null when it is not attached.
RuntimeThread* GetCurrentRuntimeThread();
// Attaching twice is harmless; one detach undoes it.
RuntimeThread* AttachCurrentThread();
void DetachCurrentThread();

// Four counted attachment slots shared by the process: a thread that holds a
// slot counts up, a new thread takes the first free one (and is attached),
// and with none free nothing is attached. The answer is the slot, or -1 when
// all four belong to other threads.
int AcquireAttachSlot();
// Counts the calling thread's slot down; the last release frees the slot and
// detaches the thread. False when the thread holds no slot.
bool ReleaseAttachSlot();

// Attaches a thread other than the main thread for a scope through the
// attachment slots; with none free the scope runs without attachment.
class ScopedThreadAttach
{
public:
    static constexpr int kSlotCount = 4;

    ScopedThreadAttach();
    ~ScopedThreadAttach();
    ScopedThreadAttach(const ScopedThreadAttach&) = delete;
    ScopedThreadAttach& operator=(const ScopedThreadAttach&) = delete;

    // False when the scope found no free slot (or runs on the main thread,
    // which needs none).
    bool HoldsSlot() const { return m_Slot >= 0; }

private:
    int m_Slot = -1;
};

} // namespace brisol
