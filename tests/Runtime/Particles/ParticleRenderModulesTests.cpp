// The render-time modules: colour over lifetime, colour by speed, size,
// size by speed and the texture sheet, each over a small particle buffer.
#include "Runtime/Particles/Modules/ColorBySpeedModule.h"
#include "Runtime/Particles/Modules/ColorModule.h"
#include "Runtime/Particles/Modules/SizeBySpeedModule.h"
#include "Runtime/Particles/Modules/SizeModule.h"
#include "Runtime/Particles/Modules/UVModule.h"
#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleRandom.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// Particles of given ages (percent of life) and speeds along x.
ParticleBuffer MakeParticles(const std::vector<float>& ages, const std::vector<float>& speeds = {},
                             const std::vector<uint32_t>& seeds = {})
{
    // Short lists are filled out: a missing speed is 0 and a missing seed is 1000 + 77 × i, which
    // differs between particles.
    ParticleBuffer p;
    p.Resize(ages.size());
    for (size_t i = 0; i < ages.size(); ++i)
    {
        p.position[i] = Vector3f(0, 0, 0);
        p.velocity[i] = Vector3f(i < speeds.size() ? speeds[i] : 0.0f, 0, 0);
        p.animatedVelocity[i] = Vector3f(0, 0, 0);
        p.lifetimePercent[i] = ages[i];
        p.randomSeed[i] = i < seeds.size() ? seeds[i] : uint32_t(1000 + 77 * i);
        p.size[i] = 1.0f;
        p.color[i] = ColorRGBA32(255, 255, 255, 255);
    }
    return p;
}

// Two keys of each kind, from `from` at time 0 to `to` at time 1.
Gradient TwoKeyGradient(ColorRGBA32 from, ColorRGBA32 to)
{
    // One key array serves colour and alpha alike, but each has its own times and count, so both
    // sets must be written.
    Gradient g;
    g.m_Keys[0] = from;
    g.m_Keys[1] = to;
    g.m_ColorTimes[0] = g.m_AlphaTimes[0] = 0;
    g.m_ColorTimes[1] = g.m_AlphaTimes[1] = 65535;
    g.m_NumColorKeys = g.m_NumAlphaKeys = 2;
    return g;
}

// Both tangents equal the slope over a time span of 1, which makes the cubic between the keys a
// straight line: from -1 to 3 it passes 1 at time 0.5. Rebuild comes last, once both keys are in
// place.
MinMaxCurve LinearCurve(float from, float to)
{
    MinMaxCurve curve;
    curve.minMaxState = kCurveModeCurve;
    curve.maxCurve = AnimationCurve();
    curve.maxCurve.AddKey(Keyframe(0.0f, from, to - from, to - from));
    curve.maxCurve.AddKey(Keyframe(1.0f, to, to - from, to - from));
    curve.Rebuild();
    return curve;
}

// Channels multiply as fractions of 255: (128, 64, 32, 200) times (255, 0, 0, 255) gives (128, 0,
// 0, 200). The gradient's mode stays at its default, which takes maxColor.
TEST(ParticleColorModulesTest, AConstantColourMultipliesEachDrawnColour)
{
    ColorModule module;
    module.gradient.maxColor = ColorRGBA32(255, 0, 0, 255);
    ParticleBuffer p = MakeParticles({10, 50, 90});
    std::vector<ColorRGBA32> colors = {{255, 255, 255, 255}, {0, 0, 255, 255}, {128, 64, 32, 200}};
    module.Update(p, colors.data(), 0, 3);
    EXPECT_EQ(colors[0], ColorRGBA32(255, 0, 0, 255));
    EXPECT_EQ(colors[1], ColorRGBA32(0, 0, 0, 255));
    EXPECT_EQ(colors[2], ColorRGBA32(128, 0, 0, 200));
    // The stored colours are the particles' own still.
    EXPECT_EQ(p.color[1], ColorRGBA32(255, 255, 255, 255));

    // White is the identity; only the range [first, end) is touched.
    ColorModule white;
    std::vector<ColorRGBA32> kept = colors;
    white.Update(p, kept.data(), 0, 3);
    EXPECT_EQ(kept, colors);
    module.gradient.maxColor = ColorRGBA32(0, 0, 0, 0);
    module.Update(p, kept.data(), 1, 2);
    EXPECT_EQ(kept[0], colors[0]);
    EXPECT_EQ(kept[1], ColorRGBA32(0, 0, 0, 0));
    EXPECT_EQ(kept[2], colors[2]);
}

