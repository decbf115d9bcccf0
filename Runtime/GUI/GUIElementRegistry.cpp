/*
 * Queues joins and leaves by instance id and folds them into the ordered id set only when
 * ApplyPendingChanges runs.
 */
#include "Runtime/GUI/GUIElementRegistry.h"

#include "Runtime/GUI/GUIElement.h"

#include <memory>

namespace
{
std::unique_ptr<GUIElementRegistry> g_Registry;
}

// The set allocates from m_Nodes, which is declared before it and so is built first and destroyed
// last.
GUIElementRegistry::GUIElementRegistry() : m_IDs(MemoryPoolAllocator<int32_t>(&m_Nodes)) {}

void GUIElementRegistry::PostAdd(GUIElement* element)
{
    m_Pending.emplace_back(true, element != nullptr ? element->GetInstanceID() : 0);
}

void GUIElementRegistry::PostRemove(int32_t instanceID)
{
    m_Pending.emplace_back(false, instanceID);
}

void GUIElementRegistry::ApplyPendingChanges()
{
    // Posting order decides the result: add 7 then remove 7 leaves 7 out, the reverse leaves it
    // in.
    for (const auto& [add, id] : m_Pending)
    {
        if (add)
            m_IDs.insert(id);
        else
            m_IDs.erase(id);
    }
    m_Pending.clear();
}

GUIElementRegistry* GetGUIElementRegistry()
{
    return g_Registry.get();
}

void CreateGUIElementRegistry()
{
    if (g_Registry == nullptr)
        g_Registry = std::make_unique<GUIElementRegistry>();
}

void DestroyGUIElementRegistry()
{
    g_Registry.reset();
}
