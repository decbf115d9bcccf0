#pragma once

#include "Runtime/Animation/Animation.h"

// The Animation components that need updating: one list updated once per
// frame, one per fixed step (those that animate physics). Components may
// leave and join while an update runs.
class AnimationManager
{
public:
    AnimationManager();
    ~AnimationManager();
    AnimationManager(const AnimationManager&) = delete;
    AnimationManager& operator=(const AnimationManager&) = delete;

    void Add(Animation::ManagerLink& link, bool animatePhysics);

    // Updates the fixed-step list inside a fixed step, else the frame list.
    static void Update();
    void UpdateList(bool animatePhysics, double now);

private:
    using Link = Animation::ManagerLink;
    static void InitHead(Link& head);
    static void Append(Link& head, Link& link);

    Link m_Normal;
    Link m_Physics;
};

// Made when the Animation class initialises, destroyed at its cleanup; null otherwise.
AnimationManager* GetAnimationManager();
void CreateAnimationManager();
void DestroyAnimationManager();
