#pragma once

#include "Runtime/Animator/Halvane/Allocator.h"

#include <cstdint>

// Bumps records out of one fixed buffer, to lay a record tree out flat in
// memory its caller owns. Nothing is ever taken back.
namespace halvane::memory
{
class InPlaceAllocator final : public Allocator
{
public:
    InPlaceAllocator(void* buffer, uint32_t capacity)
        : m_Cursor(static_cast<uint8_t*>(buffer)), m_Base(static_cast<uint8_t*>(buffer)), m_Capacity(capacity)
    {
    }

    // Null, with the cursor where it was, when the aligned block would pass
    // the buffer's end.
    void* Allocate(size_t size, size_t alignment) override;
    void Deallocate(void*) override {}

    uint8_t* GetCursor() const { return m_Cursor; }

private:
    uint8_t* m_Cursor;
    uint8_t* m_Base;
    uint32_t m_Capacity;
};
} // namespace halvane::memory
