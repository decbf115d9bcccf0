/*
 * Checks the two blending functions on inputs small enough to work out by hand.
 * ComputeBlendWeights turns weights, layers and a curve mask into one share per state, and
 * BlendRotations mixes weighted quaternions into one unit quaternion.
 */
#include "Runtime/Animation/AnimationBlending.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
TEST(AnimationBlendingTest, LayersTakeWeightTopDownAndWeightsAlwaysSumToOne)
{
    struct Case
    {
        const char* name;
        std::vector<BlendInput> states; // highest layer first
        // Bit i stands for states[i], lowest bit first: 0b110 leaves out the first state, so the
        // two below it share the curve at 0.5 each.
        uint32_t mask;
        std::vector<float> expected;
    };
    const Case cases[] = {
        {"upper layer at 0.4 over a full one", {{0.4f, 1}, {1.0f, 0}}, 0b11, {0.4f, 0.6f}},
        {"a lone state at 0.2 drives fully", {{0.2f, 0}}, 0b1, {1.0f}},
        {"two of one layer share equally", {{0.5f, 0}, {0.5f, 0}}, 0b11, {0.5f, 0.5f}},
        {"a full upper layer hides the lower", {{1.0f, 2}, {0.5f, 1}, {0.5f, 1}}, 0b111, {1.0f, 0.0f, 0.0f}},
        {"curves the upper layer lacks come from below",
         {{1.0f, 2}, {0.5f, 1}, {0.5f, 1}},
         0b110,
         {0.0f, 0.5f, 0.5f}},
        {"a layer summing past 1 is scaled down",
         {{1.5f, 1}, {0.5f, 1}, {1.0f, 0}},
         0b111,
         {0.75f, 0.25f, 0.0f}},
        {"weights next to nothing give nothing", {{0.00005f, 0}}, 0b1, {0.0f}},
    };
    for (const Case& c : cases)
    {
        // Prefilled with -1, which no case expects, so an entry left unwritten fails instead of
        // passing as a zero.
        std::vector<float> weights(c.states.size(), -1.0f);
        ComputeBlendWeights(c.states.data(), static_cast<int>(c.states.size()), c.mask, weights.data());
        for (size_t index = 0; index < weights.size(); ++index)
            EXPECT_NEAR(weights[index], c.expected[index], 1e-6f) << c.name << " #" << index;
    }
}

TEST(AnimationBlendingTest, OppositeSignsOfOneRotationBlendToThatRotation)
{
    const float s = std::sqrt(0.5f);
    const Quaternionf q(0.0f, s, 0.0f, s);
    const Quaternionf rotations[] = {q, -q};
    const float weights[] = {0.5f, 0.5f};
    const Quaternionf blended = BlendRotations(rotations, weights, 2);
    // q and -q are the same rotation, so the sign of the dot is free; adding them unaligned at 0.5
    // each would cancel to zero.
    EXPECT_NEAR(std::fabs(Dot(blended, q)), 1.0f, 1e-6f);

    const Quaternionf halfway[] = {Quaternionf(0, 0, 0, 1), q};
    const Quaternionf mid = BlendRotations(halfway, weights, 2);
    EXPECT_NEAR(Magnitude(mid), 1.0f, 1e-6f) << "normalised";

    // With no weight at all there is nothing to normalise, and the result is the exact identity.
    const float none[] = {0.0f, 0.0f};
    const Quaternionf identity = BlendRotations(rotations, none, 2);
    EXPECT_EQ(identity.w, 1.0f);
    EXPECT_EQ(identity.y, 0.0f);
}
} // namespace
