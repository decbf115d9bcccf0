#pragma once

#include "Runtime/Geometry/Plane.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector3.h"

#include <cstdint>

// The volume a light's shadow casters must lie in: the frustum planes that
// face the light and the silhouette planes through the frustum edges where
// facing and averted planes meet.
struct ShadowCasterPlanes
{
    static constexpr int32_t kMaxPlanes = 10;
    Plane planes[kMaxPlanes];
    int32_t count = 0;
};

// frustumPlanes: left, right, bottom, top, near, far. lightVector: the light
// direction for directional lights, else the light position. The fractions
// scale the depth of the frustum's near and far corners (cascade slices),
// measured along the frustum's edges, so orthographic views work alike.
// A set skip flag keeps plane i and the silhouettes across it out.
void CalculateShadowCasterCullPlanes(const Plane frustumPlanes[6], const Matrix4x4f& clipToWorld,
                                     const Vector3f& viewPosition, float nearFraction, float farFraction,
                                     int32_t lightType, const Vector3f& lightVector, ShadowCasterPlanes& out,
                                     const bool skipPlane[6]);

// The plane through the frustum edge from edgeStart to edgeEnd and the light
// (or along the light's direction), facing the frustum's inside point.
// False, and nothing appended, when no such plane can be formed or the set is full.
bool CalculateSilhouettePlane(const Vector3f& edgeStart, const Vector3f& edgeEnd, const Vector3f& insidePoint,
                              int32_t lightType, const Vector3f& lightVector, ShadowCasterPlanes& out);
