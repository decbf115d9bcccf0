#pragma once

#include "Runtime/Utilities/dynamic_array.h"

#include <algorithm>
#include <cstdint>

class Component;

// Answers whether a game object's component list holds a component without
// walking the list each time: the consistency pass asks it once for every
// component of the object, which a walk would make quadratic in their number.
// Built from the list on first use, it is dropped at every change of the list
// and built again when next asked.
class ComponentLookup
{
public:
    explicit ComponentLookup(MemLabelId label) : m_Sorted(label) {}

    void Invalidate() { m_Valid = false; }

    template <class Container>
    bool Contains(const Container& components, const Component* component)
    {
        if (!m_Valid)
        {
            m_Sorted.clear();
            m_Sorted.reserve(components.size());
            for (const auto& pair : components)
                m_Sorted.push_back(pair.component);
            std::sort(m_Sorted.begin(), m_Sorted.end());
            m_Valid = true;
        }
        return std::binary_search(m_Sorted.begin(), m_Sorted.end(), component);
    }

private:
    dynamic_array<const Component*> m_Sorted;
    bool m_Valid = false;
};
