#pragma once

// OrvexEngine.RenderSettings: the fog of the active scene. Every setter
// re-applies the fog to the shaders at once.

#include "platform/brisol/Registration.h"
#include "scriptapi/Color.h"

#include <cstdint>

namespace OrvexEngine
{

// The values are the engine's.
enum class FogMode : int32_t
{
    Linear = 1,
    Exponential = 2,
    ExponentialSquared = 3,
};

class RenderSettings : public brisol::Object
{
    BRISOL_CLASS(RenderSettings, brisol::Object)

public:
    static void set_fogMode(FogMode value);
    static void set_fogColor(Color value);
    static float get_fogDensity();
    static void set_fogDensity(float value);
    // Distances from the camera where linear fog starts and is complete.
    static void set_fogStartDistance(float value);
    static void set_fogEndDistance(float value);
};

} // namespace OrvexEngine

BRISOL_ENUM(OrvexEngine::FogMode)
