// A humanoid clip constant as its evaluation meets it: two bytes of flags
// (the clip's ten settings, then the playable's mirror toggle), a count of
// channel bindings and that many (channel, curve) byte pairs (curve 255
// unbinds), 24 big-endian floats (the evaluation's times, direction and
// cycle offset, the clip's times and offsets, the previous root, the delta
// pose's root and left foot and two of its muscles), then the sampled values.
// The values are also the clip's constant curves and, in pairs, its start
// and stop values, so bindings past any of them, curves past the clip and
// times that are huge or not numbers all reach the evaluation.
#include "FuzzSupport.h"

#include "Runtime/Animator/Halvane/HalvaneAllocator.h"
#include "Runtime/Animator/Halvane/HumanoidClip.h"

#include <cstring>
#include <vector>

namespace
{
float TakeFloat(fuzz::InputBytes& input)
{
    const uint32_t bits = input.TakeU32();
    float value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

float4 TakeVector(fuzz::InputBytes& input, uint32_t lanes)
{
    float4 v{};
    float* out[] = {&v.x, &v.y, &v.z, &v.w};
    for (uint32_t i = 0; i < lanes; ++i)
        *out[i] = TakeFloat(input);
    return v;
}
} // namespace

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    fuzz::SetUpProcess(false);
    fuzz::InputBytes input(data, size);
    ClipMuscleConstant constant;
    const uint32_t flags = uint32_t{input.TakeByte()} << 8 | input.TakeByte();
    bool* settings[] = {&constant.m_Mirror,
                        &constant.m_LoopTime,
                        &constant.m_LoopBlend,
                        &constant.m_LoopBlendOrientation,
                        &constant.m_LoopBlendPositionY,
                        &constant.m_LoopBlendPositionXZ,
                        &constant.m_KeepOriginalOrientation,
                        &constant.m_KeepOriginalPositionY,
                        &constant.m_KeepOriginalPositionXZ,
                        &constant.m_HeightFromFeet};
    for (uint32_t i = 0; i < std::size(settings); ++i)
        *settings[i] = (flags >> i & 1u) != 0;
    halvane::animation::ClipInput evaluation;
    evaluation.mirror = (flags >> std::size(settings) & 1u) != 0;

    for (uint32_t bindings = input.TakeByte(); bindings > 0; --bindings)
    {
        const uint32_t channel = input.TakeByte() % kBuiltinAnimatorAttributeCount;
        const uint8_t curve = input.TakeByte();
        constant.m_IndexArray[channel] = curve == 255 ? -1 : curve;
    }

    evaluation.normalizedTime = TakeFloat(input);
    evaluation.previousNormalizedTime = TakeFloat(input);
    evaluation.direction = TakeFloat(input);
    evaluation.cycleOffset = TakeFloat(input);
    constant.m_StartTime = TakeFloat(input);
    constant.m_StopTime = TakeFloat(input);
    constant.m_CycleOffset = TakeFloat(input);
    constant.m_OrientationOffsetY = TakeFloat(input);
    constant.m_Level = TakeFloat(input);
    halvane::animation::MotionOutput motion;
    motion.m_PrevRootX.t = TakeVector(input, 3);
    constant.m_DeltaPose.m_RootX.t = TakeVector(input, 3);
    constant.m_DeltaPose.m_RootX.q = TakeVector(input, 4);
    constant.m_DeltaPose.m_GoalArray[0].m_X.t = TakeVector(input, 3);
    constant.m_DeltaPose.m_DoFArray[0] = TakeFloat(input);
    constant.m_DeltaPose.m_DoFArray[20] = TakeFloat(input);

    // Copied out, so the floats are aligned whatever came before them.
    std::vector<float> values(input.RestSize() / sizeof(float));
    if (!values.empty())
        std::memcpy(values.data(), input.Rest(), values.size() * sizeof(float));
    std::vector<ValueDelta> deltas(values.size() / 2);
    for (size_t i = 0; i < deltas.size(); ++i)
        deltas[i] = ValueDelta{values[2 * i], values[2 * i + 1]};
    constant.m_ValueArrayDelta.m_Count = static_cast<uint32_t>(deltas.size());
    constant.m_ValueArrayDelta.m_Data.Set(deltas.empty() ? nullptr : deltas.data());

    Clip clip;
    clip.m_ConstantClip.data.m_Count = static_cast<uint32_t>(values.size());
    clip.m_ConstantClip.data.m_Data.Set(values.empty() ? nullptr : values.data());
    constant.m_Clip.Set(&clip);
    halvane::memory::HalvaneAllocator records(kMemAnimation);
    halvane::animation::ClipMemory* memory =
        halvane::animation::CreateClipMemory(clip, static_cast<uint32_t>(values.size()) + 3, records);
    if (memory == nullptr)
        return 0;

    HumanPose pose;
    halvane::human::HumanPoseFromStartValues(constant, deltas, pose);
    halvane::human::EvaluateHumanClip(constant, evaluation, values, motion, pose, *memory);
    // A second frame from where the first left the motion.
    evaluation.previousNormalizedTime = evaluation.normalizedTime;
    evaluation.normalizedTime += 0.25f;
    halvane::human::EvaluateHumanClip(constant, evaluation, values, motion, pose, *memory);
    halvane::animation::DestroyClipMemory(memory, records);
    return 0;
}
