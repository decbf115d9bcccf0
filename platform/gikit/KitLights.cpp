/*
 * Turns a falloff table into an attenuation by linear interpolation between its samples.
 */
#include "platform/gikit/KitLights.h"

namespace gikit
{
float EvaluateFalloff(const LightFalloffTable& table, float t)
{
    // Written as a negation so that NaN also gives 0.
    if (!(t < 1.0f))
        return 0.0f;
    auto sample = [&](int index) { return table.values[kFalloffFirstEntry + index]; };
    float farthest = FalloffDistance(0);
    // The weight is 1 at the farthest sample, so the pieces join without a step; at t = 0.8407
    // half of it remains.
    if (t >= farthest)
        return sample(0) * (1.0f - t) / (1.0f - farthest);
    float nearest = FalloffDistance(kFalloffSampleCount - 1);
    if (t <= nearest)
        return sample(kFalloffSampleCount - 1);
    for (int index = 0; index + 1 < kFalloffSampleCount; ++index)
    {
        float far = FalloffDistance(index), near = FalloffDistance(index + 1);
        if (t <= far && t >= near)
        {
            float f = (t - near) / (far - near);
            return sample(index + 1) + (sample(index) - sample(index + 1)) * f;
        }
    }
    return 0.0f;
}
} // namespace gikit
