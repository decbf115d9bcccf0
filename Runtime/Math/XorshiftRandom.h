#pragma once

#include <array>
#include <bit>
#include <cstdint>

// Marsaglia's xorshift over 128 bits of state, as the scripts' random numbers
// draw from it. Their sequences are observable (a seeded run repeats), so
// every step, scale and range rule here is fixed.
class XorshiftRandom
{
public:
    explicit XorshiftRandom(uint32_t seed = 0) { SetSeed(seed); }

    // x0 = seed, each further word the previous one times 1812433253 plus 1.
    void SetSeed(uint32_t seed)
    {
        m_State[0] = seed;
        for (int index = 1; index < 4; ++index)
            m_State[index] = m_State[index - 1] * 1812433253u + 1u;
    }
    // The first state word: the seed only until the first draw.
    uint32_t GetSeed() const { return m_State[0]; }
    const std::array<uint32_t, 4>& GetState() const { return m_State; }

    uint32_t Next()
    {
        const uint32_t t = m_State[0] ^ (m_State[0] << 11);
        m_State[0] = m_State[1];
        m_State[1] = m_State[2];
        m_State[2] = m_State[3];
        m_State[3] = m_State[3] ^ (m_State[3] >> 19) ^ t ^ (t >> 8);
        return m_State[3];
    }

    // In [0, 1], both ends included: the low 23 bits over 2^23 - 1.
    float NextUnit() { return static_cast<float>(Next() & 0x7FFFFFu) * kUnitScale; }

    // Between the bounds whichever is larger; the draw weights the first.
    float Range(float first, float second)
    {
        const float f = NextUnit();
        return f * first + (1.0f - f) * second;
    }

    // From min towards max: [min, max) when min < max, (max, min] when min >
    // max, min without a draw when they are equal. Differences are unsigned,
    // so any two int32 work.
    int32_t RangeInt(int32_t min, int32_t max)
    {
        const uint32_t base = static_cast<uint32_t>(min);
        if (min < max)
            return static_cast<int32_t>(base + Next() % (static_cast<uint32_t>(max) - base));
        if (min > max)
            return static_cast<int32_t>(base - Next() % (base - static_cast<uint32_t>(max)));
        return min;
    }

private:
    // 1 / 8388607 as the float with bits 0x34000001.
    static constexpr float kUnitScale = std::bit_cast<float>(uint32_t{0x34000001});

    std::array<uint32_t, 4> m_State;
};
