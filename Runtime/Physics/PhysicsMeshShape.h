#pragma once

#include "Runtime/Modules/IPhysics.h"

#include <cstddef>
#include <cstdint>

namespace physicskit
{
class ConvexMesh;
class TriangleMesh;
} // namespace physicskit

// A cooked collision mesh of the kit, of one kind.
struct PhysicsMeshShape
{
    physicskit::TriangleMesh* triangles = nullptr;
    physicskit::ConvexMesh* convex = nullptr;
};

// Null (nothing allocated) for a null kit mesh.
PhysicsMeshShape* MakePhysicsMeshShape(physicskit::TriangleMesh* triangles);
PhysicsMeshShape* MakePhysicsMeshShape(physicskit::ConvexMesh* convex);
// Releases the kit mesh and the record; null does nothing.
void ReleasePhysicsMeshShape(PhysicsMeshShape* shape);
// A shape of the kind from cooked bytes; every count is checked against the
// bytes present, so outside bytes are safe. Null when the kit refuses them.
PhysicsMeshShape* CreatePhysicsMeshShapeFromBytes(IPhysics::MeshShapeKind kind, const uint8_t* data, size_t size);
