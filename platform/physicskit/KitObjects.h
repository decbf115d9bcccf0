/*
 * Ties the kit's interfaces to Bullet's objects: materials, shapes, and static and dynamic actors.
 * An actor lists its shapes, and a shape is represented in Bullet either by a collision object of
 * its own or as a child of its dynamic actor's compound. KitActor carries what both actor kinds
 * share, while KitStatic and KitDynamic supply the steps that differ, such as building objects and
 * entering the world. Bullet refers to shapes and objects by bare pointers, so the order in which
 * they are replaced and destroyed matters throughout.
 */
#pragma once

// The kit's concrete objects over Bullet; internal to the kit.

#include "platform/physicskit/KitPhysics.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <memory>
#include <vector>

namespace physicskit
{
class KitScene;
class KitActor;

// A Bullet object's user index says what its user pointer is.
enum BulletObjectKind : int
{
    // Bullet keeps the user pointer as void*, so it has to be cast back to exactly the type named
    // here. KitDynamic has two bases, and a cast from void* straight to KitActor could give a
    // wrong address. A Bullet object starts with user index -1, which matches neither kind.
    kObjectOfShape = 1, // user pointer: the KitShape it stands for alone
    kObjectOfBody = 2,  // user pointer: the KitDynamic whose compound holds its simulation shapes
};

class KitMaterial final : public Material
{
public:
    KitMaterial(float staticFriction, float dynamicFriction, float restitution);
    void SetStaticFriction(float value) override { m_StaticFriction = value; }
    void SetDynamicFriction(float value) override { m_DynamicFriction = value; }
    void SetRestitution(float value) override;
    float GetStaticFriction() const override { return m_StaticFriction; }
    float GetDynamicFriction() const override { return m_DynamicFriction; }
    float GetRestitution() const override { return m_Restitution; }
    void SetFrictionCombineMode(CombineMode mode) override { m_FrictionCombine = mode; }
    void SetRestitutionCombineMode(CombineMode mode) override { m_RestitutionCombine = mode; }
    CombineMode GetFrictionCombineMode() const override { return m_FrictionCombine; }
    CombineMode GetRestitutionCombineMode() const override { return m_RestitutionCombine; }
    void SetFlags(uint32_t flags) override { m_Flags = flags; }
    uint32_t GetFlags() const override { return m_Flags; }
    // Leaves the physics' list; the material itself lasts while a shape uses it.
    void Release() override;

    // The count is a plain integer, so uses must not be added or dropped on two threads at once.
    void AddUse() { ++m_Uses; }
    void DropUse();

private:
    float m_StaticFriction, m_DynamicFriction, m_Restitution = 0.0f;
    uint32_t m_Uses = 0;
    // Kept beside the use count because Release can come while shapes still use the material.
    bool m_Released = false;
    CombineMode m_FrictionCombine = kCombineAverage, m_RestitutionCombine = kCombineAverage;
    uint32_t m_Flags = 0;
};

// Bullet's shape for a geometry; null for an empty or unknown one.
std::unique_ptr<btCollisionShape> MakeBulletShape(const GeometryHolder& geometry);

class KitShape final : public Shape
{
public:
    KitShape(uint64_t id, KitActor& actor, const GeometryHolder& geometry, KitMaterial& material, uint32_t flags);
    ~KitShape() override;

