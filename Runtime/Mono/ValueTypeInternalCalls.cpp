/*
 * Does the arithmetic behind script calls on vectors, quaternions and bounds. Inputs are read and
 * most results written through pointers, and nothing is kept between calls. The functions settle
 * degenerate input themselves, such as a zero axis or a zero quaternion, mostly by falling back to
 * the identity rotation.
 */
#include "Runtime/Mono/ValueTypeInternalCalls.h"

#include "Runtime/Geometry/AABB.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/VectorInterpolation.h"

#include <cmath>

namespace ValueTypeInternalCalls
{

namespace
{

// Limits t to 0 to 1, so 1.5 becomes 1. A NaN fails both tests and is returned as it is.
float ClampInterpolation(float t)
{
    if (t < 0.0f)
        return 0.0f;
    if (t > 1.0f)
        return 1.0f;
    return t;
}

// The extent is half the box's size, measured from its centre. With an extent of 2, an offset of 5
// gives 9, -3 gives 1, and anything from -2 to 2 gives 0.
float SqrDistanceOnAxis(float offset, float extent)
{
    if (offset < -extent)
        return (offset + extent) * (offset + extent);
    if (offset > extent)
        return (offset - extent) * (offset - extent);
    return 0.0f;
}

} // namespace

void Vector3_INTERNAL_CALL_Slerp(const Vector3f* from, const Vector3f* to, float t, Vector3f* result)
{
    *result = SlerpVector(*from, *to, ClampInterpolation(t));
}

void Quaternion_INTERNAL_CALL_Slerp(const Quaternionf* from, const Quaternionf* to, float t,
                                    Quaternionf* result)
{
    *result = Slerp(*from, *to, ClampInterpolation(t));
}

void Quaternion_INTERNAL_CALL_AngleAxis(float angle, const Vector3f* axis, Quaternionf* result)
{
    const float length = std::sqrt(axis->x * axis->x + axis->y * axis->y + axis->z * axis->z);
    // Written as a negated test so that a NaN length also ends in the identity rotation.
    if (!(length > 0.000001f))
    {
        *result = Quaternionf::identity;
        return;
    }
    // The angle comes in degrees: 90 gives about 0.785, half of the angle in radians, as a
    // quaternion needs.
    const float halfAngle = angle / 360.0f * 2.0f * 3.1415927f * 0.5f;
    const float s = std::sin(halfAngle);
    *result =
        Quaternionf(axis->x / length * s, axis->y / length * s, axis->z / length * s, std::cos(halfAngle));
}

void Quaternion_INTERNAL_CALL_LookRotation(const Vector3f* forward, const Vector3f* up, Quaternionf* result)
{
    Quaternionf rotation = Quaternionf::identity;
    if (!LookRotationToQuaternion(*forward, *up, rotation))
    {
        const float length = Magnitude(*forward);
        if (length > 0.00001f)
        {
            Matrix3x3f turn;
            // Without a usable up vector, the rotation is the turn from +z to the normalized
            // forward vector.
            turn.SetFromToRotation(Vector3f::zAxis, *forward / length);
            rotation = MatrixToQuaternion(turn);
        }
        else
        {
            ReportLogMessage("Look rotation viewing vector is zero", 0, "", 0, kLogModeLog, 0);
        }
    }
    *result = rotation;
}

// The conjugate equals the inverse only for a unit quaternion, so callers should pass a normalized
// one.
void Quaternion_INTERNAL_CALL_Inverse(const Quaternionf* rotation, Quaternionf* result)
{
    *result = Conjugate(*rotation);
}

void Quaternion_INTERNAL_CALL_Internal_ToEulerRad(const Quaternionf* rotation, Vector3f* result)
{
    const float length = Magnitude(*rotation);
    // A NaN length passes too: its NaN angles tell the script what it gave.
    const Quaternionf unit =
        length >= 0.00001f || std::isnan(length) ? *rotation / length : Quaternionf::identity;
    *result = QuaternionToEuler(unit, kOrderZXY);
}

// The angles are in radians and are not converted; the order matches the one used to read them
// back.
void Quaternion_INTERNAL_CALL_Internal_FromEulerRad(const Vector3f* euler, Quaternionf* result)
{
    *result = EulerToQuaternion(*euler, kOrderZXY);
}

float Bounds_INTERNAL_CALL_Internal_SqrDistance(const AABB* bounds, const Vector3f* point)
{
    const Vector3f offset = *point - bounds->m_Center;
    // The axes add up as squares: for a box at the origin with extents of 1, the point (3, 0, -2)
    // gives 4 + 0 + 1 = 5. A point inside gives 0.
    return SqrDistanceOnAxis(offset.x, bounds->m_Extent.x) + SqrDistanceOnAxis(offset.y, bounds->m_Extent.y) +
           SqrDistanceOnAxis(offset.z, bounds->m_Extent.z);
}

} // namespace ValueTypeInternalCalls
