#pragma once

class Behaviour;

// A behaviour's place in one of a manager's lists. The behaviour owns the
// node; lists only link it. Both links are null while unlinked.
class BehaviourListNode
{
public:
    explicit BehaviourListNode(Behaviour* behaviour = nullptr) : m_Behaviour(behaviour) {}
    ~BehaviourListNode() { RemoveFromList(); }
    BehaviourListNode(const BehaviourListNode&) = delete;
    BehaviourListNode& operator=(const BehaviourListNode&) = delete;

    Behaviour* GetBehaviour() const { return m_Behaviour; }
    bool IsInList() const { return m_Next != nullptr; }

    // Leaving a manager needs no manager call: whichever list holds the node,
    // unlinking it is enough.
    void RemoveFromList()
    {
        if (m_Next == nullptr)
            return;
        m_Previous->m_Next = m_Next;
        m_Next->m_Previous = m_Previous;
        m_Previous = nullptr;
        m_Next = nullptr;
    }

    // Links the node in front of `position`, leaving any list it was in.
    void InsertBefore(BehaviourListNode& position)
    {
        RemoveFromList();
        m_Previous = position.m_Previous;
        m_Next = &position;
        m_Previous->m_Next = this;
        position.m_Previous = this;
    }

private:
    friend class BehaviourList;

    BehaviourListNode* m_Previous = nullptr;
    BehaviourListNode* m_Next = nullptr;
    Behaviour* m_Behaviour;
};

// A circular list around a sentinel node that lives in the list itself.
class BehaviourList
{
public:
    BehaviourList() { m_Head.m_Previous = m_Head.m_Next = &m_Head; }
    // Members are only unlinked; they belong to their behaviours.
    ~BehaviourList()
    {
        while (!empty())
            front().RemoveFromList();
        m_Head.m_Previous = m_Head.m_Next = nullptr;
    }
    BehaviourList(const BehaviourList&) = delete;
    BehaviourList& operator=(const BehaviourList&) = delete;

    bool empty() const { return m_Head.m_Next == &m_Head; }
    BehaviourListNode& front() const { return *m_Head.m_Next; }
    void push_back(BehaviourListNode& node) { node.InsertBefore(m_Head); }

    // Moves every node of `other`, in order, to the end of this list.
    void splice_back(BehaviourList& other)
    {
        if (other.empty())
            return;
        BehaviourListNode* first = other.m_Head.m_Next;
        BehaviourListNode* last = other.m_Head.m_Previous;
        other.m_Head.m_Previous = other.m_Head.m_Next = &other.m_Head;
        first->m_Previous = m_Head.m_Previous;
        m_Head.m_Previous->m_Next = first;
        last->m_Next = &m_Head;
        m_Head.m_Previous = last;
    }

private:
    BehaviourListNode m_Head;
};
