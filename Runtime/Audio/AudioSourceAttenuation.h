#pragma once

#include "Runtime/Math/AnimationCurve.h"

#include <cstdint>

// How a source's volume falls off with the listener distance.
enum AudioRolloffMode : int32_t
{
    kRolloffLogarithmic = 0,
    kRolloffLinear = 1,
    kRolloffCustom = 2,
};

struct AudioRolloffSettings
{
    int32_t mode = kRolloffLogarithmic;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    // The audio manager's scale of logarithmic fall-off beyond the minimum.
    float rolloffScale = 1.0f;
};

// The source's attenuation at distance d, in [0, 1]; the custom curve is
// sampled at d / maxDistance.
float EvaluateAudioRolloff(const AudioRolloffSettings& settings, float distance, AnimationCurve& customCurve);

// A per-distance value of a curve: sampled at d / maxDistance, or the first
// key's value when the curve has one key or there is no distance range.
float SampleAudioDistanceCurve(AnimationCurve& curve, float distance, float maxDistance);

// The kit's reverb room level (millibels) for a reverb zone mix, taken
// within [0, 1.1]: boosted above 1, logarithmic below, silent at 0.
int32_t ReverbRoomLevelForMix(float mix);

// The rolloff curve of a first-version record, which kept a volume fall-off
// of its own: g(t) = volume / (1 + (t - 1) * rolloffFactor) within
// [minVolume, maxVolume], keyed at 0, at doubling distances from 0.1 and at
// maxDistance, in distance units.
void BuildFirstVersionRolloffCurve(AnimationCurve& curve, float volume, float minVolume, float maxVolume,
                                   float rolloffFactor, float maxDistance);
