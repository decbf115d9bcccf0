#pragma once

#include "Runtime/Utilities/dynamic_array.h"

#include <cstddef>
#include <cstdint>

class Behaviour;
class BehaviourList;

// A behaviour's place in one of a manager's lists. The behaviour owns the
// node; a list only refers to it. A node is in at most one list at a time.
class BehaviourListNode
{
public:
    explicit BehaviourListNode(Behaviour* behaviour = nullptr) : m_Behaviour(behaviour) {}
    ~BehaviourListNode() { RemoveFromList(); }
    BehaviourListNode(const BehaviourListNode&) = delete;
    BehaviourListNode& operator=(const BehaviourListNode&) = delete;

    Behaviour* GetBehaviour() const { return m_Behaviour; }
    bool IsInList() const { return m_List != nullptr; }

    // Leaving a manager needs no manager call: whichever list holds the node,
    // removing it is enough, also while that list is being ticked.
    inline void RemoveFromList();

private:
    friend class BehaviourList;

    BehaviourList* m_List = nullptr;
    uint32_t m_Slot = 0;
    Behaviour* const m_Behaviour;
};

// An ordered list of behaviours in one contiguous array, so that a tick finds
// the next behaviour without waiting for a load from the previous one. The
// nodes are kept beside it, in an array of their own: the tick reads only the
// behaviours.
//
// Removing a member empties its slot instead of closing the gap: every other
// member keeps its slot, so a walk by slot survives members leaving during
// the calls it makes. Compact closes the gaps, moving members, and must not
// run while anyone walks the list.
class BehaviourList
{
public:
    BehaviourList() = default;
    // Members are only unlinked; they belong to their behaviours.
    ~BehaviourList();
    BehaviourList(const BehaviourList&) = delete;
    BehaviourList& operator=(const BehaviourList&) = delete;

    // Slots, the empty ones included.
    size_t GetSlotCount() const { return m_Behaviours.size(); }
    // Null for an empty slot.
    Behaviour* GetBehaviourAt(size_t slot) const { return m_Behaviours[slot]; }
    BehaviourListNode* GetNodeAt(size_t slot) const { return m_Nodes[slot]; }
    // True when closing the gaps would at least halve the slots.
    bool IsMostlyEmpty() const { return m_EmptySlots != 0 && 2 * m_EmptySlots >= m_Behaviours.size(); }

    // Appends the node, taking it out of any list it was in first.
    void push_back(BehaviourListNode& node);
    // Moves every member of `other`, in order, to the end of this list and
    // leaves `other` with no slots. Members of this list keep their slots.
    void splice_back(BehaviourList& other);
    void Compact();

private:
    friend class BehaviourListNode;

    void Remove(BehaviourListNode& node)
    {
        m_Behaviours[node.m_Slot] = nullptr;
        m_Nodes[node.m_Slot] = nullptr;
        ++m_EmptySlots;
        node.m_List = nullptr;
    }
    void Append(BehaviourListNode& node);

    // Slot by slot: a member's behaviour and its node, both null once it left.
    dynamic_array<Behaviour*> m_Behaviours{kMemManager};
    dynamic_array<BehaviourListNode*> m_Nodes{kMemManager};
    size_t m_EmptySlots = 0;
};

inline void BehaviourListNode::RemoveFromList()
{
    if (m_List != nullptr)
        m_List->Remove(*this);
}
