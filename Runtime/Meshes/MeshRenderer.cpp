/*
 * Draws one mesh for a game object and keeps itself registered as a user of that mesh. Two IDs are
 * held: the shared ID is what was asked for, and the cached ID names the mesh this renderer is
 * linked to. UpdateCachedMesh brings the second in line with the first, and bounds, handles and
 * drawing all go through GetMesh, which looks up the cached one. Drawing happens either directly
 * in Render or later from a queue node that AddAsRenderNode fills in.
 */
#include "Runtime/Meshes/MeshRenderer.h"

#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceRenderer.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshBatching.h"
#include "Runtime/Meshes/MeshDraw.h"
#include "Runtime/Meshes/MeshRenderData.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"

#include <algorithm>

MeshRenderer::MeshRenderer(MemLabelId label, ObjectCreationMode mode) : Renderer(label, mode, kRendererMesh)
{
}

void MeshRenderer::InitializeClass()
{
    RegisterMessageHandler(ClassID::MeshRenderer, kOnDidModifyMeshBounds,
                           &ForwardMessageWithoutData<MeshRenderer, &MeshRenderer::OnMeshChanged>, 0);
    RegisterMessageHandler(ClassID::MeshRenderer, kOnDidModifyMesh,
                           &ForwardMessageWithoutData<MeshRenderer, &MeshRenderer::OnMeshChanged>, 0);
    RegisterMessageHandler(ClassID::MeshRenderer, kOnDidModifyMeshDelete,
                           &ForwardMessage<MeshRenderer, &MeshRenderer::OnMeshDeleted>, ClassID::Mesh);
}

void MeshRenderer::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // A shared ID that could not be resolved when it was set left the cached ID at 0; this tries
    // it again.
    UpdateCachedMesh();
}

void MeshRenderer::Cleanup()
{
    // The user entry must go while the cached ID still names the mesh, because GetMesh looks it up
    // from that ID.
    if (Mesh* mesh = GetMesh())
        mesh->RemoveUser(GetInstanceID());
    m_CachedMeshID = 0;
    Super::Cleanup();
}

Mesh* MeshRenderer::GetMesh() const
{
    return PPtr<Mesh>(m_CachedMeshID).Dereference();
}

Mesh* MeshRenderer::GetAdditionalVertexStreams() const
{
    return PPtr<Mesh>(m_AdditionalVertexStreams).Dereference();
}

void MeshRenderer::SetSharedMesh(int32_t meshInstanceID)
{
    m_SharedMeshID = meshInstanceID;
    UpdateCachedMesh();
}

// Moves the user link from the old mesh to the one the shared ID now names. Nothing happens when
// both are the same, so the renderer is not added twice.
void MeshRenderer::UpdateCachedMesh()
{
    Mesh* mesh = PPtr<Mesh>(m_SharedMeshID).Dereference();
    // An ID that does not resolve counts as no mesh. With a shared ID of 40 that finds nothing and
    // a cached ID of 12, the renderer is unlinked from 12 and left with 0.
    const int32_t meshID = mesh != nullptr ? mesh->GetInstanceID() : 0;
    if (meshID == m_CachedMeshID)
        return;
    // Fetched before the cached ID is overwritten; afterwards GetMesh would answer the new mesh.
    Mesh* previous = GetMesh();
    if (m_CachedMeshID != 0)
        ClearSubsetIndices(); // static-batch sub-meshes belong to the old mesh
    m_CachedMeshID = meshID;
    SetTransformDirty();
    if (previous != nullptr)
        previous->RemoveUser(GetInstanceID());
    if (mesh != nullptr)
        mesh->AddUser(GetInstanceID());
}

// The shared ID is kept, so a later UpdateCachedMesh looks for that mesh again.
void MeshRenderer::OnMeshDeleted(MessageData&)
{
    m_CachedMeshID = 0; // the mesh unlinks its users itself
}

