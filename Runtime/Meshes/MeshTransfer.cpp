/*
 * Reads and writes a whole mesh through one routine and brings older stored forms to the current
 * layout on the way in. Mesh::Transfer moves the fields in stored order and leaves the geometry to
 * TransferVertexDataAndCompression, which uses either the live buffers or the packed streams.
 * Channel records pass through UpgradeStoredChannels and LayOutStoredVertexData, called from the
 * traits of the vertex data, while the oldest form comes in through TransferVertexArrays. After a
 * read, ValidateLoadedGeometry accepts the geometry or empties it, so the geometry must not be
 * relied on before that.
 */
#include "Runtime/Math/ColorRGBA32.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Meshes/CompressedMesh.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshSerializeTraits.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <utility>

namespace
{
// The stream limit keeps streams[info.stream] in LayOutStoredVertexData inside its array. A
// dimension of 0 passes here; the caller tests for that itself, as it marks an absent channel.
bool IsValidChannelRecord(const ChannelInfo& info)
{
    return info.stream < kMaxVertexStreams && info.format <= kChannelFormatSNorm8 && info.dimension <= 4;
}

template <class TransferFunction>
constexpr bool kReadsOtherByteOrder = std::is_same_v<TransferFunction, SwappedStreamReadTransfer>;

template <class TransferFunction>
bool ReadsSwapped(const TransferFunction& transfer)
{
    // The swapped stream reader is known by its type at compile time, while the safe reader has to
    // be asked at run time.
    if constexpr (kReadsOtherByteOrder<TransferFunction>)
        return true;
    else if constexpr (std::is_same_v<TransferFunction, SafeReadTransfer>)
        return transfer.IsOtherByteOrder();
    else
        return false;
}

// Index data travels as raw bytes, so its 16-bit values are swapped here pair by pair: 01 02
// becomes 02 01. An odd last byte stays as it is. Testing i + 1 < size() also handles an empty
// buffer, where size() - 1 would wrap around.
void SwapIndexBytes(std::vector<uint8_t>& indices)
{
    for (size_t i = 0; i + 1 < indices.size(); i += 2)
        std::swap(indices[i], indices[i + 1]);
}

// Copies sizeof(T) bytes per vertex, so the channel's format must be at least that wide. A shorter
// array fills only the first vertices, and a longer one is cut at the vertex count.
template <class T>
void CopyArrayIntoChannel(VertexData& vertices, int channel, const std::vector<T>& values)
{
    if (!vertices.HasChannel(channel) || vertices.GetDataPtr() == nullptr)
        return;
    const uint32_t count =
        std::min<uint32_t>(vertices.GetVertexCount(), static_cast<uint32_t>(values.size()));
    for (uint32_t vertex = 0; vertex < count; ++vertex)
        memcpy(vertices.ChannelData(channel, vertex), &values[vertex], sizeof(T));
}
} // namespace

bool UpgradeStoredChannels(const std::vector<ChannelInfo>& stored,
                           ChannelInfo (&channels)[kShaderChannelCount], uint32_t& channelMask)
{
    // Cleared first, so an unknown count leaves the caller with absent channels and not with old
    // contents.
    std::fill(std::begin(channels), std::end(channels), ChannelInfo{});
    switch (stored.size())
    {
    // Bits 0 to 4 keep their places and bit 5 moves to bit 7: a stored mask of 0x23 becomes 0x03 |
    // 0x80 = 0x83.
    case 0:
        // The tangent bit was bit 5 before there were channel records.
        channelMask = (channelMask & 0x1F) | ((channelMask << 2) & 0x80);
        return true;
    case 6:
        // The first five records keep their index and the sixth is the tangent; the channels in
        // between stay absent.
        std::copy(stored.begin(), stored.begin() + 5, channels);
        channels[kShaderChannelTangent] = stored[5];
        // An 8-bit colour is taken as four components, whatever dimension the old record gives.
        if (channels[kShaderChannelColor].format == kChannelFormatUNorm8)
            channels[kShaderChannelColor].dimension = 4;
        return true;
    // channelMask is left alone here and for six records, because the layout then follows the
    // records and falls back on the mask only if none of them is usable.
    case kShaderChannelCount:
        std::copy(stored.begin(), stored.end(), channels);
        return true;
    default:
        return false;
    }
}

// The offset in a record is not used: ComputeLayout gets only the streams, formats and dimensions.
void LayOutStoredVertexData(VertexData& data, uint32_t vertexCount, uint32_t channelMask,
                            const ChannelInfo (&channels)[kShaderChannelCount])
{
    uint32_t present = 0;
    StreamLayout streams = {};
    ChannelFormatTable formats = {};
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        const ChannelInfo& info = channels[channel];
        // A record the layout cannot place is dropped: the stored bytes then
        // no longer match the layout and the mesh is refused.
        if (info.dimension == 0 || !IsValidChannelRecord(info))
            continue;
        // Channel 0 in stream 0 and channel 1 in stream 1 give present = 3, streams[0] = 1 and
        // streams[1] = 2.
        present |= 1u << channel;
        streams[info.stream] |= 1u << channel;
        formats[channel] = ChannelFormat{info.format, info.dimension};
    }
    const uint32_t allChannels = (1u << kShaderChannelCount) - 1;
    if (present != 0)
        data.ComputeLayout(vertexCount, present, allChannels, streams, formats);
    else
        data.ComputeLayout(vertexCount, channelMask & allChannels, allChannels, kSingleStreamLayout,
                           kDefaultChannelFormats);
}

