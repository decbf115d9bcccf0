#pragma once

#include "Runtime/Jobs/JobTypes.h"
#include "Runtime/Meshes/Skinning/AnimatorPoseJob.h"

#include <cstdint>
#include <span>
#include <vector>

class Component;
class Mesh;
class Object;

// A skinned renderer without bone transforms drawn by the nearest animator
// at or above it: which animator, where the mesh's bones and the renderer's
// own transform sit in its skeleton, and the last pose job scheduled for it.
// The animator's destruction, or its letting go of its bindings, unbinds it.
class SkinAnimatorBinding
{
public:
    SkinAnimatorBinding() = default;
    ~SkinAnimatorBinding() { Clear(); }
    SkinAnimatorBinding(const SkinAnimatorBinding&) = delete;
    SkinAnimatorBinding& operator=(const SkinAnimatorBinding&) = delete;

    // Binds anew unless bound; true when bound. Without the animation module
    // and its pose job, an animator, a key for the renderer's transform or a
    // node for every bone it stays unbound (and tries again when asked next).
    bool EnsureBound(const Mesh* mesh, const Component& renderer);
    // Waits for the pose job in flight, then forgets the animator.
    void Clear();
    bool IsBound() const { return !m_SkeletonIndices.empty(); }

    Object* GetAnimator() const { return m_Animator; }
    std::span<const uint16_t> GetSkeletonIndices() const { return m_SkeletonIndices; }
    uint16_t GetRootSkeletonIndex() const { return m_RootSkeletonIndex; }

    // A pose job of the bound animator writing one matrix per bone into
    // `output`; bind poses are taken (counted) for a root-relative one. Null
    // when unbound or while the animation module installs no job function.
    AnimatorPoseJob* MakeJob(const Mesh& mesh, AnimatorPoseJob::OutputKind kind, void* output) const;
    // Schedules it after the animator's evaluation and puts its fence in the
    // evaluation's place; the fence is returned and kept as the renderer's.
    JobFence Schedule(AnimatorPoseJob* job);
    // Runs it on this thread once the animator's evaluation is complete.
    void RunNow(AnimatorPoseJob* job) const;
    void CompleteSkinJob();

private:
    static void OnAnimatorEvent(void* userData, Object* sender, int32_t eventID);

    Object* m_Animator = nullptr;
    std::vector<uint16_t> m_SkeletonIndices;
    uint16_t m_RootSkeletonIndex = 0;
    JobFence m_SkinJobFence;
};
