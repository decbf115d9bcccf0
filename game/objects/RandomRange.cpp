#include "game/objects/RandomRange.h"

#include <cmath>
#include <random>

namespace Game
{
namespace
{
std::mt19937_64& Generator()
{
    static std::mt19937_64 generator{std::random_device{}()};
    return generator;
}
} // namespace

double RandomRange::NextDouble()
{
    // 53 random bits: every value is below 1.
    return static_cast<double>(Generator()() >> 11) * 0x1.0p-53;
}

int32_t RandomRange::Int(int32_t min, int32_t max)
{
    if (max <= min)
        return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int32_t>(min + static_cast<int64_t>(NextDouble() * static_cast<double>(span)));
}

float RandomRange::Float(float a, float b)
{
    // The product is taken in float from the float of u, as the callers
    // expect; a float u rounds up to 1 only for u within 2^-25 of 1, so the
    // result is pulled below b when rounding lands on it.
    const float u = static_cast<float>(NextDouble());
    const float value = a + u * (b - a);
    return value < b || a == b ? value : std::nextafter(b, a);
}

double RandomRange::Double(double a, double b)
{
    return (b - a) * NextDouble() + a;
}

OrvexEngine::Vector2 RandomRange::Vector2(float xMin, float xMax, float yMin, float yMax)
{
    const float x = Float(xMin, xMax);
    return OrvexEngine::Vector2(x, Float(yMin, yMax));
}

} // namespace Game
