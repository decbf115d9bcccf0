/*
 * Registers the light and its type enumeration, and forwards the light's property calls to native
 * code with the script object as first argument.
 */
#include "scriptapi/Light.h"

#include "scriptapi/InternalCall.h"
#include "scriptapi/InternalCallFronts.h"

// These names are written by hand, so a new LightType value needs a line here as well as in the
// header.
BRISOL_REGISTER_ENUM(OrvexEngine::LightType, "OrvexEngine", "OrvexEngine", "LightType")
{
    c.Value("Spot", OrvexEngine::LightType::Spot);
    c.Value("Directional", OrvexEngine::LightType::Directional);
    c.Value("Point", OrvexEngine::LightType::Point);
    c.Value("Area", OrvexEngine::LightType::Area);
}

namespace OrvexEngine
{

BRISOL_REGISTER(Light, "OrvexEngine", "OrvexEngine")
void Light::Bind(brisol::ClassBuilder<Light>& c)
{
    c.Flags(brisol::kClassSealed);
    c.Method<&Light::set_type>("set_type");
    c.Method<&Light::get_color>("get_color");
    c.Method<&Light::set_color>("set_color");
    c.Method<&Light::set_intensity>("set_intensity");
}

void Light::set_type(LightType value)
{
    // The signature text names the enumeration, while the argument crosses as its int32 value.
    static InternalCall<void(brisol::Object*, int32_t)> icall{"OrvexEngine.Light::set_type(OrvexEngine.LightType)"};
    icall(this, static_cast<int32_t>(value));
}

Color Light::get_color()
{
    // The native getter returns nothing and writes the colour through the pointer, so InternalGet
    // turns that into a return value.
    static InternalCall<void(brisol::Object*, Color*)> icall{"OrvexEngine.Light::INTERNAL_get_color(OrvexEngine.Color&)"};
    return InternalGet<Color>(icall, this);
}

void Light::set_color(Color value)
{
    static InternalCall<void(brisol::Object*, Color*)> icall{"OrvexEngine.Light::INTERNAL_set_color(OrvexEngine.Color&)"};
    InternalSet<Color>(icall, this, value);
}

void Light::set_intensity(float value)
{
    // The value is passed on as given; this wrapper does no clamping to the 0 to 8 range.
    static InternalCall<void(brisol::Object*, float)> icall{"OrvexEngine.Light::set_intensity(System.Single)"};
    icall(this, value);
}

} // namespace OrvexEngine
