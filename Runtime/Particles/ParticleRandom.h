#pragma once

#include <bit>
#include <cstdint>

// The xorshift128 generator every particle module draws from. Its float is a
// single-precision product (never a double): streams must match bit for bit
// on every machine and worker count, and the product can be exactly 1.0.
struct ParticleRandom
{
    uint32_t x = 0;
    uint32_t y = 1;
    uint32_t z = 1812433254u;
    uint32_t w = 1900727103u;

    void SetSeed(uint32_t seed)
    {
        x = seed;
        y = 1812433253u * x + 1u;
        z = 1812433253u * y + 1u;
        w = 1812433253u * z + 1u;
    }

    uint32_t Next()
    {
        const uint32_t t = x ^ (x << 11);
        x = y;
        y = z;
        z = w;
        w = w ^ (w >> 19) ^ t ^ (t >> 8);
        return w;
    }

    float NextFloat() { return ToFloat(Next()); }
    uint8_t NextByte() { return ToByte(Next()); }

    // The float nearest to 1 / 8388607.
    static float ToFloat(uint32_t value)
    {
        return float(value & 0x7FFFFFu) * std::bit_cast<float>(0x34000001u);
    }
    static uint8_t ToByte(uint32_t value) { return uint8_t((value & 0x7FFFFFu) >> 15); }
};

// A generator seeded for one fixed per-particle value: the particle's seed
// plus the user's stream offset.
inline ParticleRandom ParticleStream(uint32_t particleSeed, uint32_t streamOffset)
{
    ParticleRandom random;
    random.SetSeed(particleSeed + streamOffset);
    return random;
}

// Offsets that keep each module's per-particle values independent.
namespace ParticleStreamOffset
{
inline constexpr uint32_t kStartSpeed = 0x96AA4DE3u;
inline constexpr uint32_t kRotationDirection = 0xFF2BB1A4u;
inline constexpr uint32_t kLimitVelocity = 0x13371337u;
inline constexpr uint32_t kInheritVelocity = 0x0033E627u;
inline constexpr uint32_t kForceOverLifetime = 0x12460F3Bu;
inline constexpr uint32_t kColorOverLifetime = 0x591BC05Cu;
inline constexpr uint32_t kColorBySpeed = 0x40EB95E4u;
} // namespace ParticleStreamOffset

// A process-wide counter for systems whose seed 0 asks for a fresh one: 1 on
// the first call. Never reset, so systems loaded later never repeat a seed.
uint32_t NextAutomaticSeed();
