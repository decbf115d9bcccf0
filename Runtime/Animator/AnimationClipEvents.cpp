/*
 * Builds the stretch of normalized time that a clip covered in one frame and appends it, with
 * weight, speed and state data, to the caller's list. CollectClipEventInfos divides the previous
 * and present times in the controls by the clip length and wraps both through WrapNormalizedTime.
 * It then shifts the window's edges in two cases: a state just entered, and a looping state being
 * left through a transition. Entry is tested first, so a frame flagged both ways counts as an
 * entry.
 */
#include "Runtime/Animation/Clips/AnimationClip.h"
#include "Runtime/Animator/AnimationClipPlayable.h"
#include "Runtime/Animator/Halvane/StateMachineMessages.h"
#include "Runtime/Animator/Halvane/StateMachineRecords.h"

using namespace halvane::animation;

namespace
{
// Just below the start, so that an event at time 0 fires in the frame its
// state is entered.
constexpr float kBeforeStart = -0.000001f;
// Eight units in the last place above 1: an event at the end fires too.
constexpr float kPastEnd = 1.0000009537f;
} // namespace

float AnimationClipPlayable::WrapNormalizedTime(float normalizedTime, bool negative, bool loop,
                                                float& wholeCycles) const
{
    wholeCycles = 0.0f;
    // Without a compiled clip there is no range to wrap into: the time passes through unchanged
    // and wholeCycles stays 0.
    if (m_Clip == nullptr)
        return normalizedTime;
    float wrapped = 0.0f;
    ComputeClipTime(normalizedTime, m_Clip->m_StartTime, m_Clip->m_StopTime,
                    m_Clip->m_CycleOffset + m_Controls.m_CycleOffset, loop, m_Controls.m_DirectionFactor,
                    negative, wrapped, wholeCycles);
    return wrapped;
}

AnimatorStateInfo AnimationClipPlayable::StateInfo() const
{
    AnimatorStateInfo info;
    info.m_NameHash = m_Controls.m_NameHash;
    info.m_PathHash = m_Controls.m_PathHash;
    info.m_FullPathHash = m_Controls.m_FullPathHash;
    info.m_NormalizedTime = m_Controls.m_NormalizedTime;
    info.m_Length = m_Controls.m_Length;
    info.m_Speed = m_Controls.m_Speed;
    info.m_SpeedMultiplier = m_Controls.m_SpeedMultiplier;
    info.m_TagHash = m_Controls.m_TagHash;
    info.m_Loop = m_Controls.m_Loop ? 1 : 0;
    return info;
}

void AnimationClipPlayable::CollectClipEventInfos(float weight,
                                                  std::vector<AnimationClipEventInfo>& infos) const
{
    const bool entered = (m_Controls.m_Flags & kStateEnter) != 0;
    const bool exited = (m_Controls.m_Flags & kStateExit) != 0;
    // Entering or leaving lets a clip of weight 0 through, so events at the edges of a state are
    // still reported.
    if (m_Asset == nullptr || m_Asset->m_Events.empty() || (!(weight > 0.0f) && !entered && !exited))
        return;
    const float length = GetClipLength();
    // A span of 1 stands in for a zero length, which the divisions below could not take.
    const float span = length != 0.0f ? length : 1.0f;
    AnimationClipEventInfo info;
    info.m_Clip = m_Asset;
    info.m_StateInfo = StateInfo();
    info.m_ClipInstanceID = m_Asset->GetInstanceID();
    info.m_Weight = weight;
    info.m_EventSpeed = m_Controls.m_SpeedMultiplier * m_Controls.m_DirectionFactor;
    const bool loop = m_Clip != nullptr && m_Clip->m_LoopTime;
    const bool negative = m_Controls.m_Time < 0.0f;
    float cycles = 0.0f;
    info.m_Time = WrapNormalizedTime(m_Controls.m_Time / span, negative, loop, cycles);
    info.m_PreviousTime = WrapNormalizedTime(m_Controls.m_PreviousTime / span, negative, loop, cycles);

    if (entered)
    {
        // Entering at 0 and reaching 0.02 gives the window -0.000001 to 0.02; entering at the end,
        // as reversed play does, opens it just above 1 instead.
        if (info.m_Time == 0.0f || info.m_PreviousTime == 0.0f)
            info.m_PreviousTime = kBeforeStart;
        else if (info.m_Time == 1.0f || info.m_PreviousTime == 1.0f)
            info.m_PreviousTime = kPastEnd;
    }
    else if (exited && loop && m_Controls.m_StateMachineMemory != nullptr)
    {
        // The window ends where the transition that leaves the state ends.
        const StateMachineMemory& memory = *m_Controls.m_StateMachineMemory;
        float end = WrapNormalizedTime(memory.m_TransitionStartTime, memory.m_TransitionStartTime < 0.0f,
                                       true, cycles);
        // A transition starting exactly on a cycle boundary wraps to 0; it is lifted to 1 so that
        // its duration counts on from the cycle's end.
        if (cycles >= 1.0f && end == 0.0f)
            end += 1.0f;
        // A fixed duration is divided by the span: 0.5 over a span of 2 adds 0.25. Any other is
        // already a fraction of the clip.
        end += memory.m_FixedTransition ? memory.m_TransitionDuration / span : memory.m_TransitionDuration;
        if (end * span <= m_Clip->m_StopTime)
        {
            info.m_Time = end;
            if (info.m_PreviousTime > end)
                info.m_PreviousTime = end;
        }
    }
    infos.push_back(info);
}
