#pragma once

#include "Runtime/BaseClasses/Component.h"
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/BaseClasses/PPtr.h"

#include <cstdint>
#include <vector>

class Material;
class Transform;

// The component base of every scene renderer. It is in the renderer scene
// exactly while enabled, renderable and active in the hierarchy; joining
// happens lazily (at the next cull or flush), leaving at once.
class Renderer : public Component, public BaseRenderer
{
    ORVEX_DECLARE_CLASS(Renderer, Component, ClassID::Renderer, true)
    ORVEX_DECLARE_SERIALIZE(Renderer)
public:
    Renderer(MemLabelId label, ObjectCreationMode mode, uint8_t rendererType);
    ~Renderer() override;

    static void InitializeClass();
    static void CleanupClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void Deactivate(DeactivateOperation operation) override;
    void Cleanup() override;
    uint32_t GetSupportedMessages() override;
    void SupportedMessagesDidChange(uint32_t supportedMessages) override;

    // BaseRenderer.
    int32_t GetLayer() const override;
    int32_t GetMaterialCount() const override { return static_cast<int32_t>(m_Materials.size()); }
    int32_t GetMaterial(int32_t index) const override;
    int32_t GetSubsetIndex(int32_t index) const override;
    void UpdateTransformInfo() override;
    void SetSceneHandle(int32_t handle) override { m_SceneHandle = handle; }
    void RendererBecameVisible() override;
    void RendererBecameInvisible() override;
    // The local bounds into m_LocalAABB; each kind of renderer measures its own.
    virtual void UpdateLocalAABB() {}

    bool GetEnabled() const { return m_Enabled != 0; }
    void SetEnabled(bool enabled);
    // Subclasses clear it while they have nothing to draw.
    void SetVisibleEnabled(bool renderable);
    bool ShouldBeInScene() const;
    bool IsVisible() const { return m_Visible != 0; }
    int32_t GetSceneHandle() const { return m_SceneHandle; }

    void SetMaterialCount(int32_t count);
    void SetMaterial(int32_t index, int32_t materialInstanceID);
    // The material of the slot made this renderer's own (an instance of the
    // default material for an empty slot or one beyond the list, which then
    // grows to hold it); stored in the slot.
    Material* GetMaterialInstance(int32_t index);
    const std::vector<uint32_t>& GetSubsetIndices() const { return m_SubsetIndices; }
    void SetMaterialSubsetIndex(int32_t index, uint32_t subMesh);
    void SyncSubsetIndices();
    void ClearSubsetIndices();

    void SetSortingLayerID(int32_t id);
    void SetSortingOrder(int16_t order);
    // The sorting layer's position value as the tag manager gives it.
    void SetSortingLayerValue(uint16_t value);

    void SetDirty();
    void SetTransformDirty();
    // The shared sheet, copied first when someone else holds it too.
    ShaderPropertySheet& GetOrCreateCustomProperties();
    void ClearCustomProperties();

    // The transform drawn with: the static batch root (or identity) for a
    // statically batched renderer, else the game object's.
    Transform* GetRenderTransform() const;

    // Scene registration; renderers that rebuild their shape while listed
    // (trails sampling their path) extend it.
    virtual void UpdateSceneRegistration();
    void AddToScene();
    void RemoveFromScene();
    void UpdateSceneNode();
    // Registers or refreshes every renderer whose membership changed. Those
    // changed while this runs wait for the next call with includeDeferred.
    static void UpdateAllRenderers(bool includeDeferred);
    void SetInUpdateList(bool linked);
    bool IsInUpdateList() const { return m_UpdateList != kNotListed; }

private:
    enum UpdateListKind : uint8_t
    {
        kNotListed = 0,
        kUpdateList = 1,
        kDeferredList = 2,
    };
    void RecomputeSortKey();
    void LookUpSortingLayerValue();
    void OnTransformChanged(MessageData& data);
    void OnLayersChanged();
    void Unlink();
    void LinkInto(UpdateListKind list);
    // Destroys the materials made as this renderer's own copies.
    void DestroyOwnMaterials();

    int32_t m_SceneHandle = -1;
    std::vector<PPtr<Material>> m_Materials;
    std::vector<uint32_t> m_SubsetIndices;
    int32_t m_StaticBatchRoot = 0; // instance id of a Transform
    uint8_t m_Enabled = 1;
    uint8_t m_Renderable = 1;
    int32_t m_SortingLayerID = 0;
    int16_t m_SortingOrder = 0;
    uint16_t m_SortingLayerValue = 0;
    // Intrusive links of the update lists: O(1) in and out for any number of renderers.
    UpdateListKind m_UpdateList = kNotListed;
    Renderer* m_PreviousInList = nullptr;
    Renderer* m_NextInList = nullptr;
};

// The world bounds of the game object's first renderer, true when any extent
// is non-zero; without a renderer, or with zero extents, the zero box and false.
bool GetRendererWorldBounds(GameObject& gameObject, AABB& bounds);
// The first renderer's box in the game object's own space, for a collider
// fitting itself to it; false, with the zero box, as above.
bool GetRendererBoundsForCollider(GameObject& gameObject, AABB& bounds);
