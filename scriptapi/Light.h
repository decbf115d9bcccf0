#pragma once

// OrvexEngine.Light: the script object of a light. Its members are wrappers
// of the native light; the colour crosses by address.

#include "scriptapi/Behaviour.h"
#include "scriptapi/Color.h"

#include <cstdint>

namespace OrvexEngine
{

// The values are the engine's.
enum class LightType : int32_t
{
    Spot = 0,
    Directional = 1,
    Point = 2,
    Area = 3,
};

class Light : public Behaviour
{
    BRISOL_CLASS(Light, Behaviour)

public:
    void set_type(LightType value);
    Color get_color();
    void set_color(Color value);
    // Kept between 0 and 8.
    void set_intensity(float value);
};

} // namespace OrvexEngine

BRISOL_ENUM(OrvexEngine::LightType)
