#pragma once

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector3.h"

#include <cstdint>
#include <vector>

class Mesh;
struct PhysicsMeshShape;

namespace physicskit
{
class OutputStream;
}

// A mesh's collision data: its positions, welded, and its triangles as
// 16-bit indices.
struct CollisionMeshData
{
    std::vector<Vector3f> vertices;
    std::vector<uint16_t> indices;
};

// False (reported, except for a mesh without vertices) when the mesh gives
// no usable collision data: no CPU-side data, a sub-mesh without indices, a
// topology other than triangles and strips, or a non-finite position.
bool ExtractCollisionData(const Mesh& mesh, CollisionMeshData& data);
// Cooks the mesh's hull or triangles into the stream; with non-zero
// transform-type bits the vertices go through `matrix` first, and a
// mirroring one (bit 4) flips the triangles.
bool CookToStream(const Mesh& mesh, bool convex, const Matrix4x4f& matrix, uint32_t typeBits,
                  physicskit::OutputStream& stream);
// A kit convex or triangle mesh, null on any failure; released with
// ReleasePhysicsMeshShape.
PhysicsMeshShape* CookKitMesh(const Mesh& mesh, bool convex, const Matrix4x4f& matrix, uint32_t typeBits);
// The cooked bytes for the target platform; empty on failure.
void CookToBytes(const Mesh& mesh, bool convex, int32_t targetPlatform, std::vector<uint8_t>& bytes);
