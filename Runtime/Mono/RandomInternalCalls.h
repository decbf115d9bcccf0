#pragma once

// The native side of OrvexEngine.Random: one process-wide generator that
// every script draw advances. Start-up seeds it with the calendar second.

#include "Runtime/Math/XorshiftRandom.h"

#include <cstdint>

XorshiftRandom& GetScriptRandom();

namespace RandomInternalCalls
{

int32_t get_seed();
void set_seed(int32_t seed);
float get_value();
float Range(float min, float max);
int32_t RandomRangeInt(int32_t min, int32_t max);

} // namespace RandomInternalCalls