// m_MeshCompression must be transferred before this runs, since it selects the form. Apart from
// the old vertex arrays, both forms pass the same four fields in the same order and differ only in
// which of them are filled.
template <class TransferFunction>
void Mesh::TransferVertexDataAndCompression(TransferFunction& transfer)
{
    SharedMeshData& data = *m_SharedData;
    // An in-memory copy uses the live form even for a compressed mesh, so it does not go through
    // Compress and Decompress.
    const bool live = m_MeshCompression == 0 || transfer.IsInMemoryCopy();
    if (live)
    {
        transfer.Transfer(data.m_IndexBuffer, "m_IndexBuffer", kMetaInternalNode);
        transfer.Align();
        if (ReadsSwapped(transfer))
            SwapIndexBytes(data.m_IndexBuffer);
        transfer.Transfer(data.m_Skin, "m_Skin", kMetaInternalNode);
        // A run-time flag, so TransferVertexArrays has to compile for every transfer type although
        // only the safe reader can set it.
        bool readArrays = false;
        if constexpr (std::is_same_v<TransferFunction, SafeReadTransfer>)
            readArrays = transfer.IsStoredVersionAtMost(5);
        if (readArrays)
        {
            TransferVertexArrays(transfer);
        }
        else
        {
            transfer.Transfer(data.m_VertexData, "m_VertexData", kMetaInternalNode);
            // The vertex bytes were transferred without a type, so they are swapped afterwards,
            // once layout and bytes are both in place.
            if (ReadsSwapped(transfer))
                data.m_VertexData.SwapEndian();
        }
        // Keeps the field in the stored form; whatever a read puts in it is dropped.
        CompressedMesh none;
        transfer.Transfer(none, "m_CompressedMesh", kMetaInternalNode);
        return;
    }
    // Compressed: the live fields travel empty and the packed streams carry the data.
    std::vector<uint8_t> noIndices;
    std::vector<BoneInfluence> noSkin;
    VertexData noVertices;
    transfer.Transfer(noIndices, "m_IndexBuffer", kMetaInternalNode);
    transfer.Align();
    transfer.Transfer(noSkin, "m_Skin", kMetaInternalNode);
    transfer.Transfer(noVertices, "m_VertexData", kMetaInternalNode);
    CompressedMesh compressed;
    // Packs from the mesh itself, which the empty locals above leave untouched.
    if constexpr (TransferFunction::IsWriting())
        compressed.Compress(*this, GetMeshCompressionBits(m_MeshCompression));
    transfer.Transfer(compressed, "m_CompressedMesh", kMetaInternalNode);
    if constexpr (TransferFunction::IsReading())
    {
        bool present = true;
        // The safe reader may not have found the field, and Decompress must not then run on
        // streams that were never filled.
        if constexpr (std::is_same_v<TransferFunction, SafeReadTransfer>)
            present = transfer.DidReadLastField();
        if (present)
            compressed.Decompress(*this);
    }
}

template <class TransferFunction>
void Mesh::TransferVertexArrays(TransferFunction& transfer)
{
    std::vector<Vector3f> vertices;
    std::vector<Vector2f> uv;
    std::vector<Vector2f> uv1;
    std::vector<Vector4f> tangents;
    std::vector<Vector3f> normals;
    std::vector<ColorRGBA32> colors;
    transfer.Transfer(vertices, "m_Vertices");
    transfer.Transfer(uv, "m_UV");
    transfer.Transfer(uv1, "m_UV1");
    transfer.Transfer(tangents, "m_Tangents");
    transfer.Transfer(normals, "m_Normals");
    transfer.Transfer(colors, "m_Colors");
    uint32_t channels = 0;
    // A channel is present exactly when its array has entries, so a mesh with only positions and
    // normals sets just those two bits.
    const std::pair<bool, int> presence[] = {
        {!vertices.empty(), kShaderChannelVertex}, {!normals.empty(), kShaderChannelNormal},
        {!colors.empty(), kShaderChannelColor},    {!uv.empty(), kShaderChannelTexCoord0},
        {!uv1.empty(), kShaderChannelTexCoord1},   {!tangents.empty(), kShaderChannelTangent}};
    for (const auto& [present, channel] : presence)
        if (present)
            channels |= 1u << channel;
    // The position array alone decides the vertex count; the other arrays are cut to it when
    // copied.
    const uint32_t count = static_cast<uint32_t>(vertices.size());
    if (count > kMaxMeshVertices)
        return; // refused by the validation that follows every read
    // Creates the channels before the copies, because CopyArrayIntoChannel skips a channel that
    // does not exist.
    ResizeVertices(count, channels, channels);
    VertexData& data = m_SharedData->m_VertexData;
    CopyArrayIntoChannel(data, kShaderChannelVertex, vertices);
    CopyArrayIntoChannel(data, kShaderChannelNormal, normals);
    CopyArrayIntoChannel(data, kShaderChannelColor, colors);
    CopyArrayIntoChannel(data, kShaderChannelTexCoord0, uv);
    CopyArrayIntoChannel(data, kShaderChannelTexCoord1, uv1);
    CopyArrayIntoChannel(data, kShaderChannelTangent, tangents);
}

