/*
 * Turns a director stage's entries into a list of animators and takes them through evaluation,
 * script callbacks and output, with jobs for the record work and the calling thread for the rest.
 * Run computes one frame delta and hands the animators to FirstPass, SecondPass or both, in that
 * order. Each pass filters its list, then alternates batches of jobs with loops that may run
 * handlers. Because a handler can clear bindings, StaysBound is tested again between steps.
 * SetVisible enters the same path for a single animator that has just come into view.
 */
#include "Runtime/Animator/AnimatorUpdate.h"

#include "Runtime/Animation/Binding/AnimationBindingSet.h"
#include "Runtime/Animator/AnimatorControllerPlayable.h"
#include "Runtime/Animator/ControllerListSnapshot.h"
#include "Runtime/Animator/Halvane/ControllerConstant.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/Director/DirectorFrameTime.h"
#include "Runtime/Director/DirectorManager.h"
#include "Runtime/Jobs/JobQueue.h"
#include "Runtime/Jobs/JobSystem.h"

#include <algorithm>
#include <vector>

using namespace halvane::animation;

void Animator::UpdateFirstPass(std::vector<DirectorEntry>* entries)
{
    UpdateAnimators(*entries, true, false, false);
}

void Animator::UpdateSecondPass(std::vector<DirectorEntry>* entries)
{
    UpdateAnimators(*entries, false, true, false);
}

void Animator::UpdateAnimators(std::vector<DirectorEntry>& entries, bool firstPass, bool secondPass, bool force)
{
    AnimatorUpdate::Run(entries, firstPass, secondPass, force);
}

bool AnimatorUpdate::StaysBound(const Animator& animator)
{
    return animator.IsBound() && animator.GetBindingSet() != nullptr;
}

// Unscaled time replaces the frame delta only while the world is playing; outside play even an
// unscaled animator gets the frame delta.
float AnimatorUpdate::DeltaTimeOf(const Animator& animator, float frameDelta)
{
    if (animator.m_Settings.m_UpdateMode != kAnimatorUpdatePerFrameUnscaled || !IsWorldPlaying())
        return frameDelta;
    return GetDirectorFrameTime().realDeltaTime;
}

void AnimatorUpdate::Run(std::vector<DirectorEntry>& entries, bool firstPass, bool secondPass, bool force)
{
    // The first entry's binding sets the delta for the whole list: a time of 2.5 after 2.25 gives
    // 0.25. An empty list or a null binding leaves it at 0.
    float frameDelta = 0.0f;
    if (!entries.empty() && entries.front().binding != nullptr)
    {
        const FrameData& frame = entries.front().binding->GetFrameData();
        frameDelta = float(frame.time - frame.previousTime);
    }
    // The entries may change while scripts run: the animators are taken out
    // first. A player deleted since its entry was made is left out.
    std::vector<Animator*> animators;
    animators.reserve(entries.size());
    std::vector<Animator*> rooted;
    rooted.reserve(entries.size());
    for (const DirectorEntry& entry : entries)
    {
        if (entry.player == nullptr)
            continue;
        Animator* animator = static_cast<Animator*>(entry.player);
        animators.push_back(animator);
        // Only an animation graph can be evaluated into the animator's
        // records; another root leaves the animator out of the first pass.
        if (AnimationPlayable* root = AsAnimationPlayable(entry.root))
        {
            animator->SetRootPlayable(root);
            rooted.push_back(animator);
        }
    }
    if (firstPass)
        FirstPass(rooted, frameDelta, force);
    if (secondPass)
        SecondPass(animators, frameDelta, force);
}

// Filters on StaysBound at each call, because handlers run between batches. Waiting for the fence
// lets callers read the results at once and keeps the job array alive while the jobs run.
void AnimatorUpdate::RunJobs(std::span<Animator* const> animators, void (*job)(void*))
{
    std::vector<JobDescription> jobs;
    jobs.reserve(animators.size());
    for (Animator* animator : animators)
        if (StaysBound(*animator))
            jobs.push_back({job, animator});
    if (jobs.empty())
        return;
    JobFence batch;
    ScheduleDifferentJobs(batch, jobs.data(), uint32_t(jobs.size()), kJobScheduleStartNow);
    CompleteJobFence(batch);
}

