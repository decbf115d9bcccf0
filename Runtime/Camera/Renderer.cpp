/*
 * Keeps a renderer's membership in the renderer scene in step with its enabled, renderable and
 * hierarchy state, and holds its materials, sort key and serialized settings. Changes that call
 * for joining link the renderer into one of two shared intrusive lists; UpdateAllRenderers later
 * empties the first, adds each renderer that belongs in the scene and copies its bounds, layer and
 * message flag into the node. Leaving goes through RemoveFromScene at once. A scene handle of -1
 * means there is no node, so it is tested before a node is touched. The list heads are plain
 * statics without a lock, so linking must stay on one thread.
 */
#include "Runtime/Camera/Renderer.h"

#include "Runtime/BaseClasses/DestroyObject.h"
#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/BaseClasses/TagManager.h"
#include "Runtime/Camera/RendererAnimationBinding.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/SerializeTraitsMath.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "Runtime/Serialize/SerializeTraitsPPtr.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"
#include "Runtime/Transform/Transform.h"

#include <new>

namespace
{
// The object events a renderer raises for its listeners.
constexpr int32_t kBecameVisibleEvent = 0;
constexpr int32_t kBecameInvisibleEvent = 1;
constexpr TransferMetaFlags kLightmapMetaFlags = 0x800001;

// The heads of the two update lists, and whether the first is being walked
// (renderers linked meanwhile wait in the second).
Renderer* s_UpdateListHead = nullptr;
Renderer* s_DeferredListHead = nullptr;
bool s_UpdatingRenderers = false;

// The game object's supported-message bit of "OnWillRenderObject", as its node keeps it.
uint8_t WillRenderFlag(uint32_t supportedMessages)
{
    // One bit of the mask decides: 24 (16 + 8) gives 1, while 8 gives 0.
    constexpr uint32_t kSupportsWillRenderObject = 16;
    return (supportedMessages & kSupportsWillRenderObject) != 0 ? 1 : 0;
}
} // namespace

Renderer::Renderer(MemLabelId label, ObjectCreationMode mode, uint8_t rendererType)
    : Component(label, mode), BaseRenderer(rendererType)
{
    m_ReflectionProbeUsage = 1;
    m_LightProbeUsage = 1;
}

Renderer::~Renderer()
{
    // The list heads and the neighbours hold raw pointers, so a renderer must not die while
    // linked. After Cleanup this normally finds nothing to do, as Unlink returns at once for an
    // unlisted renderer.
    Unlink();
    ClearCustomProperties();
}

void Renderer::InitializeClass()
{
    RegisterMessageHandler(ClassID::Renderer, kOnTransformChanged,
                           &ForwardMessage<Renderer, &Renderer::OnTransformChanged>, kMessageDataInt);
    RegisterMessageHandler(ClassID::Renderer, kOnLayersChanged,
                           &ForwardMessageWithoutData<Renderer, &Renderer::OnLayersChanged>, 0);
    InitializeRendererAnimationBindings();
}

void Renderer::CleanupClass()
{
    CleanupRendererAnimationBindings();
}

uint32_t Renderer::GetSupportedMessages()
{
    return Transform::kSupportsTransformChanged;
}

void Renderer::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    if ((mode & 1) == 0)
        SetVisibleEnabled(m_Renderable != 0);
    // Only the sorting layer's id is serialized, not its position value, so the value is looked up
    // here, before RecomputeSortKey below packs it.
    if ((mode & (1 | 4 | 8)) != 0)
        LookUpSortingLayerValue();
    // Links by hierarchy state alone. A disabled but active renderer is queued too, and
    // UpdateSceneRegistration then keeps it out; one already in the scene gets its node refreshed.
    SetInUpdateList(IsActiveInHierarchy());
    RecomputeSortKey();
}

void Renderer::CheckConsistency()
{
    Super::CheckConsistency();
    // Materials and subset indices are transferred as separate lists, so their lengths may differ
    // until this evens them out.
    SyncSubsetIndices();
}