    uint64_t GetId() const override { return m_Id; }
    RigidActor* GetActor() const override;
    GeometryType GetGeometryType() const override { return m_Geometry.GetType(); }
    const GeometryHolder& GetGeometry() const override { return m_Geometry; }
    void SetGeometry(const GeometryHolder& geometry) override;
    Pose GetLocalPose() const override { return m_LocalPose; }
    void SetLocalPose(const Pose& pose) override;
    uint32_t GetFlags() const override { return m_Flags; }
    void SetFlags(uint32_t flags) override;
    FilterData GetSimulationFilterData() const override { return m_SimulationFilter; }
    void SetSimulationFilterData(const FilterData& data) override;
    FilterData GetQueryFilterData() const override { return m_QueryFilter; }
    // Stores the data and touches no Bullet object, so it needs no rebuild.
    void SetQueryFilterData(const FilterData& data) override { m_QueryFilter = data; }
    Material* GetMaterial() const override { return m_Material; }
    void SetMaterial(Material& material) override;
    void SetContactOffset(float offset) override { m_ContactOffset = offset; }
    float GetContactOffset() const override { return m_ContactOffset; }
    void SetRestOffset(float offset) override { m_RestOffset = offset; }
    float GetRestOffset() const override { return m_RestOffset; }

    KitActor& Owner() const { return m_Actor; }
    // Dereferenced without a test: the constructor and SetMaterial both take the material by
    // reference, so a shape is not meant to be without one.
    KitMaterial& MaterialOf() const { return *m_Material; }
    bool IsTrigger() const { return (m_Flags & kShapeTrigger) != 0; }
    // The trigger flag wins: a shape with both kShapeTrigger and kShapeSimulation set is a trigger
    // and does not simulate.
    bool Simulates() const { return (m_Flags & kShapeSimulation) != 0 && !IsTrigger(); }
    btCollisionShape* BulletShape() const { return m_BulletShape.get(); }
    // The object of a shape that is not a child of its body's compound.
    btCollisionObject* OwnObject() const { return m_OwnObject.get(); }
    // Destroys the object held before, if there was one. Take that one out of the Bullet world
    // first, because the world would keep a dangling pointer to it.
    void SetOwnObject(std::unique_ptr<btCollisionObject> object) { m_OwnObject = std::move(object); }
    uint32_t FilterAttributes() const;

private:
    uint64_t m_Id;
    // A reference cannot be reseated, so a shape stays with one actor for its whole life.
    KitActor& m_Actor;
    GeometryHolder m_Geometry;
    std::unique_ptr<btCollisionShape> m_BulletShape;
    // Declared after m_BulletShape so that it is destroyed before the shape it refers to.
    std::unique_ptr<btCollisionObject> m_OwnObject;
    Pose m_LocalPose;
    uint32_t m_Flags;
    FilterData m_SimulationFilter, m_QueryFilter;
    KitMaterial* m_Material;
    float m_ContactOffset = 0.02f, m_RestOffset = 0.0f;
};

class KitPhysics;

// What static and dynamic actors share: shapes in creation order, their
// Bullet objects, and membership in a scene.
class KitActor
{
public:
    // Self is stored but not called: the static or dynamic actor it refers to is still under
    // construction here.
    KitActor(KitPhysics& physics, RigidActor& self) : m_Physics(physics), m_Self(self) {}
    virtual ~KitActor();

    RigidActor& Self() const { return m_Self; }
    KitScene* SceneOf() const { return m_Scene; }
    void SetScene(KitScene* scene) { m_Scene = scene; }
    const std::vector<KitShape*>& Shapes() const { return m_Shapes; }
    // Asks the actor through a virtual call, so it must not be used in KitActor's own constructor
    // or destructor, where the override in KitStatic or KitDynamic is not in force.
    bool IsDynamic() const { return m_Self.GetType() == kActorRigidDynamic; }
    virtual bool IsKinematic() const { return false; }

    Shape* NewShape(const GeometryHolder& geometry, Material& material, uint32_t flags);
    void RemoveShape(Shape& shape, bool wakeTouching);
    uint32_t CopyShapes(Shape** buffer, uint32_t capacity) const;

