/*
 * Offers distance, projection and intersection helpers for 2D and 3D vectors. The ground is the
 * x-z plane: its 2D form keeps x and stores z as y. The 2D intersection tests share
 * LineIntersection, which solves for both line parameters, and differ in the ranges they then
 * accept.
 */
#include "game/data/GeometryMath.h"

#include <algorithm>
#include <cmath>

namespace Game
{
namespace
{
using Vector2 = GeometryMath::Vector2;
using Vector3 = GeometryMath::Vector3;

Vector2 Minus(Vector2 a, Vector2 b)
{
    return {a.x - b.x, a.y - b.y};
}
Vector2 Plus(Vector2 a, Vector2 b)
{
    return {a.x + b.x, a.y + b.y};
}
Vector2 Scaled(Vector2 v, float factor)
{
    return {v.x * factor, v.y * factor};
}
float Dot(Vector2 a, Vector2 b)
{
    return a.x * b.x + a.y * b.y;
}
float Dot(Vector3 a, Vector3 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vector3 Minus(Vector3 a, Vector3 b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
} // namespace

float GeometryMath::GroundDistance(Vector3 a, Vector3 b)
{
    return std::sqrt((b.x - a.x) * (b.x - a.x) + (b.z - a.z) * (b.z - a.z));
}

Vector2 GeometryMath::ToGround2D(Vector3 v)
{
    return {v.x, v.z};
}

float GeometryMath::Distance(Vector3 a, Vector3 b)
{
    const Vector3 d = Minus(b, a);
    return std::sqrt(Dot(d, d));
}

Vector3 GeometryMath::FromGround2D(Vector2 v)
{
    // Height is not carried by the 2D form, so a round trip through ToGround2D sets y to 0.
    return {v.x, 0, v.y};
}

Vector2 GeometryMath::Rotate(Vector2 v, float degrees)
{
    // Converts degrees to radians. Positive angles turn x towards y: (1, 0) by 90 gives about (0,
    // 1).
    const float r = degrees * 0.017453292f;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {v.x * c - v.y * s, v.y * c + v.x * s};
}

float GeometryMath::Cross(Vector2 a, Vector2 b)
{
    return a.x * b.y - a.y * b.x;
}

Vector2 GeometryMath::Project(Vector2 a, Vector2 b)
{
    // Dividing by the squared length means b need not be a unit vector, but it must not be zero:
    // (3, 4) onto (2, 0) gives 6 / 4 = 1.5 and so (3, 0).
    return Scaled(b, Dot(a, b) / Dot(b, b));
}

Vector2 GeometryMath::ToBasis(Vector3 v, Vector3 u, Vector3 w)
{
    // These are coordinates along u and w when the two are perpendicular unit vectors.
    return {Dot(v, u), Dot(v, w)};
}

Vector2 GeometryMath::ClosestPointOnSegment(Vector2 a, Vector2 b, Vector2 p)
{
    const Vector2 ab = Minus(b, a);
    // The clamp keeps the result between the ends. From (0, 0) to (10, 0), the point (4, 3) gives
    // t = 0.4, and (15, 2) gives 1.5, cut to 1.
    const float t = std::clamp(Dot(ab, Minus(p, a)) / Dot(ab, ab), 0.0f, 1.0f);
    return Plus(a, Scaled(ab, t));
}

bool GeometryMath::LineIntersection(Vector2 p, Vector2 r, Vector2 q, Vector2 s, Vector2& point,
                                    float& sParameter, float& uParameter)
{
    const float denominator = Cross(r, s);
    // Zero means parallel directions; lines that coincide are also reported as not meeting.
    if (denominator == 0)
    {
        point = {0, 0};
        sParameter = 0;
        uParameter = 0;
        return false;
    }
    const Vector2 qp = Minus(q, p);
    // sParameter counts in multiples of r from p, uParameter in multiples of s from q. With p (0,
    // 0), r (2, 0), q (1, -1) and s (0, 2) both are 2 / 4 = 0.5 and the point is (1, 0).
    sParameter = Cross(qp, s) / denominator;
    uParameter = Cross(qp, r) / denominator;
    point = Plus(p, Scaled(r, sParameter));
    return true;
}

bool GeometryMath::RayIntersection(Vector2 p, Vector2 r, Vector2 q, Vector2 s, Vector2& point)
{
    float t = 0;
    float u = 0;
    // When the lines cross behind a start, point still holds that crossing although the result is
    // false.
    return LineIntersection(p, r, q, s, point, t, u) && t >= 0 && u >= 0;
}

bool GeometryMath::SegmentIntersection(Vector2 a, Vector2 b, Vector2 c, Vector2 d, Vector2& point)
{
    float t = 0;
    float u = 0;
    // The bounds are inclusive, so segments that only share an end point intersect, unless they
    // are parallel.
    return LineIntersection(a, Minus(b, a), c, Minus(d, c), point, t, u) && t >= 0 && t <= 1 && u >= 0 &&
           u <= 1;
}

bool GeometryMath::SegmentTouchesCircle(Vector2 centre, float radius, Vector2 a, Vector2 b, Vector2& point)
{
    point = ClosestPointOnSegment(a, b, centre);
    const Vector2 offset = Minus(point, centre);
    // Compares squares to avoid a root; exact contact counts. The closest point is written even
    // when the result is false.
    return Dot(offset, offset) <= radius * radius;
}

bool GeometryMath::RayPlaneIntersection(Vector3 origin, Vector3 direction, Vector3 planePoint, Vector3 normal,
                                        Vector3& point)
{
    point = {0, 0, 0};
    const float denominator = Dot(direction, normal);
    if (denominator == 0)
        return false;
    // Neither vector needs unit length. From height 10 with direction (0, -2, 0) to a plane at
    // height 2 with normal (0, 1, 0), t is -8 / -2 = 4 and the hit is at height 2.
    const float t = Dot(Minus(planePoint, origin), normal) / denominator;
    if (t < 0)
        return false;
    point = {origin.x + direction.x * t, origin.y + direction.y * t, origin.z + direction.z * t};
    return true;
}
} // namespace Game
