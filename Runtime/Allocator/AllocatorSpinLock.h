#pragma once

#include <atomic>
#include <sched.h>

// A lock for the few instructions an allocator spends on its own tables: one
// exchange to take it, one store to release it, far cheaper uncontended than a
// system mutex. A waiter spins briefly, then yields so a preempted holder can
// finish.
class AllocatorSpinLock
{
public:
    void Lock()
    {
        for (int spins = 0; m_Locked.exchange(true, std::memory_order_acquire); ++spins)
        {
            while (m_Locked.load(std::memory_order_relaxed))
            {
                if (++spins > 64)
                {
                    sched_yield();
                    spins = 0;
                }
                else
                {
                    __builtin_ia32_pause();
                }
            }
        }
    }
    void Unlock() { m_Locked.store(false, std::memory_order_release); }

    class AutoLock
    {
    public:
        explicit AutoLock(AllocatorSpinLock& lock) : m_Lock(lock) { m_Lock.Lock(); }
        ~AutoLock() { m_Lock.Unlock(); }
        AutoLock(const AutoLock&) = delete;
        AutoLock& operator=(const AutoLock&) = delete;

    private:
        AllocatorSpinLock& m_Lock;
    };

private:
    std::atomic<bool> m_Locked{false};
};
