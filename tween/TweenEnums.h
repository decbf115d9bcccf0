#pragma once

// The enumerations of tween argument tables. Boxed, they keep their own
// class, so a table tells an ease type from a plain number.

#include "platform/brisol/Registration.h"

#include <cstdint>

namespace Tween
{

// Curve numbers; 32 (no member) selects no curve and is what punches carry.
enum class EaseType : int32_t
{
    QuadIn = 0,
    QuadOut = 1,
    QuadInOut = 2,
    CubicIn = 3,
    CubicOut = 4,
    CubicInOut = 5,
    QuartIn = 6,
    QuartOut = 7,
    QuartInOut = 8,
    QuintIn = 9,
    QuintOut = 10,
    QuintInOut = 11,
    CircIn = 12,
    CircOut = 13,
    CircInOut = 14,
    SineIn = 15,
    SineOut = 16,
    SineInOut = 17,
    ExpoIn = 18,
    ExpoOut = 19,
    ExpoInOut = 20,
    Linear = 21,
    Spring = 22,
    BounceIn = 23,
    BounceOut = 24,
    BounceInOut = 25,
    BackIn = 26,
    BackOut = 27,
    BackInOut = 28,
    ElasticIn = 29,
    ElasticOut = 30,
    ElasticInOut = 31,
};

inline constexpr int32_t kCurveCount = 32;
inline constexpr EaseType kNoCurve = static_cast<EaseType>(32);

enum class LoopType : int32_t
{
    None = 0,
    Loop = 1,
    PingPong = 2,
};

// The material colour property a colour tween drives.
enum class NamedColor : int32_t
{
    MainColor = 0,
    SpecularColor = 1,
    EmissionColor = 2,
    ReflectionColor = 3,
};

// The material property name of a named colour.
const char* NamedColorProperty(NamedColor color);

} // namespace Tween

BRISOL_ENUM(Tween::EaseType)
BRISOL_ENUM(Tween::LoopType)
BRISOL_ENUM(Tween::NamedColor)
