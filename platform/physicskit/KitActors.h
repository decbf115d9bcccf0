#pragma once

// Stands in for the physics kit's materials, shapes and rigid actors.

#include "platform/physicskit/KitGeometry.h"
#include "platform/physicskit/KitTypes.h"

#include <cstdint>

namespace physicskit
{
class Scene;

class Material
{
public:
    enum Flag : uint32_t
    {
        kDisableFriction = 1,
    };

    virtual ~Material() = default;
    virtual void SetStaticFriction(float value) = 0;
    virtual void SetDynamicFriction(float value) = 0;
    virtual void SetRestitution(float value) = 0; // clamped to [0, 1]
    virtual float GetStaticFriction() const = 0;
    virtual float GetDynamicFriction() const = 0;
    virtual float GetRestitution() const = 0;
    virtual void SetFrictionCombineMode(CombineMode mode) = 0;
    virtual void SetRestitutionCombineMode(CombineMode mode) = 0;
    virtual CombineMode GetFrictionCombineMode() const = 0;
    virtual CombineMode GetRestitutionCombineMode() const = 0;
    virtual void SetFlags(uint32_t flags) = 0;
    virtual uint32_t GetFlags() const = 0;
    virtual void Release() = 0;
};

class RigidActor;

// One geometry on an actor. Every shape has an id from one counter that only
// grows: pair keys and event order follow ids, never addresses.
class Shape
{
public:
    virtual ~Shape() = default;
    virtual uint64_t GetId() const = 0;
    virtual RigidActor* GetActor() const = 0;

    virtual GeometryType GetGeometryType() const = 0;
    virtual const GeometryHolder& GetGeometry() const = 0;
    // The same kind only; another kind is refused with kErrorInvalidParameter.
    virtual void SetGeometry(const GeometryHolder& geometry) = 0;

    virtual Pose GetLocalPose() const = 0;
    virtual void SetLocalPose(const Pose& pose) = 0;

    virtual uint32_t GetFlags() const = 0; // ShapeFlag bits
    virtual void SetFlags(uint32_t flags) = 0;

    virtual FilterData GetSimulationFilterData() const = 0;
    // Pairs of this shape are filtered again before the next step.
    virtual void SetSimulationFilterData(const FilterData& data) = 0;
    virtual FilterData GetQueryFilterData() const = 0;
    virtual void SetQueryFilterData(const FilterData& data) = 0;

    virtual Material* GetMaterial() const = 0;
    virtual void SetMaterial(Material& material) = 0;

    virtual void SetContactOffset(float offset) = 0;
    virtual float GetContactOffset() const = 0;
    virtual void SetRestOffset(float offset) = 0;
    virtual float GetRestOffset() const = 0;

    void* userData = nullptr;
};

enum ActorType : int32_t
{
    kActorRigidStatic = 0,
    kActorRigidDynamic = 1,
};

enum ForceMode : int32_t
{
    kForce = 0,
    kImpulse = 1,
    kVelocityChange = 2,
    kAcceleration = 3,
};

class RigidActor
{
public:
    virtual ~RigidActor() = default;
    virtual ActorType GetType() const = 0;
    virtual Scene* GetScene() const = 0;

    virtual Pose GetGlobalPose() const = 0;
    // Wakes the actor (a dynamic one) and what it touches when asked.
    virtual void SetGlobalPose(const Pose& pose, bool wake = true) = 0;

    // A new shape with one material, flags and id; zero filter data.
    virtual Shape* CreateShape(const GeometryHolder& geometry, Material& material, uint32_t shapeFlags) = 0;
    // Detaches and releases the shape, waking the bodies it touched.
    virtual void DetachShape(Shape& shape, bool wakeTouching = true) = 0;
    virtual uint32_t GetShapeCount() const = 0;
    // Copies up to capacity shapes in creation order; answers the number copied.
    virtual uint32_t GetShapes(Shape** buffer, uint32_t capacity) const = 0;

    // Removes it from its scene first; releases its shapes.
    virtual void Release() = 0;

    void* userData = nullptr;
};

class RigidStatic : public RigidActor
{
};

enum RigidBodyFlag : uint32_t
{
    kBodyKinematic = 1,
    kBodyEnableContinuousDetection = 4,
};

enum ActorFlag : uint32_t
{
    kActorDisableGravity = 2,
};

class RigidDynamic : public RigidActor
{
public:
    virtual uint32_t GetRigidBodyFlags() const = 0;
    virtual void SetRigidBodyFlag(RigidBodyFlag flag, bool value) = 0;
    virtual uint32_t GetActorFlags() const = 0;
    virtual void SetActorFlag(ActorFlag flag, bool value) = 0;

    // Reached in the next step: the body moves there within that one step and
    // pushes what is in its way. Only for kinematic bodies in a scene.
    virtual void SetKinematicTarget(const Pose& target) = 0;
    virtual bool GetKinematicTarget(Pose& target) const = 0;

    virtual Vec3 GetLinearVelocity() const = 0;
    virtual void SetLinearVelocity(const Vec3& velocity, bool wake = true) = 0;
    virtual Vec3 GetAngularVelocity() const = 0;
    virtual void SetAngularVelocity(const Vec3& velocity, bool wake = true) = 0;

    virtual float GetMass() const = 0;
    virtual void SetMass(float mass) = 0;
    // The mass frame: centre of mass and principal axes, in the actor's frame.
    virtual Pose GetCenterOfMassLocalPose() const = 0;
    virtual void SetCenterOfMassLocalPose(const Pose& pose) = 0;
    // Diagonal inertia in the mass frame; a zero component never turns.
    virtual Vec3 GetMassSpaceInertiaTensor() const = 0;
    virtual void SetMassSpaceInertiaTensor(const Vec3& inertia) = 0;
    // Mass frame and inertia from the simulation shapes at uniform density,
    // for the given total mass; the centre of mass is kept at centerOfMass
    // when one is given.
    virtual void SetMassAndUpdateInertia(float mass, const Vec3* centerOfMass = nullptr) = 0;

    virtual float GetLinearDamping() const = 0;
    virtual void SetLinearDamping(float damping) = 0;
    virtual float GetAngularDamping() const = 0;
    virtual void SetAngularDamping(float damping) = 0;

    virtual void AddForce(const Vec3& force, ForceMode mode, bool wake = true) = 0;

    virtual void SetSleepThreshold(float threshold) = 0; // mass-normalised kinetic energy
    virtual float GetSleepThreshold() const = 0;
    virtual void SetSolverIterationCounts(uint32_t positionIterations, uint32_t velocityIterations = 1) = 0;
    virtual void GetSolverIterationCounts(uint32_t& positionIterations, uint32_t& velocityIterations) const = 0;

    virtual void WakeUp() = 0;
    virtual void PutToSleep() = 0;
    virtual bool IsSleeping() const = 0;
};
} // namespace physicskit