void Renderer::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    // Leaving the scene can run became-invisible handlers. Unlinking afterwards also undoes a link
    // such a handler made.
    RemoveFromScene();
    SetInUpdateList(false);
}

void Renderer::Cleanup()
{
    // A destroyed renderer's memory may be freed on the batch-delete thread:
    // the cull results drawing it let it go here, on the main thread.
    LeaveCullResults();
    // Going away: the node goes without telling the game object.
    if (m_SceneHandle != -1 && GetRendererScenePtr() != nullptr)
        GetRendererScene().RemoveRenderer(m_SceneHandle);
    m_SceneHandle = -1;
    m_Visible = 0;
    Unlink();
    DestroyOwnMaterials();
    Super::Cleanup();
}

void Renderer::DestroyOwnMaterials()
{
    // The copies `material` made for this renderer serve nothing once it is
    // gone; shared materials stay. They go as Destroy takes objects, at the
    // next delayed-call pass: deleting them here could delete an object that
    // the batch this renderer is deleted in holds too.
    const int32_t self = GetInstanceID();
    for (const PPtr<Material>& slot : m_Materials)
    {
        // Empty slots and ids without a live material give null and are passed over. The test of
        // self below keeps a renderer with id 0 from claiming materials whose owner id is 0.
        Material* material = dynamic_cast<Material*>(FindLiveObject(slot.GetInstanceID()));
        if (material != nullptr && self != 0 && material->GetInstanceOwner() == self)
            DestroyObjectDelayed(material, 0.0f);
    }
}

int32_t Renderer::GetLayer() const
{
    GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr ? static_cast<int32_t>(gameObject->GetLayer()) : 0;
}

int32_t Renderer::GetMaterial(int32_t index) const
{
    if (index < 0 || index >= GetMaterialCount())
        return 0;
    return m_Materials[static_cast<size_t>(index)].GetInstanceID();
}

int32_t Renderer::GetSubsetIndex(int32_t index) const
{
    // An empty list means that slot i draws subset i. Slots outside a filled list fall back to the
    // same rule.
    if (m_SubsetIndices.empty() || index < 0 || static_cast<size_t>(index) >= m_SubsetIndices.size())
        return index;
    return static_cast<int32_t>(m_SubsetIndices[static_cast<size_t>(index)]);
}

Transform* Renderer::GetRenderTransform() const
{
    // A non-empty subset list is what marks the renderer as statically batched; the root id alone
    // does not count.
    if (!m_SubsetIndices.empty())
        return PPtr<Transform>(m_StaticBatchRoot).Dereference(); // none: identity
    GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr ? gameObject->QueryComponent<Transform>() : nullptr;
}

void Renderer::UpdateTransformInfo()
{
    // The matrix and the local box are refreshed only when marked dirty, but the world box is
    // rebuilt on each call. It comes last because it is made from the other two.
    if (m_TransformDirty != 0)
    {
        Transform* transform = GetRenderTransform();
        if (transform != nullptr)
        {
            m_TransformType = static_cast<int32_t>(transform->GetLocalToWorldMatrix(m_WorldMatrix));
        }
        else
        {
            m_WorldMatrix.SetIdentity();
            m_TransformType = 0;
        }
    }
    if (m_BoundsDirty != 0)
        UpdateLocalAABB();
    TransformAABB(m_LocalAABB, m_WorldMatrix, m_WorldAABB);
}

void Renderer::RendererBecameVisible()
{
    // The flag changes before anyone is told, so a handler asking IsVisible gets the new state.
    // Event listeners hear of it before the game object here, and after it in
    // RendererBecameInvisible.
    m_Visible = 1;
    Object::InvokeEvent(this, kBecameVisibleEvent);
    SendMessage(kOnBecameVisible);
}

void Renderer::RendererBecameInvisible()
{
    m_Visible = 0;
    SendMessage(kOnBecameInvisible);
    Object::InvokeEvent(this, kBecameInvisibleEvent);
}

void Renderer::SetEnabled(bool enabled)
{
    m_Enabled = enabled ? 1 : 0;
    SetVisibleEnabled(m_Renderable != 0);
}

