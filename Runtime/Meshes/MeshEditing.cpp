/*
 * Edits and reads back a mesh's CPU-side geometry: vertex channels, indices, sub-meshes and
 * bounds. Setters make the shared data private before writing, so other holders keep theirs, and
 * then copy the values in and mark or announce the change. Positions come first, because they fix
 * the vertex count that the other channels and the indices are checked against. Sources that
 * overlap the mesh's own storage are copied aside before that storage is resized.
 */
#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Math/ColorRGBA32.h"
#include "Runtime/Math/ColorRGBAf.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Meshes/IndexTopology.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Serialize/TriangleStrip.h"
#include "Runtime/Utilities/FormatString.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr const char* kUVNames[4] = {"uv", "uv2", "uv3", "uv4"};

void LogMeshError(const char* message, int32_t instanceID)
{
    ReportLogMessage(message, 0, "", __LINE__, kLogModeError, instanceID);
}

void LogOutOfBounds(const char* arrayName)
{
    const std::string message = FormatString(
        "Mesh.%s is out of bounds. The supplied array needs to be the same size as the Mesh.vertices array.",
        arrayName);
    ReportLogMessage(message.c_str(), 0, "", __LINE__, kLogModeError);
}

uint16_t ReadIndex(const std::vector<uint8_t>& buffer, size_t index)
{
    // The buffer holds plain bytes, so an index is copied out instead of being read through a cast
    // pointer.
    uint16_t value;
    memcpy(&value, buffer.data() + index * sizeof(uint16_t), sizeof(value));
    return value;
}

// Tells whether a smaller vertex count would strand an index: for indices 0, 1, 2 a limit of 3
// gives false and a limit of 2 gives true. An empty buffer gives false.
bool AnyIndexAtLeast(const std::vector<uint8_t>& buffer, uint32_t limit)
{
    for (size_t i = 0; i < buffer.size() / sizeof(uint16_t); ++i)
        if (ReadIndex(buffer, i) >= limit)
            return true;
    return false;
}

// A source array may point into the mesh's own data, which the operation
// reallocates before it copies: such a source is copied out first.
const void* Detached(const void* source, size_t bytes, const void* block, size_t blockBytes,
                     std::vector<uint8_t>& staging)
{
    // Tests two half-open ranges for overlap. A 12-byte source at 100 ends at 112, so it misses a
    // block starting at 112 but overlaps one starting at 108 and is copied. The result may point
    // into staging, which must therefore live until the caller has finished reading.
    const uintptr_t begin = reinterpret_cast<uintptr_t>(source);
    const uintptr_t blockBegin = reinterpret_cast<uintptr_t>(block);
    if (source == nullptr || block == nullptr || bytes == 0 || begin + bytes <= blockBegin ||
        begin >= blockBegin + blockBytes)
        return source;
    staging.assign(static_cast<const uint8_t*>(source), static_cast<const uint8_t*>(source) + bytes);
    return staging.data();
}

// Copies `count` vertices of `components` floats each into the channel.
void WriteFloatChannel(VertexData& vertices, int channel, const float* values, uint32_t components,
                       uint32_t count)
{
    // The source is tightly packed while the channel follows its own stride: with 3 components,
    // vertex 2 is read from float 6 on. The channel must already be stored as floats with at least
    // that many components.
    for (uint32_t vertex = 0; vertex < count; ++vertex)
        memcpy(vertices.ChannelData(channel, vertex), values + size_t{vertex} * components,
               components * sizeof(float));
}
} // namespace

