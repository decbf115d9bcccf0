/*
 * Integrates curves over normalised age in closed form, once and twice. A curve uses either its
 * two-segment fast form or up to eight cubics, each stored with the integrals reached at its
 * start, so an evaluation finds one segment and adds that segment's polynomial. The range of the
 * first integral comes from the same forms: its extremes lie at segment ends or where the curve
 * crosses zero, hence the root solvers. The range of the second integral is sampled instead.
 */
#include "Runtime/Particles/CurveIntegrals.h"

#include "Runtime/Math/PortableMath.h"

#include <algorithm>
#include <cmath>

namespace
{
// Lies past 1 so that an age of 1, or one rounded slightly above it, still falls in the last
// segment.
constexpr float kLastSegmentEnd = 1.01f;

// u (d + u (c/2 + u (b/3 + u a/4))): the first integral of one cubic.
float CubicIntegral(const float (&s)[4], float u)
{
    // The coefficients run from the cubic term down to the constant, and u counts from the
    // segment's start. For 2u + 1, stored as {0, 0, 2, 1}, u = 1 gives 1 + 2/2 = 2.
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
    // The clamps replace a branch: with a split of 0.5, t = 0.3 gives the second segment a length
    // of 0, which adds nothing, and t = 0.8 gives 0.5 to the first and 0.3 to the second.
    return CubicIntegral(form.segment0, std::min(t, form.split)) +
           CubicIntegral(form.segment1, std::max(t - form.split, 0.0f));
}

float TwoSegmentDoubleIntegral(const TwoSegmentCurve& form, float t)
{
    if (t <= form.split)
        return CubicDoubleIntegral(form.segment0, t);
    const float u = t - form.split;
    // Past the split, the first integral reached there goes on adding up over u, which is the
    // middle term. For a constant 1 split at 0.5, t = 1 gives 0.125 + 0.5 * 0.5 + 0.125 = 0.5, the
    // same as t * t / 2.
    return CubicDoubleIntegral(form.segment0, form.split) + CubicIntegral(form.segment0, form.split) * u +
           CubicDoubleIntegral(form.segment1, u);
}

void EightSegmentCurve::Build(const AnimationCurve& curve, float factor)
{
    *this = EightSegmentCurve();
    const int keys = int(curve.m_Curve.size());
    // One key makes a constant curve and no key a zero one; either way a single segment covers the
    // whole range.
    if (keys <= 1)
    {
        SetConstant(coefficients[0], keys == 1 ? factor * curve.m_Curve[0].value : 0.0f);
        segmentEnd[0] = kLastSegmentEnd;
        segmentCount = 1;
        return;
    }
    const Keyframe& first = curve.m_Curve.front();
    const Keyframe& last = curve.m_Curve.back();
    // Before the first key the curve holds that key's value, so a constant segment fills the gap
    // from 0. The same is done after the last key, up to 1.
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
    // The last segment is stretched past 1. The loop below reads only the ends of earlier
    // segments, so the stretch does not enter the stored integrals.
    segmentEnd[segmentCount - 1] = kLastSegmentEnd;
    for (int i = 1; i < segmentCount; ++i)
    {
        const float start = i >= 2 ? segmentEnd[i - 2] : 0.0f;
        const float length = segmentEnd[i - 1] - start;
        // Each segment starts from what the ones before it have added up, so the order matters.
        // With a constant 2 over two halves, the second segment starts with a first integral of 1
        // and a second integral of 0.25.
        integralAtStart[i] = integralAtStart[i - 1] + CubicIntegral(coefficients[i - 1], length);
        doubleIntegralAtStart[i] = doubleIntegralAtStart[i - 1] + integralAtStart[i - 1] * length +
                                   CubicDoubleIntegral(coefficients[i - 1], length);
    }
}

float EightSegmentCurve::Integral(float t) const
{
    for (int i = 0; i < segmentCount; ++i)
    {
        // The ends ascend, so the first match is the right segment. A t exactly on a boundary is
        // taken as the end of the left one.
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

// Only a reference to the curve is kept, so the curve must outlive this object. With a valid fast
// form the eight-segment forms stay empty, as the integrals then never read them.
CurveIntegrals::CurveIntegrals(const MinMaxCurve& curve) : m_Curve(curve)
{
    if (curve.fastFormValid)
        return;
    m_Max.Build(curve.maxCurve, curve.scalar);
    // Without a min curve both sides are built from the max curve, and r then makes no difference.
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

namespace
{
void IncludeValue(std::pair<float, float>& range, float value)
{
    range.first = std::min(range.first, value);
    range.second = std::max(range.second, value);
}

// The real roots of a u^2 + b u + c, with the thresholds the ranges use.
int QuadraticRoots(float a, float b, float c, double* roots)
{
    // A tiny leading coefficient is treated as zero, which avoids dividing by it; if the linear
    // one is tiny too, the function is nearly constant and gives no root.
    if (std::fabs(a) < 1e-5f)
    {
        if (std::fabs(b) <= 1e-5f)
            return 0;
        roots[0] = -c / b;
        return 1;
    }
    const float discriminant = b * b - 4.0f * a * c;
    if (discriminant < 0.0f)
        return 0;
    const float root = std::sqrt(discriminant);
    roots[0] = (-b + root) / (2.0f * a);
    roots[1] = (-b - root) / (2.0f * a);
    return 2;
}

// The real roots of a u^3 + b u^2 + c u + d: one in closed form, the rest
// from the quadratic left after dividing it out.
int CubicRoots(const float (&s)[4], double* roots)
{
    const double a = s[0], b = s[1], c = s[2], d = s[3];
    if (std::fabs(a) < 1e-4)
        return QuadraticRoots(s[1], s[2], s[3], roots);
    // Substituting u = t - b / (3a) removes the squared term and leaves t^3 + p t + q = 0. For u^3
    // - u, p is -1 and q is 0, the cosine branch gives t = 1, and the remaining u^2 + u gives 0
    // and -1.
    const double p = (3.0 * a * c - b * b) / (3.0 * a * a);
    const double q = (2.0 * b * b * b - 9.0 * a * b * c + 27.0 * a * a * d) / (27.0 * a * a * a);
    const double discriminant = q * q / 4.0 + p * p * p / 27.0;
    double t;
    if (discriminant >= 0.0)
    {
        const double root = std::sqrt(discriminant);
        t = std::cbrt(-q / 2.0 + root) + std::cbrt(-q / 2.0 - root);
    }
    else
    {
        // A negative discriminant means three real roots and requires p < 0, so the square root is
        // defined. The clamp keeps rounding from pushing the arc cosine's argument out of its
        // domain.
        const double radius = 2.0 * std::sqrt(-p / 3.0);
        t = radius * PortableMath::Cos(PortableMath::Acos(std::clamp(3.0 * q / (p * radius), -1.0, 1.0)) / 3.0);
    }
    const double first = t - b / (3.0 * a);
    roots[0] = first;
    // a u^3 + b u^2 + c u + d = (u - first)(a u^2 + e u + f)
    const double e = b + a * first;
    const double f = c + e * first;
    return 1 + QuadraticRoots(float(a), float(e), float(f), roots + 1);
}

// One cubic segment of the first-integral form over [start, end).
struct IntegralSegment
{
    const float (*cubic)[4];
    float start;
    float end;
    float integralAtStart;
};

// The integral can turn only where the cubic is zero, so the roots inside the segment and its end
// are enough. Its start is the previous segment's end, or the 0 the range begins with.
void IncludeSegment(std::pair<float, float>& range, const IntegralSegment& segment)
{
    double roots[3];
    const int count = CubicRoots(*segment.cubic, roots);
    const float length = segment.end - segment.start;
    for (int i = 0; i < count; ++i)
        if (roots[i] > 0.0 && roots[i] < length)
            IncludeValue(range, segment.integralAtStart + CubicIntegral(*segment.cubic, float(roots[i])));
    IncludeValue(range, segment.integralAtStart + CubicIntegral(*segment.cubic, length));
}

void IncludeTwoSegment(std::pair<float, float>& range, const TwoSegmentCurve& form)
{
    IncludeSegment(range, {&form.segment0, 0.0f, form.split, 0.0f});
    if (form.split < 1.0f)
        IncludeSegment(range, {&form.segment1, form.split, 1.0f, CubicIntegral(form.segment0, form.split)});
}

void IncludeEightSegment(std::pair<float, float>& range, const EightSegmentCurve& form)
{
    for (int i = 0; i < form.segmentCount; ++i)
    {
        const float start = i > 0 ? form.segmentEnd[i - 1] : 0.0f;
        // Cuts the stretched last segment back to 1, so the range covers no age beyond it.
        const float end = std::min(form.segmentEnd[i], 1.0f);
        if (end > start)
            IncludeSegment(range, {&form.coefficients[i], start, end, form.integralAtStart[i]});
    }
}
} // namespace

std::pair<float, float> GetIntegralRange(const MinMaxCurve& curve)
{
    std::pair<float, float> range(0.0f, 0.0f);
    if (curve.minMaxState == kCurveModeScalar)
    {
        // The integral of a constant is a straight line, so its extremes are 0 and the value at t
        // = 1.
        IncludeValue(range, curve.scalar);
        return range;
    }
    if (curve.fastFormValid)
    {
        IncludeTwoSegment(range, curve.maxFast);
        IncludeTwoSegment(range, curve.minFast);
        return range;
    }
    EightSegmentCurve form;
    form.Build(curve.maxCurve, curve.scalar);
    IncludeEightSegment(range, form);
    form.Build(curve.UsesMinCurve() ? curve.minCurve : curve.maxCurve, curve.scalar);
    IncludeEightSegment(range, form);
    return range;
}

std::pair<float, float> GetDoubleIntegralRange(const MinMaxCurve& curve)
{
    std::pair<float, float> range(0.0f, 0.0f);
    const CurveIntegrals integrals(curve);
    for (int i = 1; i <= 20; ++i)
    {
        // Samples t from 0.05 to 1 in twenty steps; r = 0 picks the min side alone and r = 1 the
        // max side.
        const float t = 0.05f * float(i);
        IncludeValue(range, integrals.DoubleIntegral(t, 0.0f));
        IncludeValue(range, integrals.DoubleIntegral(t, 1.0f));
    }
    return range;
}
