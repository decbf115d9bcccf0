/*
 * Evaluates and bounds the curves behind an animatable particle value. Short curves are turned
 * into a TwoSegmentCurve with the scalar multiplied in, which Evaluate uses while fastFormValid is
 * set; other curves go through EvaluateSlow. The fast forms are copies, so Rebuild must run after
 * a change to the curves, scalar or mode. GetRange and CanIntegrate read the curves themselves and
 * do not depend on the fast forms.
 */
#include "Runtime/Particles/MinMaxCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr float kSpanTolerance = 1e-4f;
constexpr int kMaxFastKeys = 3;
constexpr int kMaxIntegrationSegments = 8;

AnimationCurve DefaultCurve(float value)
{
    AnimationCurve curve;
    curve.m_Curve.push_back(Keyframe(0.0f, value, 0.0f, 0.0f));
    curve.m_Curve.push_back(Keyframe(1.0f, value, 0.0f, 0.0f));
    // The keys were pushed straight into m_Curve, so the curve has to be told that its cached data
    // is out of date.
    curve.InvalidateCaches();
    return curve;
}

void Include(std::pair<float, float>& range, float value)
{
    range.first = std::min(range.first, value);
    range.second = std::max(range.second, value);
}

// The values at the curve's keys and at the stationary points of its segments.
void IncludeExtrema(const AnimationCurve& curve, std::pair<float, float>& range)
{
    const int count = int(curve.m_Curve.size());
    if (count == 0)
        return;
    Include(range, curve.m_Curve[0].value);
    for (int i = 0; i + 1 < count; ++i)
    {
        CurveCache<float> cubic;
        curve.CalculateCacheData(cubic, i, i + 1, 0.0f);
        const float start = curve.m_Curve[i].time;
        const float end = curve.m_Curve[i + 1].time;
        // Coefficients of the derivative, whose roots are the stationary points. For -4u^2 + 4u
        // over [0, 1] the root is 0.5 with a value of 1, above the 0 at both keys.
        const float qa = 3.0f * cubic.a;
        const float qb = 2.0f * cubic.b;
        const float qc = cubic.c;
        float roots[2];
        int rootCount = 0;
        // With almost no cubic term the quadratic formula would divide by nearly zero, so the
        // derivative is solved as a line; if that is flat too, the keys suffice.
        if (std::fabs(qa) < 1e-5f)
        {
            if (std::fabs(qb) > 1e-5f)
                roots[rootCount++] = -qc / qb;
        }
        else
        {
            const float discriminant = qb * qb - 4.0f * qa * qc;
            if (discriminant >= 0.0f)
            {
                const float root = std::sqrt(discriminant);
                roots[rootCount++] = (-qb + root) / (2.0f * qa);
                roots[rootCount++] = (-qb - root) / (2.0f * qa);
            }
        }
        for (int r = 0; r < rootCount; ++r)
        {
            const float u = roots[r];
            // Roots are measured from the segment's first key, and those outside the segment
            // belong to no part of the curve.
            if (u >= 0.0f && u + start < end)
                Include(range, ((cubic.a * u + cubic.b) * u + cubic.c) * u + cubic.d);
        }
        Include(range, curve.m_Curve[i + 1].value);
    }
}

bool FitsEightSegments(const AnimationCurve& curve)
{
    const int count = int(curve.m_Curve.size());
    if (count == 0)
        return true;
    // Keys that do not reach exactly 0 or 1 cost an extra segment at that end: eight keys from 0.1
    // to 0.9 need 7 + 2 = 9 and do not fit, while nine keys from 0 to 1 need 8.
    const int segments = (count - 1) + (curve.m_Curve.front().time != 0.0f ? 1 : 0) +
                         (curve.m_Curve.back().time != 1.0f ? 1 : 0);
    return segments <= kMaxIntegrationSegments;
}
} // namespace

bool TwoSegmentCurve::Build(const AnimationCurve& curve, float factor)
{
    const int count = int(curve.m_Curve.size());
    if (count > kMaxFastKeys)
        return false;
    // Evaluate measures the first cubic from 0, so the first key must lie there. A single key is
    // constant and may lie anywhere.
    if (count >= 2 && (std::fabs(curve.m_Curve.front().time) > kSpanTolerance ||
                       std::fabs(curve.m_Curve.back().time - 1.0f) > kSpanTolerance))
        return false;
    *this = TwoSegmentCurve();
    if (count == 1)
    {
        segment0[3] = segment1[3] = factor * curve.m_Curve[0].value;
        return true;
    }
    if (count == 0)
        return true;
    float* segments[2] = {segment0, segment1};
    for (int i = 0; i < 2; ++i)
    {
        if (i + 1 >= count)
        {
            // Two keys make one cubic. With split at 1 the copy is used only for t above 1.
            std::copy(segment0, segment0 + 4, segment1);
            continue;
        }
        CurveCache<float> cubic;
        curve.CalculateCacheData(cubic, i, i + 1, 0.0f);
        // Scaling all four coefficients scales the whole cubic, so evaluation needs no further
        // multiplication.
        segments[i][0] = factor * cubic.a;
        segments[i][1] = factor * cubic.b;
        segments[i][2] = factor * cubic.c;
        segments[i][3] = factor * cubic.d;
    }
    split = count == 3 ? curve.m_Curve[1].time : 1.0f;
    return true;
}

MinMaxCurve::MinMaxCurve() : maxCurve(DefaultCurve(1.0f)), minCurve(DefaultCurve(0.0f))
{
    maxFast.Build(maxCurve, 1.0f);
    // Built from maxCurve, as BuildFastForms does for modes without a minimum curve. fastFormValid
    // stays false until Rebuild.
    minFast.Build(maxCurve, 1.0f);
}

bool MinMaxCurve::BuildFastForms(float factor, int16_t state)
{
    const bool usesMin = state == kCurveModeTwoCurves || state == kCurveModeTwoScalars;
    const bool maxBuilt = maxFast.Build(maxCurve, factor);
    // Without a minimum curve both forms are equal, so the blend in Evaluate gives the same value
    // for every r and needs no test of the mode.
    const bool minBuilt = minFast.Build(usesMin ? minCurve : maxCurve, factor);
    return maxBuilt && minBuilt;
}

float MinMaxCurve::EvaluateSlow(float t, float r) const
{
    float value = scalar * maxCurve.EvaluateWithoutCache(t);
    // r is the share of the maximum: with scaled values of 4 and 2, an r of 0.25 gives 1 + 1.5 =
    // 2.5. Other modes ignore r here.
    if (minMaxState == kCurveModeTwoCurves)
        value = r * value + (1.0f - r) * scalar * minCurve.EvaluateWithoutCache(t);
    return value;
}

bool MinMaxCurve::CanIntegrate() const
{
    if (!FitsEightSegments(maxCurve))
        return false;
    // A minimum curve that the mode does not use cannot rule out integration, however many keys it
    // has.
    return !UsesMinCurve() || FitsEightSegments(minCurve);
}

std::pair<float, float> MinMaxCurve::GetRange() const
{
    // Starts inverted, so the first value included sets both ends.
    std::pair<float, float> range(std::numeric_limits<float>::infinity(),
                                  -std::numeric_limits<float>::infinity());
    IncludeExtrema(maxCurve, range);
    if (UsesMinCurve())
        IncludeExtrema(minCurve, range);
    range.first *= scalar;
    range.second *= scalar;
    return range;
}