// Replaces the positions and, when the count differs, resizes every channel with them. The limit
// and index checks come before UnshareData, so a call they refuse leaves the mesh untouched.
bool Mesh::SetVertices(const Vector3f* positions, uint32_t count)
{
    if (count > kMaxMeshVertices)
    {
        LogMeshError(kMeshTooManyVerticesMessage, GetInstanceID());
        return false;
    }
    const uint32_t previous = GetVertexCount();
    // Growing cannot push a valid index out of range, so only a smaller count scans the buffer.
    // Going from 4 vertices to 3 is refused if some index is 3.
    if (count < previous && AnyIndexAtLeast(m_SharedData->m_IndexBuffer, count))
    {
        LogMeshError(
            "Mesh.vertices is too small. The supplied vertex array has less vertices than are referenced "
            "by the triangles array.",
            GetInstanceID());
        return false;
    }
    UnshareData();
    std::vector<uint8_t> staging;
    // Done after UnshareData, so the block compared is the one about to be resized, and before
    // ResizeVertices, which may move or free the bytes the source points to.
    positions = static_cast<const Vector3f*>(Detached(positions, size_t{count} * sizeof(Vector3f),
                                                      m_SharedData->m_VertexData.GetDataPtr(),
                                                      m_SharedData->m_VertexData.GetDataSize(), staging));
    const uint32_t channels = m_SharedData->m_VertexData.GetChannelMask() | (1u << kShaderChannelVertex);
    if (count != previous)
    {
        if (!ResizeVertices(count, channels))
            return false;
        const uint32_t others = channels & ~(1u << kShaderChannelVertex);
        // Added vertices get starting values in the other channels; positions are left out because
        // the copy below fills them. Going from 4 to 6 vertices initialises 2, starting at vertex
        // 4.
        if (previous != 0 && count > previous && others != 0)
            m_SharedData->m_VertexData.InitVertices(previous, count - previous, others);
    }
    const ChannelInfo& position = m_SharedData->m_VertexData.GetChannel(kShaderChannelVertex);
    // The copy below writes three floats per vertex, so positions in any other format are
    // converted first.
    if (position.format != kChannelFormatFloat || position.dimension != 3)
    {
        ChannelFormatTable formats;
        memcpy(formats, kDefaultChannelFormats, sizeof(formats));
        ResizeVertices(count, channels, 1u << kShaderChannelVertex, &formats);
    }
    // No positions (a null or empty array) leave nothing to copy.
    if (count != 0)
        WriteFloatChannel(m_SharedData->m_VertexData, kShaderChannelVertex, &positions->x, 3, count);
    SetChannelsDirty(1u << kShaderChannelVertex, false);
    // With an unchanged count m_LocalAABB stays as it was, so moved positions need a separate
    // RecalculateBounds call.
    if (count != previous)
        RecalculateBounds(true);
    return true;
}

// Shared by normals, tangents and UV sets. It writes straight into m_SharedData, so the caller
// must have called UnshareData, and on true the caller also marks the change. Removing the channel
// counts as success; a count that differs from the vertex count gives false.
bool Mesh::SetFloatChannel(int channel, const float* values, uint32_t dimension, uint32_t count,
                           const char* arrayName)
{
    const uint32_t channels = m_SharedData->m_VertexData.GetChannelMask();
    if (values == nullptr || count == 0)
    {
        // No values means no channel: the vertex count stays and only this channel's bit is
        // dropped from the mask.
        ResizeVertices(GetVertexCount(), channels & ~(1u << channel));
        return true;
    }
    if (count != GetVertexCount())
    {
        LogOutOfBounds(arrayName);
        return false;
    }
    std::vector<uint8_t> staging;
    values = static_cast<const float*>(Detached(values, size_t{count} * dimension * sizeof(float),
                                                m_SharedData->m_VertexData.GetDataPtr(),
                                                m_SharedData->m_VertexData.GetDataSize(), staging));
    ChannelFormatTable formats;
    memcpy(formats, kDefaultChannelFormats, sizeof(formats));
    formats[channel] = ChannelFormat{kChannelFormatFloat, static_cast<uint8_t>(dimension)};
    const ChannelInfo& info = m_SharedData->m_VertexData.GetChannel(channel);
    // An absent channel has dimension 0 and needs no conversion, since adding its bit creates it
    // from formats. One that exists with another layout must be rebuilt: a UV set of 2 floats
    // given 3 per vertex, for example.
    const bool reformat =
        info.dimension != 0 && (info.format != kChannelFormatFloat || info.dimension != dimension);
    ResizeVertices(count, channels | (1u << channel), reformat ? 1u << channel : 0, &formats);
    WriteFloatChannel(m_SharedData->m_VertexData, channel, values, dimension, count);
    return true;
}

