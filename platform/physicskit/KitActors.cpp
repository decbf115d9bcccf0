/*
 * Implements materials, shapes and the part of an actor that static and dynamic bodies share, and
 * static actors in full. A shape turns its geometry into a Bullet shape and passes changes on to
 * its actor, which either moves the object in place or goes through Rebuild: out of the world, new
 * Bullet objects, back in. Actors own their shapes, while a material lives until it has been
 * released and the last shape using it has let go. Each Bullet object points back to its owner,
 * and its user index tells whether that is a body or a single shape.
 */
#include "platform/physicskit/BulletConversions.h"
#include "platform/physicskit/KitMeshObjects.h"
#include "platform/physicskit/KitWorld.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>

namespace physicskit
{
namespace
{
// Hulls grow by their margin; a small one keeps them close to the cooked points.
constexpr float kHullMargin = 0.004f;

// Scaled Bullet shapes that own nothing but the wrapper.
class ScaledTriangleMeshShape final : public btScaledBvhTriangleMeshShape
{
public:
    using btScaledBvhTriangleMeshShape::btScaledBvhTriangleMeshShape;
};
} // namespace

KitMaterial::KitMaterial(float staticFriction, float dynamicFriction, float restitution)
    : m_StaticFriction(staticFriction), m_DynamicFriction(dynamicFriction)
{
    // Goes through the setter so that the clamp holds from the start: 1.5 is stored as 1 and -0.2
    // as 0.
    SetRestitution(restitution);
}

void KitMaterial::SetRestitution(float value)
{
    m_Restitution = std::clamp(value, 0.0f, 1.0f);
}

// Gives up the caller's hold. With shapes still using the material it only gets marked, and the
// last DropUse deletes it; with none it dies here, so the caller must not touch it afterwards.
void KitMaterial::Release()
{
    if (KitPhysics* physics = GetKitPhysics())
        physics->ForgetMaterial(*this);
    m_Released = true;
    if (m_Uses == 0)
        delete this;
}

void KitMaterial::DropUse()
{
    // The count alone does not end a material: one that no shape uses stays alive until Release.
    if (--m_Uses == 0 && m_Released)
        delete this;
}

// Answers null for a missing mesh or a kind without a case here; NewShape relies on that to refuse
// the geometry.
std::unique_ptr<btCollisionShape> MakeBulletShape(const GeometryHolder& geometry)
{
    switch (geometry.GetType())
    {
    case kGeometryBox: {
        // Bullet's default margin rounds a box's edges by 4 cm; a thin one keeps
        // them nearly sharp (with none its ray cast does not converge).
        auto box = std::make_unique<btBoxShape>(ToBullet(geometry.Box().halfExtents));
        box->setMargin(0.001f);
        return box;
    }
    case kGeometrySphere:
        return std::make_unique<btSphereShape>(geometry.Sphere().radius);
    case kGeometryCapsule:
        // Bullet takes the length of the cylinder between the caps, not the total: radius 0.5 and
        // half height 1 give a length of 2 and a capsule 3 long. The X variant lies along the x
        // axis.
        return std::make_unique<btCapsuleShapeX>(geometry.Capsule().radius, 2.0f * geometry.Capsule().halfHeight);
    case kGeometryConvexMesh: {
        const ConvexMeshGeometry& convex = geometry.Convex();
        if (convex.mesh == nullptr)
            return nullptr;
        // Bullet reads the points as floats with a stride of one Vec3 and copies them into the
        // hull.
        auto hull = std::make_unique<btConvexHullShape>(&convex.mesh->GetVertices()->x,
                                                        static_cast<int>(convex.mesh->GetVertexCount()), sizeof(Vec3));
        hull->setMargin(kHullMargin);
        hull->setLocalScaling(ToBullet(convex.scale));
        return hull;
    }
    case kGeometryTriangleMesh: {
        const TriangleMeshGeometry& triangles = geometry.Triangles();
        if (triangles.mesh == nullptr)
            return nullptr;
        // The wrapper only refers to the mesh's own Bullet shape and adds a scale, so many shapes
        // can share one mesh, which must outlive them.
        return std::make_unique<ScaledTriangleMeshShape>(
            &static_cast<KitTriangleMesh*>(triangles.mesh)->BulletShape(), ToBullet(triangles.scale));
    }
    default:
        return nullptr;
    }
}

KitShape::KitShape(uint64_t id, KitActor& actor, const GeometryHolder& geometry, KitMaterial& material,
                   uint32_t flags)
    : m_Id(id), m_Actor(actor), m_Geometry(geometry), m_BulletShape(MakeBulletShape(geometry)), m_Flags(flags),
      m_Material(&material)
{
    material.AddUse();
}

KitShape::~KitShape()
{
    m_Material->DropUse();
}

void KitShape::SetMaterial(Material& material)
{
    auto& kit = static_cast<KitMaterial&>(material);
    // The new use is counted before the old one is dropped; otherwise setting the same released
    // material again could delete it in between.
    kit.AddUse();
    m_Material->DropUse();
    m_Material = &kit;
}

RigidActor* KitShape::GetActor() const
{
    return &m_Actor.Self();
}

void KitShape::SetGeometry(const GeometryHolder& geometry)
{
    // The kind is fixed for a shape's life; a refused call leaves the geometry and the Bullet
    // objects as they were.
    if (geometry.GetType() != m_Geometry.GetType())
    {
        if (Foundation* foundation = GetFoundation())
            foundation->Report(kErrorInvalidParameter, __FILE__, __LINE__,
                               "Shape::SetGeometry: the geometry's kind differs from the shape's");
        return;
    }
    m_Geometry = geometry;
    m_BulletShape = MakeBulletShape(geometry);
    m_Actor.Rebuild();
}

void KitShape::SetLocalPose(const Pose& pose)
{
    m_LocalPose = pose;
    // Only the placement changes: the Bullet objects and their pairs stay.
    m_Actor.ShapeMoved(*this);
}

void KitShape::SetFlags(uint32_t flags)
{
    // A rebuild takes the whole actor out of the world and back, so setting equal flags costs
    // nothing. Changed flags need it, because they decide how a shape is represented in Bullet.
    if (flags == m_Flags)
        return;
    m_Flags = flags;
    m_Actor.Rebuild();
}

void KitShape::SetSimulationFilterData(const FilterData& data)
{
    m_SimulationFilter = data;
    // Re-adding the objects makes the broadphase filter their pairs again.
    m_Actor.Rebuild();
}

// Describes the shape to the pair filter: a trigger on a kinematic body carries the dynamic,
// kinematic and trigger bits together.
uint32_t KitShape::FilterAttributes() const
{
    uint32_t attributes = kFilterObjectStatic;
    if (m_Actor.IsDynamic())
        attributes = m_Actor.IsKinematic() ? (kFilterObjectDynamic | kFilterObjectKinematic) : kFilterObjectDynamic;
    if (IsTrigger())
        attributes |= kFilterObjectTrigger;
    return attributes;
}

// The derived destructors run first and drop the Bullet objects, so none is left pointing at a
// shape deleted here.
KitActor::~KitActor()
{
    for (KitShape* shape : m_Shapes)
        delete shape;
}

Shape* KitActor::NewShape(const GeometryHolder& geometry, Material& material, uint32_t flags)
{
    auto* shape = new KitShape(m_Physics.NextShapeId(), *this, geometry, static_cast<KitMaterial&>(material), flags);
    // Checked before the shape joins the list, so a refused geometry never reaches the world.
    // Deleting the shape gives its material use back; the id stays used up.
    if (shape->BulletShape() == nullptr)
    {
        m_Physics.FoundationOf().Report(kErrorInvalidParameter, __FILE__, __LINE__,
                                        "RigidActor::CreateShape: the geometry is not valid");
        delete shape;
        return nullptr;
    }
    m_Shapes.push_back(shape);
    Rebuild();
    return shape;
}

void KitActor::RemoveShape(Shape& shape, bool wakeTouching)
{
    auto found = std::find(m_Shapes.begin(), m_Shapes.end(), &shape);
    if (found == m_Shapes.end())
        return;
    // Must come before the removal, since the manifolds that tell what is touched go away with the
    // objects.
    if (wakeTouching && m_Scene != nullptr)
        WakeTouching();
    KitShape* removed = *found;
    if (m_Scene != nullptr)
    {
        RemoveFromWorld();
        // The scene is told while the shape is still alive, but after its objects have left the
        // world.
        m_Scene->NoteShapeRemoved(*removed);
    }
    m_Shapes.erase(found);
    delete removed;
    BuildObjects();
    if (m_Scene != nullptr)
        AddToWorld();
}

uint32_t KitActor::CopyShapes(Shape** buffer, uint32_t capacity) const
{
    uint32_t count = std::min<uint32_t>(capacity, static_cast<uint32_t>(m_Shapes.size()));
    // The buffer needs room for capacity entries at most: with 5 shapes and a capacity of 2, the
    // first 2 are copied.
    std::copy_n(m_Shapes.begin(), count, buffer);
    return count;
}

// Objects leave the world before they are replaced, because Bullet keeps raw pointers to them.
// Outside a scene only the objects are made anew.
void KitActor::Rebuild()
{
    if (m_Scene != nullptr)
        RemoveFromWorld();
    BuildObjects();
    if (m_Scene != nullptr)
        AddToWorld();
}

// Makes the object for a shape that stands by itself: any shape of a static actor, or a
// non-simulating one of a dynamic actor. It still takes part in collision detection, but without
// the simulation flag it pushes nothing.
std::unique_ptr<btCollisionObject> KitActor::MakeOwnObject(KitShape& shape, bool asKinematic)
{
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(shape.BulletShape());
    object->setUserPointer(&shape);
    object->setUserIndex(kObjectOfShape);
    int flags = asKinematic ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (!shape.Simulates())
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    if (asKinematic)
        object->setActivationState(DISABLE_DEACTIVATION);
    return object;
}

void KitActor::PlaceOwnObjects(const btTransform& actorPose)
{
    for (KitShape* shape : m_Shapes)
        if (btCollisionObject* object = shape->OwnObject())
        {
            btTransform world = actorPose * ToBullet(shape->GetLocalPose());
            object->setWorldTransform(world);
            // Both transforms are set, so the jump is not taken for motion.
            object->setInterpolationWorldTransform(world);
        }
}

// A shape with its own object is moved directly and its bounds refreshed; one without is part of
// the body's compound and goes to ChildMoved.
void KitActor::ShapeMoved(KitShape& shape)
{
    btCollisionObject* object = shape.OwnObject();
    if (object == nullptr)
    {
        ChildMoved(shape);
        return;
    }
    btTransform world = ActorTransform() * ToBullet(shape.GetLocalPose());
    object->setWorldTransform(world);
    object->setInterpolationWorldTransform(world);
    if (m_Scene != nullptr)
        m_Scene->World().updateSingleAabb(object);
}

// Walks all contact manifolds of the world and wakes the bodies paired with this actor. The number
// of contact points is not looked at, so a pair that is merely close counts too.
void KitActor::WakeTouching()
{
    if (m_Scene == nullptr)
        return;
    btDispatcher& dispatcher = *m_Scene->World().getDispatcher();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i)
    {
        btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* objects[2] = {manifold->getBody0(), manifold->getBody1()};
        for (int side = 0; side < 2; ++side)
        {
            const btCollisionObject* self = objects[side];
            // The user index must be read before the pointer is cast: a body's pointer is a
            // KitDynamic, any other object's is a KitShape. Casting to the wrong one would be
            // undefined.
            bool mine = self->getUserIndex() == kObjectOfBody
                            ? static_cast<KitActor*>(static_cast<KitDynamic*>(self->getUserPointer())) == this
                            : &static_cast<KitShape*>(self->getUserPointer())->Owner() == this;
            const btCollisionObject* other = objects[1 - side];
            if (mine && other->getUserIndex() == kObjectOfBody)
                const_cast<btCollisionObject*>(other)->activate(true);
        }
    }
}

