/*
 * Holds loaded meshes in memory and the constants of the cooked format that cooking and loading
 * share. A convex mesh keeps just its corners, while a triangle mesh also owns a Bullet shape that
 * reads the mesh's own arrays in place. Release deletes the mesh at once, without counting users,
 * so a mesh has to outlive whatever still points into it.
 */
#pragma once

// The kit's cooked meshes with the Bullet shapes rebuilt from them; internal
// to the kit.

#include "platform/physicskit/KitMeshes.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <memory>
#include <vector>

namespace physicskit
{
class KitConvexMesh final : public ConvexMesh
{
public:
    explicit KitConvexMesh(std::vector<Vec3> vertices) : m_Vertices(std::move(vertices)) {}
    uint32_t GetVertexCount() const override { return static_cast<uint32_t>(m_Vertices.size()); }
    const Vec3* GetVertices() const override { return m_Vertices.data(); }
    void Release() override { delete this; }

private:
    std::vector<Vec3> m_Vertices;
};

class KitTriangleMesh final : public TriangleMesh
{
public:
    KitTriangleMesh(std::vector<Vec3> vertices, std::vector<uint16_t> triangles, std::vector<uint32_t> remap);
    uint32_t GetVertexCount() const override { return static_cast<uint32_t>(m_Vertices.size()); }
    const Vec3* GetVertices() const override { return m_Vertices.data(); }
    // The remap has one entry per kept triangle, so its size is the triangle count; m_Triangles is
    // three times as long.
    uint32_t GetTriangleCount() const override { return static_cast<uint32_t>(m_Remap.size()); }
    const uint16_t* GetTriangles() const override { return m_Triangles.data(); }
    const uint32_t* GetTrianglesRemap() const override { return m_Remap.data(); }
    void Release() override { delete this; }

    btBvhTriangleMeshShape& BulletShape() { return *m_Shape; }

private:
    std::vector<Vec3> m_Vertices;
    std::vector<uint16_t> m_Triangles;
    std::vector<uint32_t> m_Remap;
    // Declared between the arrays it points into and the shape that points to it: members are
    // destroyed in reverse order, so the shape goes first and the arrays last.
    std::unique_ptr<btTriangleIndexVertexArray> m_Arrays;
    std::unique_ptr<btBvhTriangleMeshShape> m_Shape;
};

// Our cooked bytes.
namespace CookedFormat
{
constexpr uint8_t kMagic[4] = {'O', 'P', 'K', 'M'};
constexpr uint32_t kVersion = 1;
constexpr uint32_t kConvex = 1;
constexpr uint32_t kTriangles = 2;
// A 16-bit index reaches 0 to 65535, so triangles can address at most 65536 points.
constexpr uint32_t kMaxTriangleVertices = 65536;
} // namespace CookedFormat
} // namespace physicskit