// A refused count returns before the dirty flag and the message, so users hear only of real
// changes. Passing null removes the normals and does notify.
void Mesh::SetNormals(const Vector3f* normals, uint32_t count)
{
    UnshareData();
    if (!SetFloatChannel(kShaderChannelNormal, normals != nullptr ? &normals->x : nullptr, 3, count,
                         "normals"))
        return;
    m_MeshFlags |= kMeshVerticesDirty;
    NotifyUsers(kOnDidModifyMesh);
}

void Mesh::SetTangents(const Vector4f* tangents, uint32_t count)
{
    UnshareData();
    // Tangents carry four floats, the fourth being the handedness that CopyTransformed leaves
    // alone.
    if (!SetFloatChannel(kShaderChannelTangent, tangents != nullptr ? &tangents->x : nullptr, 4, count,
                         "tangents"))
        return;
    m_MeshFlags |= kMeshVerticesDirty;
    NotifyUsers(kOnDidModifyMesh);
}

void Mesh::SetUV(uint32_t set, const float* values, uint32_t dimension, uint32_t count)
{
    // Checked before set is used to index kUVNames and before UnshareData, so a bad set or
    // dimension is ignored without a log message or a private copy.
    if (set > 3 || dimension < 1 || dimension > 4)
        return;
    UnshareData();
    const int channel = kShaderChannelTexCoord0 + static_cast<int>(set);
    if (SetFloatChannel(channel, values, dimension, count, kUVNames[set]))
        SetChannelsDirty(1u << channel, false);
}

void Mesh::SetColors32(const ColorRGBA32* colors, uint32_t count)
{
    UnshareData();
    const uint32_t channels = GetVertexData().GetChannelMask();
    if (colors == nullptr || count == 0)
    {
        // Removing the colors also clears the device-layout setting, as no color bytes remain for
        // it to describe.
        ResizeVertices(GetVertexCount(), channels & ~(1u << kShaderChannelColor));
        m_MeshFlags |= kMeshVerticesDirty;
        NotifyUsers(kOnDidModifyMesh);
        SetColorsInDeviceLayout(false);
        return;
    }
    if (count != GetVertexCount())
    {
        LogOutOfBounds("colors");
        return;
    }
    std::vector<uint8_t> staging;
    colors = static_cast<const ColorRGBA32*>(Detached(colors, size_t{count} * sizeof(ColorRGBA32),
                                                      m_SharedData->m_VertexData.GetDataPtr(),
                                                      m_SharedData->m_VertexData.GetDataSize(), staging));
    const ChannelInfo& info = GetVertexData().GetChannel(kShaderChannelColor);
    // The loop below writes four bytes per vertex, so a color channel that is not four UNorm8
    // components is reformatted first.
    const bool reformat = info.dimension != 0 && (info.format != kChannelFormatUNorm8 || info.dimension != 4);
    ResizeVertices(count, channels | (1u << kShaderChannelColor), reformat ? 1u << kShaderChannelColor : 0);
    VertexData& vertices = m_SharedData->m_VertexData;
    for (uint32_t vertex = 0; vertex < count; ++vertex)
        memcpy(vertices.ChannelData(kShaderChannelColor, vertex), &colors[vertex], sizeof(ColorRGBA32));
    SetColorsInDeviceLayout(true);
    m_MeshFlags |= kMeshVerticesDirty;
    NotifyUsers(kOnDidModifyMesh);
}