template <class TransferFunction>
void Mesh::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(8);
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return; // a mesh references no other object
    // A read fills m_SharedData in place, so this has to come before the first field is
    // transferred.
    UnshareData();
    // The stored and the device colour layouts are the same bytes here, so
    // leaving and re-entering the device layout is only the flag.
    const bool colorsInDeviceLayout = (m_MeshFlags & kMeshColorsInDeviceLayout) != 0;
    // Put back after the vertex data has been transferred; an early return in between would lose
    // it.
    m_MeshFlags &= ~kMeshColorsInDeviceLayout;
    transfer.Transfer(m_SharedData->m_SubMeshes, "m_SubMeshes", kMetaInternalNode);
    transfer.Transfer(m_SharedData->m_Shapes, "m_Shapes", kMetaInternalNode);
    transfer.Transfer(m_SharedData->m_BindPoses, "m_BindPose", kMetaInternalNode);
    transfer.Transfer(m_BoneNameHashes, "m_BoneNameHashes", kMetaInternalNode);
    transfer.Transfer(m_RootBoneNameHash, "m_RootBoneNameHash", kMetaInternalNode);
    // Has to precede TransferVertexDataAndCompression, which branches on the value just read.
    transfer.Transfer(m_MeshCompression, "m_MeshCompression", kMetaInternalNode);
    transfer.Transfer(m_IsReadable, "m_IsReadable", kMetaInternalNode);
    transfer.Transfer(m_KeepVertices, "m_KeepVertices", kMetaInternalNode);
    transfer.Transfer(m_KeepIndices, "m_KeepIndices", kMetaInternalNode);
    transfer.Align();
    TransferVertexDataAndCompression(transfer);
    if (colorsInDeviceLayout)
        m_MeshFlags |= kMeshColorsInDeviceLayout;
    transfer.Transfer(m_LocalAABB, "m_LocalAABB", kMetaInternalNode);
    transfer.Transfer(m_MeshUsageFlags, "m_MeshUsageFlags", kMetaInternalNode);
    // Cooked collision bytes are never kept, only the shapes the physics kit
    // makes of them: a written mesh stores none.
    std::vector<uint8_t> bakedConvex;
    std::vector<uint8_t> bakedTriangles;
    transfer.Transfer(bakedConvex, "m_BakedConvexCollisionMesh", kMetaInternalNode);
    transfer.Align();
    transfer.Transfer(bakedTriangles, "m_BakedTriangleCollisionMesh", kMetaInternalNode);
    transfer.Align();
    if constexpr (TransferFunction::IsReading())
    {
        m_MeshFlags |= kMeshVerticesDirty | kMeshIndicesDirty;
        // Runs before the collision shapes are adopted, so they meet geometry that has been either
        // accepted or emptied.
        ValidateLoadedGeometry();
        AdoptCookedCollisionShapes(bakedConvex, bakedTriangles);
    }
}

void Mesh::ValidateLoadedGeometry()
{
    SharedMeshData& data = *m_SharedData;
    // Null means the geometry was accepted; otherwise the text says why it was refused and goes to
    // the log.
    const char* reason =
        ValidateMeshGeometry(data.m_VertexData, data.m_IndexBuffer, data.m_SubMeshes, data.m_Skin.size());
    if (reason == nullptr)
    {
        // A stored vertex range is only a summary of the indices, and drawing
        // trusts the indices to stay inside it: taken from them again.
        for (SubMesh& subMesh : data.m_SubMeshes)
        {
            // Not among the stored fields of a sub-mesh, so it is set here. Without indices the
            // stored vertex range is kept.
            subMesh.baseVertex = 0;
            if (!data.m_IndexBuffer.empty())
                ::UpdateSubMeshVertexRange(subMesh, data.m_IndexBuffer);
        }
        return;
    }
    ReportLogMessage(reason, 0, "", __LINE__, kLogModeError, GetInstanceID());
    data.m_VertexData = VertexData();
    data.m_IndexBuffer.clear();
    // One default sub-mesh remains, so the list is not empty after a refusal. Bind poses and bone
    // name hashes stay as read.
    data.m_SubMeshes.assign(1, SubMesh{});
    data.m_Skin.clear();
    // Follows the clearing of m_Skin, so nothing derived from the refused influences survives.
    ClearSkinCaches();
    m_SharedData->m_Shapes.Clear();
    m_LocalAABB = AABB::zero;
}

ORVEX_IMPLEMENT_SERIALIZE(Mesh)
