/*
 * Keeps Animation components in two circular linked lists and, on each update, calls
 * UpdateAnimation on the owner of every link in one of them. An empty list is a head joined to
 * itself, so linking and unlinking need no special case at the ends. The links belong to the
 * components; the manager only joins them.
 */
#include "Runtime/Animation/AnimationManager.h"

#include "Runtime/Animation/AnimationClock.h"

#include <memory>

namespace
{
std::unique_ptr<AnimationManager> s_Manager;
} // namespace

void Animation::ManagerLink::Unlink()
{
    // A null next marks a link that is in no list, so a second call does nothing.
    if (next == nullptr)
        return;
    previous->next = next;
    next->previous = previous;
    previous = next = nullptr;
}

AnimationManager::AnimationManager()
{
    InitHead(m_Normal);
    InitHead(m_Physics);
}

AnimationManager::~AnimationManager()
{
    // Components may outlive the manager, and a link left joined would point into the freed heads.
    for (Link* head : {&m_Normal, &m_Physics})
        while (head->next != head)
            head->next->Unlink();
}

void AnimationManager::InitHead(Link& head)
{
    head.previous = head.next = &head;
}

void AnimationManager::Append(Link& head, Link& link)
{
    link.previous = head.previous;
    link.next = &head;
    head.previous->next = &link;
    head.previous = &link;
}

void AnimationManager::Add(Link& link, bool animatePhysics)
{
    // Unlinking first lets a component switch lists, or be added twice, without ending up in both.
    link.Unlink();
    Append(animatePhysics ? m_Physics : m_Normal, link);
}

void AnimationManager::UpdateList(bool animatePhysics, double now)
{
    Link& list = animatePhysics ? m_Physics : m_Normal;
    // Move everything to a local head; each component goes back to the end
    // of the list before its update, so one that leaves during an update is
    // simply unlinked and one that joins waits for the next update.
    Link pending;
    InitHead(pending);
    // An empty list must skip the splice: its next is the head itself, which has no owner to
    // update.
    if (list.next != &list)
    {
        pending.next = list.next;
        pending.previous = list.previous;
        pending.next->previous = &pending;
        pending.previous->next = &pending;
        InitHead(list);
    }
    while (pending.next != &pending)
    {
        Link& link = *pending.next;
        link.Unlink();
        Append(list, link);
        link.owner->UpdateAnimation(now);
    }
}

void AnimationManager::Update()
{
    if (s_Manager == nullptr)
        return;
    const AnimationClock clock = ReadAnimationClock();
    s_Manager->UpdateList(clock.inFixedStep, clock.currentTime);
}

AnimationManager* GetAnimationManager()
{
    return s_Manager.get();
}

void CreateAnimationManager()
{
    s_Manager = std::make_unique<AnimationManager>();
}

void DestroyAnimationManager()
{
    s_Manager.reset();
}
