#pragma once

#include "Runtime/Modules/IPhysics.h"

// What the physics module answers the engine core through IPhysics: body
// state, collision objects for scripts, and the meshes' shared collision
// shapes cooked by the running kit.
class PhysicsModuleInterface final : public IPhysics
{
public:
    void SetRigidbodyState(Component& body, const RigidbodyState& state) override;
    void GetRigidbodyState(Component& body, RigidbodyState& state) override;
    void GetVelocity(Component& body, float velocity[3]) override;
    void GetGravity(float gravity[3]) override;
    void SetCapsuleHeight(Component& capsule, float height) override;
    brisol::Ref<brisol::Object> CreateCollision(CollisionRecord& record) override;
    int32_t GetColliderMaterial(Component& collider) override;
    int32_t GetMeshColliderMesh(Component& collider) override;
    void CookToBytes(Mesh& mesh, MeshShapeKind kind, int32_t targetPlatform, std::vector<uint8_t>& bytes) override;
    void FreeBuffer(void* buffer) override;
    PhysicsMeshShape* CookMeshShape(Mesh& mesh, MeshShapeKind kind) override;
    PhysicsMeshShape* CreateMeshFromCookedData(MeshShapeKind kind, const uint8_t* data, size_t size) override;
    void ReleaseTriangleMeshShape(PhysicsMeshShape* shape) override;
    void ReleaseConvexMeshShape(PhysicsMeshShape* shape) override;
};

// Listed in the program's module registrations: publishes the interface
// while the engine's modules live.
void RegisterModule_Physics();
