/*
 * Reads a clip's motion, body root and goal transforms from its curves, either at a given time or
 * at the clip's two ends. Timed samples go through the caller's memory, while the ends come from
 * the stored start and stop values without sampling. SamplePreviousHumanRoot uses the timed reads
 * to fill a record's previous transforms.
 */
#include "Runtime/Animator/Halvane/MotionOutputSampling.h"

namespace halvane::animation
{
namespace
{
// One end of the clip; a curve past the stored deltas reads 0.
xform EndX(const ClipMuscleConstant& constant, uint32_t firstChannel, bool stop)
{
    const ValueDelta* deltas = constant.m_ValueArrayDelta.data();
    // A null delta array counts as empty, so the bounds check below also keeps it from being read.
    const uint32_t count = deltas != nullptr ? constant.m_ValueArrayDelta.size() : 0;
    return ReadChannelX(constant, firstChannel,
                        [&](uint32_t curve)
                        {
                            if (curve >= count)
                                return 0.0f;
                            return stop ? deltas[curve].m_Stop : deltas[curve].m_Start;
                        });
}

bool AnyBound(const ClipMuscleConstant& constant, uint32_t firstChannel)
{
    // One bound lane is enough: a clip that animates only its height still has the curves.
    for (uint32_t lane = 0; lane < kChannelsPerTransform; ++lane)
        if (BoundCurve(constant, firstChannel + lane) >= 0)
            return true;
    return false;
}
} // namespace

int32_t BoundCurve(const ClipMuscleConstant& constant, uint32_t channel)
{
    // A channel past the end of the clip's index array counts as unbound.
    return channel < constant.m_IndexArray.size() ? constant.m_IndexArray[channel] : -1;
}

xform SampleChannelX(const ClipMuscleConstant& constant, ClipMemory& memory, float time,
                     uint32_t firstChannel)
{
    const Clip* clip = constant.m_Clip.Get();
    // Without a clip, a bound curve reads 0.
    return ReadChannelX(constant, firstChannel,
                        [&](uint32_t curve)
                        { return clip != nullptr ? SampleClipCurve(*clip, time, memory, curve) : 0.0f; });
}

void SampleMotionX(xform& out, const ClipMuscleConstant& constant, ClipMemory& memory, float time)
{
    out = SampleChannelX(constant, memory, time, kMotionChannel);
}

void SampleRootX(xform& out, const ClipMuscleConstant& constant, ClipMemory& memory, float time)
{
    out = SampleChannelX(constant, memory, time, kRootChannel);
}

void SampleGoalX(xform& out, const ClipMuscleConstant& constant, ClipMemory& memory, float time,
                 human::Goal goal)
{
    // Goals lie one after another, a whole transform's channels each, so the goal's number picks
    // the block.
    out = SampleChannelX(constant, memory, time, kGoalChannel + kChannelsPerTransform * goal);
}

void GetMotionStartX(xform& out, const ClipMuscleConstant& constant)
{
    out = EndX(constant, kMotionChannel, false);
}

void GetMotionStopX(xform& out, const ClipMuscleConstant& constant)
{
    out = EndX(constant, kMotionChannel, true);
}

void GetRootStartX(xform& out, const ClipMuscleConstant& constant)
{
    out = EndX(constant, kRootChannel, false);
}

void GetRootStopX(xform& out, const ClipMuscleConstant& constant)
{
    out = EndX(constant, kRootChannel, true);
}

bool HasMotionCurves(const ClipMuscleConstant& constant)
{
    return AnyBound(constant, kMotionChannel);
}

bool HasRootCurves(const ClipMuscleConstant& constant)
{
    return AnyBound(constant, kRootChannel);
}

void SamplePreviousHumanRoot(const ClipMuscleConstant& constant, const ClipInput& input, MotionOutput& out,
                             ClipMemory& memory)
{
    float wrapped;
    float cycles;
    // One time serves all four transforms, so they describe the same instant; the wrapped time and
    // cycle count are not needed here. EvaluateHumanClip expects these transforms in place, so
    // this has to run before it.
    const float time = ComputeSpanClipTime(constant, input, input.previousNormalizedTime, wrapped, cycles);
    SampleMotionX(out.m_PrevMotionX, constant, memory, time);
    SampleRootX(out.m_PrevRootX, constant, memory, time);
    SampleGoalX(out.m_PrevLeftFootX, constant, memory, time, human::kLeftFootGoal);
    SampleGoalX(out.m_PrevRightFootX, constant, memory, time, human::kRightFootGoal);
}
} // namespace halvane::animation
