/*
 * Plays one compiled clip as a leaf of the animation graph. PrepareFrame or ApplyTime moves the
 * time in the controls, AllocateMemory binds the clip to its entry in the evaluation constant, and
 * Evaluate turns the present time into root motion, values and a human pose. Evaluate needs the
 * binding first; without it the leaf falls back to EvaluateWithoutClip. Loop blending and additive
 * layers also need three reference arrays, which are made on demand and live as long as the clip
 * memory. FreeClipMemory undoes the whole binding, after which AllocateMemory can bind anew.
 */
#include "Runtime/Animator/AnimationClipPlayable.h"

#include "Runtime/Animator/AnimationBindingRecords.h"
#include "Runtime/Animator/Halvane/HumanPoseArithmetic.h"
#include "Runtime/Animator/Halvane/HumanoidClip.h"
#include "Runtime/Animator/Halvane/MotionOutputSampling.h"
#include "Runtime/Animator/Halvane/QuaternionMath.h"
#include "Runtime/Animator/Halvane/RootMotion.h"
#include "Runtime/Animator/Halvane/ValueArrayCopies.h"
#include "Runtime/Animator/Halvane/ValueArrayDelta.h"
#include "Runtime/Director/FrameData.h"

#include <algorithm>
#include <span>

using namespace halvane::animation;
namespace human = halvane::human;
namespace math = halvane::math;

namespace
{
constexpr int32_t kLastGoal = 5;

xform IdentityXform()
{
    xform x;
    x.t = float4{0.0f, 0.0f, 0.0f, 0.0f};
    x.q = float4{0.0f, 0.0f, 0.0f, 1.0f};
    x.s = float4{1.0f, 1.0f, 1.0f, 0.0f};
    return x;
}

// Motion output is reset before the human test because generic rigs carry it too; the two poses
// matter to human rigs only.
void ResetPoses(const EvaluationConstant& constant, EvaluationOutput& output)
{
    if (constant.HasMotionOutput() && output.m_MotionOutput != nullptr)
        ResetMotionOutput(*output.m_MotionOutput);
    if (!constant.m_IsHuman)
        return;
    if (output.m_HumanPose != nullptr)
        human::ResetHumanPose(*output.m_HumanPose);
    if (output.m_BaseHumanPose != nullptr)
        human::ResetHumanPose(*output.m_BaseHumanPose);
}
} // namespace

AnimationClipPlayable::AnimationClipPlayable(const ClipMuscleConstant* clip, AnimationClip* asset)
    : m_Clip(clip), m_Asset(asset)
{
    m_Controls.m_HasClip = clip != nullptr;
    m_Controls.m_ClipLength = GetClipLength();
}

AnimationClipPlayable::~AnimationClipPlayable()
{
    FreeClipMemory();
}

float AnimationClipPlayable::GetClipLength() const
{
    return m_Clip != nullptr ? m_Clip->m_StopTime - m_Clip->m_StartTime : 0.0f;
}

// The frame ID check keeps a leaf that is reached twice in one frame from advancing twice. The
// step is subtracted in the frame data's own type and narrowed to float afterwards, which keeps
// small steps exact late in a long run. At speed 2 a step of 0.02 adds 0.04.
void AnimationClipPlayable::PrepareFrame(const FrameData& frameData)
{
    if (GetPlayState() == PlayState::Paused || frameData.frameID == m_LastFrameID)
        return;
    m_Controls.m_PreviousTime = m_Controls.m_Time;
    m_Controls.m_Time += m_Speed * float(frameData.time - frameData.previousTime);
    m_LastFrameID = frameData.frameID;
}

// The old time becomes the previous time, so the next evaluation and event window span the whole
// jump.
bool AnimationClipPlayable::ApplyTime(double time)
{
    m_Controls.m_PreviousTime = m_Controls.m_Time;
    m_Controls.m_Time = float(time);
    return false;
}

void AnimationClipPlayable::ReleaseResources()
{
    FreeClipMemory();
    AnimationPlayable::ReleaseResources();
}

void AnimationClipPlayable::InvalidateMemory()
{
    FreeClipMemory();
}

