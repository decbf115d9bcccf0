/*
 * Turns a renderer's mesh, bones and blend-shape weights into one skin record and gets it skinned.
 * PrepareSkin builds the record: it checks the mesh, reads the layout of stream 0, fills the bone
 * matrices, picks the CPU or the device and sizes the vertex buffer. SubmitSkin then either runs
 * the device skin at once or fills an asynchronous argument under a new fence, kept in
 * m_SkinAsyncFence. The next PrepareSkin waits on that fence before it touches the buffer.
 * SkinSingle runs the whole path for one renderer.
 */
#include "Runtime/GfxDevice/GPUSkinPoseBuffer.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Jobs/JobQueue.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/Skinning/AnimatorPoseJob.h"
#include "Runtime/Meshes/Skinning/SkinKernels.h"
#include "Runtime/Meshes/Skinning/SkinMeshInfo.h"
#include "Runtime/Meshes/Skinning/SkinStreams.h"
#include "Runtime/Meshes/Skinning/SkinnedMeshRenderer.h"
#include "Runtime/Transform/Transform.h"

#include <vector>

namespace
{
// Float channels of stream 0 as the skin reads them: positions (3 floats at
// offset 0), normals (3), tangents (4). False when the positions are not so.
bool Stream0Layout(const VertexData& vertices, SkinMeshInfo& info)
{
    const ChannelInfo& position = vertices.GetChannel(kShaderChannelVertex);
    if (position.dimension < 3 || position.stream != 0 || position.offset != 0 ||
        position.format != kChannelFormatFloat)
        return false;
    // A normal or tangent channel that is absent, in another stream or in another format only
    // leaves its flag false; the skin then goes on without it. Bad positions alone fail the
    // layout.
    auto floatChannel = [&](int channel, int dimension, int32_t& offset)
    {
        const ChannelInfo& info = vertices.GetChannel(channel);
        if (info.dimension == 0 || info.stream != 0)
            return false;
        if (info.format != kChannelFormatFloat || info.dimension != dimension)
            return false;
        offset = info.offset;
        return true;
    };
    info.hasNormals = floatChannel(kShaderChannelNormal, 3, info.normalOffset);
    info.hasTangents = floatChannel(kShaderChannelTangent, 4, info.tangentOffset);
    return true;
}

// The device skin reads stream 0 as positions, normals, tangents (those
// present) with nothing between or after them, and writes them so: any other
// stream 0 would be drawn from a buffer of another layout.
bool Stream0IsPacked(const SkinMeshInfo& info)
{
    // With all three channels the normals must start at 12, the tangents at 24, and the stride
    // must be 40. Without tangents the stride must be 24.
    int32_t bytes = 12;
    if (info.hasNormals)
    {
        if (info.normalOffset != bytes)
            return false;
        bytes += 12;
    }
    if (info.hasTangents)
    {
        if (info.tangentOffset != bytes)
            return false;
        bytes += 16;
    }
    // The stride catches what the offsets cannot: bytes after the last channel, and a normal or
    // tangent that Stream0Layout passed over for its format but which still takes up room.
    return info.inStride == bytes;
}

uint32_t GPUSkinChannels(const SkinMeshInfo& info)
{
    return kGPUSkinPosition | (info.hasNormals ? kGPUSkinNormal : 0u) | (info.hasTangents ? kGPUSkinTangent : 0u);
}

SkinOnGPUSettingSource g_SkinOnGPUSetting = nullptr;
} // namespace

void SetSkinOnGPUSettingSource(SkinOnGPUSettingSource source)
{
    g_SkinOnGPUSetting = source;
}

bool SkinnedMeshRenderer::CanSkinOnGPU(GfxDevice& device)
{
    // The setting is read on each call, so a change applies from the next prepared skin; a pose
    // buffer already made is kept.
    if (g_SkinOnGPUSetting == nullptr || !g_SkinOnGPUSetting() || !GetGraphicsCaps().hasTransformFeedback)
        return false;
    // Made here rather than on load: renderers the player never lets skin on
    // the device hold no device object.
    if (m_SkinPoseBuffer == nullptr)
        m_SkinPoseBuffer = device.CreateGPUSkinPoseBuffer();
    return m_SkinPoseBuffer != nullptr;
}

