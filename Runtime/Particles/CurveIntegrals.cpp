#include "Runtime/Particles/CurveIntegrals.h"

#include <algorithm>

namespace
{
constexpr float kLastSegmentEnd = 1.01f;

// u (d + u (c/2 + u (b/3 + u a/4))): the first integral of one cubic.
float CubicIntegral(const float (&s)[4], float u)
{
    return u * (s[3] + u * (s[2] / 2.0f + u * (s[1] / 3.0f + u * s[0] / 4.0f)));
}

// u^2 (d/2 + u (c/6 + u (b/12 + u a/20))): the second integral of one cubic.
float CubicDoubleIntegral(const float (&s)[4], float u)
{
    return u * u * (s[3] / 2.0f + u * (s[2] / 6.0f + u * (s[1] / 12.0f + u * s[0] / 20.0f)));
}

void SetConstant(float (&s)[4], float value)
{
    s[0] = s[1] = s[2] = 0.0f;
    s[3] = value;
}
} // namespace

float TwoSegmentIntegral(const TwoSegmentCurve& form, float t)
{
    return CubicIntegral(form.segment0, std::min(t, form.split)) +
           CubicIntegral(form.segment1, std::max(t - form.split, 0.0f));
}

float TwoSegmentDoubleIntegral(const TwoSegmentCurve& form, float t)
{
    if (t <= form.split)
        return CubicDoubleIntegral(form.segment0, t);
    const float u = t - form.split;
    return CubicDoubleIntegral(form.segment0, form.split) + CubicIntegral(form.segment0, form.split) * u +
           CubicDoubleIntegral(form.segment1, u);
}

void EightSegmentCurve::Build(const AnimationCurve& curve, float factor)
{
    *this = EightSegmentCurve();
    const int keys = int(curve.m_Curve.size());
    if (keys <= 1)
    {
        SetConstant(coefficients[0], keys == 1 ? factor * curve.m_Curve[0].value : 0.0f);
        segmentEnd[0] = kLastSegmentEnd;
        segmentCount = 1;
        return;
    }
    const Keyframe& first = curve.m_Curve.front();
    const Keyframe& last = curve.m_Curve.back();
    if (first.time != 0.0f)
    {
        SetConstant(coefficients[segmentCount], factor * first.value);
        segmentEnd[segmentCount++] = first.time;
    }
    for (int i = 0; i + 1 < keys && segmentCount < kMaxSegments; ++i)
    {
        CurveCache<float> cubic;
        curve.CalculateCacheData(cubic, i, i + 1, 0.0f);
        float* s = coefficients[segmentCount];
        s[0] = factor * cubic.a;
        s[1] = factor * cubic.b;
        s[2] = factor * cubic.c;
        s[3] = factor * cubic.d;
        segmentEnd[segmentCount++] = curve.m_Curve[i + 1].time;
    }
    if (last.time != 1.0f && segmentCount < kMaxSegments)
    {
        SetConstant(coefficients[segmentCount], factor * last.value);
        segmentEnd[segmentCount++] = 1.0f;
    }
    segmentEnd[segmentCount - 1] = kLastSegmentEnd;
    for (int i = 1; i < segmentCount; ++i)
    {
        const float start = i >= 2 ? segmentEnd[i - 2] : 0.0f;
        const float length = segmentEnd[i - 1] - start;
        integralAtStart[i] = integralAtStart[i - 1] + CubicIntegral(coefficients[i - 1], length);
        doubleIntegralAtStart[i] = doubleIntegralAtStart[i - 1] + integralAtStart[i - 1] * length +
                                   CubicDoubleIntegral(coefficients[i - 1], length);
    }
}

float EightSegmentCurve::Integral(float t) const
{
    for (int i = 0; i < segmentCount; ++i)
    {
        if (t <= segmentEnd[i])
        {
            const float u = t - (i > 0 ? segmentEnd[i - 1] : 0.0f);
            return integralAtStart[i] + CubicIntegral(coefficients[i], u);
        }
    }
    return 1.0f;
}

float EightSegmentCurve::DoubleIntegral(float t) const
{
    for (int i = 0; i < segmentCount; ++i)
    {
        if (t <= segmentEnd[i])
        {
            const float u = t - (i > 0 ? segmentEnd[i - 1] : 0.0f);
            return doubleIntegralAtStart[i] + integralAtStart[i] * u +
                   CubicDoubleIntegral(coefficients[i], u);
        }
    }
    return 1.0f;
}

CurveIntegrals::CurveIntegrals(const MinMaxCurve& curve) : m_Curve(curve)
{
    if (curve.fastFormValid)
        return;
    m_Max.Build(curve.maxCurve, curve.scalar);
    m_Min.Build(curve.UsesMinCurve() ? curve.minCurve : curve.maxCurve, curve.scalar);
}

float CurveIntegrals::Integral(float t, float r) const
{
    if (m_Curve.minMaxState == kCurveModeScalar)
        return m_Curve.scalar * t;
    if (m_Curve.fastFormValid)
        return (1.0f - r) * TwoSegmentIntegral(m_Curve.minFast, t) +
               r * TwoSegmentIntegral(m_Curve.maxFast, t);
    return (1.0f - r) * m_Min.Integral(t) + r * m_Max.Integral(t);
}

float CurveIntegrals::DoubleIntegral(float t, float r) const
{
    if (m_Curve.minMaxState == kCurveModeScalar)
        return m_Curve.scalar * t * t * 0.5f;
    if (m_Curve.fastFormValid)
        return (1.0f - r) * TwoSegmentDoubleIntegral(m_Curve.minFast, t) +
               r * TwoSegmentDoubleIntegral(m_Curve.maxFast, t);
    return (1.0f - r) * m_Min.DoubleIntegral(t) + r * m_Max.DoubleIntegral(t);
}