// The allocated flag covers the reference arrays as well, since Evaluate makes them only once clip
// memory exists. m_Bindings points into the evaluation constant's entry and is dropped, not freed;
// that constant must therefore outlive the binding.
void AnimationClipPlayable::FreeClipMemory()
{
    if (!IsMemoryAllocated())
        return;
    FreeReferenceValues();
    DestroyClipOutput(m_Curves, GetAllocator());
    m_Curves = nullptr;
    DestroyClipMemory(m_ClipMemory, GetAllocator());
    m_ClipMemory = nullptr;
    m_Bindings = nullptr;
    SetMemoryAllocated(false);
}

// Creation is all or nothing: a partial failure frees all three arrays, so testing m_Reference
// alone tells whether the set exists. The layout counts only at creation, so a changed layout
// needs FreeClipMemory first.
bool AnimationClipPlayable::PrepareReferenceValues(const ValueArrayConstant& layout)
{
    if (m_Reference == nullptr)
    {
        m_LoopStart = CreateValueArray(layout, GetAllocator());
        m_LoopStop = CreateValueArray(layout, GetAllocator());
        m_Reference = CreateValueArray(layout, GetAllocator());
        if (m_LoopStart == nullptr || m_LoopStop == nullptr || m_Reference == nullptr)
        {
            FreeReferenceValues();
            return false;
        }
        return true;
    }
    for (ValueArray* values : {m_LoopStart, m_LoopStop, m_Reference})
        ResetValueArray(*values);
    return true;
}

void AnimationClipPlayable::FreeReferenceValues()
{
    for (ValueArray** values : {&m_Reference, &m_LoopStop, &m_LoopStart})
    {
        DestroyValueArray(*values, GetAllocator());
        *values = nullptr;
    }
}

int AnimationClipPlayable::AllocateMemory(const EvaluationConstant& constant)
{
    if (IsMemoryAllocated())
        return 1;
    // The flag is set before the clip is looked up, so a leaf that finds no entry counts as
    // allocated too and does not search again until its memory is freed.
    SetMemoryAllocated(true);
    if (m_Clip == nullptr || m_Clip->m_Clip.IsNull() || constant.m_ClipEntries == nullptr)
        return 1;
    for (uint32_t i = 0; i < constant.m_ClipCount; ++i)
    {
        const ClipBindingEntry& entry = constant.m_ClipEntries[i];
        // Entries match by the address of the clip constant, and the first match wins.
        if (entry.m_Clip != m_Clip)
            continue;
        const uint32_t curves =
            constant.m_CurveCountsPrecomputed ? entry.m_CurveCount : GetClipCurveCount(*m_Clip);
        m_ClipMemory = CreateClipMemory(*m_Clip->m_Clip.Get(), curves, GetAllocator());
        m_Curves = CreateClipOutput(*m_Clip->m_Clip.Get(), GetAllocator());
        // Without memory to sample with, the leaf plays as if unbound.
        if (m_ClipMemory != nullptr)
            m_Bindings = &entry.m_Bindings;
        break;
    }
    return 1;
}

void AnimationClipPlayable::CollectAnimationClips(std::vector<AnimationClip*>& clips)
{
    if (m_Asset != nullptr)
        clips.push_back(m_Asset);
    AnimationPlayable::CollectAnimationClips(clips);
}

ClipInput AnimationClipPlayable::MakeClipInput(const EvaluationInput& input) const
{
    const float length = GetClipLength();
    ClipInput clipInput;
    // Time is left unwrapped here: 3 seconds into a clip of length 2 gives 1.5, and
    // ComputeClipTime does the wrapping. A clip of zero length stays at 0.
    clipInput.normalizedTime = length != 0.0f ? m_Controls.m_Time / length : 0.0f;
    clipInput.previousNormalizedTime = length != 0.0f ? m_Controls.m_PreviousTime / length : 0.0f;
    if (input.m_AvatarInput != nullptr)
    {
        // An index of 7 becomes 5 and -1 becomes 0.
        clipInput.targetIndex = std::clamp(input.m_AvatarInput->m_TargetIndex, 0, kLastGoal);
        clipInput.targetNormalizedTime = input.m_AvatarInput->m_TargetNormalizedTime;
    }
    clipInput.direction = m_Controls.m_DirectionFactor;
    clipInput.mirror = m_Controls.m_Mirror;
    clipInput.cycleOffset = m_Controls.m_CycleOffset;
    return clipInput;
}

