// The main-thread steps of the update that reach scripts: animation events,
// state machine behaviour messages, the root-motion step and the IK calls.
#include "Runtime/Animator/AnimatorUpdate.h"

#include "Runtime/Animation/AnimationEventDispatch.h"
#include "Runtime/Animation/Binding/AnimationBindingSet.h"
#include "Runtime/Animation/Clips/AnimationClip.h"
#include "Runtime/Animation/Clips/ClipEventInterval.h"
#include "Runtime/Animator/AnimatorControllerPlayable.h"
#include "Runtime/Animator/ControllerListSnapshot.h"
#include "Runtime/Animator/AnimatorPlacement.h"
#include "Runtime/Animator/Halvane/QuaternionMath.h"
#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Transform/Transform.h"

#include <vector>

using namespace halvane::animation;
using namespace halvane::math;

namespace
{
// The clip record an animation event carries to its script.
struct EventClipRecord
{
    int32_t m_ClipInstanceID;
    float m_Weight;
};
// The record is passed on by address, so its size of two 32-bit fields is pinned here.
static_assert(sizeof(EventClipRecord) == 8);

// A clip running from 0.5 to 2.5 has length 2. Without a muscle constant the length is 0, which
// turns the event interval into 0 to 0.
float ClipLength(AnimationClip& clip)
{
    const ClipMuscleConstant* muscle = clip.GetMuscleClipConstant();
    return muscle != nullptr ? muscle->m_StopTime - muscle->m_StartTime : 0.0f;
}
} // namespace

// Fires the events of the clips that EvaluateJob collected. An early return leaves the collected
// list untouched.
void AnimatorUpdate::FireAnimationEvents(Animator& animator)
{
    if (!animator.m_FireEvents || animator.m_RootPlayable == nullptr ||
        (animator.m_StateFlags & Animator::kFiringEvents) != 0)
        return;
    // Guards against re-entry: an update started by a handler finds the flag set, fires nothing
    // for this animator and collects no new infos.
    animator.m_StateFlags |= Animator::kFiringEvents;
    // A handler may clear the bindings: the list is walked as a copy.
    const std::vector<AnimationClipEventInfo> infos = std::move(animator.m_ClipEventInfos);
    // A moved-from vector has unspecified contents, so it is emptied explicitly.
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
        // The info's times are fractions of the clip: with a length of 2, the span from 0.25 to
        // 0.5 becomes 0.5 to 1. A negative speed marks the interval as running backwards.
        FireEventsInInterval(clip->m_Events, info.m_PreviousTime * length, info.m_Time * length,
                             info.m_EventSpeed < 0.0f,
                             [&](AnimationEvent& event)
                             {
                                 // Tested per event, as an earlier event in the same interval may
                                 // have unbound the animator.
                                 if (StaysBound(animator))
                                     DispatchAnimationEvent(event, animator, nullptr, &state, &clipInfo);
                             });
    }
    animator.m_StateFlags &= ~Animator::kFiringEvents;
}

// Sends the layers' pending state messages that match the mask. The pending bits are not cleared
// here, so the separate calls for enter, exit and update, for move and for IK can share them.
bool AnimatorUpdate::SendBehaviourMessages(Animator& animator, int32_t mask)
{
    bool reached = false;
    const ControllerListSnapshot controllers(animator.m_ControllerPlayables);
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
            // With an exit pending, the machine has already moved on: after a transition from
            // state 2 to state 5, the current message goes to m_ExitStateIndex, 2, and the next
            // message to m_CurrentStateIndex, 5.
            const bool exiting = (current & kStateExit) != 0;
            // Read before sending: a handler may change the machine.
            const int32_t currentState = exiting ? memory->m_ExitStateIndex : memory->m_CurrentStateIndex;
            const int32_t nextState = exiting ? memory->m_CurrentStateIndex : memory->m_NextStateIndex;
            AnimatorStateInfo info;
            // The send stands left of the ||, so it runs even when reached is already true.
            if ((current & mask) != 0 && controller->GetStateInfo(layer, currentState, info))
                reached = sender.SendStateMessage(info, layer, current & mask) || reached;
            // The first send may have run a handler, so both conditions are tested again before
            // the sender is used.
            if (!StaysBound(animator) || !sender.IsValid())
                break;
            if ((next & mask) != 0 && controller->GetStateInfo(layer, nextState, info))
                reached = sender.SendStateMessage(info, layer, next & mask) || reached;
        }
    }
    return reached;
}

