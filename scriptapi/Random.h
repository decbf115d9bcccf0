#pragma once

#include "platform/brisol/Registration.h"

#include <cstdint>

namespace OrvexEngine
{

// The scripts' one random generator, shared by every script: a repeatable
// sequence needs `seed` set right before its draws.
class Random : public brisol::Object
{
    BRISOL_CLASS(Random, brisol::Object)

public:
    // The generator's first state word: after a draw no longer the seed set.
    static int32_t get_seed();
    static void set_seed(int32_t value);
    // In [0, 1], both ends included.
    static float get_value();
    // Between the bounds whichever is larger.
    static float Range(float min, float max);
    // [min, max) when min < max, (max, min] when min > max; min without a
    // draw when they are equal.
    static int32_t Range(int32_t min, int32_t max) { return RandomRangeInt(min, max); }
    static int32_t RandomRangeInt(int32_t min, int32_t max);
};

} // namespace OrvexEngine
