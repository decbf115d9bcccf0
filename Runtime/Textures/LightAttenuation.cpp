/*
 * Evaluates the falloff in three ranges of x; at x = 0.82 the fade factor is 1 - 0.18 / 0.36 =
 * 0.5.
 */
#include "Runtime/Textures/LightAttenuation.h"

float LightAttenuationFalloff(float x)
{
    constexpr float kFadeStart = 0.64000005f;
    constexpr float kFadeLength = -0.35999995f;
    const float attenuation = 1.0f / (1.0f + 25.0f * x);
    if (x < kFadeStart)
        return attenuation;
    if (x <= 1.0f)
        return attenuation * (1.0f + (x - kFadeStart) / kFadeLength);
    return 0.0f;
}
