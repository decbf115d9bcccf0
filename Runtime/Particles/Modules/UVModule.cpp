/*
 * Turns each particle's age into a sheet position by reading the frame curve, repeating it by the
 * cycle count and keeping the fractional part. Single-row mode squeezes that progress into one
 * row's share and adds the row's start. CheckConsistency has to run first, since Update divides by
 * the tile counts.
 */
#include "Runtime/Particles/Modules/UVModule.h"

#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleRandom.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr uint32_t kFrameStream = 0x13740583u;
constexpr uint32_t kRowStream = 0xAF502044u;

float Fraction(float x)
{
    return x - std::floor(x);
}
} // namespace

void UVModule::CheckConsistency()
{
    animationType = std::clamp(animationType, int32_t(kWholeSheet), int32_t(kSingleRow));
    tilesX = std::max(tilesX, 1);
    tilesY = std::max(tilesY, 1);
    cycles = std::trunc(cycles);
    // Written as a negated test so that NaN also ends up as one cycle.
    if (!(cycles >= 2.0f))
        cycles = 1.0f;
    // Needs tilesY already raised to at least 1, or the upper bound could fall below 0.
    rowIndex = std::clamp(rowIndex, 0, tilesY - 1);
    frameOverTime.scalar = std::clamp(frameOverTime.scalar, 0.0f, 1.0f);
    frameOverTime.Rebuild();
}

void UVModule::Update(const ParticleBuffer& particles, float* sheetPositions, size_t first, size_t end) const
{
    const auto frameAt = [&](size_t i) {
        const float r = ParticleStream(particles.randomSeed[i], kFrameStream).NextFloat();
        return frameOverTime.Evaluate(particles.lifetimePercent[i] * 0.01f, r);
    };
    if (animationType == kWholeSheet)
    {
        // With 3 cycles, a curve value of 0.5 gives 1.5 and so position 0.5.
        for (size_t i = first; i < end; ++i)
            sheetPositions[i] = Fraction(cycles * frameAt(i));
        return;
    }
    if (animationType != kSingleRow)
        return;
    // The tile product in floats: loaded counts may overflow an int's.
    const float rowShare =
        static_cast<float>(tilesX) * (1.0f / (static_cast<float>(tilesX) * static_cast<float>(tilesY)));
    const float rows = static_cast<float>(tilesY);
    // With 4 rows and rowIndex 2, rowShare is 0.25 and the row starts at 0.5.
    const float fixedRowStart = rowShare * std::floor(rows * (rowShare * static_cast<float>(rowIndex)));
    for (size_t i = first; i < end; ++i)
    {
        const float progress = Fraction(cycles * frameAt(i)) * rowShare;
        if (!randomRow)
        {
            sheetPositions[i] = fixedRowStart + progress;
            continue;
        }
        // The random float can be exactly 1, which would pick the row below
        // the sheet.
        const float q = ParticleStream(particles.randomSeed[i], kRowStream).NextFloat();
        const float row = std::min(std::floor(rows * q), rows - 1.0f);
        sheetPositions[i] = row * rowShare + progress;
    }
}
