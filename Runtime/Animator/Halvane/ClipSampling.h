#pragma once

#include "Runtime/Animation/Clips/MuscleClip.h"
#include "Runtime/Animator/Halvane/Allocator.h"

#include <cstdint>
#include <span>

// Sampling a compiled clip's float curves at a clip time. Curve indices run
// over the streamed curves first, then the dense ones, then the constants.
namespace halvane::animation
{
// The cubic segment of one streamed curve that began at `startTime`.
struct CurveKey
{
    float startTime = 0.0f;
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 0.0f;
};

// What one user of one clip keeps between samples: the active segment of each
// streamed curve and where in the key stream reading stopped. A clip read
// forward then only costs the keys that start between two samples.
struct ClipMemory
{
    OffsetArray<CurveKey> keyCache;
    float cachedTime = 0.0f;
    uint32_t readOffset = 0;
    uint32_t constantCount = 0;
};

// One float per curve.
struct ClipOutput
{
    OffsetArray<float> m_Values;

    std::span<float> Values() { return {m_Values.data(), m_Values.size()}; }
    std::span<const float> Values() const { return {m_Values.data(), m_Values.size()}; }
    float& operator[](uint32_t curve) { return m_Values.data()[curve]; }
    float operator[](uint32_t curve) const { return m_Values.data()[curve]; }
    uint32_t size() const { return m_Values.size(); }
};

// The records come from `allocator` and go back to it with their destroy;
// null, with nothing left taken, when it runs dry. Destroys accept null.

// Sized for `curveCount` curves of `clip`; constants beyond those the clip
// holds are never copied.
ClipMemory* CreateClipMemory(const Clip& clip, uint32_t curveCount, memory::Allocator& allocator);
void DestroyClipMemory(ClipMemory* record, memory::Allocator& allocator);

uint32_t GetClipCurveCount(const Clip& clip);
uint32_t GetClipCurveCount(const ClipMuscleConstant& constant);

// Every curve of the clip, or `count` of them when one output serves several
// clips; zeroed.
ClipOutput* CreateClipOutput(const Clip& clip, memory::Allocator& allocator);
ClipOutput* CreateClipOutputForCount(uint32_t count, memory::Allocator& allocator);
void DestroyClipOutput(ClipOutput* output, memory::Allocator& allocator);

// Every curve of the clip at `time` (seconds), in curve index order; an output
// shorter than the clip takes the curves that fit.
void SampleClipValues(const Clip& clip, float time, ClipMemory& memory, ClipOutput& output);

// One curve at `time`; an index past the clip's curves reads 0.
float SampleClipCurve(const Clip& clip, float time, ClipMemory& memory, uint32_t curveIndex);
} // namespace halvane::animation
