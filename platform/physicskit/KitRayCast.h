#pragma once

// Ray casts through a Bullet world with boxes met exactly. Bullet casts a ray
// against a convex shape by iterating towards it, and those iterations miss a
// box at scattered points well inside its faces: the further the ray's start
// and the thinner or smaller the box, the more of them (a flat button
// collider lost half its points). Boxes, alone or as a body's child, are
// therefore cut by their slabs here; every other shape keeps Bullet's cast.

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

namespace physicskit
{

// Where the segment from `from` to `to`, both in the box's own frame, first
// meets the box of the given half extents: the fraction along it (0 when it
// starts inside) and the outward normal of the face it enters by (zero when
// it starts inside). False when it passes by.
bool SegmentMeetsBox(const btVector3& from, const btVector3& to, const btVector3& halfExtents, btScalar& fraction,
                     btVector3& normal);

// As btCollisionWorld::rayTest: every object whose bounds the segment crosses
// and that the callback needs is cast against and reported to it.
void CastRayThroughWorld(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                         btCollisionWorld::RayResultCallback& callback);

} // namespace physicskit