// Static actors: one Bullet object per shape, placed once.

KitStatic::KitStatic(KitPhysics& physics, const Pose& pose) : KitActor(physics, *this), m_Pose(pose) {}

KitStatic::~KitStatic()
{
    for (KitShape* shape : Shapes())
        shape->SetOwnObject(nullptr);
}

Scene* KitStatic::GetScene() const
{
    return SceneOf();
}

void KitStatic::SetGlobalPose(const Pose& pose, bool wake)
{
    // Done before the move, as new bounds may end the pairs of the old place.
    if (wake)
        WakeTouching();
    m_Pose = pose;
    PlaceOwnObjects(ActorTransform());
    if (SceneOf() != nullptr)
        for (KitShape* shape : Shapes())
            SceneOf()->World().updateSingleAabb(shape->OwnObject());
    if (wake)
        WakeTouching();
}

void KitStatic::Release()
{
    // Leaving the scene comes first, as the world still holds pointers to the objects.
    if (SceneOf() != nullptr)
        SceneOf()->RemoveActor(*this, true);
    delete this;
}

btTransform KitStatic::ActorTransform() const
{
    return ToBullet(m_Pose);
}

void KitStatic::BuildObjects()
{
    for (KitShape* shape : Shapes())
        shape->SetOwnObject(nullptr);
    for (KitShape* shape : Shapes())
    {
        shape->SetOwnObject(MakeOwnObject(*shape, false));
        // Bodies wake what they touch; a static object never holds a pair awake.
        shape->OwnObject()->setActivationState(ISLAND_SLEEPING);
    }
    PlaceOwnObjects(ActorTransform());
}

void KitStatic::AddToWorld()
{
    for (KitShape* shape : Shapes())
        SceneOf()->World().addCollisionObject(shape->OwnObject());
}

void KitStatic::RemoveFromWorld()
{
    for (KitShape* shape : Shapes())
        if (shape->OwnObject() != nullptr)
            SceneOf()->World().removeCollisionObject(shape->OwnObject());
}
} // namespace physicskit
