#pragma once

#include "Runtime/Math/Vector3.h"

// A unit vector perpendicular to v, which must not be zero.
Vector3f OrthoNormalVector(const Vector3f& v);

// Interpolates the direction spherically and the length linearly; t is not
// clamped. Near-zero or (nearly) parallel inputs fall back to the linear blend.
Vector3f SlerpVector(const Vector3f& a, const Vector3f& b, float t);

// The unit vector of v, exact for very small and very large vectors alike.
// Components no larger than 1e-5 count as zero; a vector that is all zero
// gives (0, 1, 0) with an inverse length of 0.
Vector3f NormalizeRobust(const Vector3f& v, float& inverseLength);
