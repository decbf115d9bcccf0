#pragma once

#include "Runtime/Modules/ModuleInterfaces.h"

#include <cstddef>
#include <cstdint>

#include <vector>

class Component;
class Mesh;
// A collision mesh of the physics kit; only the physics module looks inside.
struct PhysicsMeshShape;
// A shape pair's contacts as a collision message carries them; only the
// physics module looks inside.
struct CollisionRecord;

namespace brisol
{
class Object;
template <typename T>
class Ref;
} // namespace brisol

// A rigid body's pose and motion, as network views exchange them.
struct RigidbodyState
{
    float position[3];
    float rotation[4];
    float velocity[3];
    float angularVelocity[3];
};

// What the engine core asks of the physics module. The module publishes its
// implementation through SetIPhysics when it initialises; without one,
// GetIPhysics() answers null and nothing is cooked.
class IPhysics
{
public:
    enum MeshShapeKind : int
    {
        kTriangleMeshShape = 0, // the positions and 16-bit triangles
        kConvexMeshShape = 1,   // the convex hull of the positions
    };

    virtual ~IPhysics() = default;
    // Body operations take the Rigidbody component; capsule, collider and
    // mesh-collider operations their component kinds.
    virtual void SetRigidbodyState(Component& body, const RigidbodyState& state) = 0;
    virtual void GetRigidbodyState(Component& body, RigidbodyState& state) = 0;
    virtual void GetVelocity(Component& body, float velocity[3]) = 0;
    virtual void GetGravity(float gravity[3]) = 0;
    virtual void SetCapsuleHeight(Component& capsule, float height) = 0;
    // The script Collision a script's collision message receives, seen from
    // the party the record's side names.
    virtual brisol::Ref<brisol::Object> CreateCollision(CollisionRecord& record) = 0;
    virtual int32_t GetColliderMaterial(Component& collider) = 0;
    virtual int32_t GetMeshColliderMesh(Component& collider) = 0;
    // Null when the kit cannot cook the mesh.
    virtual PhysicsMeshShape* CookMeshShape(Mesh& mesh, MeshShapeKind kind) = 0;
    // A shape of the kind from bytes the kit cooked earlier (stored with a
    // mesh); null when the kit refuses them.
    virtual PhysicsMeshShape* CreateMeshFromCookedData(MeshShapeKind kind, const uint8_t* data, size_t size) = 0;
    virtual void ReleaseTriangleMeshShape(PhysicsMeshShape* shape) = 0;
    virtual void ReleaseConvexMeshShape(PhysicsMeshShape* shape) = 0;
    // The mesh's cooked bytes for a target platform; empty when it cannot be cooked.
    virtual void CookToBytes(Mesh& mesh, MeshShapeKind kind, int32_t targetPlatform, std::vector<uint8_t>& bytes) = 0;
    // Frees a buffer the module handed out with the global allocator; null does nothing.
    virtual void FreeBuffer(void* buffer) = 0;
};
