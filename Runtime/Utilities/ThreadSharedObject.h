#pragma once

#include "Runtime/Allocator/Memory.h"

#include <atomic>
#include <cstdint>

// Base of engine objects held by several owners on several threads and
// destroyed by whichever owner lets go last. A new object is owned once, by
// its creator. An owner must hold a reference to hand out another.
class ThreadSharedObject
{
public:
    ThreadSharedObject() = default;
    ThreadSharedObject(const ThreadSharedObject&) = delete;
    ThreadSharedObject& operator=(const ThreadSharedObject&) = delete;

    void AddRef() const { m_RefCount.fetch_add(1, std::memory_order_seq_cst); }

    // Drops one reference. The owner that drops the last destroys the object
    // and frees it under `label`, which must be the label it was allocated with.
    void Release(MemLabelId label) const
    {
        if (m_RefCount.fetch_sub(1, std::memory_order_seq_cst) != 1)
            return;
        // The allocation starts at the most derived object, not necessarily here.
        void* allocation = dynamic_cast<void*>(const_cast<ThreadSharedObject*>(this));
        this->~ThreadSharedObject();
        FreeWithLabel(allocation, label);
    }

    int32_t GetRefCount() const { return m_RefCount.load(std::memory_order_relaxed); }

protected:
    virtual ~ThreadSharedObject() = default;

private:
    mutable std::atomic<int32_t> m_RefCount{1};
};
