/*
 * Copies vectors and quaternions component by component, without changing axes, handedness or
 * units, so a round trip returns the same values.
 */
#pragma once

// The engine's math records as the kit's and back.

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"

#include "platform/physicskit/KitTypes.h"

inline physicskit::Vec3 ToKit(const Vector3f& v)
{
    return {v.x, v.y, v.z};
}

inline physicskit::Quat ToKit(const Quaternionf& q)
{
    return {q.x, q.y, q.z, q.w};
}

inline physicskit::Pose ToKitPose(const Vector3f& position, const Quaternionf& rotation)
{
    // The pose is filled rotation first, the reverse of this function's parameters.
    return {ToKit(rotation), ToKit(position)};
}

inline Vector3f FromKit(const physicskit::Vec3& v)
{
    return Vector3f(v.x, v.y, v.z);
}

inline Quaternionf FromKit(const physicskit::Quat& q)
{
    return Quaternionf(q.x, q.y, q.z, q.w);
}
