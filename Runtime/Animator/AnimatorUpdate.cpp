#include "Runtime/Animator/AnimatorUpdate.h"

#include "Runtime/Animation/AnimationEventDispatch.h"
#include "Runtime/Animation/Binding/AnimationBindingSet.h"
#include "Runtime/Animation/Binding/SkeletonBindingSet.h"
#include "Runtime/Animation/Clips/AnimationClip.h"
#include "Runtime/Animation/Clips/ClipEventInterval.h"
#include "Runtime/Animator/AnimatorControllerPlayable.h"
#include "Runtime/Animator/AnimatorPlacement.h"
#include "Runtime/Animator/Halvane/AvatarMotionSteps.h"
#include "Runtime/Animator/Halvane/AvatarPoseSteps.h"
#include "Runtime/Animator/Halvane/ControllerConstant.h"
#include "Runtime/Animator/Halvane/HumanBodyConstant.h"
#include "Runtime/Animator/Halvane/MatrixDecomposition.h"
#include "Runtime/Animator/Halvane/SkeletonMatrices.h"
#include "Runtime/Animator/Halvane/SkeletonPoseValues.h"
#include "Runtime/Animator/Halvane/ValueArray.h"
#include "Runtime/Animator/Halvane/QuaternionMath.h"
#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/Director/DirectorFrameTime.h"
#include "Runtime/Director/DirectorManager.h"
#include "Runtime/Jobs/JobQueue.h"
#include "Runtime/Jobs/JobSystem.h"
#include "Runtime/Transform/Transform.h"

#include <algorithm>
#include <vector>

using namespace halvane::animation;
using namespace halvane::math;

namespace
{
// Restores the previous setting however the scope is left.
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

Vector3f ToVector(const float4& v)
{
    return Vector3f(v.x, v.y, v.z);
}

Quaternionf ToQuaternion(const float4& q)
{
    return Quaternionf(q.x, q.y, q.z, q.w);
}

// The clip record an animation event carries to its script.
struct EventClipRecord
{
    int32_t m_ClipInstanceID;
    float m_Weight;
};
static_assert(sizeof(EventClipRecord) == 8);

float ClipLength(AnimationClip& clip)
{
    const ClipMuscleConstant* muscle = clip.GetMuscleClipConstant();
    return muscle != nullptr ? muscle->m_StopTime - muscle->m_StartTime : 0.0f;
}

bool HasBindings(const Animator& animator)
{
    return animator.IsBound() && animator.GetBindingSet() != nullptr;
}
} // namespace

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
    return HasBindings(animator);
}

float AnimatorUpdate::DeltaTimeOf(const Animator& animator, float frameDelta)
{
    if (animator.m_Settings.m_UpdateMode != kAnimatorUpdatePerFrameUnscaled || !IsWorldPlaying())
        return frameDelta;
    return GetDirectorFrameTime().realDeltaTime;
}

