#pragma once

// A doubly linked list threaded through nodes its elements own: linking and
// unlinking allocate nothing, and a node unlinks itself when it goes away.
template <class T>
class IntrusiveListNode
{
public:
    explicit IntrusiveListNode(T* owner) : m_Owner(owner) {}
    ~IntrusiveListNode() { Unlink(); }
    IntrusiveListNode(const IntrusiveListNode&) = delete;
    IntrusiveListNode& operator=(const IntrusiveListNode&) = delete;

    bool IsLinked() const { return m_Previous != nullptr; }
    void Unlink()
    {
        if (!IsLinked())
            return;
        m_Previous->m_Next = m_Next;
        m_Next->m_Previous = m_Previous;
        m_Previous = m_Next = nullptr;
    }
    T* GetOwner() const { return m_Owner; }
    IntrusiveListNode* Next() const { return m_Next; }

private:
    template <class>
    friend class IntrusiveList;
    IntrusiveListNode() = default;

    T* m_Owner = nullptr;
    IntrusiveListNode* m_Previous = nullptr;
    IntrusiveListNode* m_Next = nullptr;
};

template <class T>
class IntrusiveList
{
public:
    IntrusiveList() { m_Root.m_Previous = m_Root.m_Next = &m_Root; }
    ~IntrusiveList() { Clear(); }
    IntrusiveList(const IntrusiveList&) = delete;
    IntrusiveList& operator=(const IntrusiveList&) = delete;

    // Moves the node here from any list it was in.
    void PushBack(IntrusiveListNode<T>& node)
    {
        node.Unlink();
        node.m_Previous = m_Root.m_Previous;
        node.m_Next = &m_Root;
        m_Root.m_Previous->m_Next = &node;
        m_Root.m_Previous = &node;
    }
    bool IsEmpty() const { return m_Root.m_Next == &m_Root; }
    // Unlinks every node without touching its owner.
    void Clear()
    {
        while (!IsEmpty())
            m_Root.m_Next->Unlink();
    }
    IntrusiveListNode<T>* First() const { return IsEmpty() ? nullptr : m_Root.m_Next; }
    // The node after `node`, or null at the end.
    IntrusiveListNode<T>* After(const IntrusiveListNode<T>& node) const
    {
        return node.m_Next == &m_Root ? nullptr : node.m_Next;
    }

private:
    IntrusiveListNode<T> m_Root;
};
