/*
 * Keeps what is derived from a mesh's bone influences: a GPU buffer for each supported number of
 * bones per vertex, the largest bone index, and one box per bone in that bone's space. Each is
 * made on first request and kept until ClearSkinCaches drops them together, so a change to
 * influences, bind poses or the vertices behind the boxes has to be followed by that call.
 * GetCachedBonesBounds relies on SkinBonesAreValid before it indexes the bind poses.
 */
#include "Runtime/Meshes/Mesh.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Logging/LogAssert.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr int kStaticBufferUsage = 0;

// The slot of the skin buffers and the bytes one vertex takes in it.
bool SkinBufferSlot(int bonesPerVertex, int& slot, size_t& bytesPerVertex)
{
    switch (bonesPerVertex)
    {
    case 4:
        slot = 0;
        bytesPerVertex = sizeof(BoneInfluence);
        return true;
    case 2:
        slot = 1;
        bytesPerVertex = sizeof(BoneInfluence2);
        return true;
    case 1:
        slot = 2;
        // Four bytes a vertex: room for one bone index and no weight.
        bytesPerVertex = sizeof(int32_t);
        return true;
    default:
        return false;
    }
}
} // namespace

void Mesh::ClearSkinCaches()
{
    m_SharedData->ClearSkinCaches();
    m_CachedBonesBounds.clear();
    // -1 makes the next SkinBonesAreValid scan the influences again.
    m_MaxBoneIndex = -1;
    DeleteSkinBuffers();
}

void Mesh::DeleteSkinBuffers()
{
    // Buffers exist only while the device that made them does.
    for (GfxBuffer*& buffer : m_SkinBuffers)
    {
        if (buffer != nullptr)
            GetGfxDevice().DeleteBuffer(buffer);
        // The null slot is what makes GetSkinInfluenceBuffer create and fill a new buffer.
        buffer = nullptr;
    }
}

// Null for a count other than 4, 2 or 1, without a device or influences, when no index buffer
// exists after the upload, or when creation fails. The mesh owns the buffer, so a caller must not
// use it after DeleteSkinBuffers.
GfxBuffer* Mesh::GetSkinInfluenceBuffer(int bonesPerVertex)
{
    int slot = 0;
    size_t bytesPerVertex = 0;
    if (!SkinBufferSlot(bonesPerVertex, slot, bytesPerVertex) || !IsGfxDevice())
        return nullptr;
    const void* influences = GetSkinInfluence(bonesPerVertex);
    if (influences == nullptr)
        return nullptr;
    MeshBuffers buffers;
    GetVertexBuffersForDraw(buffers, 0, nullptr);
    if (m_RenderingData->GetIndexBuffer() == nullptr)
        return nullptr;
    // A reference, so the buffer created below is stored in the mesh and later calls return it
    // without another upload.
    GfxBuffer*& buffer = m_SkinBuffers[slot];
    if (buffer == nullptr)
    {
        // The upload above deleted stale buffers: the influences are current.
        buffer = GetGfxDevice().CreateVertexBuffer();
        if (buffer == nullptr)
            return nullptr;
        GetGfxDevice().UpdateBuffer(buffer, kStaticBufferUsage, 0,
                                    m_SharedData->m_Skin.size() * bytesPerVertex, influences, 0);
    }
    return buffer;
}

// m_MaxBoneIndex holds the scan result: -1 for not scanned, -2 for a negative index found,
// otherwise the largest index. With 20 bind poses a largest index of 19 passes and 20 fails. All
// four indices of an influence count, even those with zero weight.
bool Mesh::SkinBonesAreValid()
{
    if (m_MaxBoneIndex == -1)
    {
        int32_t largest = -1;
        for (const BoneInfluence& influence : m_SharedData->m_Skin)
        {
            for (int32_t bone : influence.boneIndex)
            {
                if (bone < 0)
                {
                    largest = -2;
                    break;
                }
                largest = std::max(largest, bone);
            }
            // The break above leaves only the loop over four indices; this one ends the scan.
            if (largest == -2)
                break;
        }
        m_MaxBoneIndex = largest;
    }
    // Compared as signed numbers: without influences the value stays -1, which must be below a
    // size of 0 and not wrap to a huge one.
    return m_MaxBoneIndex != -2 &&
           static_cast<int64_t>(m_MaxBoneIndex) < static_cast<int64_t>(m_SharedData->m_BindPoses.size());
}

const std::vector<MinMaxAABB>& Mesh::GetCachedBonesBounds()
{
    const std::vector<Matrix4x4f>& bindPoses = m_SharedData->m_BindPoses;
    // Only the counts are compared, so moved vertices or changed matrices go unnoticed until the
    // cache is cleared.
    if (m_CachedBonesBounds.size() == bindPoses.size())
        return m_CachedBonesBounds;
    if (!SkinBonesAreValid())
    {
        ReportLogMessage("Bone influences index is not within the number of bones.", 0, "", __LINE__,
                         kLogModeError, GetInstanceID());
        // An empty result does not match the bind pose count, so the next call checks and logs
        // again.
        m_CachedBonesBounds.clear();
        return m_CachedBonesBounds;
    }
    m_CachedBonesBounds.assign(bindPoses.size(), MinMaxAABB());
    const VertexData& vertices = m_SharedData->m_VertexData;
    const std::vector<BoneInfluence>& skin = m_SharedData->m_Skin;
    const ChannelInfo& position = vertices.GetChannel(kShaderChannelVertex);
    if (vertices.GetDataPtr() == nullptr || position.format != kChannelFormatFloat || position.dimension < 3)
        return m_CachedBonesBounds;
    const uint32_t count = std::min<uint32_t>(vertices.GetVertexCount(), static_cast<uint32_t>(skin.size()));

    // Each vertex spans the box of its rest position and every blend-shape
    // offset applied to it.
    std::vector<Vector3f> rest(count);
    for (uint32_t v = 0; v < count; ++v)
        memcpy(&rest[v], vertices.ChannelData(kShaderChannelVertex, v), sizeof(Vector3f));
    std::vector<Vector3f> low = rest;
    std::vector<Vector3f> high = rest;
    const bool shaped = !m_SharedData->m_Shapes.vertices.empty();
    for (const BlendShapeVertex& moved : m_SharedData->m_Shapes.vertices)
    {
        // A shape may name a vertex past the ones handled here; skipping it keeps the three arrays
        // in range.
        if (moved.index >= count)
            continue;
        const Vector3f shifted = rest[moved.index] + moved.vertex;
        low[moved.index] = Min(low[moved.index], shifted);
        high[moved.index] = Max(high[moved.index], shifted);
    }
    for (uint32_t v = 0; v < count; ++v)
    {
        for (int k = 0; k < 4; ++k)
        {
            // Written as a negation so that a NaN weight is skipped too.
            if (!(skin[v].weight[k] > 0.0f))
                continue;
            const Matrix4x4f& bindPose = bindPoses[skin[v].boneIndex[k]];
            MinMaxAABB& box = m_CachedBonesBounds[skin[v].boneIndex[k]];
            box.Encapsulate(bindPose.MultiplyPoint3(low[v]));
            if (shaped)
                box.Encapsulate(bindPose.MultiplyPoint3(high[v]));
        }
    }
    return m_CachedBonesBounds;
}
