#include "Runtime/Mono/RandomInternalCalls.h"

XorshiftRandom& GetScriptRandom()
{
    // Seeded explicitly at engine start-up, once the shell has chosen the
    // clock mode; a static initialiser would run before that.
    static XorshiftRandom random;
    return random;
}

namespace RandomInternalCalls
{

int32_t get_seed()
{
    return static_cast<int32_t>(GetScriptRandom().GetSeed());
}

void set_seed(int32_t seed)
{
    GetScriptRandom().SetSeed(static_cast<uint32_t>(seed));
}

float get_value()
{
    return GetScriptRandom().NextUnit();
}

float Range(float min, float max)
{
    return GetScriptRandom().Range(min, max);
}

int32_t RandomRangeInt(int32_t min, int32_t max)
{
    return GetScriptRandom().RangeInt(min, max);
}

} // namespace RandomInternalCalls
