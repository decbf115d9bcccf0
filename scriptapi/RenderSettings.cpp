/*
 * Forwards the fog settings to the engine through static internal calls, with no copy kept here. A
 * setter's value goes out within the same call, and get_fogDensity asks the engine again on each
 * read. The colour crosses by address, the mode as its integer and the floats by value.
 */
#include "scriptapi/RenderSettings.h"

#include "scriptapi/InternalCall.h"

BRISOL_REGISTER_ENUM(OrvexEngine::FogMode, "OrvexEngine", "OrvexEngine", "FogMode")
{
    c.Value("Linear", OrvexEngine::FogMode::Linear);
    c.Value("Exponential", OrvexEngine::FogMode::Exponential);
    c.Value("ExponentialSquared", OrvexEngine::FogMode::ExponentialSquared);
}

namespace OrvexEngine
{

BRISOL_REGISTER(RenderSettings, "OrvexEngine", "OrvexEngine")
void RenderSettings::Bind(brisol::ClassBuilder<RenderSettings>& c)
{
    c.Flags(brisol::kClassSealed);
    c.Method<&RenderSettings::set_fogMode>("set_fogMode");
    c.Method<&RenderSettings::set_fogColor>("set_fogColor");
    c.Method<&RenderSettings::get_fogDensity>("get_fogDensity");
    c.Method<&RenderSettings::set_fogDensity>("set_fogDensity");
    c.Method<&RenderSettings::set_fogStartDistance>("set_fogStartDistance");
    c.Method<&RenderSettings::set_fogEndDistance>("set_fogEndDistance");
}

void RenderSettings::set_fogMode(FogMode value)
{
    static InternalCall<void(int32_t)> icall{"OrvexEngine.RenderSettings::set_fogMode(OrvexEngine.FogMode)"};
    // The internal call's type takes an int32_t, and a scoped enum does not convert by itself;
    // Exponential, for instance, crosses as 2.
    icall(static_cast<int32_t>(value));
}

void RenderSettings::set_fogColor(Color value)
{
    static InternalCall<void(Color*)> icall{"OrvexEngine.RenderSettings::INTERNAL_set_fogColor(OrvexEngine.Color&)"};
    // This is the address of the by-value parameter, valid only until the method returns, so the
    // engine has to read the colour during the call.
    icall(&value);
}

float RenderSettings::get_fogDensity()
{
    static InternalCall<float()> icall{"OrvexEngine.RenderSettings::get_fogDensity()"};
    return icall();
}

void RenderSettings::set_fogDensity(float value)
{
    static InternalCall<void(float)> icall{"OrvexEngine.RenderSettings::set_fogDensity(System.Single)"};
    icall(value);
}

void RenderSettings::set_fogStartDistance(float value)
{
    static InternalCall<void(float)> icall{"OrvexEngine.RenderSettings::set_fogStartDistance(System.Single)"};
    icall(value);
}

void RenderSettings::set_fogEndDistance(float value)
{
    static InternalCall<void(float)> icall{"OrvexEngine.RenderSettings::set_fogEndDistance(System.Single)"};
    icall(value);
}

} // namespace OrvexEngine
