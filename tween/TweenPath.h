#pragma once

// Catmull-Rom paths: a path's points padded with one control point at each
// end (mirrored, or wrapped round when the path is closed), interpolated
// section by section.

#include "scriptapi/Vector3.h"

#include <cstddef>
#include <vector>

namespace Tween
{

using OrvexEngine::Vector3;

// The control points of a path of at least two points.
std::vector<Vector3> BuildControlPoints(const Vector3* path, size_t count);

// The spline point at t (0 the first path point, 1 the last); t beyond 1
// extrapolates the last section and t below 0 the first.
Vector3 InterpolateControlPoints(const Vector3* controlPoints, size_t count, float t);

// Length along the spline of a path, sampled 20 times per path point.
float SplineLength(const Vector3* path, size_t count);

// The spline a path move keeps: its own copy of the control points.
class PathSpline
{
public:
    PathSpline() = default;
    explicit PathSpline(std::vector<Vector3> controlPoints) : m_ControlPoints(std::move(controlPoints)) {}

    Vector3 Interp(float t) const
    {
        return InterpolateControlPoints(m_ControlPoints.data(), m_ControlPoints.size(), t);
    }
    const std::vector<Vector3>& ControlPoints() const { return m_ControlPoints; }

private:
    std::vector<Vector3> m_ControlPoints;
};

} // namespace Tween