void AnimationClipPlayable::EvaluateWithoutClip(const EvaluationConstant& constant,
                                                const EvaluationInput& input, EvaluationOutput& output) const
{
    // A cleared mask marks no value as written, which lets FinalizeEvaluationOutput fill in the
    // defaults later. Keeping the base values takes the opposite course: every value is marked and
    // copied, so the defaults do not replace them.
    if (m_Controls.m_WriteDefaults)
        ClearValueArrayMask(*output.m_ValuesMask);
    else if (input.m_BaseValues != nullptr)
    {
        SetValueArrayMask(*output.m_ValuesMask, 1);
        ValueArrayMaskedCopy(*input.m_BaseValues, *output.m_Values, *output.m_ValuesMask);
    }
    ResetPoses(constant, output);
}

// The order of the steps matters. Values are sampled first, root motion is then taken out of them
// and gravity read, and only at the end are the additive reference and the loop delta applied.
// Output values and mask must exist; motion output and poses may be null.
void AnimationClipPlayable::Evaluate(const EvaluationConstant& constant, const EvaluationInput& input,
                                     EvaluationOutput& output)
{
    if (m_ClipMemory == nullptr || m_Bindings == nullptr)
    {
        EvaluateWithoutClip(constant, input, output);
        return;
    }
    const ClipMuscleConstant& clip = *m_Clip;
    const ClipInput clipInput = MakeClipInput(input);
    float wrapped = 0.0f;
    float cycles = 0.0f;
    // A normalized time below the previous one, such as 0.4 after 0.5, tells the wrapping that the
    // clip runs backwards.
    const float clipTime = ComputeClipTime(
        clipInput.normalizedTime, clip.m_StartTime, clip.m_StopTime,
        clip.m_CycleOffset + m_Controls.m_CycleOffset, clip.m_LoopTime, m_Controls.m_DirectionFactor,
        clipInput.normalizedTime < clipInput.previousNormalizedTime, wrapped, cycles);
    MotionOutput* motion = output.m_MotionOutput;
    if (motion != nullptr)
    {
        if (constant.m_IsHuman)
            SamplePreviousHumanRoot(clip, clipInput, *motion, *m_ClipMemory);
        else if (constant.m_HasGenericRootMotion)
            EvaluateGenericRootMotion(clip, clipInput, *motion, *m_ClipMemory);
    }

    // Reached when clip memory was made but the curve record was not. The fallback also resets the
    // root motion sampled just above when the constant has motion output.
    if (m_Curves == nullptr)
    {
        EvaluateWithoutClip(constant, input, output);
        return;
    }
    ClipOutput& curves = *m_Curves;
    SampleClipValues(*clip.m_Clip.Get(), clipTime, *m_ClipMemory, curves);
    // The chosen array is dereferenced below, so the constant must hold default values unless base
    // values replace them.
    const ValueArray* defaults = constant.m_DefaultValues;
    if (!m_Controls.m_WriteDefaults && input.m_BaseValues != nullptr)
        defaults = input.m_BaseValues;
    ClipCurvesToValues(*defaults, curves.Values(), *m_Bindings,
                       uint32_t(constant.m_ObjectReferenceRowStride), *output.m_Values, *output.m_ValuesMask,
                       !m_Controls.m_WriteDefaults);

    const bool additive = input.m_LayerFlag != 0;
    const bool loopBlend = clip.m_LoopTime && clip.m_LoopBlend;
    // The arrays are requested only when a later step reads them. If they cannot be made, compared
    // is false, and both the reference subtraction and the loop delta are skipped while the clip
    // still plays.
    const bool compared = (additive || loopBlend) && PrepareReferenceValues(*constant.m_ValueArrayConstant);
    if (compared)
        ClipReferenceValues(clip, *m_Bindings, *output.m_ValuesMask, *m_LoopStart, *m_LoopStop, *m_Reference);

    if (constant.m_IsHuman && motion != nullptr && output.m_HumanPose != nullptr)
        EvaluateHuman(constant, input, clipInput, curves, additive, output);
    if (motion != nullptr && constant.HasMotionOutput())
    {
        if (!constant.m_IsHuman && constant.m_AvatarConstant != nullptr &&
            constant.m_AvatarConstant->HasRootMotionNode())
        {
            // An additive layer contributes no root motion of its own, so there is nothing to move
            // out of the values.
            if (additive)
                ResetMotionOutput(*motion);
            else if (WritesRootMotionIntoValues(constant))
            {
                halvane::memory::HalvaneAllocator scratch(kMemTempAlloc);
                // The loop start and stop arrays are rewritten along with the values, so that the
                // loop delta added at the end is taken under the same root convention as the
                // values it corrects.
                WriteRootMotionBack(constant, *motion, compared && loopBlend, *output.m_Values, m_LoopStart,
                                    m_LoopStop, scratch);
            }
        }
        // Gravity is read before the additive subtraction below, so it is the clip's own value and
        // not a difference.
        motion->m_GravityWeight = GravityWeight(constant, output);
        // Without linear velocity blending, velocities travel through the graph as movement per
        // frame: 3 per second at a step of 0.02 becomes 0.06. FinalizeEvaluationOutput divides by
        // the time step again, so the two conditions must stay in line.
        if (input.m_AvatarInput == nullptr || !input.m_AvatarInput->m_LinearVelocityBlending)
        {
            motion->m_Velocity = math::Scale(motion->m_Velocity, motion->m_DeltaTime);
            motion->m_AngularVelocity = math::Scale(motion->m_AngularVelocity, motion->m_DeltaTime);
        }
    }

    if (compared && additive)
        ValueArraySubtractReference(*m_Reference, *output.m_Values, *output.m_ValuesMask);
    // The wrapped time is the weight, so the loop correction varies over the cycle: a quarter of
    // the way through, it is 0.25.
    if (compared && loopBlend)
        ValueArrayAddWeightedDelta(*m_LoopStart, *m_LoopStop, *output.m_Values, wrapped, *output.m_ValuesMask);
}

