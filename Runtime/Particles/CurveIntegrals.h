#pragma once

#include "Runtime/Particles/MinMaxCurve.h"

#include <utility>

// A curve of up to eight cubic segments over [0, 1.01), for integrating a
// value over a particle's age; built on the stack per pass, never stored.
struct EightSegmentCurve
{
    static constexpr int kMaxSegments = 8;

    // Only for curves that fit (MinMaxCurve::CanIntegrate).
    void Build(const AnimationCurve& curve, float factor);
    // The first and second integral from 0 to t.
    float Integral(float t) const;
    float DoubleIntegral(float t) const;

    float coefficients[kMaxSegments][4] = {};
    float integralAtStart[kMaxSegments] = {};
    float doubleIntegralAtStart[kMaxSegments] = {};
    float segmentEnd[kMaxSegments] = {};
    int segmentCount = 0;
};

// The integrals of one MinMaxCurve over normalised age: its fast forms when
// it has them, else eight-segment forms, both for the min and the max side.
class CurveIntegrals
{
public:
    explicit CurveIntegrals(const MinMaxCurve& curve);

    // The integral from 0 to t, blended between min and max by r.
    float Integral(float t, float r) const;
    float DoubleIntegral(float t, float r) const;

private:
    const MinMaxCurve& m_Curve;
    EightSegmentCurve m_Max;
    EightSegmentCurve m_Min;
};

// The smallest and largest first (second) integral from 0 to t over t in
// [0, 1], over both the min and the max side; both ranges include 0.
std::pair<float, float> GetIntegralRange(const MinMaxCurve& curve);
std::pair<float, float> GetDoubleIntegralRange(const MinMaxCurve& curve);

// The first and second integral from 0 to t of a two-segment form.
float TwoSegmentIntegral(const TwoSegmentCurve& form, float t);
float TwoSegmentDoubleIntegral(const TwoSegmentCurve& form, float t);