bool Renderer::ShouldBeInScene() const
{
    return m_Enabled != 0 && m_Renderable != 0 && IsActiveInHierarchy();
}

void Renderer::SetVisibleEnabled(bool renderable)
{
    m_Renderable = renderable ? 1 : 0;
    const bool shouldBeInScene = ShouldBeInScene();
    // Nothing to do when membership already matches. A renderer disabled while still waiting to
    // join also stops here: it stays linked, and the next update finds ShouldBeInScene false and
    // leaves it out.
    if (shouldBeInScene == (m_SceneHandle != -1))
        return;
    if (shouldBeInScene)
    {
        SetInUpdateList(true);
        return;
    }
    RemoveFromScene();
    SetInUpdateList(false);
    Object::InvokeEvent(this, kBecameInvisibleEvent);
}

void Renderer::SetMaterialCount(int32_t count)
{
    if (count < 0 || count == GetMaterialCount())
        return;
    // The resize comes first because SyncSubsetIndices takes its target length from m_Materials.
    m_Materials.resize(static_cast<size_t>(count));
    SyncSubsetIndices();
    SetDirty();
}

void Renderer::SetMaterial(int32_t index, int32_t materialInstanceID)
{
    if (index >= 0 && index < GetMaterialCount())
        m_Materials[static_cast<size_t>(index)].SetInstanceID(materialInstanceID);
}

Material* Renderer::GetMaterialInstance(int32_t index)
{
    if (index < 0)
        return nullptr;
    Material* stored = index < GetMaterialCount() ? m_Materials[static_cast<size_t>(index)].Dereference() : nullptr;
    Material* instance = Material::GetInstantiatedMaterial(stored, *this, false);
    // An equal id means the slot already holds this renderer's own material, so nothing is
    // written. For a slot beyond the list GetMaterial gives 0, and a new instance goes on to be
    // stored.
    if (instance == nullptr || instance->GetInstanceID() == GetMaterial(index))
        return instance;
    // SetMaterial ignores an index outside the list, so the list must grow before the store. With
    // one material and index 3 it grows to four slots, leaving 1 and 2 empty.
    if (index >= GetMaterialCount())
        SetMaterialCount(index + 1);
    SetMaterial(index, instance->GetInstanceID());
    return instance;
}

void Renderer::SyncSubsetIndices()
{
    // An empty list is left empty, since it already maps each slot to itself.
    if (m_SubsetIndices.empty() || m_SubsetIndices.size() == m_Materials.size())
        return;
    const size_t previous = m_SubsetIndices.size();
    m_SubsetIndices.resize(m_Materials.size());
    // Added slots draw the subset of their own number: {5, 6} with four materials becomes {5, 6,
    // 2, 3}. With fewer materials the tail is cut off, and with none the list ends up empty, which
    // also ends the static batch treatment.
    for (size_t i = previous; i < m_SubsetIndices.size(); ++i)
        m_SubsetIndices[i] = static_cast<uint32_t>(i);
    SetDirty();
}

void Renderer::SetMaterialSubsetIndex(int32_t index, uint32_t subMesh)
{
    // The implied mapping is written out before one entry changes. With three materials, index 1
    // and subMesh 7 this gives {0, 7, 2}. An index out of range changes no entry, yet the list has
    // been filled by then.
    if (m_SubsetIndices.empty())
        for (int32_t i = 0; i < GetMaterialCount(); ++i)
            m_SubsetIndices.push_back(static_cast<uint32_t>(i));
    if (index >= 0 && static_cast<size_t>(index) < m_SubsetIndices.size())
        m_SubsetIndices[static_cast<size_t>(index)] = subMesh;
    SetDirty();
}

void Renderer::ClearSubsetIndices()
{
    m_SubsetIndices.clear();
    m_SubsetIndices.shrink_to_fit();
    SetDirty();
}

void Renderer::SetSortingLayerID(int32_t id)
{
    m_SortingLayerID = id;
    LookUpSortingLayerValue();
    RecomputeSortKey();
}

