/*
 * Fills an open-addressed hash table from script classes to native class ids and numbers each new
 * content with a generation. Build and Clear replace the slots and then take a fresh generation,
 * so answers remembered in host words under the old one stop matching. Neither takes a lock, so no
 * lookup may run meanwhile.
 */
#include "Runtime/Mono/ScriptClassIDTable.h"

#include "Runtime/BaseClasses/ClassRegistry.h"

#include <atomic>

namespace
{

// Registered, and no other registered class has it among its ancestors. An
// id the registry does not know is searched through the derivation test,
// which answers for it as the registry does.
bool HasNoRegisteredSubclass(int32_t classID)
{
    if (!IsClassRegistered(classID))
        return false;
    for (int32_t other = 0; other < g_ClassCount; ++other)
    {
        if (other != classID && IsClassRegistered(other) && IsClassDerivedFrom(other, classID))
            return false;
    }
    return true;
}

} // namespace

uint32_t ScriptClassIDTable::NewGeneration()
{
    static std::atomic<uint32_t> last{0};
    constexpr uint32_t kLimit = uint32_t{1} << (64 - kGenerationShift);
    uint32_t generation = 0;
    // The modulo yields 0 when the counter wraps; drawing again skips it.
    while (generation == 0)
        generation = (last.fetch_add(1, std::memory_order_relaxed) + 1) % kLimit;
    return generation;
}

void ScriptClassIDTable::StartGeneration()
{
    m_Generation = NewGeneration();
    // Generation 5 gives tag 11, the top half of 5 << 33 | 1 << 32.
    m_ExactAnswerTag = uint64_t{m_Generation} << 1 | 1;
}

void ScriptClassIDTable::Clear()
{
    m_Slots.clear();
    StartGeneration();
}

void ScriptClassIDTable::Build(const std::vector<std::pair<ScriptingClassPtr, int32_t>>& pairs)
{
    // Three pairs need 6 slots, so bits ends at 3: 8 slots, shift 61. No pairs still give 2 slots,
    // as a shift by 64 would be undefined.
    uint32_t bits = 1;
    while ((size_t{1} << bits) < pairs.size() * 2)
        ++bits;
    m_Slots.assign(size_t{1} << bits, Slot());
    m_Shift = 64 - bits;
    StartGeneration();
    const size_t mask = m_Slots.size() - 1;
    for (const auto& [klass, classID] : pairs)
    {
        if (klass == nullptr)
            continue;
        size_t index = SlotOf(klass);
        while (m_Slots[index].klass != nullptr && m_Slots[index].klass != klass)
            index = (index + 1) & mask;
        if (m_Slots[index].klass == nullptr)
            m_Slots[index] = Slot{klass, NativeClassOfScript{classID, HasNoRegisteredSubclass(classID)}};
    }
}
