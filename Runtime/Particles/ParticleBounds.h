#pragma once

#include "Runtime/Geometry/AABB.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector3.h"

// An axis-aligned box (low, high) turned by the matrix without its
// translation, replaced by the box enclosing the result.
inline void RotateBox(Vector3f& low, Vector3f& high, const Matrix4x4f& matrix)
{
    Matrix4x4f rotation = matrix;
    rotation.Get(0, 3) = rotation.Get(1, 3) = rotation.Get(2, 3) = 0.0f;
    const AABB box((low + high) * 0.5f, (high - low) * 0.5f);
    AABB turned;
    TransformAABB(box, rotation, turned);
    low = turned.GetMin();
    high = turned.GetMax();
}
