#pragma once

#include <cstdint>

// Lookup tables that turn a 32-bit float into a 16-bit half float with two
// lookups, a shift and two ors. Each component that converts owns one record
// and fills it on its first conversion.
struct HalfTables
{
    uint16_t base[256]; // by biased float exponent: the half's exponent (and
                        // implicit bit, for halves that come out denormal)
    uint8_t shift[256]; // how far the float mantissa moves right
    uint8_t filled = 0; // 1 once base and shift hold their values
};

void InitHalfTables(HalfTables& tables);

// Truncates (drops the mantissa bits that do not fit): floats beyond the half
// range become signed infinity, floats below it signed zero. Fills the tables
// first when they are still empty.
uint16_t FloatToHalf(HalfTables& tables, float value);
