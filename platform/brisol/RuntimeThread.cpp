/*
 * Keeps one attached bit per thread and a small process-wide table that counts nested attachments.
 * AcquireAttachSlot enters script work and then takes or recounts a slot under the table's mutex;
 * ReleaseAttachSlot undoes this in reverse order. The thread's first count sets its attached bit
 * and its last one clears it. ScopedThreadAttach wraps the pair for threads other than the main
 * one.
 */
#include "platform/brisol/RuntimeThread.h"

#include "platform/brisol/ScriptWorkGate.h"

#include "Runtime/Threads/Mutex.h"

namespace brisol
{

namespace
{

thread_local RuntimeThread t_Thread;

struct AttachSlot
{
    ThreadId thread{};
    bool used = false;
    int count = 0;
};

struct AttachTable
{
    Mutex mutex;
    AttachSlot slots[ScopedThreadAttach::kSlotCount];
};

AttachTable& Table()
{
    // Never deleted, so a thread that releases its slot while statics are being destroyed still
    // finds a live table.
    static AttachTable* table = new AttachTable();
    return *table;
}

bool IsMainThread()
{
    const unsigned char state = detail::t_ThreadState;
    if ((state & detail::kThreadMainKnown) == 0)
        return detail::ComputeIsMainThread();
    return (state & detail::kThreadIsMain) != 0;
}

} // namespace

bool detail::ComputeIsMainThread()
{
    const bool isMain = pthread_equal(GetCurrentThreadID(), GetMainThreadID()) != 0;
    // The known bit is set for either answer, so the comparison runs once per thread: an attached
    // worker goes from 1 to 5.
    t_ThreadState |= isMain ? kThreadMainKnown | kThreadIsMain : kThreadMainKnown;
    return isMain;
}

RuntimeThread* GetCurrentRuntimeThread()
{
    if (!IsCurrentThreadAttached())
        return nullptr;
    // Written here too, because the main thread passes the check above without ever calling
    // AttachCurrentThread.
    t_Thread.m_ThreadID = GetCurrentThreadID();
    return &t_Thread;
}

RuntimeThread* AttachCurrentThread()
{
    detail::t_ThreadState |= detail::kThreadAttached;
    t_Thread.m_ThreadID = GetCurrentThreadID();
    return &t_Thread;
}

void DetachCurrentThread()
{
    detail::t_ThreadState &= static_cast<unsigned char>(~detail::kThreadAttached);
}

namespace
{
int TakeAttachSlot()
{
    AttachTable& table = Table();
    Mutex::AutoLock lock(table.mutex);
    const ThreadId self = GetCurrentThreadID();
    int freeSlot = -1;
    for (int slot = 0; slot < ScopedThreadAttach::kSlotCount; ++slot)
    {
        AttachSlot& entry = table.slots[slot];
        if (entry.used && pthread_equal(entry.thread, self))
        {
            ++entry.count;
            return slot;
        }
        // The search goes on past a free slot: with slot 0 free and slot 2 already the caller's,
        // slot 2 must be counted up, not slot 0 taken.
        if (!entry.used && freeSlot < 0)
            freeSlot = slot;
    }
    if (freeSlot < 0)
        return -1;
    AttachSlot& entry = table.slots[freeSlot];
    entry.thread = self;
    entry.used = true;
    entry.count = 1;
    AttachCurrentThread();
    return freeSlot;
}
} // namespace

// Each count of a slot is script work: the thread runs script code until it
// counts down. The work is entered before the table is locked, as entering
// may wait for a collection.
int AcquireAttachSlot()
{
    const bool working = EnterScriptWork();
    const int slot = TakeAttachSlot();
    if (slot < 0 && working)
        LeaveScriptWork();
    return slot;
}

namespace
{
bool GiveBackAttachSlot()
{
    AttachTable& table = Table();
    Mutex::AutoLock lock(table.mutex);
    const ThreadId self = GetCurrentThreadID();
    for (AttachSlot& entry : table.slots)
    {
        if (!entry.used || !pthread_equal(entry.thread, self))
            continue;
        if (--entry.count == 0)
        {
            entry.used = false;
            entry.thread = {};
            DetachCurrentThread();
        }
        return true;
    }
    return false;
}
} // namespace

bool ReleaseAttachSlot()
{
    if (!GiveBackAttachSlot())
        return false;
    if (!IsMainThread())
        LeaveScriptWork();
    return true;
}

ScopedThreadAttach::ScopedThreadAttach()
{
    if (!IsMainThread())
        m_Slot = AcquireAttachSlot();
}

ScopedThreadAttach::~ScopedThreadAttach()
{
    // The slot is looked up by calling thread, not by m_Slot, so the scope must end on the thread
    // that began it.
    if (m_Slot >= 0)
        ReleaseAttachSlot();
}

} // namespace brisol
