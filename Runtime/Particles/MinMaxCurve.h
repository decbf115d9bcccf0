#pragma once

#include "Runtime/Math/AnimationCurve.h"
#include "Runtime/Serialize/SerializeTraitsAnimationCurve.h"
#include "Runtime/Serialize/TransferBase.h"

#include <cstdint>
#include <utility>

// The modes of a MinMaxCurve.
enum MinMaxCurveState : int16_t
{
    kCurveModeScalar = 0,
    kCurveModeCurve = 1,
    kCurveModeTwoCurves = 2,
    kCurveModeTwoScalars = 3,
};

// A curve of at most three keys over [0, 1] as two cubics, scalar included,
// so a particle loop evaluates it with one comparison and one polynomial.
struct TwoSegmentCurve
{
    float segment0[4] = {0, 0, 0, 0}; // a, b, c, d of a*u^3 + b*u^2 + c*u + d, u from 0
    float segment1[4] = {0, 0, 0, 0}; // the same, u from split
    float split = 1.0f;
    float splitIntegral = 0.0f; // the double-integral form's integral of segment 0 over [0, split]

    // False (the form untouched) when the curve has more than three keys or
    // does not span [0, 1].
    bool Build(const AnimationCurve& curve, float factor);

    float Evaluate(float t) const
    {
        if (split < t)
            return Cubic(segment1, t - split);
        return Cubic(segment0, t);
    }

    static float Cubic(const float (&s)[4], float u) { return ((s[0] * u + s[1]) * u + s[2]) * u + s[3]; }
};

// An animatable float of a particle module: a constant, a curve, or a random
// pick between two curves or two constants, fixed per particle by r.
class MinMaxCurve
{
public:
    MinMaxCurve();

    static const char* GetTypeString() { return "MinMaxCurve"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    // Both fast forms from the curves times scalar; true when both qualify.
    bool BuildFastForms(float scalar, int16_t state);
    // Rebuilds the fast forms for the current scalar and mode.
    void Rebuild() { fastFormValid = BuildFastForms(scalar, minMaxState); }

    float Evaluate(float t, float r) const
    {
        if (minMaxState == kCurveModeTwoScalars)
            return r * (scalar * FirstKeyValue(maxCurve)) + (1.0f - r) * (scalar * FirstKeyValue(minCurve));
        if (minMaxState == kCurveModeScalar)
            return scalar;
        if (fastFormValid)
            return (1.0f - r) * minFast.Evaluate(t) + r * maxFast.Evaluate(t);
        return EvaluateSlow(t, r);
    }
    float EvaluateSlow(float t, float r) const;

    // Whether every curve the mode uses fits eight segments (closed-form use).
    bool CanIntegrate() const;
    // (smallest, largest) value over the curves' keys, times scalar.
    std::pair<float, float> GetRange() const;

    bool UsesMinCurve() const
    {
        return minMaxState == kCurveModeTwoCurves || minMaxState == kCurveModeTwoScalars;
    }

    TwoSegmentCurve maxFast;
    TwoSegmentCurve minFast;
    float scalar = 1.0f;
    int16_t minMaxState = kCurveModeScalar;
    bool fastFormValid = false;
    AnimationCurve maxCurve;
    AnimationCurve minCurve;

private:
    static float FirstKeyValue(const AnimationCurve& curve)
    {
        return curve.m_Curve.empty() ? 0.0f : curve.m_Curve[0].value;
    }
};

template <class TransferFunction>
void MinMaxCurve::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(scalar, "scalar");
    transfer.Transfer(maxCurve, "maxCurve");
    transfer.Transfer(minCurve, "minCurve");
    transfer.Transfer(minMaxState, "minMaxState");
    transfer.Align();
    if constexpr (TransferFunction::IsReading())
        Rebuild();
}
