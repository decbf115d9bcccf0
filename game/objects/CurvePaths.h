#pragma once

// Two small curves for laying out and checking smooth lines through a
// piece's points: a Catmull-Rom spline over its own copy of the points (the
// first and last are guides: n points run from point 1 to point n - 2), and
// one cubic Bezier segment. Both can draw themselves as gizmos.

#include "scriptapi/Vector3.h"

#include <vector>

namespace Game
{
class CatmullRomPath
{
public:
    using Vector3 = OrvexEngine::Vector3;

    // Fewer than four points get their end points repeated as guides, so a
    // short path runs through all of them; no points give zero everywhere.
    explicit CatmullRomPath(std::vector<Vector3> points);

    // t in [0, 1] over the segments.
    Vector3 GetPoint(float t) const;
    // The derivative with respect to the segment's own parameter.
    Vector3 GetVelocity(float t) const;
    void DrawGizmos(float t) const;

private:
    struct Segment
    {
        Vector3 a, b, c, d;
        float u;
    };
    Segment SegmentAt(float t) const;

    std::vector<Vector3> m_Points;
};

class CubicBezierCurve
{
public:
    using Vector3 = OrvexEngine::Vector3;

    CubicBezierCurve(Vector3 start, Vector3 end, Vector3 startControl, Vector3 endControl)
        : start(start), end(end), startControl(startControl), endControl(endControl)
    {
    }

    Vector3 GetPoint(float t) const;
    Vector3 GetTangent(float t) const;
    void DrawGizmos(float t) const;

    Vector3 start;
    Vector3 end;
    Vector3 startControl;
    Vector3 endControl;
};
} // namespace Game
