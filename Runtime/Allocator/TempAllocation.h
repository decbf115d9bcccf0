#pragma once

#include <cstddef>

// A function's scratch buffer, aligned to 16 bytes. Small buffers live inside
// the object, that is in the caller's own stack frame; from 2,000 bytes
// (alignment slack included) the buffer is taken from the calling thread's
// temporary stack under `TempAlloc` and given back when the scope ends, so it
// must not outlive the function or move to another thread.
class TempAllocation
{
public:
    static constexpr size_t kAlignment = 16;
    // Requests whose size plus alignment slack reaches this go to `TempAlloc`.
    static constexpr size_t kHeapThreshold = 2000;

    explicit TempAllocation(size_t bytes);
    ~TempAllocation();
    TempAllocation(const TempAllocation&) = delete;
    TempAllocation& operator=(const TempAllocation&) = delete;

    // The usable buffer of at least the requested size; null only when a large
    // request could not be served.
    void* Data() const { return m_Data; }
    template <typename T>
    T* As() const
    {
        return static_cast<T*>(m_Data);
    }
    bool IsOnHeap() const { return m_HeapBlock != nullptr; }

private:
    void* m_HeapBlock = nullptr;
    void* m_Data = nullptr;
    alignas(kAlignment) unsigned char m_Inline[kHeapThreshold - kAlignment];
};
