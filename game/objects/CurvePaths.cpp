/*
 * Evaluates a Catmull-Rom spline and a cubic Bezier segment as polynomials, and draws both through
 * one template that needs just GetPoint from a curve. The spline's constructor pads its points so
 * that later calls meet either none or at least four, and the segment lookup relies on that.
 */
#include "game/objects/CurvePaths.h"

#include "scriptapi/Color.h"
#include "scriptapi/Gizmos.h"
#include "scriptapi/Mathf.h"

#include <algorithm>

namespace Game
{
namespace
{
using OrvexEngine::Vector3;

constexpr int kGizmoSegments = 20;

// The curve as lines from each new point back to the previous one.
template <typename Curve>
void DrawCurve(const Curve& curve, Vector3 from)
{
    OrvexEngine::Gizmos::set_color(OrvexEngine::Color::get_white());
    for (int i = 1; i <= kGizmoSegments; ++i)
    {
        const Vector3 to = curve.GetPoint(static_cast<float>(i) / kGizmoSegments);
        OrvexEngine::Gizmos::DrawLine(to, from);
        from = to;
    }
}

void DrawDirection(Vector3 at, Vector3 direction)
{
    OrvexEngine::Gizmos::set_color(OrvexEngine::Color::get_blue());
    OrvexEngine::Gizmos::DrawLine(at, at + direction);
}
} // namespace

CatmullRomPath::CatmullRomPath(std::vector<Vector3> points) : m_Points(std::move(points))
{
    if (m_Points.empty() || m_Points.size() >= 4)
        return;
    m_Points.insert(m_Points.begin(), m_Points.front());
    // The loop body runs at least once, so three points, already four with the front guide, still
    // get an end guide: A, B, C becomes A, A, B, C, C. Two points become A, A, B, B, and one is
    // repeated four times.
    do
        m_Points.push_back(m_Points.back());
    while (m_Points.size() < 4);
}

CatmullRomPath::Segment CatmullRomPath::SegmentAt(float t) const
{
    const int segments = static_cast<int>(m_Points.size()) - 3;
    // With six points there are three segments: t = 0.5 gives 1.5, so index 1 and u = 0.5. At t =
    // 1 the floor is 3, one too many; the clamp holds it at 2 and u becomes 1, the end of the last
    // segment.
    const int index = std::clamp(OrvexEngine::Mathf::FloorToInt(t * segments), 0, segments - 1);
    const auto at = [&](int i) { return m_Points[static_cast<size_t>(i)]; };
    return Segment{at(index), at(index + 1), at(index + 2), at(index + 3), t * segments - index};
}

Vector3 CatmullRomPath::GetPoint(float t) const
{
    if (m_Points.empty())
        return Vector3(0.0f, 0.0f, 0.0f);
    const auto [a, b, c, d, u] = SegmentAt(t);
    // This gives b at u = 0 and c at u = 1, so neighbouring segments meet in the point they share.
    return 0.5f * ((-1.0f * a + 3.0f * b - 3.0f * c + d) * (u * u * u) +
                   (2.0f * a - 5.0f * b + 4.0f * c - d) * (u * u) + (c - a) * u + 2.0f * b);
}

Vector3 CatmullRomPath::GetVelocity(float t) const
{
    if (m_Points.empty())
        return Vector3(0.0f, 0.0f, 0.0f);
    const auto [a, b, c, d, u] = SegmentAt(t);
    return 1.5f * (-1.0f * a + 3.0f * b - 3.0f * c + d) * (u * u) + (2.0f * a - 5.0f * b + 4.0f * c - d) * u +
           0.5f * (c - a);
}

void CatmullRomPath::DrawGizmos(float t) const
{
    DrawCurve(*this, GetPoint(0.0f));
    DrawDirection(GetPoint(t), GetVelocity(t));
}

Vector3 CubicBezierCurve::GetPoint(float t) const
{
    const float v = 1.0f - t;
    return (v * v * v) * start + (3.0f * v * v * t) * startControl + (3.0f * v * t * t) * endControl +
           (t * t * t) * end;
}

Vector3 CubicBezierCurve::GetTangent(float t) const
{
    // The derivative of GetPoint: three times startControl - start at t = 0, three times end -
    // endControl at t = 1.
    return (-3.0f * start + 9.0f * startControl - 9.0f * endControl + 3.0f * end) * (t * t) +
           (6.0f * start - 12.0f * startControl + 6.0f * endControl) * t - 3.0f * start + 3.0f * startControl;
}

void CubicBezierCurve::DrawGizmos(float t) const
{
    OrvexEngine::Gizmos::set_color(OrvexEngine::Color::get_red());
    OrvexEngine::Gizmos::DrawLine(start, startControl);
    OrvexEngine::Gizmos::DrawLine(endControl, end);
    DrawCurve(*this, start);
    DrawDirection(GetPoint(t), GetTangent(t));
}
} // namespace Game
