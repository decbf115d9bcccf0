#pragma once

#include "Runtime/Allocator/MemoryPoolAllocator.h"

#include <cstdint>
#include <functional>
#include <set>
#include <utility>
#include <vector>

class GUIElement;

// The enabled GUI elements of the process, by instance id. Joining and
// leaving are posted and applied, in the order posted, when a GUI layer next
// renders; hit tests read the set as it is. Main thread only.
class GUIElementRegistry
{
public:
    using IDSet = std::set<int32_t, std::less<int32_t>, MemoryPoolAllocator<int32_t>>;

    GUIElementRegistry();

    // A null element posts id 0.
    void PostAdd(GUIElement* element);
    void PostRemove(int32_t instanceID);
    void ApplyPendingChanges();

    const IDSet& GetElementIDs() const { return m_IDs; }
    size_t GetPendingChangeCount() const { return m_Pending.size(); }

private:
    MemoryPoolHolder m_Nodes;
    IDSet m_IDs;
    std::vector<std::pair<bool, int32_t>> m_Pending;
};

// The one registry, made by the GUI layer's class initialisation and
// destroyed at its clean-up; null outside.
GUIElementRegistry* GetGUIElementRegistry();
void CreateGUIElementRegistry();
void DestroyGUIElementRegistry();