void Renderer::SetSortingOrder(int16_t order)
{
    m_SortingOrder = order;
    RecomputeSortKey();
}

void Renderer::SetSortingLayerValue(uint16_t value)
{
    m_SortingLayerValue = value;
    RecomputeSortKey();
}

void Renderer::LookUpSortingLayerValue()
{
    // Without a tag manager the previous value stays.
    if (TagManager* tags = GetTagManager())
        m_SortingLayerValue = static_cast<uint16_t>(
            tags->GetSortingLayerValueFromUniqueID(static_cast<uint32_t>(m_SortingLayerID)));
}

void Renderer::RecomputeSortKey()
{
    // Both halves are shifted so that signed values compare correctly as unsigned ones, with the
    // layer deciding before the order. Layer 0 and order 0 give 0x80008000; order -1 gives
    // 0x80007FFF, just below it.
    const uint32_t layer = static_cast<uint32_t>(m_SortingLayerValue ^ 0x8000u);
    const uint32_t order = static_cast<uint16_t>(m_SortingOrder + 32768);
    m_SortKey = (layer << 16) | order;
}

void Renderer::SetDirty()
{
    // Marks the local box for measuring at the next UpdateTransformInfo. The node is marked only
    // if there is one; a renderer that joins later gets its bounds from UpdateSceneNode.
    m_BoundsDirty = 1;
    if (m_SceneHandle != -1 && GetRendererScenePtr() != nullptr)
        GetRendererScene().SetDirty(m_SceneHandle);
}

void Renderer::SetTransformDirty()
{
    m_TransformDirty = 1;
    SetDirty();
}

void Renderer::OnTransformChanged(MessageData&)
{
    SetTransformDirty();
}

void Renderer::OnLayersChanged()
{
    // The layer is written straight into the node, without a trip through the update list. A
    // renderer outside the scene picks it up when it joins.
    if (m_SceneHandle != -1 && GetRendererScenePtr() != nullptr)
        GetRendererScene().GetNode(m_SceneHandle).layer = GetLayer();
}

ShaderPropertySheet& Renderer::GetOrCreateCustomProperties()
{
    // A count of 1 means nobody else holds the sheet, so writing to it changes no other holder's
    // values.
    if (m_CustomProperties != nullptr && m_CustomProperties->GetRefCount() == 1)
        return *m_CustomProperties;
    void* memory =
        ORVEX_MALLOC_ALIGNED(kMemRenderer, sizeof(ShaderPropertySheet), alignof(ShaderPropertySheet));
    ShaderPropertySheet* sheet = m_CustomProperties != nullptr
                                     ? new (memory) ShaderPropertySheet(*m_CustomProperties, kMemRenderer)
                                     : new (memory) ShaderPropertySheet(kMemRenderer);
    // The old sheet is released only after the copy above has read it, since this may have been
    // its last reference.
    ClearCustomProperties();
    m_CustomProperties = sheet;
    return *sheet;
}

void Renderer::ClearCustomProperties()
{
    if (m_CustomProperties != nullptr)
        m_CustomProperties->Release(kMemRenderer);
    m_CustomProperties = nullptr;
}

void Renderer::UpdateSceneRegistration()
{
    if (ShouldBeInScene())
    {
        // AddToScene does nothing for a renderer already in the scene, so queuing one simply
        // refreshes its node. If joining fails, the handle is still -1 and UpdateSceneNode
        // returns.
        AddToScene();
        UpdateSceneNode();
    }
    else
    {
        RemoveFromScene();
    }
}

void Renderer::AddToScene()
{
    if (m_SceneHandle != -1 || GetRendererScenePtr() == nullptr)
        return;
    m_SceneHandle = GetRendererScene().AddRenderer(*this);
    if (m_SceneHandle == -1)
        SetInUpdateList(true); // callbacks are running: try again at the next update
}

