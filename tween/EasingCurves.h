#pragma once

// The easing curves: each maps a start, an end and a progress (0 to 1) to a
// value. Only Linear and Spring clamp their progress; the others are
// evaluated as written for any progress.

#include "tween/TweenEnums.h"

namespace Tween
{

using EasingFunction = float (*)(float start, float end, float value);

// The curve an ease-type number selects; null for a number without one.
EasingFunction CurveFor(int32_t easeType);

namespace Easing
{
float Linear(float start, float end, float value);
float Spring(float start, float end, float value);
float QuadIn(float start, float end, float value);
float QuadOut(float start, float end, float value);
float QuadInOut(float start, float end, float value);
float CubicIn(float start, float end, float value);
float CubicOut(float start, float end, float value);
float CubicInOut(float start, float end, float value);
float QuartIn(float start, float end, float value);
float QuartOut(float start, float end, float value);
float QuartInOut(float start, float end, float value);
float QuintIn(float start, float end, float value);
float QuintOut(float start, float end, float value);
float QuintInOut(float start, float end, float value);
float SineIn(float start, float end, float value);
float SineOut(float start, float end, float value);
float SineInOut(float start, float end, float value);
float ExpoIn(float start, float end, float value);
float ExpoOut(float start, float end, float value);
float ExpoInOut(float start, float end, float value);
float CircIn(float start, float end, float value);
float CircOut(float start, float end, float value);
float CircInOut(float start, float end, float value);
float BounceIn(float start, float end, float value);
float BounceOut(float start, float end, float value);
float BounceInOut(float start, float end, float value);
float BackIn(float start, float end, float value);
float BackOut(float start, float end, float value);
float BackInOut(float start, float end, float value);
float ElasticIn(float start, float end, float value);
float ElasticOut(float start, float end, float value);
float ElasticInOut(float start, float end, float value);
} // namespace Easing

// Interpolates an angle in degrees the short way round; the result is not
// wrapped into 0 to 360.
float AngleLerp(float start, float end, float value);

// The punch oscillation: zero at progress 0 and 1, decaying in between.
float PunchCurve(float amplitude, float value);

} // namespace Tween
