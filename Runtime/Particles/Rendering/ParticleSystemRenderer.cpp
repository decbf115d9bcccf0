/*
 * Holds what a particle system needs for being drawn and passes it to DrawParticleRenderers,
 * singly through Render or as a batch through RenderMultiple. World bounds come in through
 * SetBounds, and the transform update derives the local box from them rather than the other way
 * round. Loading turns the mesh references into packed pointers with triangle lists and registers
 * this renderer as a user of each accepted mesh. Visibility changes are passed to the particle
 * system on the same game object.
 */
#include "Runtime/Particles/Rendering/ParticleSystemRenderer.h"

#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/Camera/BatchDrawItem.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/GfxDeviceRenderer.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Modules/GlobalCallbacks.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/Rendering/ParticleDraw.h"
#include "Runtime/Particles/Rendering/ParticleRendererCallbacks.h"
#include "Runtime/Particles/Rendering/ParticleSort.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/SerializeTraitsMath.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TriangleStrip.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "Runtime/Transform/Transform.h"

#include <algorithm>

ParticleSystemRenderer::ParticleSystemRenderer(MemLabelId label, ObjectCreationMode mode)
    : Renderer(label, mode, kRendererParticleSystem)
{
    m_ReflectionProbeUsage = 0;
    // Out of the scene until a particle system shares the game object.
    SetVisibleEnabled(false);
}

void ParticleSystemRenderer::InitializeClass()
{
    RegisterMessageHandler(ClassID::ParticleSystemRenderer, kOnDidModifyMeshDelete,
                           &ForwardMessage<ParticleSystemRenderer, &ParticleSystemRenderer::OnMeshDeleted>,
                           ClassID::Mesh);
    InstallParticleRendererCallbacks();
}

void ParticleSystemRenderer::CleanupClass()
{
    RemoveParticleRendererCallbacks();
}

void ParticleSystemRenderer::Reset()
{
    Super::Reset();
    m_Settings = ParticleRendererSettings();
    m_LargestMeshExtent = 0.0f;
    m_ParticleBounds = AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
}

// SetMesh stores only the reference, so a changed slot reaches the resolved meshes when this runs.
void ParticleSystemRenderer::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    ResolveMeshes();
}

void ParticleSystemRenderer::CheckConsistency()
{
    Super::CheckConsistency();
    // Stored values no mode answers to would leave vertices reserved but
    // never written, or a sort with no key: they read as the first mode.
    if (m_Settings.renderMode >= kParticleRenderModeCount)
        m_Settings.renderMode = kParticleRenderBillboard;
    if (m_Settings.sortMode >= kParticleSortModeCount)
        m_Settings.sortMode = 0;
    // The minimum is settled first because the maximum is compared with it: a stored pair of 0.5
    // and 0.2 ends as 0.5 and 0.5. A negative or NaN minimum becomes 0.
    m_Settings.minParticleSize = m_Settings.minParticleSize > 0.0f ? m_Settings.minParticleSize : 0.0f;
    // Written so that a stored NaN becomes the smallest size too.
    if (!(m_Settings.maxParticleSize >= m_Settings.minParticleSize))
        m_Settings.maxParticleSize = m_Settings.minParticleSize;
    m_Settings.normalDirection =
        m_Settings.normalDirection < 0.0f ? 0.0f : std::min(1.0f, m_Settings.normalDirection);
}

void ParticleSystemRenderer::Cleanup()
{
    UnlinkMeshes();
    Super::Cleanup();
}

// Takes back the AddUser calls of ResolveMeshes. Nulling each slot makes a second call do nothing,
// so ResolveMeshes and Cleanup can both start with it.
void ParticleSystemRenderer::UnlinkMeshes()
{
    for (Mesh*& mesh : m_ResolvedMeshes)
    {
        if (mesh != nullptr)
            mesh->RemoveUser(GetInstanceID());
        mesh = nullptr;
    }
}

