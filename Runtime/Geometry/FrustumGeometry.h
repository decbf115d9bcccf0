#pragma once

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector3.h"

// Frustum corners follow the ring order of MinMaxAABB corners: 0-3 on the near
// plane ((-1,-1), (+1,-1), (+1,+1), (-1,+1) in clip x, y), 4-7 likewise on the far plane.

// The world-space corners of the clip cube under an inverse view-projection. A
// corner whose w is (nearly) zero is placed at the origin.
void GetFrustumCorners(const Matrix4x4f& inverseViewProjection, Vector3f corners[8]);

// The part of the frustum between the fractions near and far of its depth (0 is
// the near face, 1 the far face). out may be corners.
void GetFrustumSlice(const Vector3f corners[8], float nearFraction, float farFraction, Vector3f out[8]);

// A sphere enclosing the slice, from its corners 0, 3, 5 and 7.
void CalculateSliceBoundingSphere(const Vector3f corners[8], Vector3f& center, float& radius);

// The sphere through four points. Coplanar (or otherwise degenerate) points have
// no such sphere: the result is then false and the sphere is one that encloses
// the four points instead.
bool CalculateSphereFrom4Points(const Vector3f points[4], Vector3f& center, float& radius);

// The apex and the four base corners of a spot light's pyramid: the apex is the
// translation of localToWorld, the base lies distance along its Z axis with
// half size distance / divisor along X and Y.
void GetSpotPyramidCorners(float distance, float divisor, const Matrix4x4f& localToWorld,
                           Vector3f corners[5]);
