// A compiled clip as the sampler meets it: 20 header bytes (streamed and
// dense curve counts, the constant count the memory is made for, the frame
// count, rate and begin time, the key stream's word count, big-endian), then
// the key stream, then the dense samples and constants (the rest, split by
// the dense curve count). The arrays are read in place from the input, so a
// read past any of them leaves the block. Every curve is sampled at times
// forward, backward and far out.
#include "FuzzSupport.h"

#include "Runtime/Animator/Halvane/ClipSampling.h"
#include "Runtime/Animator/Halvane/HalvaneAllocator.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace
{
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
    Clip clip;
    clip.m_StreamedClip.curveCount = input.TakeByte();
    clip.m_DenseClip.m_CurveCount = input.TakeByte();
    const uint32_t extraCurves = input.TakeByte();
    input.TakeByte();
    clip.m_DenseClip.m_FrameCount = static_cast<int32_t>(input.TakeU32());
    clip.m_DenseClip.m_SampleRate = TakeFloat(input);
    clip.m_DenseClip.m_BeginTime = TakeFloat(input);
    const uint32_t streamWords = input.TakeU32() % 4096;

    // Whole words only, so the arrays after the stream stay 4-byte aligned.
    size_t taken = 0;
    const uint8_t* stream =
        input.Take(std::min<size_t>(size_t{streamWords} * 4, input.RestSize() & ~size_t{3}), taken);
    PointInto(clip.m_StreamedClip.data, stream, taken / 4);
    const size_t floats = input.RestSize() / 4;
    const size_t samples = floats / 2;
    PointInto(clip.m_DenseClip.m_SampleArray, input.Rest(), samples);
    PointInto(clip.m_ConstantClip.data, input.Rest() + samples * 4, floats - samples);

    halvane::memory::HalvaneAllocator records(kMemAnimation);
    halvane::animation::ClipMemory* memory = halvane::animation::CreateClipMemory(
        clip, halvane::animation::GetClipCurveCount(clip) + extraCurves, records);
    halvane::animation::ClipOutput* output = halvane::animation::CreateClipOutput(clip, records);
    const float huge = std::numeric_limits<float>::max();
    if (memory != nullptr && output != nullptr)
        for (float time : {0.0f, 0.5f, 2.0f, 0.25f, -1.0f, 1e9f, huge, -huge,
                           std::numeric_limits<float>::quiet_NaN(), 0.75f})
        {
            halvane::animation::SampleClipValues(clip, time, *memory, *output);
            for (uint32_t curve = 0; curve < output->size() + 2; ++curve)
                halvane::animation::SampleClipCurve(clip, time, *memory, curve);
        }
    halvane::animation::DestroyClipOutput(output, records);
    halvane::animation::DestroyClipMemory(memory, records);
    return 0;
}