// Packs the usable meshes to the front: with slot 0 empty, a mesh of two sub-meshes in slot 1 and
// a usable one in slot 2, the last is stored at index 0. The index caches follow the packed
// position, not the serialized slot.
void ParticleSystemRenderer::ResolveMeshes()
{
    UnlinkMeshes();
    int accepted = 0;
    for (int slot = 0; slot < kMaxMeshes; ++slot)
    {
        Mesh* mesh = m_Meshes[slot].Dereference();
        if (mesh == nullptr)
            continue;
        // Only single sub-mesh meshes are copied per particle.
        if (mesh->GetSubMeshCount() != 1)
        {
            // This position is at or beyond accepted, so no list filled earlier in this pass is
            // lost.
            m_IndexCaches[slot].clear();
            continue;
        }
        std::vector<uint16_t>& indices = m_IndexCaches[accepted];
        indices.clear();
        const SubMesh& subMesh = mesh->GetSubMesh(0);
        const uint16_t* source = mesh->GetSubMeshIndexPointer(0);
        // A missing index pointer or a topology other than these two leaves the list empty, though
        // the mesh still takes its place.
        if (source != nullptr && subMesh.topology == kPrimitiveTriangles)
            indices.assign(source, source + subMesh.indexCount);
        else if (source != nullptr && subMesh.topology == kPrimitiveTriangleStrip)
        {
            // The conversion writes through a raw pointer, so the list needs its full size first.
            // A strip of 5 indices without degenerate triangles gives 3 triangles, hence 9
            // entries.
            indices.resize(3 * CountTrianglesInStrip(source, subMesh.indexCount));
            ConvertStripToTriangles16(source, subMesh.indexCount, indices.data());
        }
        m_ResolvedMeshes[accepted] = mesh;
        mesh->AddUser(GetInstanceID());
        m_LargestMeshExtent = std::max(m_LargestMeshExtent, Magnitude(mesh->GetLocalAABB().m_Extent));
        ++accepted;
    }
}

void ParticleSystemRenderer::OnMeshDeleted(MessageData& data)
{
    // The slots stay where they are until the next AwakeFromLoad packs them:
    // the meshes after a hole are not drawn meanwhile.
    const Mesh* deleted = reinterpret_cast<const Mesh*>(data.value);
    // Goes through every slot, as the same mesh may be assigned to more than one. The pointer is
    // only compared, never followed.
    for (int slot = 0; slot < kMaxMeshes; ++slot)
        if (m_ResolvedMeshes[slot] == deleted)
        {
            m_ResolvedMeshes[slot] = nullptr;
            m_IndexCaches[slot].clear();
        }
}

void ParticleSystemRenderer::SetBounds(const AABB& bounds)
{
    m_ParticleBounds = bounds;
    // The dirty mark makes the next UpdateTransformInfo derive a new local box even if the
    // transform itself has not moved.
    SetTransformDirty();
    SetInUpdateList(true);
}

namespace
{
ParticleSystem* SystemBeside(const Component& component)
{
    GameObject* gameObject = component.GetGameObjectPtr();
    return gameObject != nullptr
               ? static_cast<ParticleSystem*>(gameObject->QueryComponentByExactClassID(ClassID::ParticleSystem))
               : nullptr;
}
} // namespace

void ParticleSystemRenderer::RendererBecameVisible()
{
    Renderer::RendererBecameVisible();
    if (ParticleSystem* system = SystemBeside(*this))
        system->Uncull();
}

void ParticleSystemRenderer::RendererBecameInvisible()
{
    Renderer::RendererBecameInvisible();
    ParticleSystem* system = SystemBeside(*this);
    // The culled test keeps Cull from being called again on a system that has already stopped.
    if (system != nullptr && GetSceneHandle() >= 0 && !system->GetState().culled && system->CanUseProcedural())
        system->Cull();
}