void AnimatorUpdate::FirstPass(std::span<Animator* const> candidates, float frameDelta, bool force)
{
    std::vector<Animator*> list;
    list.reserve(candidates.size());
    for (Animator* animator : candidates)
    {
        if (!animator->GetEnabled() && !force)
            continue;
        if (!animator->EnsureBound())
            continue;
        // A hidden animator with this culling mode still evaluates while m_FirstEval is set, so it
        // isn't skipped before its first evaluation. EnsureBound has to succeed before the memory
        // is read.
        if (animator->m_Settings.m_CullingMode == kAnimatorSkipAllWhenHidden &&
            !animator->m_AvatarMemory->m_FirstEval && !animator->IsVisible())
            continue;
        list.push_back(animator);
    }
    for (Animator* animator : list)
    {
        const float deltaTime = DeltaTimeOf(*animator, frameDelta);
        animator->m_AvatarInput->m_DeltaTime = deltaTime;
        animator->m_AvatarInput->m_LinearVelocityBlending = animator->m_Settings.m_LinearVelocityBlending;
        animator->WaitForJob();
        // Until WriteOptimizedHierarchy sets this again, AcquireAnimatorSkinningPose builds a
        // default pose instead of handing out last frame's matrices.
        animator->m_AvatarMemory->m_SkeletonPoseOutputReady = false;
        // Done before the jobs start, so that the playables' memory is in place when EvaluateJob
        // walks them.
        if (force && animator->m_ControllerPlayable != nullptr)
        {
            animator->m_ControllerPlayable->UpdateForced(deltaTime, animator->GetEnabled());
            AllocateMemoryRecursive(animator->m_ControllerPlayable, animator->m_EvaluationConstant);
        }
    }
    RunJobs(list, &AnimatorUpdate::EvaluateJob);
    {
        ImmediateDestroyForbidden forbidden;
        for (Animator* animator : list)
        {
            // Handlers of one animator can unbind another further down the list, so each is tested
            // again.
            if (!StaysBound(*animator))
                continue;
            FireAnimationEvents(*animator);
            SendBehaviourMessages(*animator, kStateEnter | kStateExit | kStateUpdate);
        }
    }
    for (Animator* animator : list)
    {
        if (!StaysBound(*animator))
            continue;
        RootMotionStep(*animator);
        // The step's handlers may have cleared the bindings.
        for (AnimatorControllerPlayable* controller : ControllerListSnapshot(animator->m_ControllerPlayables))
            controller->MarkFirstEvaluationDone();
        // A hidden animator skips the second pass, which ends the first
        // evaluation of the others: without this, one culled while hidden
        // would count every frame as its first and never stop evaluating.
        if (!animator->IsVisible() && StaysBound(*animator) && animator->m_AvatarInput->m_DeltaTime != 0.0f)
            animator->m_AvatarMemory->m_FirstEval = false;
    }
}

