#pragma once

class AnimationState;

// The states playing a clip, linked through nodes the states own. The clip
// only walks and unlinks them.
struct ClipStateLink
{
    ClipStateLink* previous = nullptr;
    ClipStateLink* next = nullptr;
    AnimationState* owner = nullptr;

    ClipStateLink() = default;
    explicit ClipStateLink(AnimationState* state) : owner(state) {}
    ClipStateLink(const ClipStateLink&) = delete;
    ClipStateLink& operator=(const ClipStateLink&) = delete;
    ~ClipStateLink() { Unlink(); }

    bool IsLinked() const { return next != nullptr; }
    void Unlink()
    {
        if (next == nullptr)
            return;
        previous->next = next;
        next->previous = previous;
        previous = next = nullptr;
    }
};

class ClipStateList
{
public:
    ClipStateList() { m_Head.previous = m_Head.next = &m_Head; }
    ClipStateList(const ClipStateList&) = delete;
    ClipStateList& operator=(const ClipStateList&) = delete;
    ~ClipStateList() { UnlinkAll(); }

    bool IsEmpty() const { return m_Head.next == &m_Head; }
    void PushBack(ClipStateLink& link)
    {
        link.Unlink();
        link.previous = m_Head.previous;
        link.next = &m_Head;
        m_Head.previous->next = &link;
        m_Head.previous = &link;
    }
    void UnlinkAll()
    {
        while (!IsEmpty())
            m_Head.next->Unlink();
    }

    // Calls `visit` with each state; a visit may unlink its own state.
    template <class Visit>
    void ForEach(Visit&& visit)
    {
        for (ClipStateLink* link = m_Head.next; link != &m_Head;)
        {
            ClipStateLink* following = link->next;
            visit(*link->owner);
            link = following;
        }
    }

private:
    // The sentinel: an empty list links it to itself.
    ClipStateLink m_Head;
};
