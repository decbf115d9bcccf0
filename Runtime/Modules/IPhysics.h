#pragma once

#include "Runtime/Modules/ModuleInterfaces.h"

#include <cstddef>
#include <cstdint>

class Mesh;
// A collision mesh of the physics kit; only the physics module looks inside.
struct PhysicsMeshShape;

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
    // Null when the kit cannot cook the mesh.
    virtual PhysicsMeshShape* CookMeshShape(Mesh& mesh, MeshShapeKind kind) = 0;
    // A shape of the kind from bytes the kit cooked earlier (stored with a
    // mesh); null when the kit refuses them.
    virtual PhysicsMeshShape* CreateMeshFromCookedData(MeshShapeKind kind, const uint8_t* data, size_t size) = 0;
    virtual void ReleaseTriangleMeshShape(PhysicsMeshShape* shape) = 0;
    virtual void ReleaseConvexMeshShape(PhysicsMeshShape* shape) = 0;
};
