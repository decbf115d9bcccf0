/*
 * Draws a mesh from a vertex buffer of the renderer's own that holds its skinned vertices.
 * Visible, active and enabled renderers sit in a linked list shared by all instances;
 * UpdateAllSkinnedMeshes walks it, prepares the skin records, submits them and starts the
 * resulting jobs as one batch. Drawing puts the skinned buffer in place of the mesh's stream 0 and
 * skins on the spot when that is still due. Queued skins read mesh data, so the fence is waited
 * for before the mesh link changes.
 */
#include "Runtime/Meshes/Skinning/SkinnedMeshRenderer.h"

#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GfxDeviceRenderer.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshDraw.h"
#include "Runtime/Meshes/MeshRenderData.h"
#include "Runtime/Meshes/MeshSerializeTraits.h"
#include "Runtime/Meshes/Skinning/SkinMeshInfo.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"
#include "Runtime/Utilities/FormatString.h"
#include "Runtime/Transform/Transform.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace
{
// Ends and length of the list threaded through m_PreviousVisible and m_NextVisible. Only
// UpdateSkinnedListMembership changes them, and no lock guards them, so changes and walks must not
// overlap.
SkinnedMeshRenderer* g_VisibleFirst = nullptr;
SkinnedMeshRenderer* g_VisibleLast = nullptr;
int32_t g_VisibleCount = 0;
// Optional: asked only for renderers whose m_Quality is 0.
SkinQualityBlendWeightsSource g_BlendWeightsSource = nullptr;
} // namespace

void SetSkinQualityBlendWeightsSource(SkinQualityBlendWeightsSource source)
{
    g_BlendWeightsSource = source;
}

SkinnedMeshRenderer::SkinnedMeshRenderer(MemLabelId label, ObjectCreationMode mode)
    : Renderer(label, mode, kRendererSkinnedMesh)
{
}

SkinnedMeshRenderer::~SkinnedMeshRenderer()
{
    // The list holds raw pointers, so the renderer has to leave it before its memory goes.
    UpdateSkinnedListMembership(false);
}

void SkinnedMeshRenderer::InitializeClass()
{
    RegisterMessageHandler(ClassID::SkinnedMeshRenderer, kOnDidModifyMeshDelete,
                           &ForwardMessage<SkinnedMeshRenderer, &SkinnedMeshRenderer::OnMeshDeleted>,
                           ClassID::Mesh);
}

void SkinnedMeshRenderer::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // Loading fills m_Mesh without going through SetMesh, so the user link, the shape count and
    // the animator binding are brought up to date here.
    UpdateCachedMesh();
    UpdateSkinnedListMembership(IsActiveInHierarchy());
    SetTransformDirty();
}

void SkinnedMeshRenderer::Cleanup()
{
    // The skin in flight is waited for first, before the mesh link and the buffers below are given
    // up.
    WaitForSkinFence();
    m_AnimatorBinding.Clear();
    UpdateSkinnedListMembership(false);
    m_Visible = 0;
    if (Mesh* mesh = PPtr<Mesh>(m_CachedMeshID).Dereference())
        mesh->RemoveUser(GetInstanceID());
    m_CachedMeshID = 0;
    // The buffers are deleted through the device; without one the pointers are only cleared.
    if (IsGfxDevice())
    {
        if (m_SkinPoseBuffer != nullptr)
            GetGfxDevice().DeleteGPUSkinPoseBuffer(m_SkinPoseBuffer);
        if (m_SkinnedVertexBuffer != nullptr)
            GetGfxDevice().DeleteBuffer(m_SkinnedVertexBuffer);
    }
    m_SkinPoseBuffer = nullptr;
    m_SkinnedVertexBuffer = nullptr;
    Super::Cleanup();
}

void SkinnedMeshRenderer::Reset()
{
    Super::Reset();
    m_Quality = 0;
    m_UpdateWhenOffscreen = false;
    m_AABB = AABB::zero;
}

void SkinnedMeshRenderer::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    UpdateSkinnedListMembership(false);
    // A renderer that is activated again has to bind anew.
    m_AnimatorBinding.Clear();
}

