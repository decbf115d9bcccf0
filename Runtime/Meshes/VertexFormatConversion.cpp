/*
 * Converts one vertex channel at a time between component formats, either by a plain copy or by
 * going through single precision. ConvertVertexComponents first settles whether the pair is
 * supported, then converts the components both sides have, and last fills those only the
 * destination has. ReadComponent serves the widening direction and the two byte encoders the
 * narrowing one. Floats are moved with memcpy, so neither buffer needs float alignment.
 */
#include "Runtime/Meshes/VertexFormatConversion.h"

#include "Runtime/Meshes/VertexChannels.h"

#include <algorithm>
#include <cmath>
#include <cstring>

float HalfToFloat(uint16_t half)
{
    // Moves the sign from bit 15 to bit 31.
    const uint32_t sign = static_cast<uint32_t>(half & 0x8000u) << 16;
    const uint32_t exponent = (half >> 10) & 0x1Fu;
    const uint32_t mantissa = half & 0x3FFu;
    uint32_t bits;
    // A denormal half has no implicit leading one, so rebiasing the exponent would give a wrong
    // value. 0x0001 becomes 2^-24, and 0x8000 becomes negative zero once the sign is added.
    if (exponent == 0)
    {
        // Zero or a denormal: the value is mantissa * 2^-24 exactly.
        const float magnitude = std::ldexp(static_cast<float>(mantissa), -24);
        memcpy(&bits, &magnitude, sizeof(bits));
        bits |= sign;
    }
    else if (exponent == 31)
        bits = sign | 0x7F800000u | (mantissa << 13);
    else
        bits = sign | ((exponent + 112) << 23) | (mantissa << 13);
    // 112 is the difference of the exponent biases, 127 - 15, and 13 that of the mantissa widths,
    // 23 - 10. For 0x3C00 the exponent 15 becomes 127, which is 1.0.
    float value;
    memcpy(&value, &bits, sizeof(value));
    return value;
}

namespace
{
float ReadComponent(const uint8_t* source, uint32_t format, uint32_t index)
{
    switch (format)
    {
    case kChannelFormatFloat16:
    {
        uint16_t half;
        memcpy(&half, source + index * 2, sizeof(half));
        return HalfToFloat(half);
    }
    case kChannelFormatUNorm8:
        return source[index] / 255.0f;
    default: // SNorm8
        return static_cast<int8_t>(source[index]) * 0.007874016f;
    }
}

// Rounds to nearest: 0.5 gives 127.5 + 0.5 = 128. Values outside 0 to 1 are clamped first, as
// casting an out-of-range float to an integer is undefined.
uint8_t ToUNorm8(float value)
{
    if (!(value > 0.0f))
        return 0; // NaN counts as 0
    if (value >= 1.0f)
        return 255;
    return static_cast<uint8_t>(value * 255.0f + 0.5f);
}

// The result lies in -127 to 127, so -128 is not produced: -1 gives floor(-126.5) = -127. Halves
// round upwards: 0.5 gives 64 and -0.5 gives -63.
int8_t ToSNorm8(float value)
{
    if (value >= 1.0f)
        return 127;
    if (!(value > -1.0f))
        value = std::isnan(value) ? 0.0f : -1.0f;
    // floor, not a truncation after subtracting just under 1: in single
    // precision -63 - 0.99999994 already rounds to -64.
    return static_cast<int8_t>(std::floor(value * 127.0f + 0.5f));
}

void WriteFill(uint8_t* destination, uint32_t format, uint32_t index, bool one)
{
    switch (format)
    {
    case kChannelFormatFloat:
    {
        const float value = one ? 1.0f : 0.0f;
        memcpy(destination + index * 4, &value, sizeof(value));
        break;
    }
    case kChannelFormatUNorm8:
        destination[index] = one ? 255 : 0;
        break;
    default: // SNorm8
        destination[index] = one ? 127 : 0;
        break;
    }
}
} // namespace

bool ConvertVertexComponents(const uint8_t* source, uint32_t sourceFormat, uint32_t sourceDimension,
                             uint8_t* destination, uint32_t destinationFormat, uint32_t destinationDimension,
                             bool isPosition)
{
    // This path takes any format, and it zeroes a missing position w too, because isPosition is
    // not consulted here. The buffers must not overlap.
    if (sourceFormat == destinationFormat)
    {
        const uint32_t size = GetChannelFormatSize(sourceFormat);
        const uint32_t common = std::min(sourceDimension, destinationDimension) * size;
        memcpy(destination, source, common);
        if (destinationDimension > sourceDimension)
            memset(destination + common, 0, (destinationDimension - sourceDimension) * size);
        return true;
    }
    const bool widen = destinationFormat == kChannelFormatFloat && sourceFormat != kChannelFormatFloat;
    const bool narrow = sourceFormat == kChannelFormatFloat &&
                        (destinationFormat == kChannelFormatUNorm8 || destinationFormat == kChannelFormatSNorm8);
    // Decided before anything is written, which is what leaves the destination untouched on
    // failure. UNorm8 to SNorm8 and Float16 to UNorm8 both end here.
    if (!widen && !narrow)
        return false;
    const uint32_t common = std::min(sourceDimension, destinationDimension);
    for (uint32_t i = 0; i < common; ++i)
    {
        if (widen)
        {
            const float value = ReadComponent(source, sourceFormat, i);
            memcpy(destination + i * 4, &value, sizeof(value));
            continue;
        }
        float value;
        memcpy(&value, source + i * 4, sizeof(value));
        destination[i] = destinationFormat == kChannelFormatUNorm8 ? ToUNorm8(value)
                                                                    : static_cast<uint8_t>(ToSNorm8(value));
    }
    // A three-component float position narrowed to four UNorm8 components gets 255 as its w; other
    // channels get 0.
    for (uint32_t i = common; i < destinationDimension; ++i)
        WriteFill(destination, destinationFormat, i, isPosition && i == 3);
    return true;
}
