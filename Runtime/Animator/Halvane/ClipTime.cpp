/*
 * Turns a normalized time into seconds inside a clip: the time is wrapped or held, flipped for
 * reverse play, then scaled onto the range from start to stop.
 */
#include "Runtime/Animator/Halvane/ClipTime.h"

#include <cmath>

namespace halvane::animation
{
float ComputeClipTime(float normalizedTime, float startTime, float stopTime, float cycleOffset, bool loop,
                      float direction, bool negative, float& wrappedNormalizedTime, float& wholeCycles)
{
    // A time that is not a number holds at the start like one below it.
    const float held = !(normalizedTime > 0.0f) ? 0.0f : (normalizedTime > 1.0f ? 1.0f : normalizedTime);
    // The split truncates toward zero, so both parts keep the sign: -1.25 gives whole cycles -1
    // and fraction -0.25, which the negative case below lifts to 0.75.
    const float fraction = std::modf(normalizedTime + cycleOffset, &wholeCycles);
    float u = loop ? fraction : held;
    if (loop && negative)
        u += 1.0f;
    // Flipping after the wrap means the reported time is the reversed one.
    if (direction < 0.0f)
        u = 1.0f - u;
    wrappedNormalizedTime = u;
    return startTime + u * (stopTime - startTime);
}

float ComputeSpanClipTime(const ClipMuscleConstant& constant, const ClipInput& input, float normalizedTime,
                          float& wrappedNormalizedTime, float& wholeCycles)
{
    return ComputeClipTime(normalizedTime, constant.m_StartTime, constant.m_StopTime,
                           input.cycleOffset + constant.m_CycleOffset, constant.m_LoopTime, input.direction,
                           input.normalizedTime < 0.0f, wrappedNormalizedTime, wholeCycles);
}
} // namespace halvane::animation
