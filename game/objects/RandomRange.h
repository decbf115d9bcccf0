#pragma once

// RandomRange: random ranges from a generator of its own, apart from the
// engine's global one, so that drawing here never shifts a seeded replay of
// the track. Seeded once per process from a fresh random value.

#include "scriptapi/Vector2.h"

#include <cstdint>

namespace Game
{

class RandomRange
{
public:
    // An integer in [min, max); min when the range is empty.
    static int32_t Int(int32_t min, int32_t max);
    // a + u (b - a), u a double in [0, 1) taken to float.
    static float Float(float a, float b);
    static double Double(double a, double b);
    static OrvexEngine::Vector2 Vector2(float xMin, float xMax, float yMin, float yMax);

private:
    static double NextDouble();
};

} // namespace Game
