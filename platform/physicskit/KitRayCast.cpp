/*
 * Casts a segment through a Bullet world, cutting boxes exactly and leaving other shapes to
 * Bullet. The broadphase walk hands each object it reaches to the object cast, which splits a
 * compound into its children and sends each to the box test or to Bullet's narrowphase. All hits
 * end in the caller's callback, whose closest fraction is the shared state: it shrinks as hits are
 * accepted and prunes the casts that follow.
 */
#include "platform/physicskit/KitRayCast.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>

#include <utility>

namespace physicskit
{

bool SegmentMeetsBox(const btVector3& from, const btVector3& to, const btVector3& halfExtents, btScalar& fraction,
                     btVector3& normal)
{
    const btVector3 delta = to - from;
    // The stretch of the segment inside all slabs so far, at first the whole of it. From x = -3 to
    // x = 1 against half extent 1, near is 2/4 = 0.5 and far 4/4 = 1, so the box is entered
    // halfway by its -x face.
    btScalar enter = 0.0f, leave = 1.0f;
    int enterAxis = -1;
    btScalar enterSide = 0.0f;
    for (int axis = 0; axis < 3; ++axis)
    {
        // A segment parallel to this slab would divide by zero; it either lies between the two
        // faces all along or misses.
        if (delta[axis] == 0.0f)
        {
            if (from[axis] < -halfExtents[axis] || from[axis] > halfExtents[axis])
                return false;
            continue;
        }
        btScalar near = (-halfExtents[axis] - from[axis]) / delta[axis];
        btScalar far = (halfExtents[axis] - from[axis]) / delta[axis];
        btScalar side = -1.0f; // travelling up this axis, the ray enters by the lower face
        if (near > far)
        {
            std::swap(near, far);
            side = 1.0f;
        }
        // Strictly greater, so a start inside the box or on its face leaves enterAxis at -1 and
        // the normal zero.
        if (near > enter)
        {
            enter = near;
            enterAxis = axis;
            enterSide = side;
        }
        leave = std::min(leave, far);
        // Equal is a touch: a flat box is entered and left at one point.
        if (enter > leave)
            return false;
    }
    fraction = enter;
    normal.setZero();
    if (enterAxis >= 0)
        normal[enterAxis] = enterSide;
    return true;
}

namespace
{
// Marks a compound child's results with its index, as Bullet's own compound
// cast does, and keeps the outer callback's closest fraction in step.
class ChildResults final : public btCollisionWorld::RayResultCallback
{
public:
    // Starts from the outer callback's limits, so a child behind a hit already accepted is pruned
    // at once.
    ChildResults(btCollisionWorld::RayResultCallback& outer, int childIndex) : m_Outer(outer), m_ChildIndex(childIndex)
    {
        m_closestHitFraction = outer.m_closestHitFraction;
        m_collisionFilterGroup = outer.m_collisionFilterGroup;
        m_collisionFilterMask = outer.m_collisionFilterMask;
        m_flags = outer.m_flags;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override
    {
        // This lives only for the call below, so the outer callback may read it but not keep its
        // address. Part -1 says that the index is a child's; a result that already names a
        // triangle keeps its own info.
        btCollisionWorld::LocalShapeInfo info{-1, m_ChildIndex};
        if (result.m_localShapeInfo == nullptr)
            result.m_localShapeInfo = &info;
        m_closestHitFraction = m_Outer.addSingleResult(result, normalInWorldSpace);
        return m_closestHitFraction;
    }

private:
    btCollisionWorld::RayResultCallback& m_Outer;
    int m_ChildIndex;
};

void CastAgainstBox(const btVector3& from, const btVector3& to, const btCollisionObject& object,
                    const btBoxShape& box, const btTransform& boxTransform, btCollisionWorld::LocalShapeInfo* info,
                    btCollisionWorld::RayResultCallback& callback)
{
    // A rigid transform keeps proportions, so the fraction found in the box's frame holds in the
    // world too. Only the normal has to be rotated back.
    const btTransform toLocal = boxTransform.inverse();
    btScalar fraction;
    btVector3 normal;
    if (!SegmentMeetsBox(toLocal * from, toLocal * to, box.getHalfExtentsWithMargin(), fraction, normal))
        return;
    // An equally distant hit doesn't replace an earlier one.
    if (!(fraction < callback.m_closestHitFraction))
        return;
    btCollisionWorld::LocalRayResult result(&object, info, boxTransform.getBasis() * normal, fraction);
    callback.addSingleResult(result, true);
}

void CastAgainstObject(const btVector3& from, const btVector3& to, btCollisionObject& object,
                       btCollisionWorld::RayResultCallback& callback)
{
    const btCollisionShape* shape = object.getCollisionShape();
    const btTransform& transform = object.getWorldTransform();
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE)
    {
        CastAgainstBox(from, to, object, *static_cast<const btBoxShape*>(shape), transform, nullptr, callback);
        return;
    }
    const btTransform rayFrom(btMatrix3x3::getIdentity(), from), rayTo(btMatrix3x3::getIdentity(), to);
    if (shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE)
    {
        btCollisionWorld::rayTestSingle(rayFrom, rayTo, &object, shape, transform, callback);
        return;
    }
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    // Stops once a hit lies at the segment's start, as no later child can be closer.
    for (int child = 0; child < compound->getNumChildShapes() && callback.m_closestHitFraction > 0.0f; ++child)
    {
        const btCollisionShape* childShape = compound->getChildShape(child);
        const btTransform childTransform = transform * compound->getChildTransform(child);
        if (childShape->getShapeType() == BOX_SHAPE_PROXYTYPE)
        {
            btCollisionWorld::LocalShapeInfo info{-1, child};
            CastAgainstBox(from, to, object, *static_cast<const btBoxShape*>(childShape), childTransform, &info,
                           callback);
            continue;
        }
        ChildResults childResults(callback, child);
        btCollisionObjectWrapper wrapper(nullptr, childShape, &object, childTransform, -1, child);
        btCollisionWorld::rayTestSingleInternal(rayFrom, rayTo, &wrapper, childResults);
    }
}

// The broadphase's walk along the segment, as btCollisionWorld::rayTest sets
// it up, with each object it reaches cast by CastAgainstObject.
class SegmentWalk final : public btBroadphaseRayCallback
{
public:
    SegmentWalk(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& callback)
        : m_From(from), m_To(to), m_Callback(callback)
    {
        const btVector3 direction = (to - from).normalized();
        for (int axis = 0; axis < 3; ++axis)
        {
            // A zero component gets a huge inverse in place of a division by zero.
            m_rayDirectionInverse[axis] = direction[axis] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / direction[axis];
            m_signs[axis] = m_rayDirectionInverse[axis] < 0.0f;
        }
        // The segment's length, which bounds the walk because the direction is normalised.
        m_lambda_max = direction.dot(to - from);
    }

    bool process(const btBroadphaseProxy* proxy) override
    {
        // A hit at the segment's start ends the walk: nothing can be closer.
        if (m_Callback.m_closestHitFraction == 0.0f)
            return false;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (m_Callback.needsCollision(object->getBroadphaseHandle()))
            CastAgainstObject(m_From, m_To, *object, m_Callback);
        return true;
    }

private:
    btVector3 m_From, m_To;
    btCollisionWorld::RayResultCallback& m_Callback;
};
} // namespace

void CastRayThroughWorld(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                         btCollisionWorld::RayResultCallback& callback)
{
    SegmentWalk walk(from, to, callback);
    world.getBroadphase()->rayTest(from, to, walk);
}

} // namespace physicskit
