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
// What every invocation asks of its thread, in one byte read without a call:
// whether it is attached, and (once asked) whether it is the main thread.
enum ThreadStateBits : unsigned char
{
    kThreadAttached = 1,
    kThreadIsMain = 2,
    kThreadMainKnown = 4,
};
inline constinit thread_local unsigned char t_ThreadState = 0;
// Finds out and records whether the calling thread is the main thread.
[[gnu::cold]] bool ComputeIsMainThread();
} // namespace detail

// Whether the calling thread may run script code now.
inline bool IsCurrentThreadAttached()
{
    const unsigned char state = detail::t_ThreadState;
    if ((state & (detail::kThreadAttached | detail::kThreadIsMain)) != 0) [[likely]]
        return true;
    return (state & detail::kThreadMainKnown) == 0 && detail::ComputeIsMainThread();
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
