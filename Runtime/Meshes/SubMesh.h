#pragma once

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Geometry/AABB.h"

#include <cstdint>
#include <vector>

class VertexData;

// One material slot's range of a mesh's 16-bit index buffer.
struct SubMesh
{
    int32_t topology = kPrimitiveTriangles;
    uint32_t firstByte = 0;
    uint32_t indexCount = 0;
    uint32_t baseVertex = 0;  // always 0 for meshes
    uint32_t firstVertex = 0; // smallest index used
    uint32_t vertexCount = 0; // largest minus smallest index used, plus 1
    uint32_t spare = 0;
    // Where the uploaded index data holds this strip's or quads' triangle list.
    uint32_t convertedFirstByte = 0;
    uint32_t convertedIndexCount = 0;
    AABB localAABB;
};

// Indices are 16-bit: no mesh has more vertices than this.
constexpr uint32_t kMaxMeshVertices = 65535;
extern const char kMeshTooManyVerticesMessage[];

// The device draw range of the sub-mesh; a strip (when `convertStrips`) or a
// quads sub-mesh (otherwise) draws its converted triangle list instead.
DrawBuffersRange GetSubMeshDrawRange(const SubMesh& subMesh, bool convertStrips);

// Triangles, strip triangles, two per quad, lines, line-strip segments, points.
uint32_t GetMeshPrimitiveCount(const std::vector<SubMesh>& subMeshes);

// The sub-mesh's indices, or null when its first byte is not inside the buffer.
const uint16_t* GetSubMeshIndices(const SubMesh& subMesh, const std::vector<uint8_t>& indexBuffer);

// firstVertex and vertexCount from the indices the sub-mesh uses.
void UpdateSubMeshVertexRange(SubMesh& subMesh, const std::vector<uint8_t>& indexBuffer);

// The index data a device receives: the buffer itself, followed (when a
// sub-mesh is a strip or quads) by each such sub-mesh's triangle list, whose
// place is recorded in the sub-mesh. Empty when no sub-mesh needs converting.
std::vector<uint16_t> BuildUploadIndices(const std::vector<uint8_t>& indexBuffer, std::vector<SubMesh>& subMeshes);

// The bounds of the positions (zero when there are none), and every
// sub-mesh's bounds over the vertices its indices reference.
AABB RecalculateMeshBounds(const VertexData& vertices, const std::vector<uint8_t>& indexBuffer,
                           std::vector<SubMesh>& subMeshes);

// Null when the geometry is consistent, else what is wrong. Data that is not
// there (no vertex bytes, no indices, as a non-readable mesh keeps them) is
// consistent; present data must fit the layout, indices must be whole,
// reference existing vertices and lie in the sub-meshes' ranges, and a skin
// has one entry per vertex.
const char* ValidateMeshGeometry(const VertexData& vertices, const std::vector<uint8_t>& indexBuffer,
                                 const std::vector<SubMesh>& subMeshes, size_t skinCount);
