#include "Runtime/Meshes/SubMesh.h"

#include "Runtime/Meshes/IndexTopology.h"
#include "Runtime/Meshes/VertexData.h"
#include "Runtime/Serialize/TriangleStrip.h"

#include <algorithm>
#include <cstring>

const char kMeshTooManyVerticesMessage[] =
    "Mesh.vertices is too large. A mesh may not have more than 65000 vertices.";

namespace
{
uint32_t AvailableIndices(const SubMesh& subMesh, const std::vector<uint8_t>& indexBuffer)
{
    if (subMesh.firstByte >= indexBuffer.size())
        return 0;
    const uint64_t available = (indexBuffer.size() - subMesh.firstByte) / sizeof(uint16_t);
    return static_cast<uint32_t>(std::min<uint64_t>(available, subMesh.indexCount));
}

uint16_t IndexAt(const uint16_t* indices, uint32_t i)
{
    uint16_t value;
    memcpy(&value, indices + i, sizeof(value));
    return value;
}

Vector3f PositionAt(const VertexData& vertices, uint32_t vertex)
{
    Vector3f position;
    memcpy(&position, vertices.ChannelData(kShaderChannelVertex, vertex), sizeof(position));
    return position;
}

// Eight lanes of maxima over blocks of eight indices, which the compiler turns
// into one vector operation per block: loading checks every index of a mesh.
uint16_t LargestIndex(const uint8_t* bytes, size_t count)
{
    constexpr size_t kLanes = 8;
    uint16_t lanes[kLanes] = {};
    size_t i = 0;
    for (; i + kLanes <= count; i += kLanes)
    {
        uint16_t block[kLanes];
        memcpy(block, bytes + i * sizeof(uint16_t), sizeof(block));
        for (size_t lane = 0; lane < kLanes; ++lane)
            lanes[lane] = std::max(lanes[lane], block[lane]);
    }
    uint16_t largest = *std::max_element(lanes, lanes + kLanes);
    for (; i < count; ++i)
    {
        uint16_t index;
        memcpy(&index, bytes + i * sizeof(uint16_t), sizeof(index));
        largest = std::max(largest, index);
    }
    return largest;
}

AABB BoundsOf(const MinMaxAABB& box)
{
    return box.IsValid() ? AABB(box) : AABB();
}
} // namespace

DrawBuffersRange GetSubMeshDrawRange(const SubMesh& subMesh, bool convertStrips)
{
    const int32_t converted = convertStrips ? kPrimitiveTriangleStrip : kPrimitiveQuads;
    const bool useConverted = subMesh.topology == converted;
    return DrawBuffersRange{useConverted ? kPrimitiveTriangles : subMesh.topology,
                            static_cast<int32_t>(useConverted ? subMesh.convertedFirstByte : subMesh.firstByte),
                            static_cast<int32_t>(useConverted ? subMesh.convertedIndexCount : subMesh.indexCount),
                            static_cast<int32_t>(subMesh.baseVertex),
                            static_cast<int32_t>(subMesh.firstVertex),
                            static_cast<int32_t>(subMesh.vertexCount),
                            0};
}

uint32_t GetMeshPrimitiveCount(const std::vector<SubMesh>& subMeshes)
{
    uint32_t primitives = 0;
    for (const SubMesh& subMesh : subMeshes)
        primitives += static_cast<uint32_t>(GetPrimitiveCount(static_cast<int32_t>(subMesh.indexCount),
                                                              static_cast<GfxPrimitiveType>(subMesh.topology)));
    return primitives;
}

const uint16_t* GetSubMeshIndices(const SubMesh& subMesh, const std::vector<uint8_t>& indexBuffer)
{
    if (indexBuffer.empty() || subMesh.firstByte >= indexBuffer.size())
        return nullptr;
    return reinterpret_cast<const uint16_t*>(indexBuffer.data() + subMesh.firstByte);
}

void UpdateSubMeshVertexRange(SubMesh& subMesh, const std::vector<uint8_t>& indexBuffer)
{
    const uint16_t* indices = GetSubMeshIndices(subMesh, indexBuffer);
    const uint32_t count = indices != nullptr ? AvailableIndices(subMesh, indexBuffer) : 0;
    if (count == 0)
    {
        subMesh.firstVertex = 0;
        subMesh.vertexCount = 0;
        return;
    }
    uint16_t lowest = 0xFFFF;
    uint16_t highest = 0;
    for (uint32_t i = 0; i < count; ++i)
    {
        lowest = std::min(lowest, IndexAt(indices, i));
        highest = std::max(highest, IndexAt(indices, i));
    }
    subMesh.firstVertex = lowest;
    subMesh.vertexCount = uint32_t{highest} - lowest + 1;
}

