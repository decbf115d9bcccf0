#include "platform/brisol/RuntimeThread.h"

#include "Runtime/Threads/Mutex.h"

namespace brisol
{

namespace
{

thread_local RuntimeThread t_Thread;
thread_local bool t_Attached = false;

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
    static AttachTable* table = new AttachTable();
    return *table;
}

bool IsMainThread()
{
    return pthread_equal(GetCurrentThreadID(), GetMainThreadID()) != 0;
}

} // namespace

RuntimeThread* GetCurrentRuntimeThread()
{
    if (!t_Attached && !IsMainThread())
        return nullptr;
    t_Thread.m_ThreadID = GetCurrentThreadID();
    return &t_Thread;
}

RuntimeThread* AttachCurrentThread()
{
    t_Attached = true;
    t_Thread.m_ThreadID = GetCurrentThreadID();
    return &t_Thread;
}

void DetachCurrentThread()
{
    t_Attached = false;
}

ScopedThreadAttach::ScopedThreadAttach()
{
    if (IsMainThread())
        return;
    AttachTable& table = Table();
    Mutex::AutoLock lock(table.mutex);
    const ThreadId self = GetCurrentThreadID();
    int freeSlot = -1;
    for (int slot = 0; slot < kSlotCount; ++slot)
    {
        AttachSlot& entry = table.slots[slot];
        if (entry.used && pthread_equal(entry.thread, self))
        {
            ++entry.count;
            m_Slot = slot;
            return;
        }
        if (!entry.used && freeSlot < 0)
            freeSlot = slot;
    }
    if (freeSlot < 0)
        return;
    AttachSlot& entry = table.slots[freeSlot];
    entry.thread = self;
    entry.used = true;
    entry.count = 1;
    AttachCurrentThread();
    m_Slot = freeSlot;
}

ScopedThreadAttach::~ScopedThreadAttach()
{
    if (m_Slot < 0)
        return;
    AttachTable& table = Table();
    Mutex::AutoLock lock(table.mutex);
    AttachSlot& entry = table.slots[m_Slot];
    if (--entry.count == 0)
    {
        entry.used = false;
        entry.thread = {};
        DetachCurrentThread();
    }
}

} // namespace brisol
