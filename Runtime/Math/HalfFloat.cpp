/*
 * Converts floats to half floats by indexing two tables with the float's eight exponent bits,
 * which the first conversion fills if nobody has done so before.
 */
#include "Runtime/Math/HalfFloat.h"

#include <bit>

void InitHalfTables(HalfTables& tables)
{
    for (int e = 0; e < 256; ++e)
    {
        const int exponent = e - 127;
        if (exponent < -24)
        {
            tables.base[e] = 0;
            tables.shift[e] = 24;
        }
        else if (exponent < -14)
        {
            // Denormal halves have no implicit leading 1, so base supplies it as a shifted bit:
            // 2^-15 gives 0x0200.
            tables.base[e] = uint16_t(0x0400 >> (-exponent - 14));
            tables.shift[e] = uint8_t(-exponent - 1);
        }
        else if (exponent <= 15)
        {
            tables.base[e] = uint16_t((exponent + 15) << 10);
            tables.shift[e] = 13;
        }
        else if (exponent < 128)
        {
            tables.base[e] = 0x7C00;
            tables.shift[e] = 24;
        }
        else
        {
            // Infinity and NaN keep the top of their mantissa.
            tables.base[e] = 0x7C00;
            tables.shift[e] = 13;
        }
    }
    tables.filled = 1;
}

uint16_t FloatToHalf(HalfTables& tables, float value)
{
    if (tables.filled == 0)
        InitHalfTables(tables);
    const uint32_t bits = std::bit_cast<uint32_t>(value);
    const uint32_t exponent = (bits >> 23) & 0xFF;
    // For -2.5f the sign gives 0x8000, base 0x4000 and the shifted mantissa 0x0100, together
    // 0xC100.
    return uint16_t(((bits >> 16) & 0x8000) | tables.base[exponent] |
                    ((bits & 0x7FFFFF) >> tables.shift[exponent]));
}
