/*
 * Checks the script random generator down to its state words. All draws go through one shared
 * generator, so each test sets the seed before it draws. Expected values come from the arithmetic
 * written out in the test, or from a separate XorshiftRandom given the same seed, which leaves the
 * shared state alone.
 */
#include "Runtime/Mono/RandomInternalCalls.h"
#include "scriptapi/Random.h"
#include "tests/scriptapi/ValueTypeTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <set>
#include <vector>

namespace
{

using OrvexEngine::Random;

class RandomTest : public ValueTypeCallsTest
{
};

TEST_F(RandomTest, SeedingFillsTheStateByTheMultiplierChain)
{
    Random::set_seed(0);
    // Each word is the previous one times 1812433253 plus 1, wrapped to 32 bits: 0, 1, 1812433254,
    // 1900727103.
    EXPECT_EQ(GetScriptRandom().GetState(), (std::array<uint32_t, 4>{0u, 1u, 1812433254u, 1900727103u}));
    Random::set_seed(-7);
    // The negative seed is taken as its unsigned bit pattern, 4294967289, and the products below
    // wrap in unsigned arithmetic.
    const uint32_t s = static_cast<uint32_t>(-7);
    EXPECT_EQ(GetScriptRandom().GetState(),
              (std::array<uint32_t, 4>{s, s * 1812433253u + 1u, s * 88293849u + 1812433254u,
                                       s * 1790253981u + 1900727103u}));
}

TEST_F(RandomTest, TheSeedReadsTheFirstStateWordSoADrawMovesIt)
{
    Random::set_seed(42);
    EXPECT_EQ(Random::get_seed(), 42);
    Random::get_value();
    // A draw shifts the state down by one word, so the seed now reads what was the second word, 42
    // * 1812433253 + 1, as a signed number.
    EXPECT_EQ(Random::get_seed(), -1187214701);
    EXPECT_EQ(static_cast<uint32_t>(Random::get_seed()), 42u * 1812433253u + 1u);
}

TEST_F(RandomTest, TheFirstDrawsAfterSeedZeroFollowTheXorshiftStep)
{
    Random::set_seed(0);
    // t = 0 ^ (0 << 11) = 0; the new word is 1900727103 ^ (1900727103 >> 19).
    const uint32_t first = 1900727103u ^ (1900727103u >> 19);
    // The low 23 bits are divided by 8388607, the largest value they can hold, so 1.0 itself can
    // be drawn.
    EXPECT_EQ(Random::get_value(), static_cast<float>(first & 0x7FFFFFu) * (1.0f / 8388607.0f));
    EXPECT_EQ(GetScriptRandom().GetState()[3], first);
}

TEST_F(RandomTest, IntegerRangesCountFromTheFirstBound)
{
    Random::set_seed(3);
    const std::array<uint32_t, 4> before = GetScriptRandom().GetState();
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(GetScriptRandom().GetState(), before) << "an empty range draws nothing";

    std::set<int32_t> downwards;
    std::set<int32_t> upwards;
    // With at most ten possible values, 2000 draws show them all, and the fixed seed makes the
    // outcome repeatable.
    for (int draw = 0; draw < 2000; ++draw)
    {
        // Counting starts at the first bound and stops short of the second, in either direction:
        // 10 down to 1, never 0.
        downwards.insert(Random::Range(10, 0));
        upwards.insert(Random::RandomRangeInt(-3, 2));
    }
    EXPECT_EQ(downwards, (std::set<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(upwards, (std::set<int32_t>{-3, -2, -1, 0, 1}));

    // The whole int32 span: the difference only fits unsigned.
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    Random::set_seed(11);
    const uint32_t next = XorshiftRandom(11).Next();
    // The span is 0xFFFFFFFF, so the remainder is at most 0xFFFFFFFE and the upper bound is never
    // returned. Adding it as unsigned avoids signed overflow.
    EXPECT_EQ(Random::RandomRangeInt(kMin, kMax), static_cast<int32_t>(uint32_t(kMin) + next % 0xFFFFFFFFu));
}

TEST_F(RandomTest, FloatRangesWeightTheFirstBoundAndMirrorWhenSwapped)
{
    Random::set_seed(9);
    const float value = XorshiftRandom(9).NextUnit();
    // The drawn value weights the first bound: value * 0 + (1 - value) * 1.
    EXPECT_EQ(Random::Range(0.0f, 1.0f), 1.0f - value);
    Random::set_seed(9);
    const float upward = Random::Range(1.0f, 2.0f);
    // Seeding again repeats the same draw, so the two results differ only through the order of
    // their bounds.
    Random::set_seed(9);
    const float downward = Random::Range(2.0f, 1.0f);
    EXPECT_EQ(upward, value * 1.0f + (1.0f - value) * 2.0f);
    EXPECT_EQ(downward, value * 2.0f + (1.0f - value) * 1.0f);
}

TEST_F(RandomTest, TheUnitValueReachesBothEnds)
{
    // The first draws after these seeds have their low 23 bits all clear and
    // all set.
    Random::set_seed(3351175);
    EXPECT_EQ(Random::get_value(), 0.0f);
    Random::set_seed(7597963);
    EXPECT_EQ(Random::get_value(), 1.0f);
    Random::set_seed(7597963);
    // A unit value of 1 gives the whole weight to the first bound: 1 * -3 + 0 * 8 = -3.
    EXPECT_EQ(Random::Range(-3.0f, 8.0f), -3.0f);
}

TEST_F(RandomTest, OneSeedGivesOneSequenceForAnyMixOfMembers)
{
    const auto drawMix = []
    {
        std::vector<float> drawn;
        Random::set_seed(1234);
        for (int round = 0; round < 50; ++round)
        {
            drawn.push_back(Random::get_value());
            drawn.push_back(Random::Range(-5.0f, 5.0f));
            drawn.push_back(float(Random::Range(0, 100)));
            // Recording the seed compares part of the generator's state as well as the values
            // drawn from it.
            drawn.push_back(float(Random::get_seed()));
        }
        return drawn;
    };
    EXPECT_EQ(drawMix(), drawMix());
}

} // namespace
