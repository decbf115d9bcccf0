// A clip's root motion with every setting and time taken from the input: a
// flags word (loop, the three loop blends, the three keep-original settings),
// nine floats (start and stop time, cycle offset, orientation offset, level,
// then the playable's normalized and previous time, direction and cycle
// offset; all big-endian), the dense curve count and frame count, 16 bytes
// binding the motion and root channels to curves (255: none), then floats
// read in place as the dense samples and as the start and stop values.
#include "FuzzSupport.h"

#include "Runtime/Animator/Halvane/HalvaneAllocator.h"
#include "Runtime/Animator/Halvane/MotionOutputSampling.h"
#include "Runtime/Animator/Halvane/RootMotion.h"

#include <cstring>

namespace
{
using namespace halvane::animation;

constexpr uint32_t kBoundChannels = 14;

float TakeFloat(fuzz::InputBytes& input)
{
    const uint32_t bits = input.TakeU32();
    float value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

template <class T>
void PointInto(OffsetArray<T>& array, const uint8_t* bytes, size_t count)
{
    array.m_Count = static_cast<uint32_t>(count);
    array.m_Data.Set(count != 0 ? reinterpret_cast<T*>(const_cast<uint8_t*>(bytes)) : nullptr);
}
} // namespace

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    fuzz::SetUpProcess(false);
    fuzz::InputBytes input(data, size);
    const uint32_t flags = input.TakeU32();
    ClipMuscleConstant constant;
    constant.m_LoopTime = (flags & 1u) != 0;
    constant.m_LoopBlendOrientation = (flags & 2u) != 0;
    constant.m_LoopBlendPositionY = (flags & 4u) != 0;
    constant.m_LoopBlendPositionXZ = (flags & 8u) != 0;
    constant.m_KeepOriginalOrientation = (flags & 16u) != 0;
    constant.m_KeepOriginalPositionY = (flags & 32u) != 0;
    constant.m_KeepOriginalPositionXZ = (flags & 64u) != 0;
    constant.m_StartTime = TakeFloat(input);
    constant.m_StopTime = TakeFloat(input);
    constant.m_CycleOffset = TakeFloat(input);
    constant.m_OrientationOffsetY = TakeFloat(input);
    constant.m_Level = TakeFloat(input);
    ClipInput clipInput;
    clipInput.normalizedTime = TakeFloat(input);
    clipInput.previousNormalizedTime = TakeFloat(input);
    clipInput.direction = TakeFloat(input);
    clipInput.cycleOffset = TakeFloat(input);

    Clip clip;
    clip.m_DenseClip.m_CurveCount = input.TakeU32() % 64;
    clip.m_DenseClip.m_FrameCount = static_cast<int32_t>(input.TakeU32());
    clip.m_DenseClip.m_SampleRate = 10.0f;
    for (uint32_t channel = 0; channel < 16; ++channel)
    {
        const uint8_t curve = input.TakeByte();
        if (channel < kBoundChannels)
            constant.m_IndexArray[channel] = curve == 255 ? -1 : curve;
    }
    const size_t floats = input.RestSize() / 4;
    PointInto(clip.m_DenseClip.m_SampleArray, input.Rest(), floats);
    PointInto(constant.m_ValueArrayDelta, input.Rest(), floats / 2);
    constant.m_Clip.Set(&clip);

    halvane::memory::HalvaneAllocator records(kMemAnimation);
    ClipMemory* memory = CreateClipMemory(clip, GetClipCurveCount(clip), records);
    if (memory == nullptr)
        return 0;
    MotionOutput out;
    EvaluateGenericRootMotion(constant, clipInput, out, *memory);
    SamplePreviousHumanRoot(constant, clipInput, out, *memory);
    GetMotionDeltaX(out);
    DestroyClipMemory(memory, records);
    return 0;
}