bool SkinnedMeshRenderer::GetBoneWorldMatrices(Matrix4x4f* out, int32_t count) const
{
    Mesh* mesh = PPtr<Mesh>(m_CachedMeshID).Dereference();
    // A mesh without bind poses does not take this branch; with an empty bone list it fails the
    // count check below.
    if (m_Bones.empty() && mesh != nullptr && !mesh->GetBindPoses().empty())
    {
        if (!m_AnimatorBinding.EnsureBound(mesh, *this) ||
            count != static_cast<int32_t>(m_AnimatorBinding.GetSkeletonIndices().size()))
            return false;
        AnimatorPoseJob* job = m_AnimatorBinding.MakeJob(*mesh, AnimatorPoseJob::kWorld, out);
        if (job == nullptr)
            return false;
        // Run at once because the caller reads `out` on return, unlike FillSkinMatrices, which
        // schedules its job.
        m_AnimatorBinding.RunNow(job);
        return true;
    }
    // Fewer matrices than listed bones is fine: the first `count` bones are used.
    if (count == 0 || count > static_cast<int32_t>(m_Bones.size()))
        return false;
    // One live bone is enough. With the second of three missing, out[1] is identity and the result
    // is true; with all three missing the result is false.
    bool anyBone = false;
    for (int32_t i = 0; i < count; ++i)
    {
        Transform* bone = m_Bones[static_cast<size_t>(i)].Dereference();
        if (bone == nullptr)
        {
            out[i].SetIdentity();
            continue;
        }
        bone->GetLocalToWorldMatrix(out[i]);
        anyBone = true;
    }
    return anyBone;
}

bool SkinnedMeshRenderer::FillSkinMatrices(SkinMeshInfo& info, const Mesh& mesh)
{
    if (m_Bones.empty())
    {
        // The animator's pose job fills them once its evaluation is done;
        // the skin waits for it through the record's fence.
        AnimatorPoseJob* job =
            m_AnimatorBinding.MakeJob(mesh, AnimatorPoseJob::kRootRelative, info.boneMatrices);
        if (job == nullptr)
            return false;
        info.boneMatrixFence = m_AnimatorBinding.Schedule(job);
        return true;
    }
    const Transform* root = GetActualRootBone();
    // The root's scale is left out here to match the matrix UpdateTransformInfo draws with. Change
    // one and the other must follow.
    const Matrix4x4f base = root != nullptr ? root->GetWorldToLocalMatrixNoScale() : Matrix4x4f();
    if (!GetBoneWorldMatrices(info.boneMatrices, info.boneCount))
        return false;
    // Each matrix becomes base * bone world * bind pose, which takes a vertex from mesh space
    // through its bone into the root's frame. The products overwrite the world matrices in the
    // record.
    MultiplyMatrixArrayWithBase4x4(base, info.boneMatrices, mesh.GetBindPoses().data(), info.boneMatrices,
                                   info.boneCount);
    return true;
}

