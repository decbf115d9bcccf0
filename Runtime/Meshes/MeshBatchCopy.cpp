/*
 * Decides whether a mesh can join a dynamic batch and does the index and vertex copying that
 * merges such meshes into shared buffers. CanDynamicBatchMesh and HasDynamicBatchLayout come
 * first, since AppendBatchVertices relies on the layout they accept and does not test it again.
 * MakeDynamicBatchMeshData turns a mesh's vertex data into the plain description that
 * AppendBatchVertices reads. Nothing is kept between calls, so a caller advances its destinations
 * by the counts the two copy functions return.
 */
#include "Runtime/GfxDevice/DynamicBatching.h"
#include "Runtime/Meshes/MeshBatching.h"
#include "Runtime/Meshes/SharedMeshData.h"
#include "Runtime/Meshes/TransformVertices.h"

#include <bit>
#include <emmintrin.h>

namespace
{
constexpr uint32_t kExtraChannelsMask = 0x7C; // Color, TexCoord0 to TexCoord3

uint32_t ChannelBytes(const ChannelInfo& channel)
{
    return GetChannelFormatSize(channel.format) * channel.dimension;
}

bool IsFloatChannel(const VertexData& vertices, int channel, uint32_t dimension)
{
    // AppendBatchVertices passes on one stride for position, normal and tangent, so all three have
    // to sit in stream 0.
    const ChannelInfo& info = vertices.GetChannel(channel);
    return info.stream == 0 && info.format == kChannelFormatFloat && info.dimension == dimension;
}
} // namespace

uint32_t GetDynamicBatchFilledChannels(uint32_t requested)
{
    const uint32_t extras = requested & kExtraChannelsMask;
    // countr_zero of 0 is 32, and shifting a 32-bit value by 32 is undefined, so a mask without
    // extras leaves here.
    if (extras == 0)
        return requested;
    const uint32_t lowest = 1u << std::countr_zero(extras);
    const uint32_t highest = 1u << (31 - std::countl_zero(extras));
    // TexCoord0 (0x08) and TexCoord3 (0x40) give 0x80 - 0x08 = 0x78, which adds TexCoord1 and
    // TexCoord2.
    return requested | ((highest << 1) - lowest);
}

bool HasDynamicBatchLayout(const VertexData& vertices, uint32_t channels)
{
    // The batch copy reads Float positions, normals and tangents from stream
    // 0 and the other channels as one run of bytes of one stream.
    const uint32_t present = channels & vertices.GetChannelMask();
    if (vertices.GetDataPtr() == nullptr || !IsFloatChannel(vertices, kShaderChannelVertex, 3) ||
        vertices.GetChannel(kShaderChannelVertex).offset != 0)
        return false;
    if ((present & (1u << kShaderChannelNormal)) != 0 && !IsFloatChannel(vertices, kShaderChannelNormal, 3))
        return false;
    if ((present & (1u << kShaderChannelTangent)) != 0 && !IsFloatChannel(vertices, kShaderChannelTangent, 4))
        return false;
    const ChannelInfo* previous = nullptr;
    for (int channel = kShaderChannelColor; channel <= kShaderChannelTexCoord3; ++channel)
    {
        if ((present & (1u << channel)) == 0)
            continue;
        const ChannelInfo& info = vertices.GetChannel(channel);
        // Channels the mesh lacks are skipped, so a present channel must begin where the last
        // present one ended: 4 bytes of Color at offset 24 put the next at 28.
        if (previous != nullptr &&
            (info.stream != previous->stream || info.offset != previous->offset + ChannelBytes(*previous)))
            return false;
        previous = &info;
    }
    return true;
}

bool CanDynamicBatchMesh(const SharedMeshData& mesh, uint32_t channels, uint32_t vertexCount)
{
    if (vertexCount > kDynamicBatchMaxSubMeshVertices || mesh.m_IndexBuffer.empty())
        return false;
    // The count is at most 300 here, so the product cannot overflow. Five channels allow 180
    // vertices, three allow the full 300.
    return vertexCount * static_cast<uint32_t>(std::popcount(channels)) <= kDynamicBatchMaxVertexChannels &&
           HasDynamicBatchLayout(mesh.m_VertexData, channels);
}

