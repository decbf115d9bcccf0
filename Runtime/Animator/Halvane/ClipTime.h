#pragma once

#include "Runtime/Animation/Clips/MuscleClip.h"

#include <cstdint>

// Where inside a clip a playable's normalized time falls, and the record the
// root-motion evaluations read that time from.
namespace halvane::animation
{
// Built by the clip playable for one evaluation; seven 32-bit words.
struct ClipInput
{
    float normalizedTime = 0.0f;
    float previousNormalizedTime = 0.0f;
    int32_t targetIndex = 0;
    float targetNormalizedTime = 0.0f;
    // Only the sign chooses the playing direction; the magnitude scales the
    // clip seconds a span of normalized time covers.
    float direction = 1.0f;
    bool mirror = false;
    float cycleOffset = 0.0f;
};

// The clip time (seconds) of `normalizedTime` between `startTime` and
// `stopTime`. A looping clip wraps (after the cycle offset) and reports the
// whole cycles it went through; `negative` says the time runs below 0, where
// the wrapped fraction comes out negative and is taken back into the cycle.
// A clip that does not loop holds at its ends.
float ComputeClipTime(float normalizedTime, float startTime, float stopTime, float cycleOffset, bool loop,
                      float direction, bool negative, float& wrappedNormalizedTime, float& wholeCycles);

// The clip time of one end of the input's span as root motion reads it: the
// input's cycle offset on top of the clip's, and both ends counted negative
// when the current normalized time is below 0.
float ComputeSpanClipTime(const ClipMuscleConstant& constant, const ClipInput& input, float normalizedTime,
                          float& wrappedNormalizedTime, float& wholeCycles);
} // namespace halvane::animation
