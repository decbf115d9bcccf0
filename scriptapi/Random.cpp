/*
 * Forwards the random generator's seed, value and range calls to the engine's internal calls; no
 * generator state is kept on this side. Each wrapper builds its InternalCall once, on the first
 * call, as a function-local static, and reuses it afterwards.
 */
#include "scriptapi/Random.h"

#include "scriptapi/InternalCall.h"

namespace OrvexEngine
{

BRISOL_REGISTER(Random, "OrvexEngine", "OrvexEngine")
void Random::Bind(brisol::ClassBuilder<Random>& c)
{
    c.Flags(brisol::kClassSealed);
    c.Method<&Random::get_seed>("get_seed");
    c.Method<&Random::set_seed>("set_seed");
    c.Method<&Random::get_value>("get_value");
    c.Method<&Random::RandomRangeInt>("RandomRangeInt");
}

int32_t Random::get_seed()
{
    static InternalCall<int32_t()> icall{"OrvexEngine.Random::get_seed()"};
    return icall();
}

void Random::set_seed(int32_t value)
{
    static InternalCall<void(int32_t)> icall{"OrvexEngine.Random::set_seed(System.Int32)"};
    icall(value);
}

float Random::get_value()
{
    static InternalCall<float()> icall{"OrvexEngine.Random::get_value()"};
    return icall();
}

float Random::Range(float min, float max)
{
    static InternalCall<float(float, float)> icall{"OrvexEngine.Random::Range(System.Single,System.Single)"};
    return icall(min, max);
}

// The integer Range overload in the header lands here too: with bounds 3 and 7 the result is 3, 4,
// 5 or 6.
int32_t Random::RandomRangeInt(int32_t min, int32_t max)
{
    static InternalCall<int32_t(int32_t, int32_t)> icall{
        "OrvexEngine.Random::RandomRangeInt(System.Int32,System.Int32)"};
    return icall(min, max);
}

} // namespace OrvexEngine
