/*
 * Hands out memory by moving m_Current forward through the newest block of a linked chain, and
 * frees whole blocks only in the destructor. Allocate takes a first block on demand and appends
 * another when the rest of the current one is too small, while Reserve appends one ahead of need.
 * Both go through AppendBlock, which makes the new block current, so whatever room was left in the
 * previous block is not used again.
 */
#include "Runtime/Allocator/ChainedAllocator.h"

#include "Runtime/Allocator/AlignmentArithmetic.h"
#include "Runtime/Allocator/AllocatorPoisoning.h"
#include "Runtime/Allocator/Memory.h"

#include <algorithm>
#include <cstdint>

namespace
{
constexpr size_t kBlockAlignment = 16;

using AlignmentArithmetic::AlignUp;
} // namespace

ChainedAllocator::ChainedAllocator(size_t defaultBlockSize) : m_DefaultBlockSize(defaultBlockSize) {}

ChainedAllocator::~ChainedAllocator()
{
    Block* block = m_First;
    while (block != nullptr)
    {
        // The link lives inside the block, so it has to be read before the block is freed.
        Block* next = block->next;
        FreeWithLabel(block, kMemAnimation);
        block = next;
    }
}

size_t ChainedAllocator::BlockCount() const
{
    size_t count = 0;
    for (const Block* block = m_First; block != nullptr; block = block->next)
        ++count;
    return count;
}

// The data starts at the first 16-byte boundary past the block header, so a
// block is taken with the header plus the worst-case padding on top of its
// capacity.
ChainedAllocator::Block* ChainedAllocator::AppendBlock(size_t capacity)
{
    constexpr size_t kHeaderRoom = sizeof(Block) + kBlockAlignment - 1;
    if (capacity > SIZE_MAX - kHeaderRoom)
        return nullptr;
    void* memory = AllocateWithLabel(capacity + kHeaderRoom, kBlockAlignment, kMemAnimation,
                                     kAllocateOptionMayFail, "", __LINE__);
    if (memory == nullptr)
        return nullptr;

    Block* block = static_cast<Block*>(memory);
    block->next = nullptr;
    // With a 24-byte header at 0x1000, the header ends at 0x1018 and the data starts at 0x1020.
    block->data = reinterpret_cast<char*>(AlignUp(reinterpret_cast<uintptr_t>(block + 1), kBlockAlignment));
    block->capacity = capacity;
    // Room not yet handed out is not readable.
    AllocatorPoisoning::Poison(block->data, capacity);
    if (m_Last != nullptr)
        m_Last->next = block;
    else
        m_First = block;
    m_Last = block;
    m_Current = block->data;
    return block;
}

size_t ChainedAllocator::RoomInCurrentBlock() const
{
    if (m_Last == nullptr)
        return 0;
    return size_t(m_Last->data + m_Last->capacity - m_Current);
}

void* ChainedAllocator::Allocate(size_t size, size_t alignment)
{
    if (alignment == 0)
        alignment = 1;
    if (size > SIZE_MAX - alignment)
        return nullptr;
    // Counts the worst-case padding, whatever m_Current happens to be: 100 bytes at alignment 16
    // ask for 115, so the aligned result plus its size cannot pass the end of the block.
    const size_t needed = size + alignment - 1;

    if (m_First == nullptr && AppendBlock(m_DefaultBlockSize) == nullptr)
        return nullptr;
    if (RoomInCurrentBlock() < needed && AppendBlock(std::max(m_DefaultBlockSize, needed)) == nullptr)
        return nullptr;

    char* result = reinterpret_cast<char*>(AlignUp(reinterpret_cast<uintptr_t>(m_Current), alignment));
    m_Current = result + size;
    AllocatorPoisoning::Unpoison(result, size);
    return result;
}

bool ChainedAllocator::Reserve(size_t size)
{
    if (size == 0)
        return true;
    // The first block is exactly as large as asked; later ones are at least the default size.
    const size_t capacity = m_First == nullptr ? size : std::max(size, m_DefaultBlockSize);
    return AppendBlock(capacity) != nullptr;
}
