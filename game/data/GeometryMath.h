#pragma once

// Plane and space geometry on the engine's vectors: ground-plane (x, z)
// conversions, rotation, projection, closest points and intersection tests.

#include "scriptapi/Vector2.h"
#include "scriptapi/Vector3.h"

namespace Game
{
class GeometryMath
{
public:
    using Vector2 = OrvexEngine::Vector2;
    using Vector3 = OrvexEngine::Vector3;

    static float GroundDistance(Vector3 a, Vector3 b);
    static Vector2 ToGround2D(Vector3 v);
    static float Distance(Vector3 a, Vector3 b);
    static Vector3 FromGround2D(Vector2 v);
    // Counter-clockwise by degrees.
    static Vector2 Rotate(Vector2 v, float degrees);
    static float Cross(Vector2 a, Vector2 b);
    // The projection of a onto b (b not zero).
    static Vector2 Project(Vector2 a, Vector2 b);
    static Vector2 ToBasis(Vector3 v, Vector3 u, Vector3 w);
    static Vector2 ClosestPointOnSegment(Vector2 a, Vector2 b, Vector2 p);
    // Lines p + r s and q + s u; false with zeros when r and s are parallel.
    static bool LineIntersection(Vector2 p, Vector2 r, Vector2 q, Vector2 s, Vector2& point,
                                 float& sParameter, float& uParameter);
    static bool RayIntersection(Vector2 p, Vector2 r, Vector2 q, Vector2 s, Vector2& point);
    static bool SegmentIntersection(Vector2 a, Vector2 b, Vector2 c, Vector2 d, Vector2& point);
    static bool SegmentTouchesCircle(Vector2 centre, float radius, Vector2 a, Vector2 b, Vector2& point);
    static bool RayPlaneIntersection(Vector3 origin, Vector3 direction, Vector3 planePoint, Vector3 normal,
                                     Vector3& point);
};
} // namespace Game