DynamicBatchMeshData MakeDynamicBatchMeshData(const VertexData& vertices)
{
    DynamicBatchMeshData data;
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
        data.channels[channel] = vertices.GetChannel(channel);
    for (int stream = 0; stream < DynamicBatchMeshData::kStreamCount; ++stream)
    {
        data.streamOffsets[stream] = vertices.GetStream(stream).offset;
        data.streamStrides[stream] = vertices.GetStream(stream).stride;
    }
    // The pointer is borrowed: the description is usable only while the vertex data keeps its
    // buffer.
    data.vertexData = vertices.GetDataPtr();
    data.vertexCount = vertices.GetVertexCount();
    data.channelMask = vertices.GetChannelMask();
    return data;
}

uint32_t CopyBatchIndices(uint16_t* destination, const uint16_t* source, uint32_t count, uint32_t firstVertex,
                          uint32_t base, bool isStrip)
{
    // The shift works modulo 65536, so a base below firstVertex is fine: base 40 and firstVertex
    // 100 give 65476, and index 105 becomes 45.
    const uint16_t offset = static_cast<uint16_t>(base - firstVertex);
    uint16_t* out = destination;
    // Repeating the last written index and the first new one makes degenerate triangles that join
    // the strips. A nonzero base is taken to mean that destination[-1] has been written.
    if (isStrip && base != 0 && count > 0)
    {
        out[0] = destination[-1];
        out[1] = static_cast<uint16_t>(source[0] + offset);
        out += 2;
    }
    // Eight at a time; the source may be the destination itself (quads
    // rewritten in place), which reads each index before it is written.
    const __m128i offsets = _mm_set1_epi16(static_cast<short>(offset));
    uint32_t i = 0;
    for (; i + 8 <= count; i += 8, out += 8)
    {
        const __m128i read = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_add_epi16(read, offsets));
    }
    for (; i < count; ++i)
        *out++ = static_cast<uint16_t>(source[i] + offset);
    // An even length keeps the winding of the next strip: 5 indices become 6, and a following
    // strip of 4 writes 2 + 4.
    if (isStrip && (count & 1) != 0)
    {
        *out = out[-1];
        ++out;
    }
    return static_cast<uint32_t>(out - destination);
}

uint32_t AppendBatchVertices(uint8_t* destination, const Matrix4x4f& matrix, const DynamicBatchMeshData& mesh,
                             uint32_t firstVertex, uint32_t count, uint32_t channelMask, uint32_t itemFlags)
{
    TransformVerticesSource source;
    source.stride = mesh.streamStrides[0];
    source.vertices =
        mesh.vertexData + mesh.streamOffsets[0] + static_cast<size_t>(firstVertex) * source.stride;
    // The batch's channels include those it fills for meshes that lack them:
    // only the mesh's own are read from it.
    const uint32_t present = channelMask & mesh.channelMask;
    if ((present & (1u << kShaderChannelNormal)) != 0)
        source.normalOffset = mesh.channels[kShaderChannelNormal].offset;
    if ((present & (1u << kShaderChannelTangent)) != 0)
        source.tangentOffset = mesh.channels[kShaderChannelTangent].offset;
    for (int channel = kShaderChannelColor; channel <= kShaderChannelTexCoord3; ++channel)
    {
        if ((present & (1u << channel)) == 0)
            continue;
        const ChannelInfo& info = mesh.channels[channel];
        // The first present channel sets the start and the others only add their size, which works
        // because HasDynamicBatchLayout demanded adjacent bytes in one stream.
        if (source.extra == nullptr)
        {
            source.extraStride = mesh.streamStrides[info.stream];
            source.extra = mesh.vertexData + mesh.streamOffsets[info.stream] + info.offset +
                           static_cast<size_t>(firstVertex) * source.extraStride;
        }
        source.extraBytes += ChannelBytes(info);
    }
    if (source.extraBytes == 0)
        source.extra = nullptr;
    TransformVertices(destination, matrix, count, source, itemFlags);
    return count;
}