// Gives scripts the first claim on the root motion and falls back on the built-in step when
// neither the object nor a behaviour takes it.
void AnimatorUpdate::RootMotionStep(Animator& animator)
{
    animator.m_StateFlags |= Animator::kInRootMotion;
    GameObject& gameObject = animator.GetGameObject();
    bool handled = false;
    {
        // A handler destroying the animator at once would free it under the
        // update's lists.
        ImmediateDestroyForbidden forbidden;
        // Having a handler counts as handling, whatever the handler does with the motion.
        if (gameObject.WillHandleMessage(kOnAnimatorMove))
        {
            gameObject.SendMessage(kOnAnimatorMove);
            handled = true;
        }
        // Called first in the expression, so behaviours get their move message even after the
        // object handled its own.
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
    // Runs after scripted and built-in motion alike. The records are tested again because a
    // handler may have cleared them.
    if (animator.m_Bound && animator.m_AvatarMemory != nullptr)
        UpdateAnimatorPlacement(animator.m_AvatarMemory->m_AvatarX, gameObject.GetTransform(),
                                kAnimatorPlacementPosition | kAnimatorPlacementRotation);
    animator.m_StateFlags &= ~Animator::kInRootMotion;
}

void AnimatorUpdate::ApplyBuiltinRootMotion(Animator& animator)
{
    // Outside RootMotionStep the call does nothing.
    if ((animator.m_StateFlags & Animator::kInRootMotion) == 0)
        return;
    const bool bound = animator.m_Bound && animator.m_AvatarMemory != nullptr;
    const MotionOutput* motion = bound ? animator.m_AvatarOutput->m_MotionOutput : nullptr;
    AnimatorMoveData move;
    move.gravityWeight = motion != nullptr ? motion->m_GravityWeight : 0.0f;
    move.deltaPosition = animator.m_RootMotion.deltaPosition;
    move.rootRotation = bound ? QuatNormalize(animator.m_AvatarMemory->m_AvatarX.q) : Identity();
    // The message carries the address of move, so a receiver can set taken, which ends the
    // built-in step below.
    MessageData data = MessageData::FromPayload(&move, kMessageDataAnimatorMove);
    GameObject& gameObject = animator.GetGameObject();
    gameObject.SendMessage(kOnAnimatorMoveBuiltin, data);
    if (move.taken)
        return;
    const AnimatorRootMotion& root = animator.m_RootMotion;
    const bool still = root.velocity.x == 0.0f && root.velocity.y == 0.0f && root.velocity.z == 0.0f &&
                       root.angularVelocity.x == 0.0f && root.angularVelocity.y == 0.0f &&
                       root.angularVelocity.z == 0.0f;
    // With setters in use, an object whose velocities are exactly zero keeps its transform
    // unwritten.
    if (animator.m_BindingSet != nullptr && animator.m_BindingSet->useSetters && still)
        return;
    // The avatar's absolute placement is written, not the transform's position plus deltaPosition.
    const float4 position = bound ? animator.m_AvatarMemory->m_AvatarX.t : float4{};
    gameObject.GetTransform().SetPositionAndRotation(ToVector(position), ToQuaternion(move.rootRotation));
}

// SecondPass calls this between job rounds, so changes the handlers make to the animator's records
// are there for the IK job that follows.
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
        // The object's handler may have cleared the bindings, so the behaviours are reached only
        // if they remain.
        if (StaysBound(animator))
            SendBehaviourMessages(animator, kStateIK);
    }
    animator.m_StateFlags &= ~Animator::kInAnimatorIK;
}

