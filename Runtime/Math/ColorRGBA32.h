#pragma once

#include <cstdint>

// An 8-bit-per-channel colour, stored r, g, b, a in memory. Read as one
// little-endian word its value is r | g << 8 | b << 16 | a << 24.
struct ColorRGBA32
{
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr ColorRGBA32() = default;
    constexpr ColorRGBA32(uint8_t inR, uint8_t inG, uint8_t inB, uint8_t inA) : r(inR), g(inG), b(inB), a(inA)
    {
    }
    explicit constexpr ColorRGBA32(uint32_t packed)
        : r(uint8_t(packed)), g(uint8_t(packed >> 8)), b(uint8_t(packed >> 16)), a(uint8_t(packed >> 24))
    {
    }

    constexpr uint32_t GetUInt32() const
    {
        return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | uint32_t(a) << 24;
    }

    friend constexpr bool operator==(const ColorRGBA32&, const ColorRGBA32&) = default;
};

static_assert(sizeof(ColorRGBA32) == 4);

inline constexpr uint32_t kOpaqueWhiteRGBA32 = 0xFFFFFFFFu;
