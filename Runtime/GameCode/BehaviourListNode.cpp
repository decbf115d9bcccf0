#include "Runtime/GameCode/BehaviourListNode.h"

BehaviourList::~BehaviourList()
{
    for (const Slot& slot : m_Slots)
    {
        if (slot.node != nullptr)
            slot.node->m_List = nullptr;
    }
}

void BehaviourList::Append(BehaviourListNode& node)
{
    node.m_List = this;
    node.m_Slot = static_cast<uint32_t>(m_Slots.size());
    m_Slots.push_back(Slot{node.m_Behaviour, &node});
}

void BehaviourList::push_back(BehaviourListNode& node)
{
    node.RemoveFromList();
    Append(node);
}

void BehaviourList::splice_back(BehaviourList& other)
{
    if (&other == this)
        return;
    for (const Slot& slot : other.m_Slots)
    {
        if (slot.node != nullptr)
            Append(*slot.node);
    }
    // The block is kept: a list refilled every frame stops allocating.
    other.m_Slots.clear();
    other.m_EmptySlots = 0;
}

void BehaviourList::Compact()
{
    if (m_EmptySlots == 0)
        return;
    size_t kept = 0;
    for (const Slot& slot : m_Slots)
    {
        if (slot.node == nullptr)
            continue;
        slot.node->m_Slot = static_cast<uint32_t>(kept);
        m_Slots[kept++] = slot;
    }
    m_Slots.resize_with_value(kept);
    m_EmptySlots = 0;
}