void Mesh::SetSubMeshCount(uint32_t count, bool recalculateBounds)
{
    UnshareData();
    std::vector<SubMesh>& subMeshes = m_SharedData->m_SubMeshes;
    std::vector<uint8_t>& indices = m_SharedData->m_IndexBuffer;
    // Zero leaves no sub-mesh at all, unlike Clear, which keeps one empty sub-mesh.
    if (count == 0)
    {
        indices.clear();
        subMeshes.clear();
    }
    else if (count < subMeshes.size())
    {
        // Cuts the indices where the first dropped sub-mesh begins, which relies on the ranges
        // lying in order. With sub-meshes of 6 and 3 indices, going down to one keeps the first 12
        // bytes. The min stops resize from growing the buffer when firstByte lies past its end.
        indices.resize(std::min<size_t>(indices.size(), subMeshes[count].firstByte));
        subMeshes.resize(count);
    }
    else if (count > subMeshes.size())
    {
        SubMesh appended;
        // Added sub-meshes are empty and start at the end of the indices, which keeps the ranges
        // in order for a later cut or SetIndices.
        appended.firstByte = static_cast<uint32_t>(indices.size());
        subMeshes.resize(count, appended);
        if (recalculateBounds)
            RecalculateBounds(true);
    }
}

// Replaces one sub-mesh's indices, taking 16-bit or 32-bit values and storing 16-bit ones. All
// checks come before the first change to the buffer, so a refused call leaves indices and
// sub-meshes as they were.
bool Mesh::SetIndices(const void* indices, uint32_t count, uint32_t subMeshIndex, int32_t topology,
                      uint32_t flags)
{
    UnshareData();
    const int32_t id = GetInstanceID();
    if (indices == nullptr && count != 0)
    {
        LogMeshError("failed setting triangles. triangles is NULL", id);
        return false;
    }
    if (subMeshIndex >= GetSubMeshCount())
    {
        LogMeshError("Failed setting triangles. Submesh index is out of bounds.", id);
        return false;
    }
    if (topology == kPrimitiveTriangles && count % 3 != 0)
    {
        LogMeshError(
            "Failed setting triangles. The number of supplied triangle indices must be a multiple of 3.", id);
        return false;
    }
    const bool sixteenBit = (flags & kMeshIndicesAre16Bit) != 0;
    std::vector<uint8_t> staging;
    // The buffer is shrunk or grown before the values are written, so indices taken from this same
    // buffer are copied aside here.
    indices = Detached(indices, size_t{count} * (sixteenBit ? sizeof(uint16_t) : sizeof(uint32_t)),
                       m_SharedData->m_IndexBuffer.data(), m_SharedData->m_IndexBuffer.size(), staging);
    auto indexAt = [&](uint32_t i) -> uint32_t
    {
        if (sixteenBit)
            return static_cast<const uint16_t*>(indices)[i];
        return static_cast<const uint32_t*>(indices)[i];
    };
    const uint32_t vertexCount = GetVertexCount();
    for (uint32_t i = 0; i < count; ++i)
    {
        if (indexAt(i) >= vertexCount)
        {
            const std::string message =
                FormatString("Failed setting triangles. Some indices are referencing out of "
                             "bounds vertices. IndexCount: %d, VertexCount: %d",
                             static_cast<int>(count), static_cast<int>(vertexCount));
            LogMeshError(message.c_str(), id);
            return false;
        }
    }

    std::vector<SubMesh>& subMeshes = m_SharedData->m_SubMeshes;
    std::vector<uint8_t>& buffer = m_SharedData->m_IndexBuffer;
    SubMesh& target = subMeshes[subMeshIndex];
    const size_t oldBytes = size_t{target.indexCount} * sizeof(uint16_t);
    const size_t newBytes = size_t{count} * sizeof(uint16_t);
    // Both ends are clamped to the buffer, so a range reaching past it is resized from the bytes
    // really there. Take a range of 6 indices from byte 12 to 24: 3 new indices erase 6 bytes at
    // 12, while 9 insert 6 bytes at 24. Either way the later sub-meshes' bytes shift intact, and
    // what is left in this range is overwritten below.
    const size_t start = std::min<size_t>(target.firstByte, buffer.size());
    const size_t oldEnd = std::min(start + oldBytes, buffer.size());
    if (newBytes < oldEnd - start)
        buffer.erase(buffer.begin() + static_cast<ptrdiff_t>(start),
                     buffer.begin() + static_cast<ptrdiff_t>(start + (oldEnd - start - newBytes)));
    else
        buffer.insert(buffer.begin() + static_cast<ptrdiff_t>(oldEnd), newBytes - (oldEnd - start), 0);
    target.indexCount = count;
    target.topology = topology;
    // Later starts follow the shifted bytes, each beginning where the one before ends: if the
    // target starts at byte 12 and now has 9 indices, the next starts at 30.
    for (size_t k = subMeshIndex + 1; k < subMeshes.size(); ++k)
        subMeshes[k].firstByte = subMeshes[k - 1].firstByte + subMeshes[k - 1].indexCount * 2;
    for (uint32_t i = 0; i < count; ++i)
    {
        const uint16_t value = static_cast<uint16_t>(indexAt(i));
        memcpy(buffer.data() + start + size_t{i} * sizeof(uint16_t), &value, sizeof(value));
    }
    // Has to follow the copy, since the vertex range is worked out from the stored indices.
    UpdateSubMeshVertexRange(subMeshIndex);
    // The whole mesh's bounds with the sub-meshes': a renderer culls by them.
    RecalculateBounds(true);
    SetChannelsDirty(0, true);
    return true;
}

