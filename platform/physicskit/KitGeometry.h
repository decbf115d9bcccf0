#pragma once

// Stands in for the physics kit's geometry records and geometry queries.

#include "platform/physicskit/KitTypes.h"

namespace physicskit
{
class ConvexMesh;
class TriangleMesh;
class HeightField;

enum GeometryType : int32_t
{
    kGeometrySphere = 0,
    kGeometryCapsule = 2,
    kGeometryBox = 3,
    kGeometryConvexMesh = 4,
    kGeometryTriangleMesh = 5,
    kGeometryHeightField = 6,
    kGeometryInvalid = -1,
};

struct BoxGeometry
{
    Vec3 halfExtents{0.5f, 0.5f, 0.5f};
};

struct SphereGeometry
{
    float radius = 0.5f;
};

// Lies along its local X axis: two half spheres around a segment of twice
// halfHeight.
struct CapsuleGeometry
{
    float radius = 0.5f;
    float halfHeight = 0.5f;
};

// A cooked hull scaled per axis (scale rotation is the identity).
struct ConvexMeshGeometry
{
    ConvexMesh* mesh = nullptr;
    Vec3 scale{1.0f, 1.0f, 1.0f};
};

// A cooked triangle mesh scaled per axis.
struct TriangleMeshGeometry
{
    TriangleMesh* mesh = nullptr;
    Vec3 scale{1.0f, 1.0f, 1.0f};
};

struct HeightFieldGeometry
{
    HeightField* heightField = nullptr;
    float heightScale = 1.0f, rowScale = 1.0f, columnScale = 1.0f;
};

// One geometry of any kind.
class GeometryHolder
{
public:
    GeometryHolder() = default;
    GeometryHolder(const BoxGeometry& g) : m_Type(kGeometryBox) { m_Box = g; }
    GeometryHolder(const SphereGeometry& g) : m_Type(kGeometrySphere) { m_Sphere = g; }
    GeometryHolder(const CapsuleGeometry& g) : m_Type(kGeometryCapsule) { m_Capsule = g; }
    GeometryHolder(const ConvexMeshGeometry& g) : m_Type(kGeometryConvexMesh) { m_Convex = g; }
    GeometryHolder(const TriangleMeshGeometry& g) : m_Type(kGeometryTriangleMesh) { m_Triangles = g; }
    GeometryHolder(const HeightFieldGeometry& g) : m_Type(kGeometryHeightField) { m_HeightField = g; }

    GeometryType GetType() const { return m_Type; }
    const BoxGeometry& Box() const { return m_Box; }
    const SphereGeometry& Sphere() const { return m_Sphere; }
    const CapsuleGeometry& Capsule() const { return m_Capsule; }
    const ConvexMeshGeometry& Convex() const { return m_Convex; }
    const TriangleMeshGeometry& Triangles() const { return m_Triangles; }
    const HeightFieldGeometry& HeightFieldData() const { return m_HeightField; }

private:
    GeometryType m_Type = kGeometryInvalid;
    BoxGeometry m_Box;
    SphereGeometry m_Sphere;
    CapsuleGeometry m_Capsule;
    ConvexMeshGeometry m_Convex;
    TriangleMeshGeometry m_Triangles;
    HeightFieldGeometry m_HeightField;
};

// One ray hit, of a scene query or a geometry query.
class Shape;
class RigidActor;
struct RaycastHit
{
    Shape* shape = nullptr;
    RigidActor* actor = nullptr;
    Vec3 position;
    Vec3 normal;
    float distance = 0.0f;
    float u = 0.0f, v = 0.0f; // barycentric on a triangle-mesh triangle, else 0
    uint32_t faceIndex = 0xFFFFFFFFu; // the cooked mesh's triangle for triangle meshes
    uint32_t flags = 0;               // HitFlag bits filled
};

namespace GeometryQuery
{
// The world box of the geometry at the pose, grown by inflation around its
// centre (1 leaves it as it is).
Bounds3 GetWorldBounds(const GeometryHolder& geometry, const Pose& pose, float inflation = 1.0f);
// The closest hit of the ray (unit direction) with the geometry at the pose
// within maxDistance; false when it misses.
bool Raycast(const Vec3& origin, const Vec3& unitDirection, const GeometryHolder& geometry, const Pose& pose,
             float maxDistance, uint32_t hitFlags, RaycastHit& hit);
} // namespace GeometryQuery
} // namespace physicskit
