/*
 * Keeps a mesh's triangle and convex physics shapes in m_CollisionCache and makes each on first
 * request. Both getters go through one return-or-cook helper; after a load, shapes are either
 * cooked through those getters by usage flag or built from data already cooked. Marking the cache
 * out of date leaves the shapes in place, and they are released through the physics module.
 */
#include "Runtime/Meshes/Mesh.h"

#include "Runtime/Modules/IPhysics.h"

namespace
{
// A failed cook stores null, so the next request tries again.
PhysicsMeshShape* CachedOrCooked(Mesh& mesh, PhysicsMeshShape*& cached, IPhysics::MeshShapeKind kind)
{
    if (cached != nullptr)
        return cached;
    // The cache slot is a reference into the mesh, so the result is kept there; without a physics
    // module it stays null.
    if (IPhysics* physics = GetIPhysics())
        cached = physics->CookMeshShape(mesh, kind);
    return cached;
}
} // namespace

PhysicsMeshShape* Mesh::GetCollisionTriangleShape()
{
    return CachedOrCooked(*this, m_CollisionCache.triangles, IPhysics::kTriangleMeshShape);
}

PhysicsMeshShape* Mesh::GetCollisionConvexShape()
{
    return CachedOrCooked(*this, m_CollisionCache.convex, IPhysics::kConvexMeshShape);
}

void Mesh::CookCollisionShapesAfterLoad()
{
    if ((m_MeshUsageFlags & kMeshUsageCookTriangles) != 0)
        GetCollisionTriangleShape();
    if ((m_MeshUsageFlags & kMeshUsageCookConvex) != 0)
        GetCollisionConvexShape();
}

void Mesh::MarkCollisionShapesOutOfDate()
{
    if (m_CollisionCache.triangles != nullptr || m_CollisionCache.convex != nullptr)
        m_CollisionCache.outOfDate = true;
}

// Each shape is replaced only when its own bytes are given: convex data with empty triangle data
// leaves the cached triangle shape alone.
void Mesh::AdoptCookedCollisionShapes(const std::vector<uint8_t>& convex, const std::vector<uint8_t>& triangles)
{
    IPhysics* physics = GetIPhysics();
    if (physics == nullptr)
        return;
    // A mesh read again lets go of what it cached before.
    if (!convex.empty())
    {
        if (m_CollisionCache.convex != nullptr)
            physics->ReleaseConvexMeshShape(m_CollisionCache.convex);
        m_CollisionCache.convex =
            physics->CreateMeshFromCookedData(IPhysics::kConvexMeshShape, convex.data(), convex.size());
    }
    if (!triangles.empty())
    {
        if (m_CollisionCache.triangles != nullptr)
            physics->ReleaseTriangleMeshShape(m_CollisionCache.triangles);
        m_CollisionCache.triangles =
            physics->CreateMeshFromCookedData(IPhysics::kTriangleMeshShape, triangles.data(), triangles.size());
    }
}

void Mesh::ReleaseCollisionShapes()
{
    // Shapes exist only when a physics module cooked them; one that has since
    // gone took its kit, and the shapes with it.
    IPhysics* physics = GetIPhysics();
    if (physics != nullptr && m_CollisionCache.triangles != nullptr)
        physics->ReleaseTriangleMeshShape(m_CollisionCache.triangles);
    if (physics != nullptr && m_CollisionCache.convex != nullptr)
        physics->ReleaseConvexMeshShape(m_CollisionCache.convex);
    // Cleared even when no physics module is left, so the mesh keeps no pointer to a shape that
    // has gone.
    m_CollisionCache.triangles = nullptr;
    m_CollisionCache.convex = nullptr;
}