// Without subset indices the bounds are those of the whole mesh. With them, the renderer draws
// only some sub-meshes of a batched mesh, so the box covers just the ones its materials use.
void MeshRenderer::UpdateLocalAABB()
{
    Mesh* mesh = GetMesh();
    if (mesh == nullptr)
    {
        m_LocalAABB = AABB::zero;
        return;
    }
    if (GetSubsetIndices().empty())
    {
        m_LocalAABB = mesh->GetLocalAABB();
        return;
    }
    const int32_t lastSubMesh = static_cast<int32_t>(mesh->GetSubMeshCount()) - 1;
    auto subMeshBounds = [&](int32_t material)
    {
        // An index past the end uses the last sub-mesh: 7 in a mesh of 3 sub-meshes becomes 2.
        return mesh->GetSubMesh(static_cast<uint32_t>(std::clamp(GetSubsetIndex(material), 0, lastSubMesh)))
            .localAABB;
    };
    // This must come before the first call of subMeshBounds, since std::clamp is undefined when
    // its upper limit is below its lower one.
    if (lastSubMesh < 0)
    {
        m_LocalAABB = AABB::zero;
        return;
    }
    if (GetMaterialCount() == 1)
    {
        m_LocalAABB = subMeshBounds(0);
        return;
    }
    // Adding both corners of each box gives their union: x from -1 to 1 and x from 2 to 4 become
    // -1 to 4.
    MinMaxAABB box;
    for (int32_t material = 0; material < GetMaterialCount(); ++material)
    {
        const AABB bounds = subMeshBounds(material);
        box.Encapsulate(bounds.GetMin());
        box.Encapsulate(bounds.GetMax());
    }
    // With no materials nothing was added, and the box is still invalid.
    m_LocalAABB = box.IsValid() ? AABB(box) : AABB::zero;
}

void MeshRenderer::Render(int32_t subMeshIndex, const BindingSlotSet& channels)
{
    Mesh* mesh = GetMesh();
    if (mesh == nullptr || !IsGfxDevice())
        return;
    if (m_CustomProperties != nullptr)
        GetGfxDevice().SetShaderPropertiesShared(*m_CustomProperties);
    DrawMeshSubmesh(channels, *mesh, subMeshIndex, GetAdditionalVertexStreams());
}

const BatchDrawItem* MeshRenderer::RenderMultiple(const BatchDrawList& list, const BindingSlotSet& channels)
{
    return DrawMeshBatch(nullptr, list, channels, true);
}

// Answers the index of the new node, or -1 when there is no mesh and nothing was added to the
// queue.
int32_t MeshRenderer::AddAsRenderNode(RenderNodeQueue& queue, int32_t sourceData, int32_t callbackData,
                                      int32_t tag)
{
    Mesh* mesh = GetMesh();
    if (mesh == nullptr)
        return -1;
    // Pending vertex or index changes are dealt with before AttachMeshRenderData acquires the data
    // the node will draw.
    if ((mesh->GetMeshFlags() & (kMeshVerticesDirty | kMeshIndicesDirty)) != 0)
        mesh->CreateMesh();
    const uint32_t node = queue.AddRenderer(*this, sourceData, callbackData, tag);
    RenderNode& renderNode = queue.GetNode(node);
    renderNode.rendererType = kRendererMesh;
    renderNode.meshHandle = mesh->GetInternalHandle();
    renderNode.staticBatchIndex = GetStaticBatchIndex();
    AttachMeshRenderData(queue, node, *mesh, GetAdditionalVertexStreams(), GetInstanceID());
    return static_cast<int32_t>(node);
}

// The mesh's instance ID serves as the index, so renderers batched into the same mesh share one
// value; 0 means no batch.
int32_t MeshRenderer::GetStaticBatchIndex() const
{
    // Most renderers are in no static batch: they need no mesh lookup.
    if (GetSubsetIndices().empty())
        return 0;
    Mesh* mesh = GetMesh();
    return mesh != nullptr ? mesh->GetInstanceID() : 0;
}

uint32_t MeshRenderer::GetMeshHandle() const
{
    Mesh* mesh = GetMesh();
    return mesh != nullptr ? mesh->GetInternalHandle() : 0;
}

template <class TransferFunction>
void MeshRenderer::Transfer(TransferFunction& transfer)
{
    // The shared mesh ID is not transferred here; it arrives through SetSharedMesh, which
    // MeshFilter calls on loading.
    Super::Transfer(transfer);
    PPtr<Mesh> additional(m_AdditionalVertexStreams);
    transfer.Transfer(additional, "m_AdditionalVertexStreams", kMetaInternalNode);
    m_AdditionalVertexStreams = additional.GetInstanceID();
}

ORVEX_IMPLEMENT_SERIALIZE(MeshRenderer)
