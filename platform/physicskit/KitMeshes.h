#pragma once

// Stands in for the physics kit's collision meshes and their cooking. Cooked
// bytes are our own format ("OPKM", then the kind, counts and arrays, all
// little-endian); loading checks every count against the bytes present and
// rebuilds Bullet's shapes from them.

#include "platform/physicskit/KitTypes.h"

#include <cstddef>
#include <cstdint>

namespace physicskit
{
class OutputStream
{
public:
    virtual ~OutputStream() = default;
    // Answers the number of bytes taken.
    virtual uint32_t Write(const void* data, uint32_t count) = 0;
};

class InputStream
{
public:
    virtual ~InputStream() = default;
    // Answers the number of bytes copied; fewer than asked at the end.
    virtual uint32_t Read(void* destination, uint32_t count) = 0;
};

// The hull of a point set, at most kMaxHullVertices corners.
class ConvexMesh
{
public:
    virtual ~ConvexMesh() = default;
    virtual uint32_t GetVertexCount() const = 0;
    virtual const Vec3* GetVertices() const = 0;
    virtual void Release() = 0;
};

// Triangles over 16-bit vertex indices, for static (or kinematic) shapes.
class TriangleMesh
{
public:
    virtual ~TriangleMesh() = default;
    virtual uint32_t GetVertexCount() const = 0;
    virtual const Vec3* GetVertices() const = 0;
    virtual uint32_t GetTriangleCount() const = 0;
    virtual const uint16_t* GetTriangles() const = 0; // three per triangle
    // For each kept triangle, its index in the description that was cooked
    // (cooking drops degenerate triangles).
    virtual const uint32_t* GetTrianglesRemap() const = 0;
    virtual void Release() = 0;
};

// Only created and released: nothing in the scene uses one.
struct HeightFieldDesc
{
    uint32_t rows = 0;
    uint32_t columns = 0;
    const int16_t* samples = nullptr; // rows * columns heights
};

class HeightField
{
public:
    virtual ~HeightField() = default;
    virtual uint32_t GetRowCount() const = 0;
    virtual uint32_t GetColumnCount() const = 0;
    virtual void Release() = 0;
};

constexpr uint32_t kMaxHullVertices = 256;

struct ConvexMeshDesc
{
    const void* points = nullptr;
    uint32_t pointCount = 0;
    uint32_t pointStride = 12;
    uint32_t flags = kConvexComputeHull;
    uint32_t vertexLimit = kMaxHullVertices; // at most kMaxHullVertices

    enum : uint32_t
    {
        kConvexComputeHull = 4,
    };
};

struct TriangleMeshDesc
{
    const void* points = nullptr;
    uint32_t pointCount = 0;
    uint32_t pointStride = 12;
    const void* triangles = nullptr;
    uint32_t triangleCount = 0;
    uint32_t triangleStride = 6;
    uint32_t flags = 0;

    enum : uint32_t
    {
        kFlipNormals = 1,     // reverse every triangle's winding
        k16BitIndices = 2,    // triangles are uint16_t triples (the only kind cooked)
    };
};

struct CookingParams
{
    int32_t targetPlatform = 0; // recorded in the cooked bytes, nothing else
};

class Cooking
{
public:
    virtual ~Cooking() = default;
    virtual const CookingParams& GetParams() const = 0;
    virtual void SetParams(const CookingParams& params) = 0;
    // False (and nothing written) when the points are empty, not finite or
    // have no volume; false too when the stream takes fewer bytes than given.
    virtual bool CookConvexMesh(const ConvexMeshDesc& desc, OutputStream& stream) = 0;
    // False when an index is out of range, the points are not finite, nothing
    // is left after degenerate triangles are dropped, the indices are not
    // 16-bit, or the stream takes fewer bytes than given.
    virtual bool CookTriangleMesh(const TriangleMeshDesc& desc, OutputStream& stream) = 0;
    virtual void Release() = 0;
};

class Foundation;
Cooking* CreateCooking(uint32_t version, Foundation& foundation, const CookingParams& params);
} // namespace physicskit
