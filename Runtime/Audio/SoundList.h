#pragma once

// A doubly linked list threaded through nodes its elements own: linking and
// unlinking allocate nothing, and a node unlinks itself when it goes away.
template <class T>
class SoundListNode
{
public:
    explicit SoundListNode(T* owner) : m_Owner(owner) {}
    ~SoundListNode() { Unlink(); }
    SoundListNode(const SoundListNode&) = delete;
    SoundListNode& operator=(const SoundListNode&) = delete;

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
    SoundListNode* Next() const { return m_Next; }

private:
    template <class>
    friend class SoundList;
    SoundListNode() = default;

    T* m_Owner = nullptr;
    SoundListNode* m_Previous = nullptr;
    SoundListNode* m_Next = nullptr;
};

template <class T>
class SoundList
{
public:
    SoundList() { m_Root.m_Previous = m_Root.m_Next = &m_Root; }
    ~SoundList() { Clear(); }
    SoundList(const SoundList&) = delete;
    SoundList& operator=(const SoundList&) = delete;

    // Moves the node here from any list it was in.
    void PushBack(SoundListNode<T>& node)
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
    SoundListNode<T>* First() const { return IsEmpty() ? nullptr : m_Root.m_Next; }
    // The node after `node`, or null at the end.
    SoundListNode<T>* After(const SoundListNode<T>& node) const
    {
        return node.m_Next == &m_Root ? nullptr : node.m_Next;
    }
    // Calls `visit` with each owner in order; the next node is taken before
    // the call, so a visit may unlink its own node.
    template <class Visit>
    void ForEachOwner(Visit&& visit) const
    {
        for (SoundListNode<T>* node = First(); node != nullptr;)
        {
            SoundListNode<T>* next = After(*node);
            visit(*node->GetOwner());
            node = next;
        }
    }

private:
    SoundListNode<T> m_Root;
};