void SkinnedMeshRenderer::SetMesh(int32_t meshInstanceID)
{
    m_Mesh = PPtr<Mesh>(meshInstanceID);
    UpdateCachedMesh();
}

// m_Mesh is the reference as set or loaded, m_CachedMeshID the mesh this renderer is registered
// with as a user. Where they differ, the old registration is undone and a new one made; a
// reference that does not resolve counts as ID 0, no mesh.
void SkinnedMeshRenderer::UpdateCachedMesh()
{
    Mesh* mesh = m_Mesh.Dereference();
    const int32_t meshID = mesh != nullptr ? mesh->GetInstanceID() : 0;
    if (meshID != m_CachedMeshID)
    {
        // A queued skin still reads the previous mesh's blend shapes.
        WaitForSkinFence();
        // The previous mesh may already be gone, so it is looked up by ID instead of being held by
        // pointer.
        if (Mesh* previous = PPtr<Mesh>(m_CachedMeshID).Dereference())
            previous->RemoveUser(GetInstanceID());
        m_CachedMeshID = meshID;
        SetDirty();
        SetTransformDirty();
        if (mesh != nullptr)
            mesh->AddUser(GetInstanceID());
    }
    m_BlendShapeCount = mesh != nullptr ? static_cast<int32_t>(mesh->GetBlendShapeData().channels.size()) : 0;
    // The binding's indices were matched to a mesh's bones, so it is dropped even when the mesh is
    // the same one; EnsureBound makes it again.
    m_AnimatorBinding.Clear();
}

void SkinnedMeshRenderer::OnMeshDeleted(MessageData&)
{
    // A queued skin still reads the mesh's blend shapes, which go with it.
    WaitForSkinFence();
    m_CachedMeshID = 0; // the mesh unlinks its users itself
    m_BlendShapeCount = 0;
}

uint32_t SkinnedMeshRenderer::GetMeshHandle() const
{
    Mesh* mesh = PPtr<Mesh>(m_CachedMeshID).Dereference();
    return mesh != nullptr ? mesh->GetInternalHandle() : 0;
}

// An unset root bone, or one that no longer resolves, falls back to the render transform.
Transform* SkinnedMeshRenderer::GetActualRootBone() const
{
    if (Transform* root = m_RootBone.Dereference())
        return root;
    return GetRenderTransform();
}

int32_t SkinnedMeshRenderer::GetBonesPerVertex() const
{
    // The renderer's own setting wins, then the global source, then 4. Any outcome but 1 or 2 ends
    // as 4, so a source answering 3 gives 4.
    const int32_t wanted = m_Quality != 0 ? m_Quality : g_BlendWeightsSource != nullptr ? g_BlendWeightsSource() : 4;
    return wanted == 1 || wanted == 2 ? wanted : 4;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int32_t index) const
{
    // The weight array can be shorter than the mesh's shape count, or longer after a change of
    // mesh; an index past either reads as 0.
    if (index < 0 || index >= m_BlendShapeCount || index >= static_cast<int32_t>(m_BlendShapeWeights.size()))
        return 0.0f;
    return m_BlendShapeWeights[static_cast<size_t>(index)];
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int32_t index, float weight)
{
    if (index < 0 || index >= m_BlendShapeCount)
    {
        ReportLogMessage(FormatString("Array index (%d) is out of bounds (size=%d)", index, m_BlendShapeCount).c_str(),
                         0, __FILE__, __LINE__, kLogModeError, GetInstanceID());
        return;
    }
    // Grows to the full shape count at once, filled with zeros: with 5 shapes and an empty array,
    // setting index 2 leaves 5 entries. It cannot shrink here, as the index is below the shape
    // count.
    if (static_cast<size_t>(index) >= m_BlendShapeWeights.size())
        m_BlendShapeWeights.resize(static_cast<size_t>(m_BlendShapeCount), 0.0f);
    m_BlendShapeWeights[static_cast<size_t>(index)] = weight;
}

