/*
 * Forwards script calls to the native light: writes go through the Light setters, while the colour
 * is read straight from the shared light data into the caller's struct.
 */
#include "Runtime/Lighting/LightInternalCalls.h"

#include "Runtime/Lighting/Light.h"
#include "Runtime/Mono/InternalCallConventions.h"

void LightSetType(brisol::Object* self, int32_t type)
{
    ScriptingObjectToNative<Light>(self)->SetType(type);
}

void LightGetColor(brisol::Object* self, ColorRGBAf* color)
{
    *color = ScriptingObjectToNative<Light>(self)->GetSharedLightData().m_Color;
}

void LightSetColor(brisol::Object* self, const ColorRGBAf* color)
{
    ScriptingObjectToNative<Light>(self)->SetColor(*color);
}

void LightSetIntensity(brisol::Object* self, float intensity)
{
    ScriptingObjectToNative<Light>(self)->SetIntensity(intensity);
}
