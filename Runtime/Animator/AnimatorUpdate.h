#pragma once

// The two passes that update every animator of a director stage: the first
// evaluates the graphs in one job per animator, then fires events, sends the
// behaviours' messages and moves the objects by their root motion; the
// second retargets humanoids, runs their IK passes layer by layer and writes
// the poses and values out. Jobs touch only their animator's records and
// transforms; everything that reaches scripts runs on the main thread.

#include "Runtime/Animator/Animator.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"

#include <cstdint>
#include <span>

class AnimatorUpdate
{
public:
    // Forbids destroying objects at once while scripts run inside the
    // update's loops, restoring the previous setting however the scope ends.
    class ImmediateDestroyForbidden
    {
    public:
        ImmediateDestroyForbidden() : m_Previous(IsImmediateDestroyForbidden()) { SetImmediateDestroyForbidden(1); }
        ~ImmediateDestroyForbidden() { SetImmediateDestroyForbidden(m_Previous); }
        ImmediateDestroyForbidden(const ImmediateDestroyForbidden&) = delete;
        ImmediateDestroyForbidden& operator=(const ImmediateDestroyForbidden&) = delete;

    private:
        int32_t m_Previous;
    };

    static Vector3f ToVector(const float4& v) { return Vector3f(v.x, v.y, v.z); }
    static Quaternionf ToQuaternion(const float4& q) { return Quaternionf(q.x, q.y, q.z, q.w); }

    static void Run(std::vector<DirectorEntry>& entries, bool firstPass, bool secondPass, bool force);

    static void EvaluateJob(void* animator);
    static void RetargetJob(void* animator);
    static void IKJob(void* animator);
    static void WriteBackJob(void* animator);

    static void FireAnimationEvents(Animator& animator);
    // True when some message reached a behaviour's method.
    static bool SendBehaviourMessages(Animator& animator, int32_t mask);
    static void RootMotionStep(Animator& animator);
    static void ApplyBuiltinRootMotion(Animator& animator);
    static void IKPass(Animator& animator, int32_t layer);

private:
    static void FirstPass(std::span<Animator* const> animators, float deltaTime, bool force);
    static void SecondPass(std::span<Animator* const> animators, float deltaTime, bool force);
    // One job per animator that has its records, all waited for.
    static void RunJobs(std::span<Animator* const> animators, void (*job)(void*));
    // Without a transform hierarchy: the skeleton's global matrices, which
    // skins read, and from them the exposed transforms.
    static void WriteOptimizedHierarchy(Animator& animator);
    static float DeltaTimeOf(const Animator& animator, float frameDelta);
    // Bound with a binding set: a handler may have cleared the bindings.
    static bool StaysBound(const Animator& animator);
};
