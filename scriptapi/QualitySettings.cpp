/*
 * Gives scripts access to the engine's quality level, vertical sync, anti-aliasing and active
 * colour space. All methods are static and keep no settings of their own: each passes its value
 * straight to an engine call, and enums and booleans travel as int32_t.
 */
#include "scriptapi/QualitySettings.h"

#include "scriptapi/InternalCall.h"

BRISOL_REGISTER_ENUM(OrvexEngine::ColorSpace, "OrvexEngine", "OrvexEngine", "ColorSpace")
{
    c.Value("Uninitialized", OrvexEngine::ColorSpace::Uninitialized);
    c.Value("Gamma", OrvexEngine::ColorSpace::Gamma);
    c.Value("Linear", OrvexEngine::ColorSpace::Linear);
}

namespace OrvexEngine
{

BRISOL_REGISTER(QualitySettings, "OrvexEngine", "OrvexEngine")
void QualitySettings::Bind(brisol::ClassBuilder<QualitySettings>& c)
{
    c.Flags(brisol::kClassSealed);
    c.Method<&QualitySettings::GetQualityLevel>("GetQualityLevel");
    // The casts tell the two overloads apart; the one with only an index lives in the header and
    // passes true for applyExpensiveChanges.
    c.Method<static_cast<void (*)(int32_t, bool)>(&QualitySettings::SetQualityLevel)>("SetQualityLevel");
    c.Method<static_cast<void (*)(int32_t)>(&QualitySettings::SetQualityLevel)>("SetQualityLevel");
    c.Method<&QualitySettings::set_vSyncCount>("set_vSyncCount");
    c.Method<&QualitySettings::set_antiAliasing>("set_antiAliasing");
    c.Method<&QualitySettings::get_activeColorSpace>("get_activeColorSpace");
}

int32_t QualitySettings::GetQualityLevel()
{
    static InternalCall<int32_t()> icall{"OrvexEngine.QualitySettings::GetQualityLevel()"};
    return icall();
}

void QualitySettings::SetQualityLevel(int32_t index, bool applyExpensiveChanges)
{
    static InternalCall<void(int32_t, int32_t)> icall{
        "OrvexEngine.QualitySettings::SetQualityLevel(System.Int32,System.Boolean)"};
    // The flag is sent as exactly 1 or 0 to fit the call's int32_t parameter.
    icall(index, applyExpensiveChanges ? 1 : 0);
}

void QualitySettings::set_vSyncCount(int32_t value)
{
    static InternalCall<void(int32_t)> icall{"OrvexEngine.QualitySettings::set_vSyncCount(System.Int32)"};
    icall(value);
}

void QualitySettings::set_antiAliasing(int32_t value)
{
    static InternalCall<void(int32_t)> icall{"OrvexEngine.QualitySettings::set_antiAliasing(System.Int32)"};
    icall(value);
}

ColorSpace QualitySettings::get_activeColorSpace()
{
    static InternalCall<int32_t()> icall{"OrvexEngine.QualitySettings::get_activeColorSpace()"};
    // -1 becomes Uninitialized, 0 Gamma and 1 Linear. Other numbers would pass through the cast
    // unnoticed, so the enum has to match the engine's numbering.
    return static_cast<ColorSpace>(icall());
}

} // namespace OrvexEngine
