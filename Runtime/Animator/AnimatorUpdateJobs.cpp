// The update's jobs, one per animator: each touches only its animator's
// records and transforms, and leaves every notification to the main thread.
#include "Runtime/Animator/AnimatorUpdate.h"

#include "Runtime/Animation/Binding/AnimationBindingSet.h"
#include "Runtime/Animation/Binding/SkeletonBindingSet.h"
#include "Runtime/Animator/AnimatorControllerPlayable.h"
#include "Runtime/Animator/Halvane/AvatarMotionSteps.h"
#include "Runtime/Animator/Halvane/AvatarPoseSteps.h"
#include "Runtime/Animator/Halvane/ControllerConstant.h"
#include "Runtime/Animator/Halvane/HumanBodyConstant.h"
#include "Runtime/Animator/Halvane/MatrixDecomposition.h"
#include "Runtime/Animator/Halvane/QuaternionMath.h"
#include "Runtime/Animator/Halvane/SkeletonMatrices.h"
#include "Runtime/Animator/Halvane/SkeletonPoseValues.h"
#include "Runtime/Animator/Halvane/ValueArray.h"
#include "Runtime/Transform/Transform.h"

using namespace halvane::animation;
using namespace halvane::math;

// Evaluates the playable graph into the output records, then derives this frame's root motion from
// the result. RootMotionStep uses that motion later on the main thread.
void AnimatorUpdate::EvaluateJob(void* data)
{
    Animator& animator = *static_cast<Animator*>(data);
    AnimatorRootMotion& motion = animator.m_RootMotion;
    // Reset first, so the paths below that compute no motion don't leave last frame's motion
    // behind.
    motion = AnimatorRootMotion();
    AvatarInput& input = *animator.m_AvatarInput;
    AvatarOutput& output = *animator.m_AvatarOutput;
    AvatarMemory& memory = *animator.m_AvatarMemory;
    const AvatarConstant& avatar = *animator.m_AvatarConstant;
    AnimatorControllerPlayable* controller = animator.m_ControllerPlayable;
    const ControllerWorkspace* workspace = controller != nullptr ? controller->GetControllerWorkspace() : nullptr;
    input.m_IKOnFeet = !animator.m_Settings.m_Controller.IsNull() && workspace != nullptr && workspace->m_IKOnFeet;

    // The controller takes precedence over m_RootPlayable; with neither, nothing is evaluated and
    // the motion stays reset.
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
    // The output is reset between preparing and evaluating, so Evaluate doesn't start from last
    // frame's results.
    root->PrepareEvaluation(constant, nullptr);
    ResetEvaluationOutput(constant, evaluationOutput);
    root->Evaluate(constant, evaluationInput, evaluationOutput);
    FinalizeEvaluationOutput(constant, evaluationInput, evaluationOutput);

    ComputeFeetPivot(avatar, input, memory, *animator.m_AvatarWorkspace, output);

    const bool human = IsHumanAvatar(avatar);
    // Humans, avatars with a root motion node and clip sets that animate the root produce motion;
    // for others m_RootMotion keeps its reset state.
    const bool moves = human || avatar.HasRootMotionNode() ||
                       (animator.m_ClipSet != nullptr && animator.m_ClipSet->clipData->m_AnimatesRoot);
    if (moves && output.m_MotionOutput != nullptr)
    {
        const MotionOutput& result = *output.m_MotionOutput;
        const float4 q = QuatNormalize(memory.m_AvatarX.q);
        const float4 s = memory.m_AvatarX.s;
        const float bodyScale = human ? avatar.m_Human.Get()->m_BodyScale : 1.0f;
        // The velocity is scaled per axis, turned by the avatar's rotation and, for humans,
        // multiplied by the body scale. With unit scale, no rotation and a body scale of 0.5, a
        // velocity of (0, 0, 4) becomes (0, 0, 2), and a delta time of 0.25 gives a step of (0, 0,
        // 0.5).
        float4 velocity = QuatRotate(q, MulPerComponent(s, result.m_Velocity));
        velocity = Scale(velocity, bodyScale);
        motion.velocity = float4{velocity.x, velocity.y, velocity.z, 0.0f};
        const float4 delta = Scale(velocity, input.m_DeltaTime);
        motion.deltaPosition = float4{delta.x, delta.y, delta.z, 0.0f};
        // Taken from the motion's own delta, not from the angular velocity, which is stored
        // separately and gets no scale.
        motion.deltaRotation = QuatNormalize(GetMotionDeltaX(result).q);
        const float4 angular = QuatRotate(q, result.m_AngularVelocity);
        motion.angularVelocity = float4{angular.x, angular.y, angular.z, 0.0f};
        // Comes last because q and s above must be read before this call receives the memory.
        ApplyRootMotion(avatar, output, memory);
    }
    // While handlers run, FireAnimationEvents refuses a nested call, so infos collected by a
    // nested update would stay in the list and fire in a later one.
    if ((animator.m_StateFlags & Animator::kFiringEvents) == 0)
        root->CollectClipEventInfos(1.0f, animator.m_ClipEventInfos);
}