SkinMeshInfo* SkinnedMeshRenderer::PrepareSkin(uint32_t flags)
{
    // A skin still queued writes the vertex buffer this may resize.
    WaitForSkinFence();
    // Cleared before the checks, so a preparation that fails clears it as well.
    m_NeedsSkin = false;
    Mesh* mesh = PPtr<Mesh>(m_CachedMeshID).Dereference();
    if (mesh == nullptr || mesh->GetSubMeshCount() == 0)
        return nullptr;
    const VertexData& vertices = mesh->GetVertexData();
    const std::vector<BoneInfluence>& skin = mesh->GetSkin();
    int32_t boneCount = static_cast<int32_t>(mesh->GetBindPoses().size());
    const int32_t activeChannels = ActiveBlendShapeChannelCount();
    // Checked before the record exists, since an influence naming a bone beyond the bind poses
    // would index past the record's matrices.
    if (boneCount >= 1 && !SkinInfluencesMatchBones(skin.data(), skin.size(), boneCount))
    {
        ReportLogMessage("Bone influences do not match bones.", 0, __FILE__, __LINE__, kLogModeError,
                         GetInstanceID());
        return nullptr;
    }
    // Without bone transforms the nearest animator's skeleton drives the bones.
    const bool boneSkinning = boneCount >= 1 && !skin.empty() && skin.size() >= vertices.GetVertexCount() &&
                              (!m_Bones.empty() || m_AnimatorBinding.EnsureBound(mesh, *this));
    // The record is still made, without matrices, so blend shapes work on their own. A mesh with
    // 100 vertices and 99 influences ends up here.
    if (!boneSkinning)
        boneCount = 0;
    const bool copyWeights = activeChannels > 0;
    const int32_t channelCount = copyWeights ? activeChannels : 0;

    SkinMeshInfo* info = SkinMeshInfo::Allocate(boneCount, channelCount);
    if (info == nullptr)
        return nullptr;
    info->boneCount = boneCount;
    info->activeChannelCount = channelCount;
    info->vertexCount = static_cast<int32_t>(vertices.GetVertexCount());
    // From here on, each early return has to release the record first.
    if (!Stream0Layout(vertices, *info) || vertices.GetDataPtr() == nullptr)
    {
        SkinMeshInfo::Release(info);
        return nullptr;
    }
    const StreamInfo& stream0 = vertices.GetStream(0);
    info->inVertices = vertices.GetDataPtr() + stream0.offset;
    // The output keeps the stride of stream 0, because the skinned buffer takes the place of that
    // stream in the draw.
    info->inStride = info->outStride = stream0.stride;

    if (boneSkinning)
    {
        info->bonesPerVertex = GetBonesPerVertex();
        info->influences = mesh->GetSkinInfluence(info->bonesPerVertex);
        // The influences are tested first: FillSkinMatrices may schedule a job that writes into
        // the record, so it must not start for a record about to be released. Nothing later in
        // this method fails.
        if (info->influences == nullptr || !FillSkinMatrices(*info, *mesh))
        {
            SkinMeshInfo::Release(info);
            return nullptr;
        }
    }
    if (copyWeights)
    {
        // The weights are copied, so changing one later does not alter a queued skin. The shapes
        // themselves are only pointed to.
        std::copy_n(m_BlendShapeWeights.data(), channelCount, info->blendWeights);
        info->blendShapes = &mesh->GetBlendShapeData();
    }
    // Blend shapes are applied on the CPU only.
    if (boneSkinning && (flags & kSkinAllowGPU) != 0 && activeChannels == 0 && IsGfxDevice() &&
        Stream0IsPacked(*info) && CanSkinOnGPU(GetGfxDevice()))
    {
        info->gpuInfluenceBuffer = mesh->GetSkinInfluenceBuffer(info->bonesPerVertex);
        // Without an influence buffer the record stays a CPU skin; its influences and matrices are
        // already filled for that.
        info->skinOnGPU = info->gpuInfluenceBuffer != nullptr;
    }
    const size_t bytes = static_cast<size_t>(stream0.stride) * vertices.GetVertexCount();

    if ((flags & kSkinLeaveVertexBuffer) == 0)
    {
        GfxDevice& device = GetGfxDevice();
        if (m_SkinnedVertexBuffer == nullptr)
            m_SkinnedVertexBuffer = device.CreateVertexBuffer();
        const int32_t usage = info->skinOnGPU ? 3 : device.GetRenderer() == 0 ? 2 : 1;
        // The usage depends on where the skin runs, so moving between CPU and device sets the
        // buffer up again even at the same size. With neither changed, the buffer is reused as it
        // is.
        if (m_SkinnedVertexBuffer != nullptr &&
            (usage != m_SkinnedBufferUsage || bytes != m_SkinnedBufferSize))
        {
            device.UpdateBuffer(m_SkinnedVertexBuffer, usage, 1, bytes, nullptr, 0);
            m_SkinnedBufferUsage = usage;
            m_SkinnedBufferSize = bytes;
        }
    }
    if ((flags & kSkinIntoCPUCopy) != 0)
    {
        // The copy belongs to the renderer and the record only points into it, so another resize
        // may leave `outVertices` dangling.
        m_CPUVertexCopy.resize(bytes);
        info->outVertices = m_CPUVertexCopy.data();
    }
    return info;
}

