#include "Runtime/Mono/ScriptClassIDTable.h"

#include "Runtime/BaseClasses/ClassRegistry.h"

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

void ScriptClassIDTable::Build(const std::vector<std::pair<ScriptingClassPtr, int32_t>>& pairs)
{
    uint32_t bits = 1;
    while ((size_t{1} << bits) < pairs.size() * 2)
        ++bits;
    m_Slots.assign(size_t{1} << bits, Slot());
    m_Shift = 64 - bits;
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
