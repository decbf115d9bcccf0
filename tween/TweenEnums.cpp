/*
 * Registers the three tween enumerations under the names scripts use, and maps a named colour to
 * the material property that stores it. Each registration block pairs a text name with its
 * enumerator, so script names and C++ values stay in step only while both lists are edited
 * together.
 */
#include "tween/TweenEnums.h"

// Lists the 32 real curves, values 0 to 31. The no-curve value 32 gets no name here, so it exists
// only as a number cast to EaseType.
BRISOL_REGISTER_ENUM(Tween::EaseType, "Bilm", "Tween", "EaseType")
{
    using Tween::EaseType;
    c.Value("QuadIn", EaseType::QuadIn);
    c.Value("QuadOut", EaseType::QuadOut);
    c.Value("QuadInOut", EaseType::QuadInOut);
    c.Value("CubicIn", EaseType::CubicIn);
    c.Value("CubicOut", EaseType::CubicOut);
    c.Value("CubicInOut", EaseType::CubicInOut);
    c.Value("QuartIn", EaseType::QuartIn);
    c.Value("QuartOut", EaseType::QuartOut);
    c.Value("QuartInOut", EaseType::QuartInOut);
    c.Value("QuintIn", EaseType::QuintIn);
    c.Value("QuintOut", EaseType::QuintOut);
    c.Value("QuintInOut", EaseType::QuintInOut);
    c.Value("CircIn", EaseType::CircIn);
    c.Value("CircOut", EaseType::CircOut);
    c.Value("CircInOut", EaseType::CircInOut);
    c.Value("SineIn", EaseType::SineIn);
    c.Value("SineOut", EaseType::SineOut);
    c.Value("SineInOut", EaseType::SineInOut);
    c.Value("ExpoIn", EaseType::ExpoIn);
    c.Value("ExpoOut", EaseType::ExpoOut);
    c.Value("ExpoInOut", EaseType::ExpoInOut);
    c.Value("Linear", EaseType::Linear);
    c.Value("Spring", EaseType::Spring);
    c.Value("BounceIn", EaseType::BounceIn);
    c.Value("BounceOut", EaseType::BounceOut);
    c.Value("BounceInOut", EaseType::BounceInOut);
    c.Value("BackIn", EaseType::BackIn);
    c.Value("BackOut", EaseType::BackOut);
    c.Value("BackInOut", EaseType::BackInOut);
    c.Value("ElasticIn", EaseType::ElasticIn);
    c.Value("ElasticOut", EaseType::ElasticOut);
    c.Value("ElasticInOut", EaseType::ElasticInOut);
}

BRISOL_REGISTER_ENUM(Tween::LoopType, "Bilm", "Tween", "LoopType")
{
    c.Value("None", Tween::LoopType::None);
    c.Value("Loop", Tween::LoopType::Loop);
    c.Value("PingPong", Tween::LoopType::PingPong);
}

BRISOL_REGISTER_ENUM(Tween::NamedColor, "Bilm", "Tween", "NamedColor")
{
    c.Value("MainColor", Tween::NamedColor::MainColor);
    c.Value("SpecularColor", Tween::NamedColor::SpecularColor);
    c.Value("EmissionColor", Tween::NamedColor::EmissionColor);
    c.Value("ReflectionColor", Tween::NamedColor::ReflectionColor);
}

namespace Tween
{

// Returns string literals, so the pointer stays valid for the whole run and must not be freed.
const char* NamedColorProperty(NamedColor color)
{
    switch (color)
    {
    case NamedColor::SpecularColor:
        return "_SpecColor";
    case NamedColor::EmissionColor:
        return "_EmissionColor";
    case NamedColor::ReflectionColor:
        return "_ReflectColor";
    // MainColor leaves the switch for the shared return below, which also serves a number outside
    // the enumeration: a cast 7 yields "_Color". With no default label, a compiler can still warn
    // when a new enumerator lacks a case.
    case NamedColor::MainColor:
        break;
    }
    return "_Color";
}

} // namespace Tween