// Relies on the caller having checked the motion output, the human pose and the clip memory. For
// an additive layer the pose becomes its difference from a reference pose, taken from the clip's
// stored reference values if there are any and from its start values otherwise.
void AnimationClipPlayable::EvaluateHuman(const EvaluationConstant& constant, const EvaluationInput&,
                                          const ClipInput& clipInput, const ClipOutput& curves, bool additive,
                                          EvaluationOutput& output)
{
    const ClipMuscleConstant& clip = *m_Clip;
    MotionOutput& motion = *output.m_MotionOutput;
    HumanPose& pose = *output.m_HumanPose;
    human::EvaluateHumanClip(clip, clipInput, curves.Values(), motion, pose, *m_ClipMemory);
    if (additive)
    {
        HumanPose reference;
        if (clip.m_ValueArrayReferencePose.size() != 0)
            human::HumanPoseFromValues(clip,
                                       std::span<const float>(clip.m_ValueArrayReferencePose.data(),
                                                              clip.m_ValueArrayReferencePose.size()),
                                       reference);
        else
            human::HumanPoseFromStartValues(
                clip,
                std::span<const ValueDelta>(clip.m_ValueArrayDelta.data(), clip.m_ValueArrayDelta.size()),
                reference);
        if (clip.m_Mirror)
            human::HumanPoseMirror(reference);
        // The motion is folded into the pose's root before the subtraction, so the difference
        // includes it; the motion output itself is reset afterwards.
        pose.m_RootX = math::Compose(motion.m_MotionX, pose.m_RootX);
        human::HumanPoseSub(pose, pose, reference);
        for (uint32_t goal = 0; goal < pose.m_GoalArray.size(); ++goal)
            pose.m_GoalArray[goal].m_X = IdentityXform();
        ResetMotionOutput(motion);
    }
    // Copied last, so on an additive layer the base pose receives the difference as well.
    if (output.m_BaseHumanPose != nullptr && !constant.m_WithoutBasePose)
        human::CopyHumanPose(*output.m_BaseHumanPose, pose, false);
}

// The index names a slot in the value layout, and the slot's own index then finds the float: slot
// 4 with m_Index 2 reads float 2. The value counts only if the mask marks it as written in this
// evaluation.
float AnimationClipPlayable::GravityWeight(const EvaluationConstant& constant,
                                           const EvaluationOutput& output) const
{
    const int32_t index = constant.m_GravityWeightIndex;
    if (index != -1)
    {
        const ValueConstant* slot = ElementAt(constant.m_ValueArrayConstant->m_ValueArray, index);
        if (slot != nullptr && slot->m_Type == kFloatValue)
        {
            const uint8_t* mark = ElementAt(output.m_ValuesMask->m_FloatValues, int32_t(slot->m_Index));
            const float* value = ElementAt(output.m_Values->m_FloatValues, int32_t(slot->m_Index));
            if (mark != nullptr && value != nullptr && *mark != 0)
                return *value;
        }
    }
    // The compiled clip keeps no gravity setting of its own: full gravity.
    return 1.0f;
}
