#include "Runtime/Mono/ScriptClassIDTable.h"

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
            m_Slots[index] = Slot{klass, classID};
    }
}
