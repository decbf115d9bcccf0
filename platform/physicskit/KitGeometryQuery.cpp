/*
 * Answers bounds and ray questions about a bare geometry at a pose, without a scene or an actor.
 * Both functions build a temporary Bullet shape, put the question to Bullet and convert the answer
 * back; the shape is freed on return.
 */
#include "platform/physicskit/BulletConversions.h"
#include "platform/physicskit/KitObjects.h"

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

namespace physicskit
{
namespace GeometryQuery
{
Bounds3 GetWorldBounds(const GeometryHolder& geometry, const Pose& pose, float inflation)
{
    std::unique_ptr<btCollisionShape> shape = MakeBulletShape(geometry);
    // A geometry with no Bullet shape gives a box of zero size at the pose's position.
    if (shape == nullptr)
        return Bounds3{pose.p, pose.p};
    btVector3 minimum, maximum;
    shape->getAabb(ToBullet(pose), minimum, maximum);
    btVector3 centre = (minimum + maximum) * 0.5f;
    // For x from 0 to 2 and inflation 1.5, the centre is 1 and the half size 2 * 0.75 = 1.5, so
    // the result runs from -0.5 to 2.5.
    btVector3 half = (maximum - minimum) * (0.5f * inflation);
    return Bounds3{FromBullet(centre - half), FromBullet(centre + half)};
}

bool Raycast(const Vec3& origin, const Vec3& unitDirection, const GeometryHolder& geometry, const Pose& pose,
             float maxDistance, uint32_t hitFlags, RaycastHit& hit)
{
    std::unique_ptr<btCollisionShape> shape = MakeBulletShape(geometry);
    // The negated test also refuses a NaN distance.
    if (shape == nullptr || !(maxDistance > 0.0f))
        return false;
    btCollisionObject object;
    object.setCollisionShape(shape.get());
    object.setWorldTransform(ToBullet(pose));
    btVector3 from = ToBullet(origin);
    btVector3 to = from + ToBullet(unitDirection) * maxDistance;
    btCollisionWorld::ClosestRayResultCallback closest(from, to);
    closest.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    btTransform fromTransform(btQuaternion::getIdentity(), from), toTransform(btQuaternion::getIdentity(), to);
    btCollisionWorld::rayTestSingle(fromTransform, toTransform, &object, shape.get(), object.getWorldTransform(),
                                    closest);
    if (!closest.hasHit())
        return false;
    // A miss leaves hit as it was; a hit clears it first, so shape and actor are null in the
    // answer.
    hit = RaycastHit{};
    hit.position = FromBullet(closest.m_hitPointWorld);
    btVector3 normal = closest.m_hitNormalWorld;
    hit.normal = FromBullet(normal.length2() > 0.0f ? normal.normalized() : -ToBullet(unitDirection));
    // The fraction runs from 0 to 1 along the ray: 0.25 with a maxDistance of 40 is a distance of
    // 10.
    hit.distance = closest.m_closestHitFraction * maxDistance;
    hit.flags = hitFlags;
    return true;
}
} // namespace GeometryQuery
} // namespace physicskit