    // Rebuilds the actor's Bullet objects from its shapes (after any change
    // of shapes, flags, filter data or kind) and puts them back in the world.
    void Rebuild();
    // The world keeps bare pointers to the objects it is given. RemoveFromWorld therefore has to
    // come before those objects are replaced or destroyed, and AddToWorld after the new ones are
    // built.
    virtual void AddToWorld() = 0;
    virtual void RemoveFromWorld() = 0;
    // After a shape's local pose changed.
    void ShapeMoved(KitShape& shape);
    // Places the shapes' own objects at the actor's pose.
    void PlaceOwnObjects(const btTransform& actorPose);
    virtual btTransform ActorTransform() const = 0;
    // Wakes the dynamic bodies this actor's objects touch.
    void WakeTouching();

protected:
    virtual void BuildObjects() = 0;
    // A shape of the body's compound moved.
    virtual void ChildMoved(KitShape&) {}
    // The caller owns the result; KitShape::SetOwnObject is the place that keeps it.
    std::unique_ptr<btCollisionObject> MakeOwnObject(KitShape& shape, bool asKinematic);

    KitPhysics& m_Physics;
    RigidActor& m_Self;
    KitScene* m_Scene = nullptr;
    // GetShapeCount and GetShapes of both actor kinds answer from this list, which includes
    // triggers as well as shapes that simulate.
    std::vector<KitShape*> m_Shapes;
};

// RigidStatic is the interface callers see and KitActor the shared machinery; the shape methods
// just pass the call from one to the other. A static actor has no rigid body, so its pose is kept
// in m_Pose and returned from there.
class KitStatic final : public RigidStatic, public KitActor
{
public:
    KitStatic(KitPhysics& physics, const Pose& pose);
    ~KitStatic() override;
    ActorType GetType() const override { return kActorRigidStatic; }
    // Defined outside the header because KitScene is only declared here, and turning it into a
    // Scene pointer needs the full class.
    Scene* GetScene() const override;
    Pose GetGlobalPose() const override { return m_Pose; }
    void SetGlobalPose(const Pose& pose, bool wake) override;
    Shape* CreateShape(const GeometryHolder& g, Material& m, uint32_t f) override { return NewShape(g, m, f); }
    void DetachShape(Shape& shape, bool wake) override { RemoveShape(shape, wake); }
    uint32_t GetShapeCount() const override { return static_cast<uint32_t>(Shapes().size()); }
    uint32_t GetShapes(Shape** buffer, uint32_t capacity) const override { return CopyShapes(buffer, capacity); }
    void Release() override;

    void AddToWorld() override;
    void RemoveFromWorld() override;
    btTransform ActorTransform() const override;

private:
    void BuildObjects() override;
    Pose m_Pose;
};

// Pairs the values callers set with the Bullet body that moves. Getters such as GetMass and
// GetLinearDamping answer from the fields here, not from Bullet, so their results do not depend on
// what ApplyMassToBody last gave the body.
class KitDynamic final : public RigidDynamic, public KitActor
{
public:
    KitDynamic(KitPhysics& physics, const Pose& pose);
    ~KitDynamic() override;
    ActorType GetType() const override { return kActorRigidDynamic; }
    Scene* GetScene() const override;
    Pose GetGlobalPose() const override;
    void SetGlobalPose(const Pose& pose, bool wake) override;
    Shape* CreateShape(const GeometryHolder& g, Material& m, uint32_t f) override { return NewShape(g, m, f); }
    void DetachShape(Shape& shape, bool wake) override { RemoveShape(shape, wake); }
    uint32_t GetShapeCount() const override { return static_cast<uint32_t>(Shapes().size()); }
    uint32_t GetShapes(Shape** buffer, uint32_t capacity) const override { return CopyShapes(buffer, capacity); }
    void Release() override;