void Renderer::RemoveFromScene()
{
    if (m_SceneHandle == -1)
        return;
    if (GetRendererScenePtr() != nullptr)
        GetRendererScene().RemoveRenderer(m_SceneHandle);
    // The handle is cleared before handlers run. One that disables this renderer then finds it
    // already out, and the node is not removed twice.
    m_SceneHandle = -1;
    if (m_Visible != 0)
        RendererBecameInvisible();
}

void Renderer::UpdateSceneNode()
{
    if (m_SceneHandle == -1)
        return;
    RendererScene& scene = GetRendererScene();
    scene.SetBounds(m_SceneHandle, GetWorldAABB());
    SceneNode& node = scene.GetNode(m_SceneHandle);
    node.dirty = 0;
    node.layer = GetLayer();
    node.lodIndex = 0;
    node.lodMask = 0;
    GameObject* gameObject = GetGameObjectPtr();
    node.gameObjectFlag = gameObject != nullptr ? WillRenderFlag(gameObject->GetSupportedMessages()) : 0;
}

void Renderer::SupportedMessagesDidChange(uint32_t supportedMessages)
{
    if (m_SceneHandle != -1 && GetRendererScenePtr() != nullptr)
        GetRendererScene().GetNode(m_SceneHandle).gameObjectFlag = WillRenderFlag(supportedMessages);
}

void Renderer::SetInUpdateList(bool linked)
{
    if (!linked)
    {
        Unlink();
        return;
    }
    // Both lists use the same two link fields, so a renderer can be in only one of them at a time.
    if (IsInUpdateList())
        return;
    // During a walk new links go to the other list. On the walked one, a renderer whose AddToScene
    // keeps failing would be taken up again without end.
    LinkInto(s_UpdatingRenderers ? kDeferredList : kUpdateList);
}

void Renderer::LinkInto(UpdateListKind list)
{
    // A reference to the head variable itself, so one body serves both lists. The renderer must be
    // unlinked on entry, or its old neighbours would keep pointing at it.
    Renderer*& head = list == kUpdateList ? s_UpdateListHead : s_DeferredListHead;
    m_UpdateList = list;
    m_PreviousInList = nullptr;
    m_NextInList = head;
    if (head != nullptr)
        head->m_PreviousInList = this;
    head = this;
}

void Renderer::Unlink()
{
    if (m_UpdateList == kNotListed)
        return;
    // The first entry has no predecessor, so the head of its own list has to move on instead;
    // m_UpdateList tells which head that is.
    Renderer*& head = m_UpdateList == kUpdateList ? s_UpdateListHead : s_DeferredListHead;
    if (m_PreviousInList != nullptr)
        m_PreviousInList->m_NextInList = m_NextInList;
    else
        head = m_NextInList;
    if (m_NextInList != nullptr)
        m_NextInList->m_PreviousInList = m_PreviousInList;
    m_PreviousInList = nullptr;
    m_NextInList = nullptr;
    m_UpdateList = kNotListed;
}

void Renderer::UpdateAllRenderers(bool includeDeferred)
{
    if (includeDeferred)
    {
        while (s_DeferredListHead != nullptr)
        {
            // Each Unlink advances the deferred head, which ends the loop. Pushing to the front
            // reverses the order: A, B, C arrives as C, B, A.
            Renderer* renderer = s_DeferredListHead;
            renderer->Unlink();
            renderer->LinkInto(kUpdateList);
        }
    }
    // Always the head: a registration may destroy or unlink any other renderer.
    s_UpdatingRenderers = true;
    while (s_UpdateListHead != nullptr)
    {
        Renderer* renderer = s_UpdateListHead;
        // Unlinked before registering, because SetInUpdateList returns early for a listed renderer
        // and AddToScene could then not queue it for another try.
        renderer->Unlink();
        renderer->UpdateSceneRegistration();
    }
    s_UpdatingRenderers = false;
}

