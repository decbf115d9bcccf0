#pragma once

#include "Runtime/Animator/Halvane/HalvaneAllocator.h"

#include <gtest/gtest.h>

#include <set>

// Counts what it hands out and takes back, and can be told to run dry after a
// number of blocks: a record tree made and released through it must give
// every block back, also when it could not be completed. Whatever a test
// leaves live is freed with the allocator.
class CountingAllocator final : public halvane::memory::Allocator
{
public:
    CountingAllocator() = default;
    CountingAllocator(const CountingAllocator&) = delete;
    CountingAllocator& operator=(const CountingAllocator&) = delete;
    ~CountingAllocator() override
    {
        for (void* block : m_Live)
            m_Heap.Deallocate(block);
    }

    void* Allocate(size_t size, size_t alignment) override
    {
        if (m_Remaining == 0)
            return nullptr;
        if (m_Remaining > 0)
            --m_Remaining;
        void* block = m_Heap.Allocate(size, alignment);
        m_Live.insert(block);
        return block;
    }
    void Deallocate(void* pointer) override
    {
        if (pointer == nullptr)
            return;
        EXPECT_EQ(m_Live.erase(pointer), 1u) << "a block this allocator never gave out";
        m_Heap.Deallocate(pointer);
    }

    void RunDryAfter(int blocks) { m_Remaining = blocks; }
    size_t LiveBlocks() const { return m_Live.size(); }

private:
    halvane::memory::HalvaneAllocator m_Heap{kMemAnimation};
    std::set<void*> m_Live;
    int m_Remaining = -1;
};
