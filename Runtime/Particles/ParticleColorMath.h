#pragma once

#include <cstdint>

// 8-bit fixed-point colour maths on packed RGBA32 words (red in the lowest
// byte), two channels at a time: red/blue and green/alpha.
inline uint32_t Lerp8(uint32_t a, uint32_t b, uint32_t weight)
{
    const uint32_t aRB = a & 0x00FF00FFu;
    const uint32_t aGA = (a >> 8) & 0x00FF00FFu;
    const uint32_t bRB = b & 0x00FF00FFu;
    const uint32_t bGA = (b >> 8) & 0x00FF00FFu;
    const uint32_t rb = (aRB + (((bRB - aRB) * weight) >> 8)) & 0x00FF00FFu;
    const uint32_t ga = (aGA + (((bGA - aGA) * weight) >> 8)) & 0x00FF00FFu;
    return rb | (ga << 8);
}

// A colour channel in [0, 1] as a byte: clamped, then truncated.
inline uint8_t UnitToByte(float value)
{
    if (!(value > 0.0f))
        return 0;
    if (value > 1.0f)
        return 255;
    return uint8_t(value * 255.0f);
}

// Each channel of c times (tint + 1) / 256: white leaves c unchanged.
inline uint32_t Modulate(uint32_t c, uint32_t tint)
{
    uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8)
    {
        const uint32_t channel = (((tint >> shift) & 0xFFu) + 1u) * ((c >> shift) & 0xFFu) >> 8;
        result |= channel << shift;
    }
    return result;
}
