/*
 * Maps vectors, quaternions and poses field by field between the kit's records and Bullet's, with
 * no change of axes, units or handedness.
 */
#pragma once

// Our kit records to Bullet's and back; internal to the kit.

#include "platform/physicskit/KitTypes.h"

#include <LinearMath/btTransform.h>

#include <cmath>

namespace physicskit
{
inline btVector3 ToBullet(const Vec3& v)
{
    return btVector3(v.x, v.y, v.z);
}

inline btQuaternion ToBullet(const Quat& q)
{
    // Both sides keep the scalar part w last, so the identity is (0, 0, 0, 1).
    return btQuaternion(q.x, q.y, q.z, q.w);
}

inline btTransform ToBullet(const Pose& pose)
{
    return btTransform(ToBullet(pose.q), ToBullet(pose.p));
}

inline Vec3 FromBullet(const btVector3& v)
{
    return Vec3{v.x(), v.y(), v.z()};
}

inline Quat FromBullet(const btQuaternion& q)
{
    return Quat{q.x(), q.y(), q.z(), q.w()};
}

inline Pose FromBullet(const btTransform& t)
{
    return Pose{FromBullet(t.getRotation()), FromBullet(t.getOrigin())};
}

inline bool IsFinite(const Vec3& v)
{
    // One NaN or infinite component is enough to fail.
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
} // namespace physicskit