// Both keys are white, so alpha alone moves. It scales the particle's 200 instead of replacing it:
// 200 × 0.5 = 100 at half life, with a tolerance of 2 for 8-bit rounding.
TEST(ParticleColorModulesTest, AFadingGradientHalvesAlphaAtHalfLife)
{
    ColorModule module;
    module.gradient.minMaxState = kGradientModeGradient;
    module.gradient.maxGradient = TwoKeyGradient({255, 255, 255, 255}, {255, 255, 255, 0});
    ParticleBuffer p = MakeParticles({0, 50, 100});
    std::vector<ColorRGBA32> colors(3, ColorRGBA32(255, 255, 255, 200));
    module.Update(p, colors.data(), 0, 3);
    EXPECT_EQ(colors[0].a, 200);
    EXPECT_NEAR(colors[1].a, 100, 2);
    EXPECT_EQ(colors[2].a, 0);
}

// The blend weight must depend on the seed and not on age; otherwise a particle's colour would
// change as it lives. Ages 5 and 95 with seed 42 therefore have to agree.
TEST(ParticleColorModulesTest, RandomColoursAreFixedBySeedAndLieBetweenTheTwo)
{
    ColorModule module;
    module.gradient.minMaxState = kGradientModeTwoColors;
    module.gradient.minColor = ColorRGBA32(0, 0, 0, 255);
    module.gradient.maxColor = ColorRGBA32(200, 100, 0, 255);
    // Two particles share a seed; their ages differ.
    ParticleBuffer p = MakeParticles({5, 95, 50}, {}, {42, 42, 43});
    std::vector<ColorRGBA32> colors(3, ColorRGBA32(255, 255, 255, 255));
    module.Update(p, colors.data(), 0, 3);
    EXPECT_EQ(colors[0], colors[1]);
    EXPECT_NE(colors[0], colors[2]);
    for (const ColorRGBA32& c : colors)
    {
        EXPECT_LE(c.r, 200);
        EXPECT_LE(c.g, 100);
        EXPECT_EQ(c.b, 0);
        // Red and green come from one blend weight.
        EXPECT_NEAR(c.r, 2 * c.g, 2);
    }
}

// The ages are all 0, so a difference in colour can come from speed alone. The range puts speed 5
// at the middle of the gradient, about 128, and holds speed 20 at its upper end.
TEST(ParticleColorModulesTest, SpeedMapsOntoTheGradientThroughItsRange)
{
    ColorBySpeedModule module;
    module.gradient.minMaxState = kGradientModeGradient;
    module.gradient.maxGradient = TwoKeyGradient({0, 0, 0, 255}, {255, 255, 255, 255});
    module.range = Vector2f(0.0f, 10.0f);
    ParticleBuffer p = MakeParticles({0, 0, 0}, {5, 20, 0});
    std::vector<ColorRGBA32> colors(3, ColorRGBA32(255, 255, 255, 255));
    module.Update(p, colors.data(), 0, 3);
    EXPECT_NEAR(colors[0].r, 128, 2);
    EXPECT_EQ(colors[1].r, 255);
    EXPECT_EQ(colors[2].r, 0);
}

// An empty or reversed range keeps its upper end and has the lower one moved to 0.001 below it:
// (5, 2) becomes (1.999, 2). Equal ends would leave no width to divide by when a speed is mapped
// into the range. Both speed modules keep this rule, through differently named methods.
TEST(ParticleColorModulesTest, ASpeedRangeIsKeptOpenAfterLoading)
{
    const struct
    {
        Vector2f stored;
        Vector2f kept;
    } cases[] = {{{5, 2}, {1.999f, 2}}, {{1, 1}, {0.999f, 1}}, {{0, 10}, {0, 10}}};
    for (const auto& c : cases)
    {
        ColorBySpeedModule color;
        color.range = c.stored;
        color.Validate();
        SizeBySpeedModule size;
        size.range = c.stored;
        size.CheckConsistency();
        for (const Vector2f& range : {color.range, size.range})
        {
            EXPECT_FLOAT_EQ(range.x, c.kept.x);
            EXPECT_FLOAT_EQ(range.y, c.kept.y);
        }
    }
}

