/*
 * Converts rotations between Euler angles in radians, quaternions and matrices. The two quaternion
 * conversions both switch on the rotation order, and each case of one undoes the product built in
 * the same case of the other. Reading angles back takes the middle angle from an arcsine and the
 * outer two from atan2, unless gimbal lock leaves a single outer angle to find. The matrix
 * conversion serves one fixed order and works straight from sines and cosines, without a
 * quaternion in between.
 */
#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/Quaternion.h"

#include <cmath>

namespace
{
// Past this test quantity the middle rotation is within a hair of ±90° and the
// outer two axes coincide (gimbal lock).
constexpr float kGimbalLockThreshold = 0.499999f;

// The middle angle of the decomposition, evaluated in double so that values of
// s near ±1 keep their precision.
float ScaledArcSine(float sign, float s)
{
    // Rounding can push s slightly past ±1, where asin would give NaN; the clamp makes that
    // exactly ±90°.
    const double clamped = s < -1.0f ? -1.0 : (s > 1.0f ? 1.0 : static_cast<double>(s));
    // The sign is -1 for the orders whose matrix element holds minus the sine of the middle angle.
    return static_cast<float>(sign * std::asin(clamped));
}

// Brings an angle into [-0.0001, 2π - 0.0001] with at most one turn.
float WrapAngle(float angle)
{
    // The angles from asin and atan2 lie within [-π, π], so one added turn is enough: -π/2 becomes
    // 3π/2. The tolerance keeps rounding noise such as -0.00001 near zero instead of sending it to
    // almost a full turn.
    if (angle < -0.0001f)
        return angle + kTwoPI;
    if (angle > kTwoPI - 0.0001f)
        return angle - kTwoPI;
    return angle;
}
} // namespace

Quaternionf EulerToQuaternion(const Vector3f& euler, RotationOrder order)
{
    // A quaternion holds the sine and cosine of half the angle: a turn of π/2 about y gives qy =
    // (0, 0.7071, 0, 0.7071).
    const float halfX = euler.x * 0.5f, halfY = euler.y * 0.5f, halfZ = euler.z * 0.5f;
    const Quaternionf qx(std::sin(halfX), 0.0f, 0.0f, std::cos(halfX));
    const Quaternionf qy(0.0f, std::sin(halfY), 0.0f, std::cos(halfY));
    const Quaternionf qz(0.0f, 0.0f, std::sin(halfZ), std::cos(halfZ));

    // The rotation applied first stands rightmost in the product.
    switch (order)
    {
    case kOrderXYZ:
        return (qz * qy) * qx;
    case kOrderXZY:
        return (qy * qz) * qx;
    case kOrderYZX:
        return (qx * qz) * qy;
    case kOrderYXZ:
        return (qz * qx) * qy;
    case kOrderZXY:
        return (qy * qx) * qz;
    case kOrderZYX:
        return (qx * qy) * qz;
    default:
        return Quaternionf::identity;
    }
}