template <class TransferFunction>
void Renderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // The same code reads and writes, so each flag byte goes through a bool and is stored back
    // afterwards. The order of the calls and the Align steps is part of the stream layout and must
    // stay as it is.
    bool enabled = m_Enabled != 0;
    transfer.Transfer(enabled, "m_Enabled", kMetaInternalNode);
    transfer.Align();
    m_Enabled = enabled ? 1 : 0;
    transfer.Transfer(m_CastShadows, "m_CastShadows");
    bool receiveShadows = m_ReceiveShadows != 0;
    transfer.Transfer(receiveShadows, "m_ReceiveShadows");
    transfer.Align();
    m_ReceiveShadows = receiveShadows ? 1 : 0;
    transfer.Transfer(m_LightmapIndex, "m_LightmapIndex", kLightmapMetaFlags);
    transfer.Transfer(m_LightmapIndexDynamic, "m_LightmapIndexDynamic", kLightmapMetaFlags);
    transfer.Transfer(m_LightmapST, "m_LightmapTilingOffset", kLightmapMetaFlags);
    transfer.Transfer(m_LightmapSTDynamic, "m_LightmapTilingOffsetDynamic", kLightmapMetaFlags);
    transfer.Transfer(m_Materials, "m_Materials");
    transfer.Transfer(m_SubsetIndices, "m_SubsetIndices", kMetaInternalNode);
    // The field is a bare instance id. Passing it through a PPtr lets the transfer treat it as an
    // object reference, and the id that comes back is kept.
    PPtr<Transform> staticBatchRoot(m_StaticBatchRoot);
    transfer.Transfer(staticBatchRoot, "m_StaticBatchRoot", kMetaInternalNode);
    m_StaticBatchRoot = staticBatchRoot.GetInstanceID();
    // Usage travels as a bool: 1 is true, other values are false.
    bool useLightProbes = m_LightProbeUsage == 1;
    transfer.Transfer(useLightProbes, "m_UseLightProbes");
    transfer.Align();
    m_LightProbeUsage = useLightProbes ? 1 : 0;
    transfer.Transfer(m_ReflectionProbeUsage, "m_ReflectionProbeUsage");
    PPtr<Transform> probeAnchor(m_ProbeAnchor);
    transfer.Transfer(probeAnchor, "m_ProbeAnchor");
    transfer.Align();
    m_ProbeAnchor = probeAnchor.GetInstanceID();
    transfer.Transfer(m_SortingLayerID, "m_SortingLayerID", kMetaInternalNode);
    transfer.Transfer(m_SortingOrder, "m_SortingOrder", kMetaInternalNode);
    transfer.Align();
}

ORVEX_IMPLEMENT_SERIALIZE(Renderer)

bool GetRendererWorldBounds(GameObject& gameObject, AABB& bounds)
{
    Renderer* renderer = gameObject.QueryComponent<Renderer>();
    if (renderer == nullptr)
    {
        bounds = AABB::zero;
        return false;
    }
    bounds = renderer->GetWorldAABB();
    // All three extents must be zero to be refused; a flat box, such as a quad's, still counts.
    if (bounds.m_Extent.x == 0.0f && bounds.m_Extent.y == 0.0f && bounds.m_Extent.z == 0.0f)
    {
        bounds = AABB::zero;
        return false;
    }
    return true;
}

bool GetRendererBoundsForCollider(GameObject& gameObject, AABB& bounds)
{
    Renderer* renderer = gameObject.QueryComponent<Renderer>();
    Transform* transform = gameObject.QueryComponent<Transform>();
    const AABB* local = renderer != nullptr ? &renderer->GetLocalAABB() : nullptr;
    if (local == nullptr || transform == nullptr ||
        (local->m_Extent.x == 0.0f && local->m_Extent.y == 0.0f && local->m_Extent.z == 0.0f))
    {
        bounds = AABB::zero;
        return false;
    }
    // The renderer's world box brought back into the object's space: the
    // local box itself, unless the renderer draws with another matrix (a
    // static batch's).
    Matrix4x4f worldToLocal;
    transform->GetWorldToLocalMatrix(worldToLocal);
    // With a batch matrix of identity and the object moved to x = 10, a local centre at x = 12
    // comes out at x = 2. The bounds are read from the stored matrix, not refreshed here.
    TransformAABB(*local, worldToLocal * renderer->GetWorldMatrix(), bounds);
    return true;
}
