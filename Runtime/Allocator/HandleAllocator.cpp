/*
 * Each slot packs a generation into its top 8 bits and an index into its low 24: a live slot holds
 * its own index, a free one the index of the next free slot. The list runs out at m_Slots.size(),
 * which tells Allocate to append a slot.
 */
#include "Runtime/Allocator/HandleAllocator.h"

#include "Runtime/Logging/LogAssert.h"

namespace
{
constexpr uint32_t kGenerationMask = ~HandleAllocator::kIndexMask;
constexpr uint32_t kReleased = 0xFFFFFFFF;
} // namespace

// Slot 0 is a sentinel that is never handed out, so index 0 and handle 0 stay
// invalid.
HandleAllocator::HandleAllocator(MemLabelId label) : m_Slots(label), m_FreeHead(1)
{
    m_Slots.push_back(kIndexMask);
}

uint32_t HandleAllocator::Allocate()
{
    if (m_FreeHead == kReleased)
        return 0;
    if (m_FreeHead == m_Slots.size())
    {
        // The last usable index is 0xFFFFFE, since the link stored with it, 0xFFFFFF, must still
        // fit in 24 bits.
        if (m_FreeHead > kMaxIndex)
        {
            ReportLogMessage("HandleAllocator: every handle index is in use.", 0, "", __LINE__,
                             kLogModeError);
            return 0;
        }
        m_Slots.push_back(m_FreeHead + 1);
    }
    const uint32_t index = m_FreeHead;
    // Taken after push_back, which may move the array.
    uint32_t& slot = m_Slots[index];
    m_FreeHead = slot & kIndexMask;
    // Slot 1 yields 0x01000001, then 0x02000001 after a free; generation 0xFF wraps to 0 without
    // touching the index.
    slot = ((slot & kGenerationMask) + (1u << kGenerationShift)) | index;
    return slot;
}

void HandleAllocator::FreeIndex(uint32_t index)
{
    if (index == 0 || index >= m_Slots.size() || m_FreeHead == kReleased)
        return;
    uint32_t& slot = m_Slots[index];
    slot = (slot & kGenerationMask) | m_FreeHead;
    m_FreeHead = index;
}

bool HandleAllocator::IsValid(uint32_t handle) const
{
    const uint32_t index = handle & kIndexMask;
    return index != 0 && index < m_Slots.size() && m_Slots[index] == handle;
}

void HandleAllocator::FreeAll()
{
    for (uint32_t index = 1; index < m_Slots.size(); ++index)
    {
        // A slot on the free list links elsewhere, so this picks the live ones.
        if ((m_Slots[index] & kIndexMask) == index)
            FreeIndex(index);
    }
}

void HandleAllocator::ReleaseSlots()
{
    m_Slots.Clear();
    m_FreeHead = kReleased;
}
