/*
 * Reads a mesh's 16-bit index buffer through its sub-meshes to get draw ranges, vertex ranges,
 * bounds and load checks. A sub-mesh names its indices by a byte offset and a count, and the
 * helpers cut that count to what the buffer holds. BuildUploadIndices writes the converted ranges
 * that GetSubMeshDrawRange later hands out, so it has to run before a converted sub-mesh is drawn.
 * SpanOfIndices does the fast scan behind both UpdateSubMeshVertexRange and ValidateMeshGeometry.
 */
#include "Runtime/Meshes/SubMesh.h"

#include "Runtime/Meshes/IndexTopology.h"
#include "Runtime/Meshes/VertexData.h"
#include "Runtime/Serialize/TriangleStrip.h"

#include <algorithm>
#include <cstring>
#include <limits>

const char kMeshTooManyVerticesMessage[] =
    "Mesh.vertices is too large. A mesh may not have more than 65000 vertices.";

namespace
{
uint32_t AvailableIndices(const SubMesh& subMesh, const std::vector<uint8_t>& indexBuffer)
{
    // Also keeps the unsigned subtraction below from wrapping.
    if (subMesh.firstByte >= indexBuffer.size())
        return 0;
    // With 20 bytes, a firstByte of 8 and 10 indices claimed, (20 - 8) / 2 leaves 6. The minimum
    // is taken in 64 bits, so narrowing the result loses nothing.
    const uint64_t available = (indexBuffer.size() - subMesh.firstByte) / sizeof(uint16_t);
    return static_cast<uint32_t>(std::min<uint64_t>(available, subMesh.indexCount));
}

uint16_t IndexAt(const uint16_t* indices, uint32_t i)
{
    uint16_t value;
    // Copied as bytes because firstByte may put the pointer on an odd address.
    memcpy(&value, indices + i, sizeof(value));
    return value;
}

Vector3f PositionAt(const VertexData& vertices, uint32_t vertex)
{
    Vector3f position;
    memcpy(&position, vertices.ChannelData(kShaderChannelVertex, vertex), sizeof(position));
    return position;
}

// Lowest and highest index, both inclusive. The ends start crossed over, so the first index seen
// replaces both.
struct IndexSpan
{
    uint16_t lowest = 0xFFFF;
    uint16_t highest = 0;
};

// Minima and maxima of eight indices at a time, kept as the indices less
// 0x8000 in signed lanes: plain SSE2 has single-instruction signed 16-bit
// minima and maxima, and eight lanes are one vector register.
struct IndexLanes
{
    static constexpr size_t kCount = 8;
    static constexpr uint16_t kBias = 0x8000;
    int16_t lows[kCount];
    int16_t highs[kCount];

    IndexLanes()
    {
        // These starting values lose to any index, so a set of lanes that folded nothing does not
        // affect a merge. Unbiased, they are 0xFFFF and 0, the same as an empty IndexSpan.
        std::fill(std::begin(lows), std::end(lows), std::numeric_limits<int16_t>::max());
        std::fill(std::begin(highs), std::end(highs), std::numeric_limits<int16_t>::min());
    }
    void Fold(const uint8_t* bytes)
    {
        uint16_t block[kCount];
        memcpy(block, bytes, sizeof(block));
        for (size_t lane = 0; lane < kCount; ++lane)
        {
            // Flipping the top bit keeps the order: 0 becomes -32768, 0x7FFF becomes -1, 0x8000
            // becomes 0 and 0xFFFF becomes 32767.
            const int16_t biased = static_cast<int16_t>(block[lane] ^ kBias);
            lows[lane] = std::min(lows[lane], biased);
            highs[lane] = std::max(highs[lane], biased);
        }
    }
    void Merge(const IndexLanes& other)
    {
        for (size_t lane = 0; lane < kCount; ++lane)
        {
            lows[lane] = std::min(lows[lane], other.lows[lane]);
            highs[lane] = std::max(highs[lane], other.highs[lane]);
        }
    }
    IndexSpan Span() const
    {
        // Flipping the same bit again restores the index; the cast drops the sign bits that
        // integer promotion added.
        return {static_cast<uint16_t>(*std::min_element(std::begin(lows), std::end(lows)) ^ kBias),
                static_cast<uint16_t>(*std::max_element(std::begin(highs), std::end(highs)) ^ kBias)};
    }
};

// Loading checks every index of a mesh and takes each sub-mesh's vertex range
// from its indices: four sets of lanes, so four vector chains run side by
// side instead of one waiting on the last.
IndexSpan SpanOfIndices(const uint8_t* bytes, size_t count)
{
    constexpr size_t kBlock = IndexLanes::kCount;
    constexpr size_t kBlockBytes = kBlock * sizeof(uint16_t);
    IndexLanes first, second, third, fourth;
    size_t i = 0;
    // For 77 indices this loop runs twice and takes 64, the next takes one block of 8, and the
    // last 5 are compared one by one.
    for (; i + 4 * kBlock <= count; i += 4 * kBlock)
    {
        const uint8_t* at = bytes + i * sizeof(uint16_t);
        first.Fold(at);
        second.Fold(at + kBlockBytes);
        third.Fold(at + 2 * kBlockBytes);
        fourth.Fold(at + 3 * kBlockBytes);
    }
    for (; i + kBlock <= count; i += kBlock)
        first.Fold(bytes + i * sizeof(uint16_t));
    first.Merge(second);
    third.Merge(fourth);
    first.Merge(third);
    IndexSpan span = first.Span();
    // The tail goes straight into the span, in plain unsigned values, so it needs no bias.
    for (; i < count; ++i)
    {
        uint16_t index;
        memcpy(&index, bytes + i * sizeof(uint16_t), sizeof(index));
        span.lowest = std::min(span.lowest, index);
        span.highest = std::max(span.highest, index);
    }
    return span;
}

AABB BoundsOf(const MinMaxAABB& box)
{
    return box.IsValid() ? AABB(box) : AABB();
}
} // namespace

