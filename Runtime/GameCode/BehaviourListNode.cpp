/*
 * Implements the slot bookkeeping of behaviour lists: m_Behaviours and m_Nodes stay parallel, and
 * a node's m_Slot indexes both.
 */
#include "Runtime/GameCode/BehaviourListNode.h"

BehaviourList::~BehaviourList()
{
    for (BehaviourListNode* node : m_Nodes)
    {
        if (node != nullptr)
            node->m_List = nullptr;
    }
}

void BehaviourList::Append(BehaviourListNode& node)
{
    // Overwrites the node's old link without emptying its old slot; callers must deal with that
    // slot.
    node.m_List = this;
    node.m_Slot = static_cast<uint32_t>(m_Nodes.size());
    m_Behaviours.push_back(node.m_Behaviour);
    m_Nodes.push_back(&node);
}

void BehaviourList::push_back(BehaviourListNode& node)
{
    // A node already in this list leaves a gap and moves to the end.
    node.RemoveFromList();
    Append(node);
}

void BehaviourList::splice_back(BehaviourList& other)
{
    // Splicing a list into itself would append while iterating, then clear everything.
    if (&other == this)
        return;
    for (BehaviourListNode* node : other.m_Nodes)
    {
        if (node != nullptr)
            Append(*node);
    }
    // The blocks are kept: a list refilled every frame stops allocating.
    other.m_Behaviours.clear();
    other.m_Nodes.clear();
    other.m_EmptySlots = 0;
}

void BehaviourList::Compact()
{
    if (m_EmptySlots == 0)
        return;
    size_t kept = 0;
    for (size_t slot = 0; slot < m_Nodes.size(); ++slot)
    {
        BehaviourListNode* node = m_Nodes[slot];
        if (node == nullptr)
            continue;
        // Slots A, empty, C become A, C: C moves from slot 2 to 1.
        node->m_Slot = static_cast<uint32_t>(kept);
        m_Behaviours[kept] = m_Behaviours[slot];
        m_Nodes[kept++] = node;
    }
    m_Behaviours.resize_with_value(kept);
    m_Nodes.resize_with_value(kept);
    m_EmptySlots = 0;
}
