#include "Runtime/Animator/Halvane/ClipSampling.h"

#include "Runtime/Animator/Halvane/AllocatorRecords.h"
#include "Runtime/Animator/Halvane/OffsetArrayBlocks.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace halvane::animation
{
namespace
{
constexpr uint32_t kFrameHeaderBytes = 8;
constexpr uint32_t kKeyBytes = 20;

uint32_t StreamedCount(const Clip& clip, const ClipMemory& memory)
{
    return std::min<uint32_t>(clip.m_StreamedClip.curveCount, static_cast<uint32_t>(memory.keyCache.size()));
}

// The key stream is trusted for nothing: a frame is read only when all of it
// lies inside the data, and a key naming a curve the cache does not hold is
// passed over.
void UpdateCurveKeyCache(const Clip& clip, float time, ClipMemory& memory)
{
    if (time == memory.cachedTime)
        return;
    if (!(time > memory.cachedTime))
    {
        // A fresh read from the start must not see segments of later frames.
        std::fill_n(memory.keyCache.data(), memory.keyCache.size(), CurveKey{});
        memory.readOffset = 0;
    }
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(clip.m_StreamedClip.data.data());
    const uint64_t byteCount = bytes != nullptr ? uint64_t{clip.m_StreamedClip.data.size()} * 4 : 0;
    uint64_t offset = memory.readOffset;
    while (offset + kFrameHeaderBytes <= byteCount)
    {
        float frameTime;
        uint32_t keyCount;
        std::memcpy(&frameTime, bytes + offset, 4);
        std::memcpy(&keyCount, bytes + offset + 4, 4);
        if (!(frameTime <= time))
            break;
        const uint64_t frameEnd = offset + kFrameHeaderBytes + uint64_t{keyCount} * kKeyBytes;
        if (frameEnd > byteCount)
        {
            offset = byteCount;
            break;
        }
        for (const uint8_t* key = bytes + offset + kFrameHeaderBytes; key != bytes + frameEnd;
             key += kKeyBytes)
        {
            uint32_t curve;
            std::memcpy(&curve, key, 4);
            if (curve >= memory.keyCache.size())
                continue;
            CurveKey& entry = memory.keyCache.data()[curve];
            entry.startTime = frameTime;
            std::memcpy(&entry.a, key + 4, 16);
        }
        offset = frameEnd;
    }
    memory.readOffset = static_cast<uint32_t>(offset);
    memory.cachedTime = time;
}

// Far from its start a segment still reads as a number: the distance stops
// at the largest float (a constant segment holds at any time, infinity
// included), and a distance that is none (a key at infinity read there, or a
// time that is no number) is the segment's start.
float Evaluate(const CurveKey& key, float time)
{
    constexpr float kFarthest = std::numeric_limits<float>::max();
    const float distance = time - key.startTime;
    const float x = distance == distance ? std::clamp(distance, -kFarthest, kFarthest) : 0.0f;
    return ((key.a * x + key.b) * x + key.c) * x + key.d;
}

// The two frames around `time` and how far past the first it lies. Only whole
// frames inside the sample array count, and the position is settled before it
// becomes an integer, so no time can index past the data.
struct DenseFrames
{
    const float* a = nullptr;
    const float* b = nullptr;
    float fraction = 0.0f;
};

DenseFrames FindDenseFrames(const DenseClip& dense, float time)
{
    const uint32_t curves = dense.m_CurveCount;
    const float* samples = dense.m_SampleArray.data();
    if (curves == 0 || samples == nullptr || dense.m_FrameCount <= 0)
        return {};
    const int64_t frames = std::min<int64_t>(dense.m_FrameCount, dense.m_SampleArray.size() / curves);
    if (frames == 0)
        return {};
    const int64_t last = frames - 1;
    const float position = (time - dense.m_BeginTime) * dense.m_SampleRate;
    if (!(position > -1.0f))
        return {samples, samples, 0.0f};
    if (!(position < static_cast<float>(last)))
        return {samples + last * curves, samples + last * curves, 0.0f};
    float whole;
    const float fraction = std::modf(position, &whole);
    const int64_t k = static_cast<int64_t>(whole);
    const int64_t frameA = std::clamp<int64_t>(k, 0, last);
    const int64_t frameB = std::min<int64_t>(k + 1 <= 0 ? 0 : k + 1, last);
    return {samples + frameA * curves, samples + frameB * curves, fraction};
}

uint32_t ConstantCount(const Clip& clip, const ClipMemory& memory)
{
    const float* data = clip.m_ConstantClip.data.data();
    return data != nullptr ? std::min(memory.constantCount, clip.m_ConstantClip.data.size()) : 0;
}
} // namespace

ClipMemory* CreateClipMemory(const Clip& clip, uint32_t curveCount, memory::Allocator& allocator)
{
    ClipMemory* record = memory::ConstructRecord<ClipMemory>(allocator);
    if (record == nullptr)
        return nullptr;
    const uint32_t streamed = clip.m_StreamedClip.curveCount;
    const uint64_t sampled = uint64_t{streamed} + clip.m_DenseClip.m_CurveCount;
    // A curve without a key in the stream reads 0 and needs no entry, and the
    // stream holds no more keys than its bytes allow: the cache follows the
    // bytes present, not the count the clip claims.
    const uint64_t streamBytes = uint64_t{clip.m_StreamedClip.data.size()} * 4;
    const auto cached = static_cast<uint32_t>(std::min<uint64_t>(streamed, streamBytes / kKeyBytes));
    if (!memory::FillOffsetArray(record->keyCache, allocator, cached, CurveKey{}))
    {
        DestroyClipMemory(record, allocator);
        return nullptr;
    }
    record->cachedTime = -std::numeric_limits<float>::infinity();
    record->constantCount = curveCount > sampled ? static_cast<uint32_t>(curveCount - sampled) : 0;
    return record;
}

void DestroyClipMemory(ClipMemory* record, memory::Allocator& allocator)
{
    if (record == nullptr)
        return;
    memory::FreeOffsetArray(record->keyCache, allocator);
    memory::DestroyRecord(record, allocator);
}

ClipOutput* CreateClipOutput(const Clip& clip, memory::Allocator& allocator)
{
    return CreateClipOutputForCount(GetClipCurveCount(clip), allocator);
}

ClipOutput* CreateClipOutputForCount(uint32_t count, memory::Allocator& allocator)
{
    ClipOutput* output = memory::ConstructRecord<ClipOutput>(allocator);
    if (output == nullptr || memory::FillOffsetArray(output->m_Values, allocator, count, 0.0f))
        return output;
    DestroyClipOutput(output, allocator);
    return nullptr;
}

void DestroyClipOutput(ClipOutput* output, memory::Allocator& allocator)
{
    if (output == nullptr)
        return;
    memory::FreeOffsetArray(output->m_Values, allocator);
    memory::DestroyRecord(output, allocator);
}

uint32_t GetClipCurveCount(const Clip& clip)
{
    return clip.m_StreamedClip.curveCount + clip.m_DenseClip.m_CurveCount + clip.m_ConstantClip.data.size();
}

uint32_t GetClipCurveCount(const ClipMuscleConstant& constant)
{
    const Clip* clip = constant.m_Clip.Get();
    return clip != nullptr ? GetClipCurveCount(*clip) : 0;
}

void SampleClipValues(const Clip& clip, float time, ClipMemory& memory, ClipOutput& output)
{
    float* out = output.m_Values.data();
    float* const end = out + output.size();

    const uint32_t streamed = StreamedCount(clip, memory);
    if (streamed != 0)
    {
        UpdateCurveKeyCache(clip, time, memory);
        for (uint32_t i = 0; i < streamed && out != end; ++i)
            *out++ = Evaluate(memory.keyCache.data()[i], time);
    }
    // Curves the cache does not hold still take their place in the output.
    for (uint32_t i = streamed; i < clip.m_StreamedClip.curveCount && out != end; ++i)
        *out++ = 0.0f;

    const DenseFrames frames = FindDenseFrames(clip.m_DenseClip, time);
    for (uint32_t i = 0; i < clip.m_DenseClip.m_CurveCount && out != end; ++i)
        *out++ = frames.a != nullptr ? frames.a[i] + frames.fraction * (frames.b[i] - frames.a[i]) : 0.0f;

    const float* constants = clip.m_ConstantClip.data.data();
    for (uint32_t i = 0, count = ConstantCount(clip, memory); i < count && out != end; ++i)
        *out++ = constants[i];
}

float SampleClipCurve(const Clip& clip, float time, ClipMemory& memory, uint32_t curveIndex)
{
    const uint32_t streamedCurves = clip.m_StreamedClip.curveCount;
    if (curveIndex < streamedCurves)
    {
        if (curveIndex >= StreamedCount(clip, memory))
            return 0.0f;
        UpdateCurveKeyCache(clip, time, memory);
        return Evaluate(memory.keyCache.data()[curveIndex], time);
    }
    curveIndex -= streamedCurves;
    if (curveIndex < clip.m_DenseClip.m_CurveCount)
    {
        const DenseFrames frames = FindDenseFrames(clip.m_DenseClip, time);
        if (frames.a == nullptr)
            return 0.0f;
        return frames.a[curveIndex] + frames.fraction * (frames.b[curveIndex] - frames.a[curveIndex]);
    }
    curveIndex -= clip.m_DenseClip.m_CurveCount;
    return curveIndex < ConstantCount(clip, memory) ? clip.m_ConstantClip.data.data()[curveIndex] : 0.0f;
}
} // namespace halvane::animation
