/*
 * Tests gradients whose times are 16-bit integers from 0 to 65535 and whose channels are blended
 * in integer steps. Colour keys and alpha keys have separate times and counts but share the
 * entries of m_Keys, so much of what is checked is that work on one kind leaves the other alone.
 * Counts go through SetKeyCountsAfterRead after loading, which fills in missing keys and limits
 * the counts to the arrays. BuildOptimizedGradient then merges both sets of times into one
 * ascending list with a sampled colour and a reciprocal for each gap.
 */
#include "Runtime/Math/Gradient.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace
{
using Key = std::pair<uint16_t, ColorRGBA32>;

// A gradient from explicit colour keys (their r, g, b) and alpha keys.
Gradient MakeGradient(std::initializer_list<Key> colorKeys,
                      std::initializer_list<std::pair<uint16_t, uint8_t>> alphaKeys)
{
    // Entry i of m_Keys serves two unrelated keys: colour key i owns r, g and b, alpha key i owns
    // a. The two loops therefore fill different bytes of the same entries, and the alpha of a
    // colour key passed in is not used. Neither list may be longer than kMaxKeys.
    Gradient gradient;
    int i = 0;
    for (const Key& key : colorKeys)
    {
        gradient.m_ColorTimes[i] = key.first;
        gradient.m_Keys[i].r = key.second.r;
        gradient.m_Keys[i].g = key.second.g;
        gradient.m_Keys[i].b = key.second.b;
        ++i;
    }
    gradient.m_NumColorKeys = uint8_t(i);
    i = 0;
    for (const auto& [time, alpha] : alphaKeys)
    {
        gradient.m_AlphaTimes[i] = time;
        gradient.m_Keys[i].a = alpha;
        ++i;
    }
    gradient.m_NumAlphaKeys = uint8_t(i);
    return gradient;
}

constexpr ColorRGBA32 kRed(255, 0, 0, 0);
constexpr ColorRGBA32 kGreen(0, 255, 0, 0);
constexpr ColorRGBA32 kBlue(0, 0, 255, 0);

TEST(Gradient, DefaultsAreTwoOpaqueWhiteKeysOfEachKind)
{
    Gradient gradient;
    // Puts values into unused entries first, so the loop below shows that SetDefaults also clears
    // keys and times past the first two.
    gradient.m_Keys[5] = ColorRGBA32(1, 2, 3, 4);
    gradient.m_ColorTimes[3] = 77;
    gradient.m_NumAlphaKeys = 6;
    gradient.SetDefaults();

    EXPECT_EQ(gradient.m_NumColorKeys, 2);
    EXPECT_EQ(gradient.m_NumAlphaKeys, 2);
    for (int i = 0; i < Gradient::kMaxKeys; ++i)
    {
        EXPECT_EQ(gradient.m_Keys[i].GetUInt32(), i < 2 ? 0xFFFFFFFFu : 0u) << i;
        EXPECT_EQ(gradient.m_ColorTimes[i], i == 1 ? 65535 : 0) << i;
        EXPECT_EQ(gradient.m_AlphaTimes[i], i == 1 ? 65535 : 0) << i;
    }
    EXPECT_EQ(gradient.Evaluate(12345).GetUInt32(), 0xFFFFFFFFu);
}

struct EvaluateCase
{
    uint16_t time;
    ColorRGBA32 expected;
};

TEST(Gradient, EvaluatesTwoKeysOfEachKind)
{
    // Red to blue, opaque to transparent. Halfway the falling channels floor
    // downwards too (255 - 127.5 gives 127, not 128).
    const Gradient gradient = MakeGradient({{0, kRed}, {65535, kBlue}}, {{0, 255}, {65535, 0}});
    // The position within a segment is cut to 256ths. At 256 it is 1/256: red is 255 - 0.996 =
    // 254.004, kept as 254, while blue is 0.996 and stays 0. At 65280 it is 255/256, so blue
    // reaches only 254; the full 255 comes at the last key.
    const EvaluateCase cases[] = {
        {0, {255, 0, 0, 255}},       {255, {255, 0, 0, 255}}, // below one 1/256 step nothing moves
        {256, {254, 0, 0, 254}}, // the first step: falling channels floor, rising ones do not move yet
        {32768, {127, 0, 127, 127}}, {65280, {0, 0, 254, 0}}, {65535, {0, 0, 255, 0}},
    };
    for (const EvaluateCase& c : cases)
        EXPECT_EQ(gradient.Evaluate(c.time), c.expected) << "time " << c.time;
}

TEST(Gradient, EvaluatesSeparateColourAndAlphaSegments)
{
    const Gradient gradient =
        MakeGradient({{10000, kRed}, {40000, kGreen}, {50000, kBlue}}, {{0, 0}, {20000, 200}, {65535, 100}});
    // Each time is looked up twice, once per kind. At 25000 the colour is halfway from red to
    // green, while alpha is 5000 of 45535 past its second key, which cuts to 28/256: 200 - 100 *
    // 28/256 = 189.06, kept as 189.
    const EvaluateCase cases[] = {
        {0, {255, 0, 0, 0}},       // before the first colour key: its colour
        {10000, {255, 0, 0, 100}}, // alpha halfway from 0 to 200
        {25000, {127, 127, 0, 189}},
        {40000, {0, 255, 0, 156}}, // exactly on a key: that key, not the next segment
        {45000, {0, 127, 127, 145}},
        {60000, {0, 0, 255, 112}}, // after the last colour key: its colour
        {65535, {0, 0, 255, 100}},
    };
    for (const EvaluateCase& c : cases)
        EXPECT_EQ(gradient.Evaluate(c.time), c.expected) << "time " << c.time;
}

TEST(Gradient, FewerThanTwoKeysOfAKindFallBack)
{
    // Without colour keys the colour is white; without alpha keys the colour
    // keys' own alpha bytes are blended.
    Gradient noColor = MakeGradient({}, {{0, 0}, {65535, 200}});
    // This entry lies past both counts and must not show up in the result.
    noColor.m_Keys[2] = ColorRGBA32(9, 9, 9, 9);
    EXPECT_EQ(noColor.Evaluate(32768), ColorRGBA32(255, 255, 255, 100));

    Gradient noAlpha = MakeGradient({{0, kRed}, {65535, kBlue}}, {});
    // MakeGradient leaves out the alpha of colour keys, so it is set by hand here. Without alpha
    // keys these bytes are blended along the colour times, giving 127 halfway from 0 to 255.
    noAlpha.m_Keys[0].a = 0;
    noAlpha.m_Keys[1].a = 255;
    EXPECT_EQ(noAlpha.Evaluate(32768), ColorRGBA32(127, 0, 127, 127));

    // A single key of a kind counts as none: neither the red nor the alpha 10 is used, and the
    // result is opaque white.
    const Gradient neither = MakeGradient({{0, kRed}}, {{0, 10}});
    EXPECT_EQ(neither.Evaluate(0).GetUInt32(), 0xFFFFFFFFu);
}

TEST(Gradient, RepairAfterReadFillsMissingKeys)
{
    Gradient gradient;
    gradient.m_Keys[0] = ColorRGBA32(10, 20, 30, 40);
    gradient.m_Keys[1] = ColorRGBA32(1, 2, 3, 4);
    gradient.m_ColorTimes[0] = 500;
    gradient.m_AlphaTimes[0] = 600;
    // With one colour key and no alpha keys, entry 0 is copied over entry 1 and both kinds are
    // stretched from 0 to 65535. The stored times 500 and 600 are lost, and the gradient has one
    // colour everywhere.
    gradient.SetKeyCountsAfterRead(1, 0);

    EXPECT_EQ(gradient.m_NumColorKeys, 2);
    EXPECT_EQ(gradient.m_NumAlphaKeys, 2);
    EXPECT_EQ(gradient.m_Keys[1], ColorRGBA32(10, 20, 30, 40));
    EXPECT_EQ(gradient.m_ColorTimes[0], 0);
    EXPECT_EQ(gradient.m_ColorTimes[1], 65535);
    EXPECT_EQ(gradient.m_AlphaTimes[0], 0);
    EXPECT_EQ(gradient.m_AlphaTimes[1], 65535);
    EXPECT_EQ(gradient.Evaluate(40000), ColorRGBA32(10, 20, 30, 40));
}

TEST(Gradient, RepairTouchesOnlyTheKindThatNeedsIt)
{
    Gradient gradient = MakeGradient({{0, kRed}, {30000, kGreen}, {65535, kBlue}}, {{100, 7}});
    gradient.SetKeyCountsAfterRead(3, 1);
    EXPECT_EQ(gradient.m_NumColorKeys, 3);
    EXPECT_EQ(gradient.m_ColorTimes[1], 30000);
    EXPECT_EQ(gradient.m_Keys[1].g, 255);
    EXPECT_EQ(gradient.m_NumAlphaKeys, 2);
    // The single alpha 7 is copied into entry 1, which also holds the green colour key, so only
    // the alpha byte of that entry may change.
    EXPECT_EQ(gradient.m_Keys[1].a, 7);
    EXPECT_EQ(gradient.m_AlphaTimes[0], 0);
}

// Serialized data may claim more keys than the arrays hold; the count is
// clamped, so nothing reads past the eighth key.
TEST(Gradient, StoredCountsAboveEightAreClamped)
{
    Gradient gradient;
    for (int i = 0; i < Gradient::kMaxKeys; ++i)
    {
        gradient.m_Keys[i] = ColorRGBA32(uint8_t(i * 30), 0, 0, uint8_t(255 - i));
        gradient.m_ColorTimes[i] = uint16_t(i * 9000);
        gradient.m_AlphaTimes[i] = uint16_t(i * 9000 + 10);
    }
    gradient.SetKeyCountsAfterRead(9, 255);
    EXPECT_EQ(gradient.m_NumColorKeys, 8);
    EXPECT_EQ(gradient.m_NumAlphaKeys, 8);
    // Time 65535 is past the last keys, at 63000 and 63010, so the eighth entry answers: 7 * 30 =
    // 210 and 255 - 7 = 248.
    EXPECT_EQ(gradient.Evaluate(65535), ColorRGBA32(210, 0, 0, 248));

    OptimizedGradient baked;
    BuildOptimizedGradient(gradient, baked);
    // The alpha times are 10 above the colour times, so none coincide and all 8 + 8 are kept.
    EXPECT_EQ(baked.count, 16u);
}

TEST(Gradient, EvaluateAndBakeIgnoreCountsBeyondTheArrays)
{
    Gradient gradient = MakeGradient({{0, kRed}, {65535, kBlue}}, {{0, 255}, {65535, 255}});
    for (int i = 2; i < Gradient::kMaxKeys; ++i)
    {
        gradient.m_ColorTimes[i] = 65535;
        gradient.m_AlphaTimes[i] = 65535;
        gradient.m_Keys[i] = ColorRGBA32(0, 0, 255, 255);
    }
    // Sets the counts directly, without SetKeyCountsAfterRead, so Evaluate and
    // BuildOptimizedGradient have to limit them themselves. The extra keys all sit at 65535 with
    // the same colour, so the baked list still has two times.
    gradient.m_NumColorKeys = 200;
    gradient.m_NumAlphaKeys = 200;
    EXPECT_EQ(gradient.Evaluate(65535), ColorRGBA32(0, 0, 255, 255));

    OptimizedGradient baked;
    BuildOptimizedGradient(gradient, baked);
    EXPECT_EQ(baked.count, 2u);
}

TEST(BuildOptimizedGradient, DefaultGradient)
{
    OptimizedGradient baked;
    BuildOptimizedGradient(Gradient(), baked);
    ASSERT_EQ(baked.count, 2u);
    EXPECT_EQ(baked.times[0], 0u);
    EXPECT_EQ(baked.times[1], 65535u);
    EXPECT_EQ(baked.colors[0], 0xFFFFFFFFu);
    EXPECT_EQ(baked.colors[1], 0xFFFFFFFFu);
    // The reciprocal is 2^24 divided by the gap to the previous time, rounded down, plus 1:
    // 16777216 / 65535 gives 256, so 257 is stored. A gap of 32768 divides evenly into 512 and
    // still becomes 513.
    EXPECT_EQ(baked.reciprocals[1], 257u);
}

TEST(BuildOptimizedGradient, SharedTimesAppearOnce)
{
    // Both kinds have keys at 0 and 65535. Keeping both copies would leave a gap of 0, for which
    // there is no reciprocal.
    const Gradient gradient =
        MakeGradient({{0, kRed}, {32768, kGreen}, {65535, kBlue}}, {{0, 255}, {65535, 255}});
    OptimizedGradient baked;
    BuildOptimizedGradient(gradient, baked);
    ASSERT_EQ(baked.count, 3u);
    EXPECT_EQ(baked.times[0], 0u);
    EXPECT_EQ(baked.times[1], 32768u);
    EXPECT_EQ(baked.times[2], 65535u);
    EXPECT_EQ(baked.reciprocals[1], 513u);
    EXPECT_EQ(baked.reciprocals[2], 513u);
}

TEST(BuildOptimizedGradient, MergesSortsAndSamplesEveryKeyTime)
{
    const Gradient gradient = MakeGradient({{0, kRed}, {40000, kGreen}, {65535, kBlue}},
                                           {{0, 255}, {10000, 0}, {40000, 255}, {65535, 128}});
    OptimizedGradient baked;
    BuildOptimizedGradient(gradient, baked);

    ASSERT_EQ(baked.count, 4u);
    const uint32_t times[] = {0, 10000, 40000, 65535};
    // Packed words with alpha in the top byte and red in the lowest. At 10000 the colour is 64/256
    // of the way from red to green: red 191.25 is kept as 0xBF, green 63.75 as 0x3F, and the alpha
    // key there is 0.
    const uint32_t colors[] = {0xFF0000FF, 0x00003FBF, 0xFF00FF00, 0x80FF0000};
    const uint32_t reciprocals[] = {0, 1678, 560, 658};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(baked.times[i], times[i]) << i;
        EXPECT_EQ(baked.colors[i], colors[i]) << i;
    }
    // Entry i describes the gap before time i, so entry 0 has none and is not compared. For 25535,
    // the last gap, 2^24 / 25535 rounds down to 657, and 658 is stored.
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(baked.reciprocals[i], reciprocals[i]) << i;
}

TEST(BuildOptimizedGradient, SixteenDistinctTimesComeOutAscending)
{
    Gradient gradient;
    // Interleaved and descending within each kind, to exercise the sort.
    for (int i = 0; i < Gradient::kMaxKeys; ++i)
    {
        // Colour times run from 60000 down to 4000 and alpha times from 64000 down to 8000, so
        // sorted together they are exactly 4000 apart. A pair out of order would wrap around in
        // the unsigned subtraction below and fail.
        gradient.m_ColorTimes[i] = uint16_t(60000 - i * 8000);
        gradient.m_AlphaTimes[i] = uint16_t(64000 - i * 8000);
    }
    gradient.m_NumColorKeys = 8;
    gradient.m_NumAlphaKeys = 8;
    OptimizedGradient baked;
    BuildOptimizedGradient(gradient, baked);
    ASSERT_EQ(baked.count, 16u);
    for (int i = 1; i < 16; ++i)
        EXPECT_EQ(baked.times[i] - baked.times[i - 1], 4000u) << i;
    EXPECT_EQ(baked.times[0], 4000u);
}
} // namespace
