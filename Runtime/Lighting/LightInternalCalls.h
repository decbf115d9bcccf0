#pragma once

#include "Runtime/Math/ColorRGBAf.h"

#include <cstdint>

namespace brisol
{
class Object;
}

// The native side of OrvexEngine.Light's internal calls. Each resolves the
// light of the script object it is called on; a null or destroyed one raises
// NullReferenceException.
void LightSetType(brisol::Object* self, int32_t type);
void LightGetColor(brisol::Object* self, ColorRGBAf* color);
void LightSetColor(brisol::Object* self, const ColorRGBAf* color);
void LightSetIntensity(brisol::Object* self, float intensity);
