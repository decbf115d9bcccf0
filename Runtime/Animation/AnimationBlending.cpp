/*
 * Turns the weights of sampled states into final blend factors and mixes rotations by such
 * factors. Both weight functions run one template and differ only in which states they let in. It
 * walks the layers from the top down, handing each what is left, then normalises in a second pass.
 * BlendRotations takes whatever factors it is given.
 */
#include "Runtime/Animation/AnimationBlending.h"

#include <algorithm>

namespace
{
constexpr float kWeightEpsilon = 0.0001f;
constexpr float kVanishingRotation = 0.00001f;

template <class Included>
void ComputeWeights(const BlendInput* states, int count, Included&& InMask, float* weights)
{
    float remaining = 1.0f;
    float total = 0.0f;
    int groupStart = 0;
    while (groupStart < count)
    {
        int groupEnd = groupStart + 1;
        while (groupEnd < count && states[groupEnd].layer == states[groupStart].layer)
            ++groupEnd;
        float sum = 0.0f;
        for (int index = groupStart; index < groupEnd; ++index)
            if (InMask(index))
                sum += states[index].weight;
        // A weight of 0.6 on the top layer leaves 0.4, so a weight of 1 below it gets 0.4. Two
        // weights of 0.75 on top are scaled to 0.5 each and leave 0.
        const float scale = remaining / std::max(1.0f, sum);
        remaining = std::max(0.0f, remaining - sum * remaining);
        for (int index = groupStart; index < groupEnd; ++index)
        {
            weights[index] = InMask(index) ? states[index].weight * scale : 0.0f;
            total += weights[index];
        }
        groupStart = groupEnd;
    }
    for (int index = 0; index < count; ++index)
        weights[index] = total > kWeightEpsilon ? weights[index] / total : 0.0f;
}
} // namespace

void ComputeBlendWeights(const BlendInput* states, int count, uint32_t mask, float* weights)
{
    // A 32-bit shift is defined only for an index below 32, so longer lists must use
    // ComputeBlendWeightsOfAll.
    ComputeWeights(
        states, count, [mask](int index) { return (mask >> index & 1u) != 0; }, weights);
}

void ComputeBlendWeightsOfAll(const BlendInput* states, int count, float* weights)
{
    ComputeWeights(
        states, count, [](int) { return true; }, weights);
}

Quaternionf BlendRotations(const Quaternionf* rotations, const float* weights, int count)
{
    Quaternionf sum(0.0f, 0.0f, 0.0f, 0.0f);
    for (int index = 0; index < count; ++index)
    {
        const Quaternionf& rotation = rotations[index];
        // A quaternion and its negative are the same rotation, so flipping keeps them from
        // cancelling out. The zero starting sum leaves the first sign alone.
        const float weight = Dot(rotation, sum) < 0.0f ? -weights[index] : weights[index];
        sum = Quaternionf(sum.x + rotation.x * weight, sum.y + rotation.y * weight,
                          sum.z + rotation.z * weight, sum.w + rotation.w * weight);
    }
    const float length = Magnitude(sum);
    if (length < kVanishingRotation)
        return Quaternionf(0.0f, 0.0f, 0.0f, 1.0f);
    return Quaternionf(sum.x / length, sum.y / length, sum.z / length, sum.w / length);
}