void SkinnedMeshRenderer::SubmitSkin(SkinMeshInfo& info, bool lastGPUSkin, GfxDevice& device,
                                     GfxDeviceAsyncCommand::Arg* args, int32_t& recordCount)
{
    // No fence is allocated on this path and `recordCount` does not move: of three records with
    // one skinned on the device, two arguments are filled.
    if (info.skinOnGPU)
    {
        SubmitSkinOnGPU(info, lastGPUSkin, device);
        return;
    }
    Mesh* mesh = PPtr<Mesh>(m_CachedMeshID).Dereference();
    // The record holds bare pointers to the mesh's vertices, influences and shapes, so the shared
    // mesh data goes into the queue with it.
    info.sharedData = mesh != nullptr ? mesh->AcquireSharedMeshData() : nullptr;
    m_SkinAsyncFence = device.AllocateAsyncFence();
    GfxDeviceAsyncCommand::Arg& arg = args[recordCount++];
    arg = GfxDeviceAsyncCommand::Arg{};
    // The same fence goes into the argument and the member, so that WaitForSkinFence waits for
    // exactly this write.
    arg.fence = m_SkinAsyncFence;
    arg.userData = &info;
    arg.buffers[0] = {m_SkinnedVertexBuffer, 0, m_SkinnedBufferSize};
}

void SkinnedMeshRenderer::SubmitSkinOnGPU(SkinMeshInfo& info, bool lastGPUSkin, GfxDevice& device)
{
    Mesh* mesh = PPtr<Mesh>(m_CachedMeshID).Dereference();
    MeshBuffers buffers;
    // Only the channels of stream 0 are asked for, as the device skin reads and writes no others.
    if (mesh != nullptr && m_SkinnedVertexBuffer != nullptr &&
        mesh->GetVertexBuffersForDraw(buffers, mesh->GetVertexData().GetStream(0).channelMask, nullptr) &&
        buffers.streamCount > 0)
    {
        // An animator's pose job may still be writing the matrices.
        CompleteJobFence(info.boneMatrixFence);
        device.UpdateSkinPoseBuffer(m_SkinPoseBuffer, info.boneMatrices, info.boneCount);
        device.SkinOnGPU(buffers.streams[0], info.gpuInfluenceBuffer, m_SkinPoseBuffer, m_SkinnedVertexBuffer,
                         info.vertexCount, info.bonesPerVertex, GPUSkinChannels(info), lastGPUSkin);
    }
    else if (lastGPUSkin)
    {
        // The skins queued before this one still run with the batch's last.
        device.SkinOnGPU({}, nullptr, nullptr, nullptr, 0, 0, 0, true);
    }
    SkinMeshInfo::Release(&info);
}

bool SkinnedMeshRenderer::SkinSingle()
{
    if (!IsGfxDevice())
        return false;
    // Without kSkinAllowGPU the record is a CPU one, so SubmitSkin fills `arg` and `count` becomes
    // 1.
    SkinMeshInfo* info = PrepareSkin(0);
    if (info == nullptr)
        return false;
    GfxDevice& device = GetGfxDevice();
    GfxDeviceAsyncCommand::Arg arg;
    int32_t count = 0;
    SubmitSkin(*info, false, device, &arg, count);
    device.ExecuteAsync(SkinJob, &arg, count);
    return true;
}

void SkinnedMeshRenderer::WaitForSkinFence()
{
    // Zero means nothing is queued. The fence is reset after a wait, so a repeated call returns
    // here.
    if (m_SkinAsyncFence == 0)
        return;
    if (IsGfxDevice())
        GetGfxDevice().WaitOnAsyncFence(m_SkinAsyncFence);
    m_SkinAsyncFence = 0;
}
