#pragma once

// A colour of four 32-bit float channels, r, g, b, a in memory, unclamped.
struct ColorRGBAf
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr ColorRGBAf() = default;
    constexpr ColorRGBAf(float inR, float inG, float inB, float inA = 1.0f) : r(inR), g(inG), b(inB), a(inA)
    {
    }

    friend constexpr bool operator==(const ColorRGBAf&, const ColorRGBAf&) = default;
};