void AnimatorUpdate::SecondPass(std::span<Animator* const> candidates, float frameDelta, bool force)
{
    std::vector<Animator*> written;
    written.reserve(candidates.size());
    std::vector<Animator*> humanoids;
    int32_t layerCount = 0;
    for (Animator* animator : candidates)
    {
        if ((!animator->GetEnabled() && !force) || !animator->EnsureBound() || !animator->IsVisible())
            continue;
        written.push_back(animator);
        // The largest count decides the number of IK rounds: animators with 1 and 3 layers give 3
        // rounds, and the first animator finds no layer constant in the last two.
        for (AnimatorControllerPlayable* controller : animator->m_ControllerPlayables)
            layerCount = std::max(layerCount, controller->GetLayerCount());
        AvatarWorkspace& workspace = *animator->m_AvatarWorkspace;
        if (animator->IsHumanoid())
        {
            humanoids.push_back(animator);
            // The first round runs the IK job for each humanoid, even if no layer asks for IK,
            // because that job also writes the skeleton output.
            workspace.m_ComputeHints = true;
            workspace.m_IKPass = true;
        }
        workspace.m_WriteSkeletonPose = true;
    }
    // Retargeting comes before IK and write-back comes last, so the layer callbacks below start
    // from a written pose.
    RunJobs(humanoids, &AnimatorUpdate::RetargetJob);
    RunJobs(humanoids, &AnimatorUpdate::IKJob);
    RunJobs(humanoids, &AnimatorUpdate::WriteBackJob);
    for (int32_t layer = 0; layer < layerCount; ++layer)
    {
        for (Animator* animator : humanoids)
        {
            if (!StaysBound(*animator))
                continue;
            bool pass = false;
            for (AnimatorControllerPlayable* controller : ControllerListSnapshot(animator->m_ControllerPlayables))
            {
                const LayerConstant* constant =
                    layer < controller->GetLayerCount() ? controller->GetLayerConstant(layer) : nullptr;
                // The first controller with an IK pass on this layer triggers the callbacks, and
                // the break keeps a second one from triggering them again for the same layer.
                if (constant != nullptr && constant->m_LayerIKPass)
                {
                    IKPass(*animator, layer);
                    pass = true;
                    break;
                }
            }
            if (!StaysBound(*animator))
                continue;
            // Hints were computed in the first round. A layer without an IK pass clears the other
            // two flags as well, so both jobs return at once and the pose stays as it was.
            AvatarWorkspace& workspace = *animator->m_AvatarWorkspace;
            workspace.m_ComputeHints = false;
            workspace.m_IKPass = pass;
            workspace.m_WriteSkeletonPose = pass;
        }
        RunJobs(humanoids, &AnimatorUpdate::IKJob);
        RunJobs(humanoids, &AnimatorUpdate::WriteBackJob);
    }
    // Reaches the generic animators: WriteBackJob cleared m_WriteSkeletonPose for the humanoids
    // when it wrote them above.
    RunJobs(written, &AnimatorUpdate::WriteBackJob);

    ImmediateDestroyForbidden forbidden;
    for (Animator* animator : written)
    {
        if (!animator->GetGameObject().IsActiveInHierarchy() || !StaysBound(*animator))
            continue;
        const AnimationBindingSet& set = *animator->m_BindingSet;
        const ValueArray& values = *animator->m_AvatarOutput->m_Values;
        WriteFloatValues(set, values);
        // The set and the values are fetched anew, since the references above may be stale if the
        // bindings changed during WriteFloatValues.
        if (StaysBound(*animator))
            WriteObjectReferenceValues(*animator->m_BindingSet, *animator->m_AvatarOutput->m_Values);
        if (!StaysBound(*animator))
            continue;
        if (animator->m_Settings.m_HasTransformHierarchy || animator->m_AvatarConstant != nullptr)
            SendBindingTransformChanges(animator->GetAvatarRoot());
        if (DeltaTimeOf(*animator, frameDelta) != 0.0f)
            animator->m_AvatarMemory->m_FirstEval = false;
    }
}

void Animator::SetVisible(bool visible)
{
    const bool becameVisible = visible && !m_Visible;
    m_Visible = visible;
    if (!becameVisible || !IsWorldPlaying() || GetBinding() == nullptr)
        return;
    const float deltaTime = GetDirectorFrameTime().deltaTime;
    if (deltaTime == 0.0f || !EnsureBound())
        return;
    // Brought up to date at once, its pivot state started afresh.
    const bool evaluate = m_Settings.m_CullingMode == kAnimatorSkipAllWhenHidden || m_AvatarMemory->m_FirstEval;
    // Set after evaluate was computed, since that value depends on the old flag. FirstPass doesn't
    // skip hidden animators in other culling modes, so once evaluated they need just the second
    // pass here.
    m_AvatarMemory->m_FirstEval = true;
    m_AvatarMemory->m_SkeletonPoseOutputReady = false;
    if (m_ControllerPlayable == nullptr)
        return;
    PlayableGraphBinding& binding = *GetBinding();
    // Run reads its delta from this binding's frame data, so the binding is advanced before the
    // entry is passed on.
    binding.Advance(deltaTime, binding.GetFrameData().timeScale);
    std::vector<DirectorEntry> entries{DirectorEntry{&binding, this, 0, m_RootPlayable, 0}};
    UpdateAnimators(entries, evaluate, true, true);
}