std::vector<uint16_t> BuildUploadIndices(const std::vector<uint8_t>& indexBuffer, std::vector<SubMesh>& subMeshes)
{
    std::vector<uint16_t> upload;
    const bool converts = std::any_of(subMeshes.begin(), subMeshes.end(), [](const SubMesh& subMesh)
                                      { return subMesh.topology == kPrimitiveTriangleStrip ||
                                               subMesh.topology == kPrimitiveQuads; });
    if (!converts)
        return upload;
    upload.resize(indexBuffer.size() / sizeof(uint16_t));
    memcpy(upload.data(), indexBuffer.data(), upload.size() * sizeof(uint16_t));
    for (SubMesh& subMesh : subMeshes)
    {
        if (subMesh.topology != kPrimitiveTriangleStrip && subMesh.topology != kPrimitiveQuads)
            continue;
        const uint16_t* indices = GetSubMeshIndices(subMesh, indexBuffer);
        const uint32_t count = indices != nullptr ? AvailableIndices(subMesh, indexBuffer) : 0;
        std::vector<uint16_t> source(count);
        if (count != 0)
            memcpy(source.data(), indices, count * sizeof(uint16_t));
        const size_t at = upload.size();
        if (subMesh.topology == kPrimitiveTriangleStrip)
        {
            upload.resize(at + 3 * CountTrianglesInStrip(source.data(), count));
            ConvertStripToTriangles16(source.data(), count, upload.data() + at);
        }
        else
        {
            upload.resize(at + QuadTriangleIndexCount(count));
            WriteQuadsAsTriangles(source.data(), count, upload.data() + at);
        }
        subMesh.convertedFirstByte = static_cast<uint32_t>(at * sizeof(uint16_t));
        subMesh.convertedIndexCount = static_cast<uint32_t>(upload.size() - at);
    }
    return upload;
}

AABB RecalculateMeshBounds(const VertexData& vertices, const std::vector<uint8_t>& indexBuffer,
                           std::vector<SubMesh>& subMeshes)
{
    const bool hasPositions = vertices.HasChannel(kShaderChannelVertex) && vertices.GetDataPtr() != nullptr &&
                              vertices.GetChannel(kShaderChannelVertex).format == 0 &&
                              vertices.GetChannel(kShaderChannelVertex).dimension >= 3;
    MinMaxAABB all;
    if (hasPositions)
        for (uint32_t vertex = 0; vertex < vertices.GetVertexCount(); ++vertex)
            all.Encapsulate(PositionAt(vertices, vertex));
    for (SubMesh& subMesh : subMeshes)
    {
        MinMaxAABB box;
        const uint16_t* indices = GetSubMeshIndices(subMesh, indexBuffer);
        const uint32_t count = indices != nullptr && hasPositions ? AvailableIndices(subMesh, indexBuffer) : 0;
        for (uint32_t i = 0; i < count; ++i)
            if (IndexAt(indices, i) < vertices.GetVertexCount())
                box.Encapsulate(PositionAt(vertices, IndexAt(indices, i)));
        subMesh.localAABB = BoundsOf(box);
    }
    return BoundsOf(all);
}

const char* ValidateMeshGeometry(const VertexData& vertices, const std::vector<uint8_t>& indexBuffer,
                                 const std::vector<SubMesh>& subMeshes, size_t skinCount)
{
    const uint32_t vertexCount = vertices.GetVertexCount();
    if (vertexCount > kMaxMeshVertices)
        return kMeshTooManyVerticesMessage;
    if (vertices.GetDataPtr() != nullptr)
    {
        VertexData expected;
        ChannelFormatTable formats = {};
        for (int channel = 0; channel < kShaderChannelCount; ++channel)
            formats[channel] = {vertices.GetChannel(channel).format, vertices.GetChannel(channel).dimension};
        const StreamLayout streams = {vertices.GetStream(0).channelMask, vertices.GetStream(1).channelMask,
                                      vertices.GetStream(2).channelMask, vertices.GetStream(3).channelMask};
        expected.ComputeLayout(vertexCount, vertices.GetChannelMask(), 0, streams, formats);
        if (expected.GetDataSize() != vertices.GetDataSize())
            return "Mesh vertex data size does not match its layout.";
    }
    if (skinCount != 0 && skinCount != vertexCount)
        return "Mesh skin does not have one entry per vertex.";
    if (indexBuffer.size() % sizeof(uint16_t) != 0)
        return "Mesh index buffer holds a partial index.";
    const uint64_t indexBytes = indexBuffer.size();
    for (const SubMesh& subMesh : subMeshes)
    {
        if (subMesh.topology < kPrimitiveTriangles || subMesh.topology > kPrimitivePoints)
            return "Mesh sub-mesh has an unknown topology.";
        if (indexBytes == 0)
            continue; // no CPU copy of the indices to check against
        if (subMesh.firstByte % sizeof(uint16_t) != 0 ||
            uint64_t{subMesh.firstByte} + uint64_t{subMesh.indexCount} * sizeof(uint16_t) > indexBytes)
            return "Mesh sub-mesh lies outside the index buffer.";
    }
    if (indexBytes != 0)
    {
        if (LargestIndex(indexBuffer.data(), indexBytes / sizeof(uint16_t)) >= vertexCount)
            return "Mesh index refers to a vertex it does not have.";
    }
    return nullptr;
}
