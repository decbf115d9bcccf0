#pragma once

#include "Runtime/Allocator/BaseAllocator.h"
#include "Runtime/Allocator/MemoryManager.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

// A system-heap allocator behind a custom memory label of its own, recording
// every request, so a test can pass `Label()` to the code under test and see
// the sizes and alignments it asked for and which blocks are still live.
class RecordingAllocator : public BaseAllocator
{
public:
    struct Request
    {
        size_t size;
        size_t alignment;
    };

    RecordingAllocator() : BaseAllocator("RecordingAllocator")
    {
        // Custom labels are routed only once the manager runs.
        InitializeMemoryManager();
        m_Label = GetMemoryLabelManager().AddCustomAllocator(this);
    }
    ~RecordingAllocator() override { GetMemoryLabelManager().RemoveCustomAllocator(m_Label); }

    MemLabelId Label() const { return m_Label; }
    const std::vector<Request>& Requests() const { return m_Requests; }
    size_t LiveBlockCount() const { return m_Blocks.size(); }
    bool IsLive(const void* pointer) const { return m_Blocks.count(pointer) != 0; }

    void* Allocate(size_t size, size_t alignment) override
    {
        m_Requests.push_back({size, alignment});
        void* pointer = nullptr;
        if (posix_memalign(&pointer, alignment < sizeof(void*) ? sizeof(void*) : alignment,
                           size ? size : 1) != 0)
            return nullptr;
        m_Blocks[pointer] = size;
        RegisterAllocationData(size, 0);
        return pointer;
    }

    void* Reallocate(void* pointer, size_t size, size_t alignment) override
    {
        if (pointer == nullptr)
            return Allocate(size, alignment);
        const size_t oldSize = m_Blocks.at(pointer);
        void* moved = Allocate(size, alignment);
        if (moved == nullptr)
            return nullptr;
        std::memcpy(moved, pointer, oldSize < size ? oldSize : size);
        Deallocate(pointer);
        return moved;
    }

    void Deallocate(void* pointer) override
    {
        if (pointer == nullptr)
            return;
        RegisterDeallocationData(m_Blocks.at(pointer), 0);
        m_Blocks.erase(pointer);
        std::free(pointer);
    }

    bool Contains(const void* pointer) const override { return IsLive(pointer); }
    size_t BlockSize(const void* pointer) const override { return m_Blocks.at(pointer); }

private:
    MemLabelId m_Label = -1;
    std::vector<Request> m_Requests;
    std::map<const void*, size_t> m_Blocks;
};
