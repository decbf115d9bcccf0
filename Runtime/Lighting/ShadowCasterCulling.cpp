/*
 * Builds the planes that bound where an object can stand and still shadow a view frustum.
 * CalculateShadowCasterCullPlanes classes the six frustum planes by the light and keeps the facing
 * ones, then scales the corners to the wanted depth slice and adds silhouette planes through the
 * edges that pass its facing, usable and skip tests. Everything goes into one ShadowCasterPlanes,
 * whose count marks the end of the valid entries.
 */
#include "Runtime/Lighting/ShadowCasterCulling.h"

#include "Runtime/Geometry/FrustumGeometry.h"
#include "Runtime/Lighting/Light.h"

#include <cmath>

namespace
{
// The side planes in ring order: left, bottom, right, top.
constexpr int kSideRing[4] = {0, 2, 1, 3};
constexpr int kNearPlane = 4;
constexpr int kFarPlane = 5;

// Which of the eight frustum corners (near ring then far ring, each
// (-,-), (+,-), (+,+), (-,+) in clip x, y) lie on each plane, as bits.
constexpr uint8_t kPlaneCorners[6] = {
    0b10011001, // left: x = -1
    0b01100110, // right: x = +1
    0b00110011, // bottom: y = -1
    0b11001100, // top: y = +1
    0b00001111, // near
    0b11110000, // far
};

// The two corners shared by planes a and b.
bool EdgeBetween(int a, int b, const Vector3f corners[8], Vector3f& start, Vector3f& end)
{
    // Adjacent planes share two corners: left and bottom give 0b00010001, corners 0 and 4, the
    // side edge between them. Opposite planes share none, which yields false.
    const uint8_t shared = kPlaneCorners[a] & kPlaneCorners[b];
    int found = 0;
    for (int corner = 0; corner < 8 && found < 2; ++corner)
    {
        if ((shared & (1u << corner)) == 0)
            continue;
        (found == 0 ? start : end) = corners[corner];
        ++found;
    }
    return found == 2;
}

// Moves a corner along its side edge to `fraction` of its depth from the
// view position (depths measured along the edge, which works for
// orthographic edges that do not meet at the position as well).
Vector3f ScaleCornerDepth(const Vector3f& corner, const Vector3f& nearCorner, const Vector3f& farCorner,
                          const Vector3f& viewPosition, float fraction)
{
    const Vector3f edge = farCorner - nearCorner;
    const float length = Magnitude(edge);
    if (length <= 0.0f)
        return corner;
    const Vector3f direction = edge / length;
    const float depth = Dot(corner - viewPosition, direction);
    // A fraction of 1 changes nothing; 0.5 moves a corner at depth 10 to depth 5.
    return corner + direction * (fraction * depth - depth);
}
} // namespace

bool CalculateSilhouettePlane(const Vector3f& edgeStart, const Vector3f& edgeEnd, const Vector3f& insidePoint,
                              int32_t lightType, const Vector3f& lightVector, ShadowCasterPlanes& out)
{
    if (out.count >= ShadowCasterPlanes::kMaxPlanes)
        return false;
    Vector3f normal;
    if (lightType == kLightDirectional)
    {
        Vector3f direction = lightVector;
        const float length = Magnitude(direction);
        if (length > 1e-5f)
            direction = direction / length;
        normal = Cross(edgeEnd - edgeStart, direction);
    }
    else
        normal = Cross(edgeEnd - edgeStart, lightVector - edgeStart);
    const float length = Magnitude(normal);
    // Near zero when the edge runs along the light, or its line passes through the light's
    // position. The length also grows with the edge, so a very short edge is refused too.
    if (length < 0.001f)
        return false;
    normal = normal / length;
    Plane plane(normal, -Dot(normal, edgeStart));
    // The cross product's sign depends on which corner came first, so the inside point settles the
    // facing instead.
    if (plane.GetDistanceToPoint(insidePoint) < 0.0f)
        plane = Plane(-plane.normal, -plane.distance);
    out.planes[out.count++] = plane;
    return true;
}

void CalculateShadowCasterCullPlanes(const Plane frustumPlanes[6], const Matrix4x4f& clipToWorld,
                                     const Vector3f& viewPosition, float nearFraction, float farFraction,
                                     int32_t lightType, const Vector3f& lightVector, ShadowCasterPlanes& out,
                                     const bool skipPlane[6])
{
    out.count = 0;
    bool facing[6];
    bool usable[6];
    for (int i = 0; i < 6; ++i)
    {
        Plane plane = frustumPlanes[i];
        if (lightType == kLightDirectional)
        {
            // A negative product means light leaves the volume through this plane, so nothing
            // beyond it can throw a shadow back in. Where light enters, casters may stand outside,
            // so that plane is not kept.
            facing[i] = Dot(plane.normal, lightVector) < 0.0f;
            usable[i] = true;
        }
        else
        {
            const float signedDistance = plane.GetDistanceToPoint(lightVector);
            facing[i] = signedDistance > -0.01f;
            usable[i] = signedDistance >= 0.01f;
            if (signedDistance < 0.0f)
                plane = Plane(-plane.normal, -plane.distance);
        }
        if (facing[i] && !skipPlane[i])
        {
            out.planes[out.count++] = plane;
            if (out.count == ShadowCasterPlanes::kMaxPlanes)
                return;
        }
    }

    Vector3f corners[8];
    GetFrustumCorners(clipToWorld, corners);
    for (int c = 0; c < 4; ++c)
    {
        // Copies, because the near ring is overwritten before the far corner is scaled along the
        // same edge.
        const Vector3f nearCorner = corners[c];
        const Vector3f farCorner = corners[c + 4];
        corners[c] = ScaleCornerDepth(nearCorner, nearCorner, farCorner, viewPosition, nearFraction);
        corners[c + 4] = ScaleCornerDepth(farCorner, nearCorner, farCorner, viewPosition, farFraction);
    }
    Vector3f inside(0, 0, 0);
    for (const Vector3f& corner : corners)
        inside += corner * 0.125f;

    // Returns whether there is room for more planes, not whether one was added, so an edge that
    // yields none does not stop the search.
    auto addSilhouette = [&](int a, int b)
    {
        Vector3f start;
        Vector3f end;
        if (EdgeBetween(a, b, corners, start, end))
            CalculateSilhouettePlane(start, end, inside, lightType, lightVector, out);
        return out.count < ShadowCasterPlanes::kMaxPlanes;
    };
    for (int j = 0; j < 4; ++j)
    {
        const int p = kSideRing[j];
        const int q = kSideRing[(j + 1) % 4];
        if (!skipPlane[p] && facing[p] != facing[q] && usable[p] && usable[q] && !addSilhouette(p, q))
            return;
    }
    // A directional light shining straight along a perspective view faces only the far plane, so
    // with nothing skipped this adds four silhouettes around the far ring, five planes in all.
    // Only the near or far plane's own skip flag is tested here.
    for (int e : {kNearPlane, kFarPlane})
    {
        if (skipPlane[e])
            continue;
        for (int l = 0; l < 4; ++l)
        {
            const int p = kSideRing[l];
            if (facing[e] != facing[p] && usable[e] && usable[p] && !addSilhouette(e, p))
                return;
        }
    }
}
