#pragma once

#include "Runtime/Allocator/MemoryLabels.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>

// Generational 32-bit handles: bits 0-23 a slot index, bits 24-31 the slot's
// generation, which changes each time the slot is handed out again, so a stale
// handle can be recognised. Handle 0 and index 0 are never valid. Not
// thread-safe: the owner serialises its use.
class HandleAllocator
{
public:
    static constexpr uint32_t kIndexMask = 0x00FFFFFF;
    static constexpr uint32_t kGenerationShift = 24;
    // The largest index a handle can carry.
    static constexpr uint32_t kMaxIndex = kIndexMask - 1;

    explicit HandleAllocator(MemLabelId label);

    // A new handle, or 0 (reported) when every index is in use.
    uint32_t Allocate();
    // The index of a new handle, or 0 when every index is in use.
    uint32_t AllocateIndex() { return Allocate() & kIndexMask; }
    // Handle 0, out-of-range indices and freeing after ReleaseSlots are ignored;
    // freeing a live handle twice corrupts the free list.
    void Free(uint32_t handle) { FreeIndex(handle & kIndexMask); }
    void FreeIndex(uint32_t index);
    bool IsValid(uint32_t handle) const;
    // Puts every handed-out slot back on the free list, keeping generations.
    void FreeAll();
    // Frees the slot array; the allocator is not used afterwards.
    void ReleaseSlots();

    static uint32_t IndexOf(uint32_t handle) { return handle & kIndexMask; }
    static uint32_t GenerationOf(uint32_t handle) { return handle >> kGenerationShift; }

private:
    dynamic_array<uint32_t> m_Slots;
    uint32_t m_FreeHead;
};