void Mesh::UpdateSubMeshVertexRange(uint32_t subMesh)
{
    ::UpdateSubMeshVertexRange(m_SharedData->m_SubMeshes[subMesh], m_SharedData->m_IndexBuffer);
}

void Mesh::GetVertices(Vector3f* out) const
{
    GetVertexData().ReadChannelAsFloats(kShaderChannelVertex, 3, &out->x);
}

void Mesh::GetColors(ColorRGBAf* out) const
{
    // Four floats per vertex are written from out->r on, which relies on ColorRGBAf keeping its
    // components in a row.
    GetVertexData().ReadChannelAsFloats(kShaderChannelColor, 4, &out->r);
}

void Mesh::GetUV(uint32_t set, float* out, uint32_t dimension) const
{
    // The same limits as in SetUV; outside them out is left untouched.
    if (set > 3 || dimension < 1 || dimension > 4)
        return;
    GetVertexData().ReadChannelAsFloats(kShaderChannelTexCoord0 + static_cast<int>(set), dimension, out);
}

void Mesh::GetTriangles(std::vector<int32_t>& out) const
{
    // The overload called below appends, so the list is emptied once here. A sub-mesh of lines or
    // points logs an error and adds nothing, and the loop goes on to the next one.
    out.clear();
    for (uint32_t subMesh = 0; subMesh < GetSubMeshCount(); ++subMesh)
        GetTriangles(out, subMesh);
}