    uint32_t GetRigidBodyFlags() const override { return m_BodyFlags; }
    void SetRigidBodyFlag(RigidBodyFlag flag, bool value) override;
    uint32_t GetActorFlags() const override { return m_ActorFlags; }
    void SetActorFlag(ActorFlag flag, bool value) override;
    void SetKinematicTarget(const Pose& target) override;
    bool GetKinematicTarget(Pose& target) const override;
    Vec3 GetLinearVelocity() const override;
    void SetLinearVelocity(const Vec3& velocity, bool wake) override;
    Vec3 GetAngularVelocity() const override;
    void SetAngularVelocity(const Vec3& velocity, bool wake) override;
    float GetMass() const override { return m_Mass; }
    void SetMass(float mass) override;
    Pose GetCenterOfMassLocalPose() const override { return m_MassFrame; }
    void SetCenterOfMassLocalPose(const Pose& pose) override;
    Vec3 GetMassSpaceInertiaTensor() const override { return m_Inertia; }
    void SetMassSpaceInertiaTensor(const Vec3& inertia) override;
    void SetMassAndUpdateInertia(float mass, const Vec3* centerOfMass) override;
    float GetLinearDamping() const override { return m_LinearDamping; }
    // Changes the stored value alone; the Bullet body does not see it during this call. The
    // angular setter works the same way.
    void SetLinearDamping(float damping) override { m_LinearDamping = damping; }
    float GetAngularDamping() const override { return m_AngularDamping; }
    void SetAngularDamping(float damping) override { m_AngularDamping = damping; }
    void AddForce(const Vec3& force, ForceMode mode, bool wake) override;
    void SetSleepThreshold(float threshold) override;
    float GetSleepThreshold() const override { return m_SleepThreshold; }
    void SetSolverIterationCounts(uint32_t position, uint32_t velocity) override;
    void GetSolverIterationCounts(uint32_t& position, uint32_t& velocity) const override;
    void WakeUp() override;
    void PutToSleep() override;
    bool IsSleeping() const override;

    // Reads the flag directly, so a change to m_BodyFlags shows at once. KitActor's code gets this
    // answer through the virtual call, and false for static actors.
    bool IsKinematic() const override { return (m_BodyFlags & kBodyKinematic) != 0; }
    // Dereferences without a test, so m_Body has to exist before this is called.
    btRigidBody& Body() { return *m_Body; }
    const btRigidBody& Body() const { return *m_Body; }
    // The simulation shapes, by their child index in the body's compound.
    const std::vector<KitShape*>& ChildShapes() const { return m_ChildShapes; }
    void AddToWorld() override;
    void RemoveFromWorld() override;
    btTransform ActorTransform() const override;
    // Before a step: the kinematic target becomes the body's pose, damping.
    void PrepareStep(float dt);
    // After a step: the target is met; own objects follow the body.
    void FinishStep();
    uint32_t PositionIterations() const { return m_PositionIterations; }
    // Mass, kind and gravity (the scene's unless disabled) onto the Bullet body.
    void ApplyMassToBody();
    bool m_WasSleeping = false;

private:
    void BuildObjects() override;
    void ChildMoved(KitShape& shape) override;

    // Declared before the body that uses it, so the body is destroyed first. The shape list in the
    // KitActor base goes later still, after both.
    std::unique_ptr<btCompoundShape> m_Compound;
    std::unique_ptr<btRigidBody> m_Body;
    // Has to change together with the compound's children, or a child index would name the wrong
    // shape.
    std::vector<KitShape*> m_ChildShapes;
    uint32_t m_BodyFlags = 0, m_ActorFlags = 0;
    float m_Mass = 1.0f;
    Vec3 m_Inertia{1.0f, 1.0f, 1.0f};
    // Bullet places a rigid body by its centre of mass, so code that mixes body and actor
    // transforms has to take this offset into account.
    Pose m_MassFrame;
    float m_LinearDamping = 0.0f, m_AngularDamping = 0.05f;
    float m_SleepThreshold = 0.005f;
    uint32_t m_PositionIterations = 4, m_VelocityIterations = 1;
    // Tells whether m_Target holds a target at all; without it, the default pose there could be
    // taken for a real one.
    bool m_HasTarget = false;
    Pose m_Target;
};
} // namespace physicskit
