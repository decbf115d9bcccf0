#include "platform/brisol/GCHandle.h"

#include "Runtime/Threads/Mutex.h"

#include <vector>

namespace brisol
{

namespace
{

// A handle is the slot index + 1 in its low 24 bits and the slot's generation
// in the 8 bits above: a stale handle to a reused slot does not reach the new
// target. A slot is retired once its generation has used all 8 bits, so no
// generation is ever handed out twice and a stale handle never resolves.
constexpr uint32_t kIndexBits = 24;
constexpr uint32_t kIndexMask = (1u << kIndexBits) - 1;
constexpr uint32_t kGenerationLimit = 1u << (32 - kIndexBits);

struct HandleSlot
{
    Object* target = nullptr;
    uint32_t generation = 1;
};

struct HandleTable
{
    Mutex mutex;
    std::vector<HandleSlot> slots;
    std::vector<uint32_t> freeSlots;
    size_t count = 0;
};

HandleTable& Table()
{
    static HandleTable* table = new HandleTable();
    return *table;
}

HandleSlot* FindSlot(HandleTable& table, GCHandle handle)
{
    const uint32_t index = handle & kIndexMask;
    if (index == 0 || index > table.slots.size())
        return nullptr;
    HandleSlot& slot = table.slots[index - 1];
    if (slot.target == nullptr || slot.generation != (handle >> kIndexBits))
        return nullptr;
    return &slot;
}

} // namespace

GCHandle GCHandleNew(Object* target)
{
    if (target == nullptr)
        return kNoGCHandle;
    HandleTable& table = Table();
    Mutex::AutoLock lock(table.mutex);
    uint32_t index;
    if (!table.freeSlots.empty())
    {
        index = table.freeSlots.back();
        table.freeSlots.pop_back();
    }
    else
    {
        if (table.slots.size() >= kIndexMask)
            return kNoGCHandle;
        table.slots.emplace_back();
        index = static_cast<uint32_t>(table.slots.size() - 1);
    }
    HandleSlot& slot = table.slots[index];
    target->Retain();
    slot.target = target;
    ++table.count;
    return (slot.generation << kIndexBits) | (index + 1);
}

Ref<Object> GCHandleGetTarget(GCHandle handle)
{
    HandleTable& table = Table();
    Mutex::AutoLock lock(table.mutex);
    HandleSlot* slot = FindSlot(table, handle);
    if (slot == nullptr)
        return nullptr;
    return Ref<Object>(slot->target);
}

void GCHandleFree(GCHandle handle)
{
    Object* released = nullptr;
    {
        HandleTable& table = Table();
        Mutex::AutoLock lock(table.mutex);
        HandleSlot* slot = FindSlot(table, handle);
        if (slot == nullptr)
            return;
        released = slot->target;
        slot->target = nullptr;
        if (++slot->generation < kGenerationLimit)
            table.freeSlots.push_back((handle & kIndexMask) - 1);
        --table.count;
    }
    // Outside the lock: the target's destructor may free handles of its own.
    released->Release();
}

size_t GCHandleCount()
{
    HandleTable& table = Table();
    Mutex::AutoLock lock(table.mutex);
    return table.count;
}

void TraceGCHandleTargets(Tracer& tracer)
{
    HandleTable& table = Table();
    Mutex::AutoLock lock(table.mutex);
    for (const HandleSlot& slot : table.slots)
    {
        if (slot.target != nullptr)
            tracer.Visit(slot.target);
    }
}

} // namespace brisol
