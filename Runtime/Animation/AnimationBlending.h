#pragma once

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"

#include <cstdint>

// The blending rules of the legacy sampler, apart from the states that feed
// them.

// A state that takes part in sampling, in sampling order (highest layer first).
struct BlendInput
{
    float weight;
    int32_t layer;
};

// The weight of each state of `states` whose bit is set in `mask`, the
// others 0. States group by layer runs of the whole list; each group takes
// what the groups above it left, scaled down when its weights sum past 1,
// and the result is normalised so the weights add up to 1 (all 0 when they
// add up to next to nothing).
void ComputeBlendWeights(const BlendInput* states, int count, uint32_t mask, float* weights);
// The same with every state included (lists past 32 states).
void ComputeBlendWeightsOfAll(const BlendInput* states, int count, float* weights);

// Weighted sum of rotations, each flipped into the running sum's hemisphere
// first; the identity when the sum nearly vanishes.
Quaternionf BlendRotations(const Quaternionf* rotations, const float* weights, int count);
