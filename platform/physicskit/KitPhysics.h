#pragma once

// Stands in for the physics kit (the SDK the engine's physics runs on): a
// layer of our own over Bullet. Bullet does the broadphase (its dynamic AABB
// tree), the narrowphase, the sequential-impulse solver and sleeping; this
// layer gives the kit's API and its rules: a broadphase filter that calls the
// host's filter shader and keeps pair flags per pair, trigger and contact
// transitions taken from Bullet's manifolds after each step in shape-id
// order, at most 16 points per contact record, material combine modes set on
// each new contact point, kinematic targets met in one step, raycasts with
// pre- and post-filters, box overlaps, and cooking to bytes of our own.
// Height fields, vehicles and the controller manager are only created and
// released. No Bullet type appears in these headers.

#include "platform/physicskit/KitActors.h"
#include "platform/physicskit/KitFoundation.h"
#include "platform/physicskit/KitMeshes.h"
#include "platform/physicskit/KitScene.h"

namespace physicskit
{
struct ToleranceScale
{
    float length = 1.0f;
    float mass = 1000.0f;
    float speed = 10.0f;
};

class Physics
{
public:
    virtual ~Physics() = default;
    virtual const ToleranceScale& GetToleranceScale() const = 0;

    virtual Scene* CreateScene(const SceneDesc& desc) = 0;
    // The first material created is the kit's default material.
    virtual Material* CreateMaterial(float staticFriction, float dynamicFriction, float restitution) = 0;
    virtual uint32_t GetMaterialCount() const = 0;
    // Up to capacity materials in creation order; answers the number copied.
    virtual uint32_t GetMaterials(Material** buffer, uint32_t capacity) const = 0;

    virtual RigidStatic* CreateRigidStatic(const Pose& pose) = 0;
    virtual RigidDynamic* CreateRigidDynamic(const Pose& pose) = 0;

    // From bytes a Cooking wrote; null (with kErrorInvalidParameter) when the
    // bytes are not such a mesh.
    virtual ConvexMesh* CreateConvexMesh(InputStream& stream) = 0;
    virtual TriangleMesh* CreateTriangleMesh(InputStream& stream) = 0;
    virtual HeightField* CreateHeightField(const HeightFieldDesc& desc) = 0;

    virtual void Release() = 0;
};

// Null when the version is not this kit's or there is no foundation.
Physics* CreatePhysics(uint32_t version, Foundation& foundation, const ToleranceScale& scale);

// Extensions: nothing of their own beyond being opened and closed.
bool InitExtensions(Physics& physics);
void CloseExtensions();

// Vehicle support: only created and released.
bool InitVehicleSupport(Physics& physics);
void CloseVehicleSupport();

class BatchQuery
{
public:
    virtual ~BatchQuery() = default;
    virtual void Release() = 0;
};

struct BatchQueryDesc
{
    uint32_t maxRaycasts = 0;
    // Called for each candidate shape of a vehicle's suspension raycast.
    QueryFilterCallback* preFilter = nullptr;
};

BatchQuery* CreateBatchQuery(Scene& scene, const BatchQueryDesc& desc);

class TireFrictionTable
{
public:
    virtual ~TireFrictionTable() = default;
    virtual uint32_t GetTireTypeCount() const = 0;
    virtual uint32_t GetSurfaceTypeCount() const = 0;
    virtual float GetFriction(uint32_t surfaceType, uint32_t tireType) const = 0;
    virtual void Release() = 0;
};

// Every entry starts at the kit's default friction, 1.
TireFrictionTable* CreateTireFrictionTable(uint32_t tireTypes, uint32_t surfaceTypes);

class Vehicle
{
public:
    virtual ~Vehicle() = default;
    virtual void Release() = 0;
};

// Character controllers: the manager is created and released with a scene;
// no controller is ever made.
class ControllerManager
{
public:
    virtual ~ControllerManager() = default;
    virtual Scene& GetScene() const = 0;
    virtual void Release() = 0;
};

ControllerManager* CreateControllerManager(Scene& scene);
} // namespace physicskit