// Gives the index of the last weight above 1e-4, plus one, so zeros before it are counted: {0,
// 0.5, 0} gives 2. Weights at or below the threshold, negative ones included, do not extend the
// count.
int32_t SkinnedMeshRenderer::ActiveBlendShapeChannelCount() const
{
    // Weights beyond the current mesh's shapes are left out.
    const size_t considered = std::min(m_BlendShapeWeights.size(), static_cast<size_t>(std::max(m_BlendShapeCount, 0)));
    for (size_t i = considered; i > 0; --i)
        if (m_BlendShapeWeights[i - 1] > 1e-4f)
            return static_cast<int32_t>(i);
    return 0;
}

int32_t SkinnedMeshRenderer::GetVisibleSkinnedRendererCount()
{
    return g_VisibleCount;
}

void SkinnedMeshRenderer::UpdateAllSkinnedMeshes()
{
    if (g_VisibleCount == 0 || !IsGfxDevice())
        return;
    // Preparing and submitting are separate passes, because SubmitSkin must be told which GPU skin
    // is the last, and that is known only once every record exists.
    std::vector<std::pair<SkinnedMeshRenderer*, SkinMeshInfo*>> prepared;
    prepared.reserve(static_cast<size_t>(g_VisibleCount));
    for (SkinnedMeshRenderer* renderer = g_VisibleFirst; renderer != nullptr; renderer = renderer->m_NextVisible)
    {
        // A renderer that yields no record is left out of this round.
        if (SkinMeshInfo* info = renderer->PrepareSkin(kSkinAllowGPU))
            prepared.emplace_back(renderer, info);
    }
    if (prepared.empty())
        return;
    // The device runs its queued skins with the last one.
    const SkinMeshInfo* lastGPUSkin = nullptr;
    // Each GPU record replaces the one before: for GPU, CPU, GPU, CPU the third stays. With no GPU
    // skin it remains null and matches no record.
    for (auto& [renderer, info] : prepared)
        lastGPUSkin = info->skinOnGPU ? info : lastGPUSkin;
    GfxDevice& device = GetGfxDevice();
    // Room for one job per prepared record; count says how many were really filled in.
    std::vector<GfxDeviceAsyncCommand::Arg> args(prepared.size());
    int32_t count = 0;
    for (auto& [renderer, info] : prepared)
        renderer->SubmitSkin(*info, info == lastGPUSkin, device, args.data(), count);
    if (count > 0)
        device.ExecuteAsync(SkinJob, args.data(), count);
}

// Brings membership in line with visible, active and enabled. A call that changes nothing returns
// early, so the renderer is never linked or counted twice. Callers tearing down pass false to
// force it out whatever its other state.
void SkinnedMeshRenderer::UpdateSkinnedListMembership(bool active)
{
    const bool belongs = m_Visible != 0 && active && GetEnabled();
    if (belongs == m_InVisibleList)
        return;
    if (belongs)
    {
        // Joins at the tail; in an empty list it becomes the head as well.
        m_PreviousVisible = g_VisibleLast;
        m_NextVisible = nullptr;
        (g_VisibleLast != nullptr ? g_VisibleLast->m_NextVisible : g_VisibleFirst) = this;
        g_VisibleLast = this;
        ++g_VisibleCount;
    }
    else
    {
        (m_PreviousVisible != nullptr ? m_PreviousVisible->m_NextVisible : g_VisibleFirst) = m_NextVisible;
        (m_NextVisible != nullptr ? m_NextVisible->m_PreviousVisible : g_VisibleLast) = m_PreviousVisible;
        // Its own links are cleared last, since the two statements above read them to join the
        // neighbours.
        m_PreviousVisible = m_NextVisible = nullptr;
        --g_VisibleCount;
    }
    m_InVisibleList = belongs;
}

void SkinnedMeshRenderer::RendererBecameVisible()
{
    Super::RendererBecameVisible();
    if (m_UpdateWhenOffscreen || m_RootBone.Dereference() != nullptr)
        m_TransformDirty = 1;
    UpdateSkinnedListMembership(IsActiveInHierarchy());
    // A draw that finds this still set calls SkinSingle instead of showing vertices from before
    // the renderer came into view.
    m_NeedsSkin = true;
}

