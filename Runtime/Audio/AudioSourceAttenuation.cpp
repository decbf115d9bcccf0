/*
 * Turns listener distances into gains and reverb levels, using only the settings and curves passed
 * in. Rolloff gains are clamped to [0, 1], but sampled curve values are returned as they are, and
 * the reverb conversion limits its own input. The last function works the other way: it writes a
 * curve, turning an old volume fall-off formula into keys.
 */
#include "Runtime/Audio/AudioSourceAttenuation.h"

#include <algorithm>
#include <cmath>

namespace
{
float ClampUnit(float value)
{
    return std::min(std::max(value, 0.0f), 1.0f);
}
} // namespace

float EvaluateAudioRolloff(const AudioRolloffSettings& settings, float distance, AnimationCurve& customCurve)
{
    float value = 1.0f;
    switch (settings.mode)
    {
    case kRolloffLogarithmic:
    {
        // The scale stretches only the part beyond the minimum: with minimum 1, scale 2 and
        // distance 3, d is 1 + 2 * 2 = 5 and the gain 0.2. Inside the minimum the ratio exceeds 1
        // and the final clamp makes it 1. The small floor prevents a division by zero.
        float d = distance;
        if (settings.rolloffScale != 1.0f && d > settings.minDistance)
            d = settings.minDistance + settings.rolloffScale * (d - settings.minDistance);
        value = settings.minDistance / std::max(d, 0.000001f);
        break;
    }
    case kRolloffLinear:
    {
        // From 0 to 10, a distance of 4 gives 0.6; an empty range gives full volume instead of
        // dividing by zero.
        const float range = settings.maxDistance - settings.minDistance;
        value = range > 0.0f ? (settings.maxDistance - distance) / range : 1.0f;
        break;
    }
    case kRolloffCustom:
        value = settings.maxDistance > 0.0f ? customCurve.Evaluate(distance / settings.maxDistance) : 1.0f;
        break;
    default:
        break;
    }
    return ClampUnit(value);
}

float SampleAudioDistanceCurve(AnimationCurve& curve, float distance, float maxDistance)
{
    if (maxDistance > 0.0f && curve.m_Curve.size() != 1)
        return curve.Evaluate(distance / maxDistance);
    return curve.m_Curve.empty() ? 0.0f : curve.m_Curve[0].value;
}

int32_t ReverbRoomLevelForMix(float mix)
{
    // A curve's sample may lie anywhere; the level's conversion must not
    // overflow.
    mix = std::min(mix, 1.1f);
    // A mix of 1.05 gives about 500, 0.5 about -602 and 0.1 about -2000. Zero, negative values and
    // NaN fail both tests and give -10000.
    if (mix > 1.0f)
        return static_cast<int32_t>((mix - 1.0f) * 10000.0f);
    if (mix > 0.0f)
        return static_cast<int32_t>(std::log10(mix) * 2000.0f);
    return -10000;
}

void BuildFirstVersionRolloffCurve(AnimationCurve& curve, float volume, float minVolume, float maxVolume,
                                   float rolloffFactor, float maxDistance)
{
    // With a factor above 1, x can drop to zero or below near the source, where 1 / x is unusable;
    // the inverse is then 1. Factor 2 gives x = -1 and inverse 1 at t = 0, but x = 5 and inverse
    // 0.2 at t = 3.
    const auto gain = [&](float t) {
        const float x = 1.0f + (t - 1.0f) * rolloffFactor;
        const float inverse = x <= 0.0f ? 1.0f : 1.0f / x;
        return std::min(std::max(volume * inverse, minVolume), maxVolume);
    };
    curve.RemoveKeys(0, static_cast<int>(curve.m_Curve.size()));
    curve.AddKey(Keyframe(0.0f, gain(0.0f)));
    if (maxDistance > 0.1f)
    {
        // Doubling keeps the keys few yet dense close to the source: a maximum of 500 gets 13 of
        // them, from 0.1 to 409.6. Each key's two slopes are measured separately, over a tenth of
        // its distance to either side.
        for (float t = 0.1f; t < maxDistance; t *= 2.0f)
        {
            const float step = t / 10.0f;
            const float value = gain(t);
            curve.AddKey(Keyframe(t, value, (value - gain(t - step)) / step, (gain(t + step) - value) / step));
        }
    }
    curve.AddKey(Keyframe(maxDistance, gain(maxDistance)));
}
