#pragma once

#include <cstddef>

// The animation runtime's chained block allocator: memory is bumped out of a
// chain of blocks taken under the `Animation` label and released all at once
// when the allocator is destroyed. Single blocks are never freed.
class ChainedAllocator
{
public:
    explicit ChainedAllocator(size_t defaultBlockSize);
    ~ChainedAllocator();
    ChainedAllocator(const ChainedAllocator&) = delete;
    ChainedAllocator& operator=(const ChainedAllocator&) = delete;

    // `alignment` must be a power of two. Null when a needed block cannot be
    // taken.
    void* Allocate(size_t size, size_t alignment);
    // Blocks live until the whole chain goes.
    void Deallocate(void*) {}

    // Makes a fresh block with room for `size` bytes the current one, ahead of
    // placing a known amount of data. Returns false (chain unchanged) when the
    // block cannot be taken.
    bool Reserve(size_t size);

    size_t DefaultBlockSize() const { return m_DefaultBlockSize; }
    size_t BlockCount() const;

private:
    struct Block
    {
        Block* next;
        char* data;
        size_t capacity;
    };

    Block* AppendBlock(size_t capacity);
    size_t RoomInCurrentBlock() const;

    Block* m_First = nullptr;
    Block* m_Last = nullptr;
    char* m_Current = nullptr;
    size_t m_DefaultBlockSize;
};
