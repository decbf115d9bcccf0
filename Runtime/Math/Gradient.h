#pragma once

#include "Runtime/Math/ColorRGBA32.h"

#include <cstdint>

// A colour gradient of up to 8 colour keys and up to 8 alpha keys. Times are
// 16-bit fixed point, 0 to 65535 standing for 0.0 to 1.0, and the keys of each
// kind are kept in ascending time order. Colour key i lives in the r, g, b
// bytes of m_Keys[i]; alpha key i in the a byte of the same entry.
class Gradient
{
public:
    static constexpr int kMaxKeys = 8;
    static constexpr int kMinKeys = 2;

    Gradient();

    // Two opaque white keys of each kind, at times 0 and 65535.
    void SetDefaults();

    // Called after the key arrays and counts were read from serialized data.
    // A stored count above kMaxKeys cannot be honoured by the fixed arrays and
    // is clamped; a kind with fewer than kMinKeys keys is repaired into a flat
    // gradient of its first key spanning the whole time range.
    void SetKeyCountsAfterRead(uint8_t storedColorKeyCount, uint8_t storedAlphaKeyCount);

    // The colour at a 16-bit time, interpolated with integer arithmetic only.
    ColorRGBA32 Evaluate(uint16_t time) const;

    ColorRGBA32 m_Keys[kMaxKeys];
    uint16_t m_ColorTimes[kMaxKeys];
    uint16_t m_AlphaTimes[kMaxKeys];
    uint8_t m_NumColorKeys;
    uint8_t m_NumAlphaKeys;
};

// A gradient baked for fast evaluation: the colour at every key time of either
// kind, in ascending time order, with a fixed-point reciprocal of each interval
// so that a sample costs a multiply instead of a division.
struct OptimizedGradient
{
    static constexpr int kMaxEntries = 2 * Gradient::kMaxKeys;

    uint32_t colors[kMaxEntries];      // packed ColorRGBA32 values
    uint32_t times[kMaxEntries];       // 0 to 65535
    uint32_t reciprocals[kMaxEntries]; // entry k >= 1: 2^24 / (times[k] - times[k-1]) + 1
    uint32_t count;                    // entries in use
};

void BuildOptimizedGradient(const Gradient& gradient, OptimizedGradient& out);
