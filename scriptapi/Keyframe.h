#pragma once

#include "platform/brisol/Registration.h"

#include <cstdint>

namespace OrvexEngine
{

// OrvexEngine.Keyframe: one key of an animation curve, time value inSlope
// outSlope in order; arrays of keys cross to native code as these blocks.
// Keys have no tangent mode here: it reads 0 and ignores writes.
struct Keyframe
{
    BRISOL_CLASS(Keyframe, void)

public:
    float time;
    float value;
    float inSlope;
    float outSlope;

    Keyframe() = default;
    constexpr Keyframe(float inTime, float inValue)
        : time(inTime), value(inValue), inSlope(0.0f), outSlope(0.0f)
    {
    }
    constexpr Keyframe(float inTime, float inValue, float inInSlope, float inOutSlope)
        : time(inTime), value(inValue), inSlope(inInSlope), outSlope(inOutSlope)
    {
    }

    int32_t get_tangentMode() const { return 0; }
    void set_tangentMode(int32_t) {}
};

static_assert(sizeof(Keyframe) == 16);

} // namespace OrvexEngine