// The curve multiplies the size already in the array, and a negative result becomes 0: -1 × 2
// gives 0, 1 × 2 gives 2 at half life and 3 × 2 gives 6 at the end.
TEST(ParticleSizeModulesTest, SizesFollowTheCurveAndNeverGoNegative)
{
    SizeModule module;
    module.curve = LinearCurve(-1.0f, 3.0f);
    ParticleBuffer p = MakeParticles({0, 50, 100});
    std::vector<float> sizes = {2, 2, 2};
    module.Update(p, sizes.data(), 0, 3);
    EXPECT_EQ(sizes[0], 0.0f);
    EXPECT_NEAR(sizes[1], 2.0f, 1e-4f);
    EXPECT_NEAR(sizes[2], 6.0f, 1e-4f);

    // A constant replaces the curve here, so the floor at 0 is checked for that mode too.
    SizeModule negative;
    negative.curve.scalar = -1.0f;
    std::vector<float> scaled = {2, 2, 2};
    negative.Update(p, scaled.data(), 0, 3);
    EXPECT_EQ(scaled, (std::vector<float>{0, 0, 0}));
}

// Speeds 0 and 2 both read the start of the curve, 4 lies half way between 2 and 6 and gives 2,
// and 100 reads the end, 3. Sizes start at 1, so the results are the curve's own values.
TEST(ParticleSizeModulesTest, SizeBySpeedClampsSpeedsToTheRange)
{
    SizeBySpeedModule module;
    module.curve = LinearCurve(1.0f, 3.0f);
    module.range = Vector2f(2.0f, 6.0f);
    ParticleBuffer p = MakeParticles({0, 0, 0, 0}, {0, 2, 4, 100});
    std::vector<float> sizes(4, 1.0f);
    module.Update(p, sizes.data(), 0, 4);
    EXPECT_NEAR(sizes[0], 1.0f, 1e-5f);
    EXPECT_NEAR(sizes[1], 1.0f, 1e-5f);
    EXPECT_NEAR(sizes[2], 2.0f, 1e-5f);
    EXPECT_NEAR(sizes[3], 3.0f, 1e-5f);
}

// Cycles lose their fraction and are at least 1, so 0.5 and -3 both become 1. The row is held
// inside the corrected tile count: row 7 of 4 becomes 3, and with tilesY raised from 0 to 1, row 1
// becomes 0.
TEST(ParticleSheetModuleTest, LoadedSettingsAreMadeWholeAndKeptInsideTheSheet)
{
    const struct
    {
        float cycles;
        float keptCycles;
        int32_t rowIndex;
        int32_t tilesY;
        int32_t keptRow;
    } cases[] = {
        {2.7f, 2.0f, 7, 4, 3}, {0.5f, 1.0f, -2, 4, 0}, {1.9f, 1.0f, 1, 0, 0}, {-3.0f, 1.0f, 2, 3, 2},
    };
    for (const auto& c : cases)
    {
        UVModule module;
        module.cycles = c.cycles;
        module.rowIndex = c.rowIndex;
        module.tilesY = c.tilesY;
        module.tilesX = 0;
        // Matches no animation type the module accepts, so it falls back to a single row.
        module.animationType = 5;
        module.frameOverTime.scalar = -0.5f;
        module.CheckConsistency();
        EXPECT_EQ(module.cycles, c.keptCycles) << c.cycles;
        EXPECT_EQ(module.rowIndex, c.keptRow) << c.rowIndex;
        EXPECT_GE(module.tilesY, 1);
        EXPECT_EQ(module.tilesX, 1);
        EXPECT_EQ(module.animationType, UVModule::kSingleRow);
        EXPECT_EQ(module.frameOverTime.scalar, 0.0f);
    }
}

// The position is the curve times the cycles with whole turns dropped: at 60% of life, 0.6 × 2 =
// 1.2 leaves 0.2. The end of life gives 2 and so 0, the first frame again.
TEST(ParticleSheetModuleTest, TheWholeSheetRunsItsCyclesOverALife)
{
    UVModule module;
    module.tilesX = module.tilesY = 2;
    module.animationType = UVModule::kWholeSheet;
    module.frameOverTime = LinearCurve(0.0f, 1.0f);
    module.cycles = 2.0f;
    ParticleBuffer p = MakeParticles({0, 25, 60, 100});
    // -1 lies outside the sheet, so an entry that Update skipped would show.
    std::vector<float> positions(4, -1.0f);
    module.Update(p, positions.data(), 0, 4);
    EXPECT_NEAR(positions[0], 0.0f, 1e-5f);
    EXPECT_NEAR(positions[1], 0.5f, 1e-4f);
    EXPECT_NEAR(positions[2], 0.2f, 1e-4f);
    EXPECT_NEAR(positions[3], 0.0f, 1e-4f);

    // A constant 1 with one cycle is the start again.
    UVModule constant;
    constant.animationType = UVModule::kWholeSheet;
    constant.frameOverTime.scalar = 1.0f;
    constant.Update(p, positions.data(), 0, 1);
    EXPECT_EQ(positions[0], 0.0f);
}