// Appends the sub-mesh as a triangle list and leaves earlier contents of out alone. False means a
// bad index or a topology without triangles; an empty or out-of-range index range still returns
// true.
bool Mesh::GetTriangles(std::vector<int32_t>& out, uint32_t subMeshIndex) const
{
    if (subMeshIndex >= GetSubMeshCount())
    {
        LogMeshError("Failed getting triangles. Submesh index is out of bounds.", GetInstanceID());
        return false;
    }
    const SubMesh& subMesh = GetSubMesh(subMeshIndex);
    if (subMesh.topology == kPrimitiveLines || subMesh.topology == kPrimitiveLineStrip ||
        subMesh.topology == kPrimitivePoints)
    {
        LogMeshError("Failed getting triangles. Submesh topology is lines or points.", GetInstanceID());
        return false;
    }
    const std::vector<uint8_t>& buffer = GetIndexBuffer();
    // Added up in 64 bits, because a large start and count could wrap in 32 bits and pass the
    // comparison.
    if (subMesh.indexCount == 0 ||
        uint64_t{subMesh.firstByte} + uint64_t{subMesh.indexCount} * 2 > buffer.size())
        return true; // an empty range, or one outside the indices, contributes nothing
    std::vector<uint16_t> indices(subMesh.indexCount);
    memcpy(indices.data(), buffer.data() + subMesh.firstByte, indices.size() * sizeof(uint16_t));
    if (subMesh.topology == kPrimitiveTriangleStrip)
    {
        dynamic_array<uint32_t> triangles(kMemTempAlloc);
        AppendStripAsTriangles32(indices.data(), indices.size(), triangles);
        out.insert(out.end(), triangles.begin(), triangles.end());
    }
    else if (subMesh.topology == kPrimitiveQuads)
    {
        // Each quad's four indices become two triangles, so the output is larger than the input
        // and is sized before it is written.
        std::vector<uint16_t> triangles(QuadTriangleIndexCount(subMesh.indexCount));
        WriteQuadsAsTriangles(indices.data(), subMesh.indexCount, triangles.data());
        out.insert(out.end(), triangles.begin(), triangles.end());
    }
    else
    {
        out.insert(out.end(), indices.begin(), indices.end());
    }
    return true;
}

void Mesh::Clear(bool keepVertexLayout)
{
    UnshareData();
    // Taken before the vertex data may be replaced, so the final call can mark the channels the
    // mesh used to have.
    const uint32_t formerChannels = GetVertexData().GetChannelMask();
    // One empty sub-mesh remains, so SetIndices on sub-mesh 0 is accepted straight after a clear.
    m_SharedData->m_SubMeshes.assign(1, SubMesh{});
    m_SharedData->m_Shapes.Clear();
    m_SharedData->m_IndexBuffer.clear();
    if (GetVertexCount() != 0)
    {
        // Keeping the layout shrinks to 0 vertices with the same channel mask; otherwise a new
        // VertexData drops the channels as well.
        if (keepVertexLayout)
        {
            ResizeVertices(0, formerChannels);
        }
        else
        {
            m_SharedData->m_VertexData = VertexData();
            m_MeshFlags |= kMeshVerticesDirty;
        }
    }
    m_SharedData->m_Skin.clear();
    SetColorsInDeviceLayout(false);
    ClearSkinCaches();
    SetChannelsDirty(formerChannels, true);
}

// Computes the local box from the geometry and then widens it by the blend shapes, so that
// vertices moved by a shape still lie inside the box used for culling. The widening needs float
// positions, as they are read as raw floats.
void Mesh::RecalculateBounds(bool notify)
{
    UnshareData();
    const VertexData& vertices = m_SharedData->m_VertexData;
    m_LocalAABB = RecalculateMeshBounds(vertices, m_SharedData->m_IndexBuffer, m_SharedData->m_SubMeshes);
    if (!m_SharedData->m_Shapes.vertices.empty() && GetVertexCount() != 0 && vertices.GetDataPtr() != nullptr &&
        vertices.GetChannel(kShaderChannelVertex).format == kChannelFormatFloat)
    {
        MinMaxAABB box(m_LocalAABB);
        for (const BlendShapeVertex& moved : m_SharedData->m_Shapes.vertices)
        {
            // A shape vertex beyond the mesh's vertex count is passed over, since its position
            // would be read from outside the data.
            if (moved.index >= GetVertexCount())
                continue;
            Vector3f position;
            memcpy(&position, vertices.ChannelData(kShaderChannelVertex, moved.index), sizeof(position));
            // The stored shape vertex is an offset: base (1, 0, 0) with offset (0, 2, 0) stretches
            // the box to take in (1, 2, 0). Each one is applied alone and in full.
            box.Encapsulate(position + moved.vertex);
        }
        m_LocalAABB = AABB(box);
    }
    // Without notify the new box is stored and telling the mesh's users is left to the caller.
    if (notify)
        NotifyBoundsChanged();
}