void ParticleSystemRenderer::UpdateTransformInfo()
{
    if (m_TransformDirty != 0)
    {
        Transform* transform = GetRenderTransform();
        if (transform != nullptr)
            m_TransformType = static_cast<int32_t>(transform->GetLocalToWorldMatrix(m_WorldMatrix));
        else
        {
            m_WorldMatrix.SetIdentity();
            m_TransformType = 0;
        }
    }
    if (m_BoundsDirty != 0 || m_TransformDirty != 0)
        UpdateLocalAABB();
    m_WorldAABB = m_ParticleBounds;
}

// Works backwards from the world bounds, so m_WorldMatrix must be current. With a matrix that only
// moves by (10, 0, 0), bounds centred on (12, 1, 0) give a local box centred on (2, 1, 0).
void ParticleSystemRenderer::UpdateLocalAABB()
{
    Matrix4x4f worldToLocal;
    InvertMatrix4x4Affine(m_WorldMatrix, worldToLocal);
    TransformAABB(m_ParticleBounds, worldToLocal, m_LocalAABB);
}

void ParticleSystemRenderer::UpdateSceneRegistration()
{
    GameObject* gameObject = GetGameObjectPtr();
    if (gameObject != nullptr && gameObject->QueryComponentByExactClassID(ClassID::ParticleSystem) != nullptr)
    {
        SetVisibleEnabled(true);
        SetDirty();
    }
    else
        SetInUpdateList(false);
    Renderer::UpdateSceneRegistration();
}

void ParticleSystemRenderer::Render(int32_t, const BindingSlotSet& channels)
{
    if (!IsGfxDevice())
        return;
    // The callbacks get this renderer as a list of one before anything is drawn, so what they
    // prepare for the camera is ready for DrawParticleRenderers. Without a current camera they are
    // skipped and the draw uses the state already there.
    BaseRenderer* self = this;
    if (Camera* camera = GetRenderManager().GetCurrentCamera())
    {
        uint32_t one = 1;
        GetGlobalCallbacks().particleSystemRenderers.Invoke(&self, &one, camera);
    }
    ParticleSystemRenderer* list[1] = {this};
    DrawParticleRenderers(list, 1, channels);
}

const BatchDrawItem* ParticleSystemRenderer::RenderMultiple(const BatchDrawList& list,
                                                            const BindingSlotSet& channels)
{
    std::vector<ParticleSystemRenderer*> renderers;
    renderers.reserve(list.count);
    // The casts are unchecked, so the list must hold nothing but particle system renderers.
    for (size_t i = 0; i < list.count; ++i)
        renderers.push_back(static_cast<ParticleSystemRenderer*>(static_cast<Renderer*>(list.items[i].renderer)));
    if (IsGfxDevice())
        DrawParticleRenderers(renderers.data(), renderers.size(), channels);
    // Pointing past the last item reports the whole list as consumed, also when there is no device
    // to draw with.
    return list.items + list.count;
}

template <class TransferFunction>
void ParticleSystemRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Settings.renderMode, "m_RenderMode");
    transfer.Transfer(m_Settings.sortMode, "m_SortMode");
    transfer.Transfer(m_Settings.minParticleSize, "m_MinParticleSize");
    transfer.Transfer(m_Settings.maxParticleSize, "m_MaxParticleSize");
    transfer.Transfer(m_Settings.cameraVelocityScale, "m_CameraVelocityScale");
    transfer.Transfer(m_Settings.velocityScale, "m_VelocityScale");
    transfer.Transfer(m_Settings.lengthScale, "m_LengthScale");
    transfer.Transfer(m_Settings.sortingFudge, "m_SortingFudge");
    transfer.Transfer(m_Settings.normalDirection, "m_NormalDirection");
    transfer.Transfer(m_Settings.renderAlignment, "m_RenderAlignment");
    transfer.Transfer(m_Settings.pivot, "m_Pivot");
    transfer.Transfer(m_Meshes[0], "m_Mesh");
    transfer.Transfer(m_Meshes[1], "m_Mesh1");
    transfer.Transfer(m_Meshes[2], "m_Mesh2");
    transfer.Transfer(m_Meshes[3], "m_Mesh3");
}

ORVEX_IMPLEMENT_SERIALIZE(ParticleSystemRenderer)