// Row 2 of 4 covers 0.5 up to but not including 0.75, which is already the first frame of row 3.
// The oldest particle, at 95%, gives 0.5 + 0.95 × 0.25 = 0.7375.
TEST(ParticleSheetModuleTest, ASingleRowStaysInsideItsRow)
{
    UVModule module;
    module.tilesX = 3;
    module.tilesY = 4;
    module.animationType = UVModule::kSingleRow;
    module.rowIndex = 2;
    module.randomRow = false;
    module.frameOverTime = LinearCurve(0.0f, 1.0f);
    std::vector<float> ages;
    for (int i = 0; i < 20; ++i)
        ages.push_back(float(i) * 5.0f);
    ParticleBuffer p = MakeParticles(ages);
    std::vector<float> positions(ages.size());
    module.Update(p, positions.data(), 0, positions.size());
    for (float position : positions)
    {
        EXPECT_GE(position, 0.5f);
        EXPECT_LT(position, 0.75f);
    }
}

// Scaling a float of exactly 1 by 4 rows gives row 4, one past the end, so the row has to be held
// at 3. With a frame curve of 0 the position is then 3 / 4 = 0.75.
TEST(ParticleSheetModuleTest, ARandomRowOfExactlyOneStaysOnTheLastRow)
{
    // This seed's row stream starts with a float of exactly 1.0.
    constexpr uint32_t kSeedOfRowOne = 148879;
    // Guards the premise: with a different random stream this seed would no longer reach the edge
    // case.
    ASSERT_EQ(ParticleStream(kSeedOfRowOne, 0xAF502044u).NextFloat(), 1.0f);

    UVModule module;
    module.tilesX = 2;
    module.tilesY = 4;
    module.animationType = UVModule::kSingleRow;
    module.randomRow = true;
    module.frameOverTime.scalar = 0.0f;
    ParticleBuffer p = MakeParticles({30, 30}, {}, {kSeedOfRowOne, 7});
    std::vector<float> positions(2);
    module.Update(p, positions.data(), 0, 2);
    EXPECT_FLOAT_EQ(positions[0], 0.75f);
    // Each particle keeps its row: a second pass gives the same positions.
    std::vector<float> again(2);
    module.Update(p, again.data(), 0, 2);
    EXPECT_EQ(again, positions);
}

// Signed overflow is undefined in C++, and 3 × 2^30 is also past the largest 32-bit int, so
// positions can't rest on an int product of the two counts. Fixed and random rows are both tried.
TEST(ParticleSheetModuleTest, TileCountsWhoseProductOverflowsAnIntStayInsideTheSheet)
{
    // Loaded data may hold any counts: 65536 squared wraps to 0 in 32 bits.
    const int tileCounts[][2] = {{65536, 65536}, {100000, 100000}, {3, 1 << 30}};
    for (const auto& tiles : tileCounts)
        for (bool randomRow : {false, true})
        {
            UVModule module;
            module.tilesX = tiles[0];
            module.tilesY = tiles[1];
            module.animationType = UVModule::kSingleRow;
            module.rowIndex = tiles[1] - 1;
            module.randomRow = randomRow;
            module.frameOverTime = LinearCurve(0.0f, 1.0f);
            ParticleBuffer p = MakeParticles({0, 25, 50, 99});
            std::vector<float> positions(4);
            module.Update(p, positions.data(), 0, positions.size());
            for (float position : positions)
            {
                EXPECT_GE(position, 0.0f) << tiles[0] << " x " << tiles[1] << " random " << randomRow;
                // The bound includes 1 because a float can't hold 1 - 2^-30: the last of 2^30 rows
                // starts at a value that rounds to 1.0.
                EXPECT_LE(position, 1.0f) << tiles[0] << " x " << tiles[1] << " random " << randomRow;
            }
        }
}

} // namespace
