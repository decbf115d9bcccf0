/*
 * Replaces a mesh's vertices, indices, sub-meshes and bounds from one description of the geometry.
 * SetGeometry first has RefusalOf check the input, then resizes the vertex storage to the channels
 * supplied and copies each channel by stride. After that it packs the index lists of all parts
 * into one 16-bit buffer, one sub-mesh for each part, and finally announces the new bounds and
 * marks the channels dirty.
 */
#include "Runtime/Meshes/MeshGeometry.h"

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/SubMesh.h"
#include "Runtime/Meshes/VertexChannels.h"
#include "Runtime/Utilities/FormatString.h"

#include <cstring>
#include <string>

namespace
{
// Answers null when the geometry is acceptable, otherwise the message to log. A formatted message
// lives in `detail`, so the caller must keep that string alive for as long as it uses the result.
const char* RefusalOf(const MeshGeometry& geometry, std::string& detail)
{
    if (geometry.vertexCount > kMaxMeshVertices)
        return kMeshTooManyVerticesMessage;
    if (geometry.vertexCount != 0 && geometry.positions == nullptr)
        return "Failed setting vertices. vertices is NULL";
    for (uint32_t part = 0; part < geometry.partCount; ++part)
    {
        const MeshGeometryPart& indices = geometry.parts[part];
        if (indices.indices == nullptr && indices.indexCount != 0)
            return "failed setting triangles. triangles is NULL";
        if (indices.indexCount % 3 != 0)
            return "Failed setting triangles. The number of supplied triangle indices must be a multiple of 3.";
        // Indices count from 0 across the whole vertex array: with 4 vertices, 3 passes and 4 is
        // refused. With no vertices, any index is refused.
        for (uint32_t i = 0; i < indices.indexCount; ++i)
            if (indices.indices[i] >= geometry.vertexCount)
            {
                detail = FormatString("Failed setting triangles. Some indices are referencing out of bounds "
                                      "vertices. IndexCount: %d, VertexCount: %d",
                                      static_cast<int>(indices.indexCount), static_cast<int>(geometry.vertexCount));
                return detail.c_str();
            }
    }
    return nullptr;
}

// The channels present in a format other than their default one.
uint32_t ChannelsToReformat(const VertexData& vertices, uint32_t channels)
{
    uint32_t reformat = 0;
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        const ChannelInfo& info = vertices.GetChannel(channel);
        // A dimension of 0 marks a channel the mesh does not have yet, which has no old format to
        // convert.
        if ((channels & (1u << channel)) != 0 && info.dimension != 0 &&
            (info.format != kDefaultChannelFormats[channel].format ||
             info.dimension != kDefaultChannelFormats[channel].dimension))
            reformat |= 1u << channel;
    }
    return reformat;
}

// Copies sizeof(T) bytes for each vertex, so the channel must already be stored in the format of
// T. Source and destination advance by their own strides: with a source stride of 24, vertex 2 is
// read from byte 48, whatever the spacing in the mesh.
template <class T>
void WriteChannel(VertexData& vertices, int channel, const T* source, uint32_t stride, uint32_t count)
{
    // An empty mesh may come with a null source.
    if (count == 0)
        return;
    const auto* from = reinterpret_cast<const uint8_t*>(source);
    uint8_t* to = vertices.ChannelData(channel, 0);
    // Channels that share a stream are interleaved, so the step is the stride of the whole stream,
    // not the size of T.
    const uint32_t toStride = vertices.GetStreamStride(vertices.GetChannel(channel).stream);
    for (uint32_t vertex = 0; vertex < count; ++vertex, from += stride, to += toStride)
        memcpy(to, from, sizeof(T));
}
} // namespace

bool Mesh::SetGeometry(const MeshGeometry& geometry)
{
    std::string detail;
    // This check only reads the input, so refused geometry leaves the mesh as it was.
    if (const char* refusal = RefusalOf(geometry, detail))
    {
        ReportLogMessage(refusal, 0, "", __LINE__, kLogModeError, GetInstanceID());
        return false;
    }
    const uint32_t channels = (1u << kShaderChannelVertex) |
                              (geometry.colors != nullptr ? 1u << kShaderChannelColor : 0u) |
                              (geometry.uv0 != nullptr ? 1u << kShaderChannelTexCoord0 : 0u);
    // Every channel in its default format: colours as bytes in device order.
    if (!ResizeVertices(geometry.vertexCount, channels, ChannelsToReformat(GetVertexData(), channels)))
        return false;
    SharedMeshData& shared = GetSharedDataForWriting();
    VertexData& vertices = shared.m_VertexData;
    const uint32_t count = geometry.vertexCount;
    WriteChannel(vertices, kShaderChannelVertex, geometry.positions, geometry.positionStride, count);
    if (geometry.colors != nullptr)
        WriteChannel(vertices, kShaderChannelColor, geometry.colors, geometry.colorStride, count);
    if (geometry.uv0 != nullptr)
        WriteChannel(vertices, kShaderChannelTexCoord0, geometry.uv0, geometry.uvStride, count);
    SetColorsInDeviceLayout(geometry.colors != nullptr);

    // The total is taken first so that the buffer is sized once. Parts of 6 and 3 indices need 18
    // bytes, and the second part starts at byte 12.
    size_t indexCount = 0;
    for (uint32_t part = 0; part < geometry.partCount; ++part)
        indexCount += geometry.parts[part].indexCount;
    shared.m_IndexBuffer.resize(indexCount * sizeof(uint16_t));
    shared.m_SubMeshes.assign(geometry.partCount, SubMesh{});
    uint32_t firstByte = 0;
    for (uint32_t part = 0; part < geometry.partCount; ++part)
    {
        const MeshGeometryPart& source = geometry.parts[part];
        SubMesh& subMesh = shared.m_SubMeshes[part];
        subMesh.firstByte = firstByte;
        subMesh.indexCount = source.indexCount;
        subMesh.localAABB = source.bounds;
        // A part with no indices may have a null pointer, which must not reach memcpy.
        if (source.indexCount != 0)
            memcpy(shared.m_IndexBuffer.data() + firstByte, source.indices, source.indexCount * sizeof(uint16_t));
        ::UpdateSubMeshVertexRange(subMesh, shared.m_IndexBuffer);
        // Offsets are in bytes, so the index count is scaled by the size of a 16-bit index.
        firstByte += source.indexCount * static_cast<uint32_t>(sizeof(uint16_t));
    }
    m_LocalAABB = geometry.bounds;
    NotifyBoundsChanged();
    SetChannelsDirty(channels, true);
    return true;
}
