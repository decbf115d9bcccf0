/*
 * Turns a controller's memory into one flat block and overwrites it with a recorded snapshot. Both
 * go through WriteBlock, which serialises the record and what it points to into bytes that can be
 * copied elsewhere. m_MemoryBlockSize is the shared state: 0 means separately allocated records,
 * any other value the size of the single block, and it must change together with m_Memory.
 */
#include "Runtime/Animator/AnimationMixerPlayable.h"
#include "Runtime/Animator/AnimatorControllerPlayable.h"
#include "Runtime/Animator/ControllerStateGraph.h"
#include "Runtime/Animator/Halvane/InPlaceAllocator.h"
#include "Runtime/Serialize/BlobWrite.h"

#include <cstring>

using namespace halvane::animation;

namespace
{
dynamic_array<uint8_t> WriteBlock(const ControllerMemory& memory)
{
    dynamic_array<uint8_t> bytes(kMemDynamicArray);
    BlobWrite writer(bytes);
    writer.Transfer(const_cast<ControllerMemory&>(memory), "Base");
    return bytes;
}
} // namespace

void AnimatorControllerPlayable::DestroyMemory(ControllerMemory* memory, uint32_t blockSize)
{
    // A flat block is freed in one call, since its inner records are not allocations of their own.
    if (blockSize != 0)
        GetAllocator().Deallocate(memory);
    else
        DestroyControllerMemory(memory, GetAllocator());
}

void AnimatorControllerPlayable::CompactControllerMemory()
{
    if (m_Memory == nullptr || m_MemoryBlockSize != 0)
        return;
    const dynamic_array<uint8_t> bytes = WriteBlock(*m_Memory);
    void* block = GetAllocator().Allocate(bytes.size(), 16);
    // Without room the memory stays as it is: it plays the same.
    if (block == nullptr)
        return;
    // The old records are destroyed only now that the new block is secured and filled.
    std::memcpy(block, bytes.data(), bytes.size());
    DestroyControllerMemory(m_Memory, GetAllocator());
    m_Memory = static_cast<ControllerMemory*>(block);
    m_MemoryBlockSize = uint32_t(bytes.size());
}

void AnimatorControllerPlayable::RestoreControllerMemory(const ControllerMemory& snapshot)
{
    if (m_Memory == nullptr)
        return;
    // The snapshot is serialised before the present memory is touched, as that memory may be
    // overwritten or freed below.
    const dynamic_array<uint8_t> bytes = WriteBlock(snapshot);
    void* block = nullptr;
    if (m_MemoryBlockSize != 0)
    {
        // A snapshot that fits reuses the present block, so m_Memory keeps its storage. Separately
        // allocated records cannot be reused this way.
        halvane::memory::InPlaceAllocator inPlace(m_Memory, m_MemoryBlockSize);
        block = inPlace.Allocate(bytes.size(), 16);
    }
    if (block == nullptr)
    {
        block = GetAllocator().Allocate(bytes.size(), 16);
        if (block == nullptr)
            return;
        // Freed only after the new allocation succeeded; on failure the controller keeps its old
        // memory, flag and sub-graphs.
        DestroyMemory(m_Memory, m_MemoryBlockSize);
    }
    std::memcpy(block, bytes.data(), bytes.size());
    m_Memory = static_cast<ControllerMemory*>(block);
    m_MemoryBlockSize = uint32_t(bytes.size());
    // Must follow the copy, which would overwrite the flag with the recorded value.
    m_Memory->m_InPlayback = true;
    for (std::vector<AnimationMixerPlayable*>& mixers : m_MotionSetMixers)
        for (AnimationMixerPlayable* mixer : mixers)
            if (mixer != nullptr && mixer->GetInputCount() == 2)
            {
                // The sub-graphs were built before the restore and need not fit the restored
                // state, so both ports are emptied.
                ControllerStateGraph::ReleasePort(*mixer, 1, GetAllocator());
                ControllerStateGraph::ReleasePort(*mixer, 0, GetAllocator());
            }
}
