#pragma once

class Behaviour;
class BehaviourListNode;

// Where a running tick will continue. Unlinking the node a cursor points at
// moves the cursor past it, so a tick can walk a list in place while the
// behaviours it calls make others leave. Cursors nest like the ticks that own
// them.
struct BehaviourListCursor
{
    BehaviourListNode* next = nullptr;
    BehaviourListCursor* outer = nullptr;

    static inline BehaviourListCursor* s_Innermost = nullptr;
};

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
    BehaviourListNode* GetNext() const { return m_Next; }
    bool IsInList() const { return m_Next != nullptr; }

    // Leaving a manager needs no manager call: whichever list holds the node,
    // unlinking it is enough.
    void RemoveFromList()
    {
        if (m_Next == nullptr)
            return;
        for (BehaviourListCursor* cursor = BehaviourListCursor::s_Innermost; cursor != nullptr;
             cursor = cursor->outer)
        {
            if (cursor->next == this)
                cursor->next = m_Next;
        }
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
    // Walk: for (node = list.First(); node != list.End(); node = node->GetNext()).
    BehaviourListNode* First() const { return m_Head.m_Next; }
    const BehaviourListNode* End() const { return &m_Head; }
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
