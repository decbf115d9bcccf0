#pragma once

#include "Runtime/Geometry/AABB.h"
#include "Runtime/Geometry/Plane.h"
#include "Runtime/Math/Matrix4x4.h"

#include <cstdint>

bool IntersectAABBSphere(const AABB& box, const Sphere& sphere);

// box is in local space; localToWorld maps it into the sphere's space and
// transformType is ComputeTransformType of that matrix.
bool IntersectTransformedAABBSphere(const AABB& box, const Matrix4x4f& localToWorld, int transformType,
                                    const Sphere& sphere);

// False when the box lies wholly outside one of the first count planes.
bool IntersectAABBPlaneBounds(const AABB& box, const Plane* planes, int count);
// As IntersectAABBPlaneBounds over the planes whose bit (plane i for bit i) is set.
bool IntersectAABBPlaneMask(const AABB& box, const Plane* planes, uint32_t mask);
inline bool IntersectAABBFrustum(const AABB& box, const Plane planes[6])
{
    return IntersectAABBPlaneBounds(box, planes, 6);
}

// Packs count planes into blocks of four; a last partial block repeats the last
// plane. blocks needs room for (count + 3) / 4 entries. Returns the count rounded
// up to a multiple of four, which the optimized tests take.
int PrepareOptimizedPlanes(const Plane* planes, int count, PlaneBlock* blocks);
bool IntersectAABBOptimizedPlanes(const AABB& box, const PlaneBlock* blocks, int planeCount);
bool IntersectSphereOptimizedPlanes(const Sphere& sphere, const PlaneBlock* blocks, int planeCount);

// Of the planes p lies behind, how far it is behind the nearest; 0 when it is
// behind none.
float DistanceOutsidePlanes(const Vector3f& p, const Plane* planes, int count);

// The point where segment ab crosses the plane. False when the segment is
// (nearly) parallel to the plane or does not reach it.
bool IntersectSegmentPlane(const Vector3f& a, const Vector3f& b, const Plane& plane, Vector3f& intersection);

float TriangleArea(const Vector3f& a, const Vector3f& b, const Vector3f& c);