void AnimatorUpdate::Run(std::vector<DirectorEntry>& entries, bool firstPass, bool secondPass, bool force)
{
    float frameDelta = 0.0f;
    if (!entries.empty() && entries.front().binding != nullptr)
    {
        const FrameData& frame = entries.front().binding->GetFrameData();
        frameDelta = float(frame.time - frame.previousTime);
    }
    // The entries may change while scripts run: the animators are taken out
    // first. A player deleted since its entry was made is left out.
    std::vector<Animator*> animators;
    std::vector<Animator*> rooted;
    for (const DirectorEntry& entry : entries)
    {
        if (entry.player == nullptr)
            continue;
        Animator* animator = static_cast<Animator*>(entry.player);
        animators.push_back(animator);
        // Only an animation graph can be evaluated into the animator's
        // records; another root leaves the animator out of the first pass.
        if (auto* root = dynamic_cast<AnimationPlayable*>(entry.root))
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

void AnimatorUpdate::RunJobs(std::span<Animator* const> animators, void (*job)(void*))
{
    std::vector<JobDescription> jobs;
    jobs.reserve(animators.size());
    for (Animator* animator : animators)
        if (HasBindings(*animator))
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
    for (Animator* animator : candidates)
    {
        if (!animator->GetEnabled() && !force)
            continue;
        if (!animator->EnsureBound())
            continue;
        if (animator->m_Settings.m_CullingMode == kAnimatorSkipAllWhenHidden &&
            !animator->m_AvatarMemory->m_FirstEval && !animator->m_Visible)
            continue;
        list.push_back(animator);
    }
    for (Animator* animator : list)
    {
        const float deltaTime = DeltaTimeOf(*animator, frameDelta);
        animator->m_AvatarInput->m_DeltaTime = deltaTime;
        animator->m_AvatarInput->m_LinearVelocityBlending = animator->m_Settings.m_LinearVelocityBlending;
        animator->WaitForJob();
        animator->m_AvatarMemory->m_SkeletonPoseOutputReady = false;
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
        for (AnimatorControllerPlayable* controller : std::vector(animator->m_ControllerPlayables))
            controller->MarkFirstEvaluationDone();
        // A hidden animator skips the second pass, which ends the first
        // evaluation of the others: without this, one culled while hidden
        // would count every frame as its first and never stop evaluating.
        if (!animator->m_Visible && StaysBound(*animator) && animator->m_AvatarInput->m_DeltaTime != 0.0f)
            animator->m_AvatarMemory->m_FirstEval = false;
    }
}

void AnimatorUpdate::EvaluateJob(void* data)
{
    Animator& animator = *static_cast<Animator*>(data);
    AnimatorRootMotion& motion = animator.m_RootMotion;
    motion = AnimatorRootMotion();
    AvatarInput& input = *animator.m_AvatarInput;
    AvatarOutput& output = *animator.m_AvatarOutput;
    AvatarMemory& memory = *animator.m_AvatarMemory;
    const AvatarConstant& avatar = *animator.m_AvatarConstant;
    AnimatorControllerPlayable* controller = animator.m_ControllerPlayable;
    const ControllerWorkspace* workspace = controller != nullptr ? controller->GetControllerWorkspace() : nullptr;
    input.m_IKOnFeet = !animator.m_Settings.m_Controller.IsNull() && workspace != nullptr && workspace->m_IKOnFeet;

    AnimationPlayable* root =
        controller != nullptr ? static_cast<AnimationPlayable*>(controller) : animator.m_RootPlayable;
    if (root == nullptr)
        return;
    const EvaluationConstant& constant = animator.m_EvaluationConstant;
    EvaluationInput evaluationInput;
    evaluationInput.m_AvatarInput = &input;
    evaluationInput.m_HumanPoseMask = &MaskOrFull(nullptr);
    EvaluationOutput evaluationOutput;
    evaluationOutput.m_Values = output.m_Values;
    evaluationOutput.m_ValuesMask = output.m_ValuesMask;
    evaluationOutput.m_MotionOutput = output.m_MotionOutput;
    evaluationOutput.m_HumanPose = output.m_HumanPose;
    evaluationOutput.m_BaseHumanPose = input.m_NoBasePose ? nullptr : output.m_BaseHumanPose;
    root->PrepareEvaluation(constant, nullptr);
    ResetEvaluationOutput(constant, evaluationOutput);
    root->Evaluate(constant, evaluationInput, evaluationOutput);
    FinalizeEvaluationOutput(constant, evaluationInput, evaluationOutput);

    ComputeFeetPivot(avatar, input, memory, *animator.m_AvatarWorkspace, output);

    const bool human = IsHumanAvatar(avatar);
    const bool moves = human || avatar.HasRootMotionNode() ||
                       (animator.m_ClipSet != nullptr && animator.m_ClipSet->clipData->m_AnimatesRoot);
    if (moves && output.m_MotionOutput != nullptr)
    {
        const MotionOutput& result = *output.m_MotionOutput;
        const float4 q = QuatNormalize(memory.m_AvatarX.q);
        const float4 s = memory.m_AvatarX.s;
        const float bodyScale = human ? avatar.m_Human.Get()->m_BodyScale : 1.0f;
        float4 velocity = QuatRotate(q, MulPerComponent(s, result.m_Velocity));
        velocity = Scale(velocity, bodyScale);
        motion.velocity = float4{velocity.x, velocity.y, velocity.z, 0.0f};
        const float4 delta = Scale(velocity, input.m_DeltaTime);
        motion.deltaPosition = float4{delta.x, delta.y, delta.z, 0.0f};
        motion.deltaRotation = QuatNormalize(GetMotionDeltaX(result).q);
        const float4 angular = QuatRotate(q, result.m_AngularVelocity);
        motion.angularVelocity = float4{angular.x, angular.y, angular.z, 0.0f};
        ApplyRootMotion(avatar, output, memory);
    }
    if ((animator.m_StateFlags & Animator::kFiringEvents) == 0)
        root->CollectClipEventInfos(1.0f, animator.m_ClipEventInfos);
}

void AnimatorUpdate::FireAnimationEvents(Animator& animator)
{
    if (!animator.m_FireEvents || animator.m_RootPlayable == nullptr ||
        (animator.m_StateFlags & Animator::kFiringEvents) != 0)
        return;
    animator.m_StateFlags |= Animator::kFiringEvents;
    // A handler may clear the bindings: the list is walked as a copy.
    const std::vector<AnimationClipEventInfo> infos = std::move(animator.m_ClipEventInfos);
    animator.m_ClipEventInfos.clear();
    for (const AnimationClipEventInfo& info : infos)
    {
        if (!StaysBound(animator))
            break;
        AnimationClip* clip = info.m_Clip;
        if (clip == nullptr)
            continue;
        const float length = ClipLength(*clip);
        const EventClipRecord clipInfo{info.m_ClipInstanceID, info.m_Weight};
        const AnimatorStateInfo state = info.m_StateInfo;
        FireEventsInInterval(clip->m_Events, info.m_PreviousTime * length, info.m_Time * length,
                             info.m_EventSpeed < 0.0f,
                             [&](AnimationEvent& event)
                             {
                                 if (StaysBound(animator))
                                     DispatchAnimationEvent(event, animator, nullptr, &state, &clipInfo);
                             });
    }
    animator.m_StateFlags &= ~Animator::kFiringEvents;
}

bool AnimatorUpdate::SendBehaviourMessages(Animator& animator, int32_t mask)
{
    bool reached = false;
    const std::vector<AnimatorControllerPlayable*> controllers = animator.m_ControllerPlayables;
    for (AnimatorControllerPlayable* controller : controllers)
    {
        if (!StaysBound(animator))
            break;
        StateMachineBehaviourSender& sender = controller->GetBehaviourSender();
        if (!sender.IsValid())
            continue;
        const int32_t layers = controller->GetLayerCount();
        for (int32_t layer = 0; layer < layers && StaysBound(animator) && sender.IsValid(); ++layer)
        {
            const StateMachineOutput* output = controller->GetStateMachineOutput(layer);
            const StateMachineMemory* memory = controller->GetStateMachineMemory(layer);
            if (output == nullptr || memory == nullptr)
                continue;
            const int32_t current = output->m_CurrentStateMessage;
            const int32_t next = output->m_NextStateMessage;
            const bool exiting = (current & kStateExit) != 0;
            // Read before sending: a handler may change the machine.
            const int32_t currentState = exiting ? memory->m_ExitStateIndex : memory->m_CurrentStateIndex;
            const int32_t nextState = exiting ? memory->m_CurrentStateIndex : memory->m_NextStateIndex;
            AnimatorStateInfo info;
            if ((current & mask) != 0 && controller->GetStateInfo(layer, currentState, info))
                reached = sender.SendStateMessage(info, layer, current & mask) || reached;
            if (!StaysBound(animator) || !sender.IsValid())
                break;
            if ((next & mask) != 0 && controller->GetStateInfo(layer, nextState, info))
                reached = sender.SendStateMessage(info, layer, next & mask) || reached;
        }
    }
    return reached;
}

void AnimatorUpdate::RootMotionStep(Animator& animator)
{
    animator.m_StateFlags |= Animator::kInRootMotion;
    GameObject& gameObject = animator.GetGameObject();
    bool handled = false;
    {
        // A handler destroying the animator at once would free it under the
        // update's lists.
        ImmediateDestroyForbidden forbidden;
        if (gameObject.WillHandleMessage(kOnAnimatorMove))
        {
            gameObject.SendMessage(kOnAnimatorMove);
            handled = true;
        }
        handled = SendBehaviourMessages(animator, kStateMove) || handled;
    }
    if (!handled && StaysBound(animator))
    {
        if (animator.m_Settings.m_ApplyRootMotion)
            ApplyBuiltinRootMotion(animator);
        const AnimationBindingSet& set = *animator.m_BindingSet;
        const bool rootMotionOwnsRoot = animator.m_Settings.m_ApplyRootMotion;
        if (HasRootTransformValues(set, rootMotionOwnsRoot))
            WriteRootTransformValues(set, *animator.m_AvatarOutput->m_Values, animator.GetAvatarRoot(),
                                     rootMotionOwnsRoot);
    }
    if (animator.m_Bound && animator.m_AvatarMemory != nullptr)
        UpdateAnimatorPlacement(animator.m_AvatarMemory->m_AvatarX, gameObject.GetTransform(),
                                kAnimatorPlacementPosition | kAnimatorPlacementRotation);
    animator.m_StateFlags &= ~Animator::kInRootMotion;
}

void AnimatorUpdate::ApplyBuiltinRootMotion(Animator& animator)
{
    if ((animator.m_StateFlags & Animator::kInRootMotion) == 0)
        return;
    const bool bound = animator.m_Bound && animator.m_AvatarMemory != nullptr;
    const MotionOutput* motion = bound ? animator.m_AvatarOutput->m_MotionOutput : nullptr;
    AnimatorMoveData move;
    move.gravityWeight = motion != nullptr ? motion->m_GravityWeight : 0.0f;
    move.deltaPosition = animator.m_RootMotion.deltaPosition;
    move.rootRotation = bound ? QuatNormalize(animator.m_AvatarMemory->m_AvatarX.q) : Identity();
    MessageData data = MessageData::FromPayload(&move, kMessageDataAnimatorMove);
    GameObject& gameObject = animator.GetGameObject();
    gameObject.SendMessage(kOnAnimatorMoveBuiltin, data);
    if (move.taken)
        return;
    const AnimatorRootMotion& root = animator.m_RootMotion;
    const bool still = root.velocity.x == 0.0f && root.velocity.y == 0.0f && root.velocity.z == 0.0f &&
                       root.angularVelocity.x == 0.0f && root.angularVelocity.y == 0.0f &&
                       root.angularVelocity.z == 0.0f;
    if (animator.m_BindingSet != nullptr && animator.m_BindingSet->useSetters && still)
        return;
    const float4 position = bound ? animator.m_AvatarMemory->m_AvatarX.t : float4{};
    gameObject.GetTransform().SetPositionAndRotation(ToVector(position), ToQuaternion(move.rootRotation));
}

void AnimatorUpdate::IKPass(Animator& animator, int32_t layer)
{
    animator.m_StateFlags |= Animator::kInAnimatorIK;
    GameObject& gameObject = animator.GetGameObject();
    {
        ImmediateDestroyForbidden forbidden;
        if (gameObject.WillHandleMessage(kOnAnimatorIK))
        {
            MessageData data = MessageData::FromInt(layer);
            gameObject.SendMessage(kOnAnimatorIK, data);
        }
        if (StaysBound(animator))
            SendBehaviourMessages(animator, kStateIK);
    }
    animator.m_StateFlags &= ~Animator::kInAnimatorIK;
}

void AnimatorUpdate::SecondPass(std::span<Animator* const> candidates, float frameDelta, bool force)
{
    std::vector<Animator*> written;
    std::vector<Animator*> humanoids;
    int32_t layerCount = 0;
    for (Animator* animator : candidates)
    {
        if ((!animator->GetEnabled() && !force) || !animator->EnsureBound() || !animator->m_Visible)
            continue;
        written.push_back(animator);
        for (AnimatorControllerPlayable* controller : animator->m_ControllerPlayables)
            layerCount = std::max(layerCount, controller->GetLayerCount());
        AvatarWorkspace& workspace = *animator->m_AvatarWorkspace;
        if (animator->IsHumanoid())
        {
            humanoids.push_back(animator);
            workspace.m_ComputeHints = true;
            workspace.m_IKPass = true;
        }
        workspace.m_WriteSkeletonPose = true;
    }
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
            for (AnimatorControllerPlayable* controller : std::vector(animator->m_ControllerPlayables))
            {
                const LayerConstant* constant =
                    layer < controller->GetLayerCount() ? controller->GetLayerConstant(layer) : nullptr;
                if (constant != nullptr && constant->m_LayerIKPass)
                {
                    IKPass(*animator, layer);
                    pass = true;
                    break;
                }
            }
            if (!StaysBound(*animator))
                continue;
            AvatarWorkspace& workspace = *animator->m_AvatarWorkspace;
            workspace.m_ComputeHints = false;
            workspace.m_IKPass = pass;
            workspace.m_WriteSkeletonPose = pass;
        }
        RunJobs(humanoids, &AnimatorUpdate::IKJob);
        RunJobs(humanoids, &AnimatorUpdate::WriteBackJob);
    }
    RunJobs(written, &AnimatorUpdate::WriteBackJob);

    ImmediateDestroyForbidden forbidden;
    for (Animator* animator : written)
    {
        if (!animator->GetGameObject().IsActiveInHierarchy() || !StaysBound(*animator))
            continue;
        const AnimationBindingSet& set = *animator->m_BindingSet;
        const ValueArray& values = *animator->m_AvatarOutput->m_Values;
        WriteFloatValues(set, values);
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

void AnimatorUpdate::RetargetJob(void* data)
{
    Animator& animator = *static_cast<Animator*>(data);
    const AnimatorControllerPlayable* controller = animator.m_ControllerPlayable;
    const ControllerConstant* constant =
        controller != nullptr && controller->GetController() != nullptr
            ? controller->GetController()->GetControllerConstant()
            : nullptr;
    const bool singleLayer = animator.m_AvatarInput->m_NoBasePose || animator.m_Settings.m_Controller.IsNull() ||
                             constant == nullptr || constant->m_LayerArray.size() == 1;
    RetargetHumanPose(*animator.m_AvatarConstant, *animator.m_AvatarInput, *animator.m_AvatarOutput,
                      *animator.m_AvatarMemory, *animator.m_AvatarWorkspace, singleLayer);
}

void AnimatorUpdate::IKJob(void* data)
{
    Animator& animator = *static_cast<Animator*>(data);
    AvatarWorkspace& workspace = *animator.m_AvatarWorkspace;
    if (!workspace.m_IKPass)
        return;
    EvaluateAvatarIK(*animator.m_AvatarConstant, *animator.m_AvatarOutput, *animator.m_AvatarMemory, workspace,
                     workspace.m_ComputeHints);
    WriteSkeletonOutput(*animator.m_AvatarConstant, *animator.m_AvatarOutput, *animator.m_AvatarMemory, workspace);
}

void AnimatorUpdate::WriteBackJob(void* data)
{
    Animator& animator = *static_cast<Animator*>(data);
    AvatarWorkspace& workspace = *animator.m_AvatarWorkspace;
    if (!workspace.m_WriteSkeletonPose)
        return;
    workspace.m_WriteSkeletonPose = false;
    if (!animator.m_Settings.m_HasTransformHierarchy)
    {
        WriteOptimizedHierarchy(animator);
        return;
    }
    AvatarOutput& output = *animator.m_AvatarOutput;
    if (animator.m_EvaluationConstant.m_IsHuman && output.m_OutputSkeletonPose != nullptr && animator.m_SkeletonBinding != nullptr)
        WriteSkeletonPose(*animator.m_SkeletonBinding, *output.m_OutputSkeletonPose, 1);
    WriteTransformValues(*animator.m_BindingSet, *output.m_Values, animator.GetAvatarRoot());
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
    m_AvatarMemory->m_FirstEval = true;
    m_AvatarMemory->m_SkeletonPoseOutputReady = false;
    if (m_ControllerPlayable == nullptr)
        return;
    PlayableGraphBinding& binding = *GetBinding();
    binding.Advance(deltaTime, binding.GetFrameData().timeScale);
    std::vector<DirectorEntry> entries{DirectorEntry{&binding, this, 0, m_RootPlayable, 0}};
    UpdateAnimators(entries, evaluate, true, true);
}

void AnimatorUpdate::WriteOptimizedHierarchy(Animator& animator)
{
    AvatarOutput& output = *animator.m_AvatarOutput;
    const AvatarConstant& avatar = *animator.m_AvatarConstant;
    const Skeleton* skeleton = avatar.m_AvatarSkeleton.Get();
    if (output.m_SkeletonMatrices == nullptr || skeleton == nullptr)
        return;
    std::span<NodeMatrix> matrices = output.m_SkeletonMatrices->Matrices();
    if (matrices.empty())
        return;
    if (!animator.m_EvaluationConstant.m_IsHuman)
    {
        // A generic skeleton's nodes stand where their values put them, the
        // parts no value animates in the default pose. A human's the IK
        // job's skeleton output already placed.
        const SkeletonPose* defaults =
            avatar.m_DefaultPose.IsNull() ? avatar.m_AvatarSkeletonPose.Get() : avatar.m_DefaultPose.Get();
        const BindingEvaluationData& evaluation = animator.m_BindingSet->evaluation;
        const ValueArray& values = *output.m_Values;
        for (size_t node = 1; node < matrices.size(); ++node)
        {
            xform local = defaults != nullptr && node < defaults->m_X.size() ? defaults->m_X.data()[node] : xform{};
            if (evaluation.nodeValues != nullptr && node < evaluation.nodeCount)
            {
                const TransformValueIndices& slots = evaluation.nodeValues[node];
                if (const float4* t = ElementAt(values.m_PositionValues, slots.m_PositionIndex))
                    local.t = *t;
                if (const float4* q = ElementAt(values.m_QuaternionValues, slots.m_RotationIndex))
                    local.q = *q;
                if (const float4* scale = ElementAt(values.m_ScaleValues, slots.m_ScaleIndex))
                    local.s = *scale;
            }
            matrices[node] = XformToMatrix(local);
        }
    }
    matrices[0] = XformToMatrix(animator.m_AvatarMemory->m_AvatarX);
    SkeletonMatricesComputeGlobal(*skeleton, matrices, matrices);

    // The exposed transforms are the root's children: each takes its node's
    // place relative to the root.
    if (const SkeletonBindingSet* exposed = animator.m_SkeletonBinding)
    {
        const xform root = MatrixToXform(matrices[0]);
        for (uint32_t i = 0; i < exposed->exposedCount; ++i)
        {
            const ExposedRenderer& entry = exposed->exposed[i];
            if (entry.transform == nullptr || entry.pathNode < 0 || size_t(entry.pathNode) >= matrices.size())
                continue;
            const xform local = InverseCompose(root, MatrixToXform(matrices[size_t(entry.pathNode)]));
            entry.transform->SetLocalPositionNoNotify(ToVector(local.t));
            entry.transform->SetLocalRotationNoNotify(ToQuaternion(QuatNormalize(local.q)));
            entry.transform->SetLocalScaleNoNotify(ToVector(local.s));
            entry.transform->UpdateScaleType();
        }
    }
    animator.m_AvatarMemory->m_SkeletonPoseOutputReady = true;
}
