#pragma once

#include "Runtime/Modules/IPhysics.h"

// What the physics module answers the engine core through IPhysics: the
// meshes' shared collision shapes, cooked by the running kit.
class PhysicsModuleInterface final : public IPhysics
{
public:
    PhysicsMeshShape* CookMeshShape(Mesh& mesh, MeshShapeKind kind) override;
    PhysicsMeshShape* CreateMeshFromCookedData(MeshShapeKind kind, const uint8_t* data, size_t size) override;
    void ReleaseTriangleMeshShape(PhysicsMeshShape* shape) override;
    void ReleaseConvexMeshShape(PhysicsMeshShape* shape) override;
};

// Listed in the program's module registrations: publishes the interface
// while the engine's modules live.
void RegisterModule_Physics();
