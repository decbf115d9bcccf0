/*
 * Pairs one kit mesh, triangle or convex, with a heap record that holds it: the Make overloads
 * take the mesh over, ReleasePhysicsMeshShape gives it back, and CreatePhysicsMeshShapeFromBytes
 * has the kit build it from a stream of cooked bytes.
 */
#include "Runtime/Physics/PhysicsMeshShape.h"

#include "Runtime/Physics/PhysicsMemoryStream.h"
#include "Runtime/Physics/PhysicsModule.h"

#include "platform/physicskit/KitPhysics.h"

PhysicsMeshShape* MakePhysicsMeshShape(physicskit::TriangleMesh* triangles)
{
    // Passes a failed kit creation through as null, so callers test one result.
    if (triangles == nullptr)
        return nullptr;
    auto* shape = new PhysicsMeshShape();
    shape->triangles = triangles;
    return shape;
}

PhysicsMeshShape* MakePhysicsMeshShape(physicskit::ConvexMesh* convex)
{
    if (convex == nullptr)
        return nullptr;
    auto* shape = new PhysicsMeshShape();
    shape->convex = convex;
    return shape;
}

void ReleasePhysicsMeshShape(PhysicsMeshShape* shape)
{
    if (shape == nullptr)
        return;
    // A kit that has shut down took its meshes with it.
    const bool kitRunning = GetPhysicsSDK() != nullptr;
    if (kitRunning && shape->triangles != nullptr)
        shape->triangles->Release();
    if (kitRunning && shape->convex != nullptr)
        shape->convex->Release();
    delete shape;
}

PhysicsMeshShape* CreatePhysicsMeshShapeFromBytes(IPhysics::MeshShapeKind kind, const uint8_t* data, size_t size)
{
    physicskit::Physics* physics = GetPhysicsSDK();
    if (physics == nullptr || data == nullptr || size == 0)
        return nullptr;
    // The stream wraps the caller's bytes and lives only for this call, so the data must stay
    // valid until the function returns.
    PhysicsMemoryStream stream(data, size);
    if (kind == IPhysics::kConvexMeshShape)
        return MakePhysicsMeshShape(physics->CreateConvexMesh(stream));
    return MakePhysicsMeshShape(physics->CreateTriangleMesh(stream));
}