void AnimatorUpdate::RetargetJob(void* data)
{
    Animator& animator = *static_cast<Animator*>(data);
    const AnimatorControllerPlayable* controller = animator.m_ControllerPlayable;
    const ControllerConstant* constant =
        controller != nullptr && controller->GetController() != nullptr
            ? controller->GetController()->GetControllerConstant()
            : nullptr;
    // The base pose option, a missing controller or exactly one layer selects single-layer
    // retargeting. A constant with zero layers does not, and the null test has to precede the size
    // test.
    const bool singleLayer = animator.m_AvatarInput->m_NoBasePose || animator.m_Settings.m_Controller.IsNull() ||
                             constant == nullptr || constant->m_LayerArray.size() == 1;
    RetargetHumanPose(*animator.m_AvatarConstant, *animator.m_AvatarInput, *animator.m_AvatarOutput,
                      *animator.m_AvatarMemory, *animator.m_AvatarWorkspace, singleLayer);
}

void AnimatorUpdate::IKJob(void* data)
{
    Animator& animator = *static_cast<Animator*>(data);
    AvatarWorkspace& workspace = *animator.m_AvatarWorkspace;
    // SecondPass sets the flag per round, so a humanoid whose layer has no IK pass costs just this
    // test.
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
    // Cleared on use, so a later run in the same pass skips an animator whose flag has not been
    // raised again.
    workspace.m_WriteSkeletonPose = false;
    if (!animator.m_Settings.m_HasTransformHierarchy)
    {
        WriteOptimizedHierarchy(animator);
        return;
    }
    AvatarOutput& output = *animator.m_AvatarOutput;
    // Humans get their solved skeleton pose first; the bound values follow for human and generic
    // animators alike.
    if (animator.m_EvaluationConstant.m_IsHuman && output.m_OutputSkeletonPose != nullptr && animator.m_SkeletonBinding != nullptr)
        WriteSkeletonPose(*animator.m_SkeletonBinding, *output.m_OutputSkeletonPose, 1);
    WriteTransformValues(*animator.m_BindingSet, *output.m_Values, animator.GetAvatarRoot());
}

// Works in three steps: local matrices, then global matrices computed in place, then the exposed
// transforms read back from those globals.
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
        // Starts at 1 because node 0 takes the avatar's placement below.
        for (size_t node = 1; node < matrices.size(); ++node)
        {
            xform local = defaults != nullptr && node < defaults->m_X.size() ? defaults->m_X.data()[node] : xform{};
            if (evaluation.nodeValues != nullptr && node < evaluation.nodeCount)
            {
                const TransformValueIndices& slots = evaluation.nodeValues[node];
                // Each channel falls back on its own: a node with just a rotation value keeps the
                // default position and scale.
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
    // The placement goes in before the global step, so it moves the whole skeleton.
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
            // With unit scale and no rotation, a root at x = 10 and a node at x = 12 give a local
            // x of 2.
            const xform local = InverseCompose(root, MatrixToXform(matrices[size_t(entry.pathNode)]));
            // These setters send no notification from the job; SecondPass sends the transform
            // changes afterwards on the main thread.
            entry.transform->SetLocalPositionNoNotify(ToVector(local.t));
            entry.transform->SetLocalRotationNoNotify(ToQuaternion(QuatNormalize(local.q)));
            entry.transform->SetLocalScaleNoNotify(ToVector(local.s));
            entry.transform->UpdateScaleType();
        }
    }
    // Set last, once the matrices are complete, because AcquireAnimatorSkinningPose hands them out
    // when this is true.
    animator.m_AvatarMemory->m_SkeletonPoseOutputReady = true;
}