// Expects a unit quaternion: the arcsine and the lock test use the products at face value, while
// atan2 depends only on the ratio of its arguments. The products are elements of the equivalent
// rotation matrix, written out in q.
Vector3f QuaternionToEuler(const Quaternionf& q, RotationOrder order)
{
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    const float xx = x * x, yy = y * y, zz = z * z, ww = w * w;
    const float xy = x * y, xz = x * z, xw = x * w, yz = y * z, yw = y * w, zw = z * w;

    Vector3f angles;
    bool gimbalLock = false;
    switch (order)
    {
    case kOrderXYZ:
        // The threshold applies to half the sine, so 0.499999 here means a sine of 0.999998.
        gimbalLock = std::fabs(xz - yw) >= kGimbalLockThreshold;
        angles.y = ScaledArcSine(-1.0f, 2.0f * (xz - yw));
        if (!gimbalLock)
        {
            angles.x = std::atan2(2.0f * (yz + xw), ww - xx - yy + zz);
            angles.z = std::atan2(2.0f * (xy + zw), ww + xx - yy - zz);
        }
        else
        {
            // In gimbal lock the outer two angles turn about the same axis and only their
            // combination is defined. Each order gives zero to the axis applied first and the
            // whole turn to the one applied last. For q = (0, 0.7071, 0, 0.7071), xz - yw is -0.5,
            // so y is π/2, x is 0 and z is atan2(0, 0.25) = 0.
            angles.x = 0.0f;
            angles.z = std::atan2((yw + xz) * (yz + xw) + (xw - yz) * (xz - yw),
                                  (xw - yz) * (yz + xw) - (yw + xz) * (xz - yw));
        }
        break;
    case kOrderXZY:
        gimbalLock = std::fabs(xy + zw) >= kGimbalLockThreshold;
        angles.z = ScaledArcSine(1.0f, 2.0f * (xy + zw));
        if (!gimbalLock)
        {
            angles.x = std::atan2(2.0f * (xw - yz), ww + yy - zz - xx);
            angles.y = std::atan2(2.0f * (yw - xz), ww + xx - yy - zz);
        }
        else
        {
            angles.x = 0.0f;
            angles.y = std::atan2((xw - yz) * (xy - zw) + (zw + xy) * (yz + xw),
                                  (xw - yz) * (yz + xw) - (zw + xy) * (xy - zw));
        }
        break;
    case kOrderYZX:
        gimbalLock = std::fabs(xy - zw) >= kGimbalLockThreshold;
        angles.z = ScaledArcSine(-1.0f, 2.0f * (xy - zw));
        if (!gimbalLock)
        {
            angles.x = std::atan2(2.0f * (yz + xw), ww + yy - xx - zz);
            angles.y = std::atan2(2.0f * (xz + yw), ww + xx - yy - zz);
        }
        else
        {
            angles.y = 0.0f;
            angles.x = std::atan2((yw + xz) * (zw + xy) + (xy - zw) * (yw - xz),
                                  (yw + xz) * (yw - xz) - (zw + xy) * (xy - zw));
        }
        break;
    case kOrderYXZ:
        gimbalLock = std::fabs(yz + xw) >= kGimbalLockThreshold;
        angles.x = ScaledArcSine(1.0f, 2.0f * (yz + xw));
        if (!gimbalLock)
        {
            angles.y = std::atan2(2.0f * (yw - xz), ww + zz - yy - xx);
            angles.z = std::atan2(2.0f * (zw - xy), ww + yy - zz - xx);
        }
        else
        {
            angles.y = 0.0f;
            angles.z = std::atan2((yz - xw) * (yw - xz) + (yw + xz) * (yz + xw),
                                  (yw + xz) * (yw - xz) - (yz - xw) * (yz + xw));
        }
        break;
    case kOrderZXY:
        gimbalLock = std::fabs(yz - xw) >= kGimbalLockThreshold;
        angles.x = ScaledArcSine(-1.0f, 2.0f * (yz - xw));
        if (!gimbalLock)
        {
            // The same quaternion is not locked in this order: yz - xw is 0, y is atan2(1, 0) =
            // π/2 and z is atan2(0, 1) = 0.
            angles.y = std::atan2(2.0f * (xz + yw), ww + zz - xx - yy);
            angles.z = std::atan2(2.0f * (xy + zw), ww + yy - zz - xx);
        }
        else
        {
            angles.z = 0.0f;
            angles.y = std::atan2((xw - yz) * (xy - zw) + (zw + xy) * (yz + xw),
                                  (xw - yz) * (yz + xw) - (zw + xy) * (xy - zw));
        }
        break;
    case kOrderZYX:
        gimbalLock = std::fabs(xz + yw) >= kGimbalLockThreshold;
        angles.y = ScaledArcSine(1.0f, 2.0f * (xz + yw));
        if (!gimbalLock)
        {
            angles.x = std::atan2(2.0f * (xw - yz), ww + zz - yy - xx);
            angles.z = std::atan2(2.0f * (zw - xy), ww + xx - yy - zz);
        }
        else
        {
            angles.z = 0.0f;
            angles.x = std::atan2((yw + xz) * (zw + xy) + (zw - xy) * (xz - yw),
                                  (zw - xy) * (zw + xy) - (yw + xz) * (xz - yw));
        }
        break;
    default:
        // An unknown order answers zero angles, matching the identity that EulerToQuaternion gives
        // for it.
        return Vector3f::zero;
    }

    return Vector3f(WrapAngle(angles.x), WrapAngle(angles.y), WrapAngle(angles.z));
}

void EulerToMatrix(const Vector3f& euler, Matrix3x3f& out)
{
    const float sx = std::sin(euler.x), cx = std::cos(euler.x);
    const float sy = std::sin(euler.y), cy = std::cos(euler.y);
    const float sz = std::sin(euler.z), cz = std::cos(euler.z);

    // Ry·Rx·Rz, matching EulerToQuaternion with kOrderZXY.
    out.Get(0, 0) = cy * cz + sy * sx * sz;
    out.Get(1, 0) = cx * sz;
    out.Get(2, 0) = cy * sx * sz - sy * cz;
    out.Get(0, 1) = sy * sx * cz - cy * sz;
    out.Get(1, 1) = cx * cz;
    out.Get(2, 1) = sy * sz + cy * sx * cz;
    out.Get(0, 2) = sy * cx;
    out.Get(1, 2) = -sx;
    out.Get(2, 2) = cy * cx;
}
