#pragma once

#include "Runtime/Math/Vector3.h"

// A half-line: every point origin + t · direction with t ≥ 0. The direction
// is kept normalised by whoever makes the ray.
struct Ray
{
    Vector3f origin;
    Vector3f direction;

    Vector3f GetPoint(float distance) const { return origin + direction * distance; }
};