void SkinnedMeshRenderer::RendererBecameInvisible()
{
    Super::RendererBecameInvisible();
    UpdateSkinnedListMembership(IsActiveInHierarchy());
}

void SkinnedMeshRenderer::Render(int32_t subMeshIndex, const BindingSlotSet& channels)
{
    Mesh* mesh = PPtr<Mesh>(m_CachedMeshID).Dereference();
    if (mesh == nullptr || !IsGfxDevice())
        return;
    // If skinning on demand fails, nothing is drawn.
    if ((m_NeedsSkin || m_SkinnedVertexBuffer == nullptr) && !SkinSingle())
        return;
    GfxDevice& device = GetGfxDevice();
    if (m_CustomProperties != nullptr)
        device.SetShaderPropertiesShared(*m_CustomProperties);
    // A skin still in flight must finish before its output buffer is drawn from.
    WaitForSkinFence();
    MeshBuffers buffers;
    if (!mesh->GetVertexBuffersForDraw(buffers, channels.channelMask, nullptr))
        return;
    // Only stream 0 is replaced; the other streams still come from the mesh.
    if (buffers.streamCount > 0)
        buffers.streams[0].buffer = m_SkinnedVertexBuffer;
    DrawMeshBuffersSubmesh(buffers, mesh->GetSubMeshes(), channels, subMeshIndex);
}

int32_t SkinnedMeshRenderer::AddAsRenderNode(RenderNodeQueue& queue, int32_t sourceData, int32_t callbackData,
                                             int32_t tag)
{
    Mesh* mesh = PPtr<Mesh>(m_CachedMeshID).Dereference();
    if (mesh == nullptr)
        return -1;
    // Pending vertex or index changes are dealt with before the node takes its data from the mesh.
    if ((mesh->GetMeshFlags() & (kMeshVerticesDirty | kMeshIndicesDirty)) != 0)
        mesh->CreateMesh();
    if ((m_NeedsSkin || m_SkinnedVertexBuffer == nullptr) && !SkinSingle())
        return -1;
    WaitForSkinFence();
    // Every failing return lies above this point, so a failed skin leaves no node in the queue.
    const uint32_t node = queue.AddRenderer(*this, sourceData, callbackData, tag);
    RenderNode& renderNode = queue.GetNode(node);
    renderNode.rendererType = kRendererSkinnedMesh;
    renderNode.meshHandle = mesh->GetInternalHandle();
    AttachMeshRenderData(queue, node, *mesh, nullptr, GetInstanceID());
    // Stream 0 is this renderer's skinned copy; skinned nodes draw one at a time.
    MeshRenderData data = ReadMeshRenderData(queue, node);
    data.replacementStream0 = m_SkinnedVertexBuffer;
    // data is a copy, so the replacement takes effect only once written back over the node's
    // bytes.
    memcpy(queue.BytesAt(static_cast<size_t>(renderNode.subclassDataOffset)), &data, sizeof(data));
    renderNode.drawBatched = nullptr;
    return static_cast<int32_t>(node);
}

// One function serves every transfer type, so the order and names of the fields define the
// serialized layout for reading and writing alike; moving or renaming one affects data already
// saved.
template <class TransferFunction>
void SkinnedMeshRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Quality, "m_Quality", kMetaSimpleEditor);
    transfer.Transfer(m_UpdateWhenOffscreen, "m_UpdateWhenOffscreen", kMetaSimpleEditor);
    // Pads after the bool, so that the mesh reference starts aligned.
    transfer.Align();
    transfer.Transfer(m_Mesh, "m_Mesh");
    transfer.Transfer(m_Bones, "m_Bones", kMetaInternalNode);
    transfer.Align();
    transfer.Transfer(m_BlendShapeWeights, "m_BlendShapeWeights");
    transfer.Transfer(m_RootBone, "m_RootBone");
    transfer.Transfer(m_AABB, "m_AABB");
    transfer.Transfer(m_DirtyAABB, "m_DirtyAABB", kMetaInternalNode);
    transfer.Align();
}

ORVEX_IMPLEMENT_SERIALIZE(SkinnedMeshRenderer)