DrawBuffersRange GetSubMeshDrawRange(const SubMesh& subMesh, bool convertStrips)
{
    // Only one of the two topologies is swapped per call: with `convertStrips` a strip is drawn
    // from its triangles and quads keep their own range; without it, the other way round.
    const int32_t converted = convertStrips ? kPrimitiveTriangleStrip : kPrimitiveQuads;
    const bool useConverted = subMesh.topology == converted;
    // The vertex fields are the same for both ranges, since conversion reorders indices but refers
    // to the same vertices.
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
    // Counts by the stored topology and index count, not by the converted range.
    for (const SubMesh& subMesh : subMeshes)
        primitives += static_cast<uint32_t>(GetPrimitiveCount(static_cast<int32_t>(subMesh.indexCount),
                                                              static_cast<GfxPrimitiveType>(subMesh.topology)));
    return primitives;
}

const uint16_t* GetSubMeshIndices(const SubMesh& subMesh, const std::vector<uint8_t>& indexBuffer)
{
    // Only the start is checked, so callers pair this with AvailableIndices. The pointer may be
    // unaligned, which is why its users here copy from it as bytes.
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
    const IndexSpan span = SpanOfIndices(reinterpret_cast<const uint8_t*>(indices), count);
    subMesh.firstVertex = span.lowest;
    // Indices 5, 9 and 7 give a first vertex of 5 and a count of 5, with the unused 6 and 8
    // included. The sum is 32-bit, so the full span of 65536 fits.
    subMesh.vertexCount = uint32_t{span.highest} - span.lowest + 1;
}

std::vector<uint16_t> BuildUploadIndices(const std::vector<uint8_t>& indexBuffer, std::vector<SubMesh>& subMeshes)
{
    std::vector<uint16_t> upload;
    const bool converts = std::any_of(subMeshes.begin(), subMeshes.end(), [](const SubMesh& subMesh)
                                      { return subMesh.topology == kPrimitiveTriangleStrip ||
                                               subMesh.topology == kPrimitiveQuads; });
    // An empty result tells the caller that no sub-mesh was converted; the converted fields are
    // then left as they were.
    if (!converts)
        return upload;
    // The original indices go first, so each sub-mesh's firstByte is still right in the uploaded
    // buffer. Converted triangles are appended after them.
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
        // If the buffer so far holds 100 indices and the sub-mesh 8 quad indices, 12 are appended:
        // convertedFirstByte is 200 and convertedIndexCount is 12.
        const size_t at = upload.size();
        if (subMesh.topology == kPrimitiveTriangleStrip)
        {
            // The converter writes through a raw pointer, so the count that sizes the room must
            // agree with what it writes.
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
    // PositionAt copies a whole Vector3f, so fewer than three components or another format cannot
    // be read. The boxes then come from BoundsOf's fallback.
    const bool hasPositions = vertices.HasChannel(kShaderChannelVertex) && vertices.GetDataPtr() != nullptr &&
                              vertices.GetChannel(kShaderChannelVertex).format == 0 &&
                              vertices.GetChannel(kShaderChannelVertex).dimension >= 3;
    MinMaxAABB all;
    // Covers vertices that no sub-mesh uses as well, so this box can be larger than all the
    // sub-mesh boxes together.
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
    // Comes first, so the layout below is computed only for an accepted vertex count.
    if (vertexCount > kMaxMeshVertices)
        return kMeshTooManyVerticesMessage;
    if (vertices.GetDataPtr() != nullptr)
    {
        // The layout is computed afresh from the channels' formats and the streams' masks, and the
        // stored size must equal it exactly.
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
    // Zero stands for a mesh without a skin, which passes.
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
        // Summed in 64 bits: a firstByte of 0xFFFFFFFE with 2 indices would wrap round to 2 in 32
        // bits and pass.
        if (subMesh.firstByte % sizeof(uint16_t) != 0 ||
            uint64_t{subMesh.firstByte} + uint64_t{subMesh.indexCount} * sizeof(uint16_t) > indexBytes)
            return "Mesh sub-mesh lies outside the index buffer.";
    }
    if (indexBytes != 0)
    {
        // One scan covers the whole buffer, including indices outside every sub-mesh. The highest
        // index is enough to decide: with 10 vertices, 9 passes and 10 fails.
        if (SpanOfIndices(indexBuffer.data(), indexBytes / sizeof(uint16_t)).highest >= vertexCount)
            return "Mesh index refers to a vertex it does not have.";
    }
    return nullptr;
}
