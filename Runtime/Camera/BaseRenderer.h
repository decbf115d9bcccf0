#pragma once

#include "Runtime/Geometry/AABB.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector4.h"

#include <cstdint>

struct BatchDrawItem;
struct BatchDrawList;
struct BindingSlotSet;
struct RenderNode;
class RenderNodeQueue;
class ShaderPropertySheet;

// How culling and the render loops see any renderer: its render data and the
// queries they make. Renderer components and intermediate renderers derive
// from it.
class BaseRenderer
{
public:
    explicit BaseRenderer(uint8_t rendererType) : m_RendererType(rendererType) {}
    // Cull results still drawing this renderer forget it, unless it left
    // them already.
    virtual ~BaseRenderer();
    BaseRenderer(const BaseRenderer&) = delete;
    BaseRenderer& operator=(const BaseRenderer&) = delete;

    // Draws one sub-mesh with the bound shader pass.
    virtual void Render(int32_t subMeshIndex, const BindingSlotSet& channels) = 0;
    // Appends this renderer's node to a cull's queue: its index, or -1 when
    // it has nothing to draw.
    virtual int32_t AddAsRenderNode(RenderNodeQueue& queue, int32_t sourceData, int32_t callbackData,
                                    int32_t tag);
    virtual bool IsBatchable() const { return false; }
    // Draws a run of batched draws of this renderer's type (the items name the
    // renderers) with one bound pass; answers the end of the last run drawn.
    // This one draws each item alone with its world matrix.
    virtual const BatchDrawItem* RenderMultiple(const BatchDrawList& list, const BindingSlotSet& channels);
    virtual void RendererBecameVisible() { m_Visible = 1; }
    virtual void RendererBecameInvisible() { m_Visible = 0; }
    virtual int32_t GetLayer() const = 0;
    virtual int32_t GetMaterialCount() const = 0;
    // A material's instance id (0 for none).
    virtual int32_t GetMaterial(int32_t index) const = 0;
    // The sub-mesh drawn for a material slot.
    virtual int32_t GetSubsetIndex(int32_t index) const { return index; }
    virtual int32_t GetStaticBatchIndex() const { return 0; }
    virtual uint32_t GetMeshHandle() const { return 0; }
    // Refreshes the world matrix, transform type and bounds.
    virtual void UpdateTransformInfo() = 0;
    // The scene moved this renderer's node.
    virtual void SetSceneHandle(int32_t) {}

    // Bring the transform info up to date first when it is dirty.
    const AABB& GetWorldAABB();
    const AABB& GetLocalAABB();
    const Matrix4x4f& GetWorldMatrix();
    // As last refreshed, for readers on job threads, which must not refresh
    // it: current while IsTransformInfoDirty() is false.
    const Matrix4x4f& GetRefreshedWorldMatrix() const { return m_WorldMatrix; }
    const AABB& GetRefreshedLocalAABB() const { return m_LocalAABB; }

    uint8_t GetRendererType() const { return m_RendererType; }
    bool IsVisibleInScene() const { return m_Visible != 0; }
    uint32_t GetSortKey() const { return m_SortKey; }
    int32_t GetTransformType() const { return m_TransformType; }
    ShaderPropertySheet* GetCustomProperties() const { return m_CustomProperties; }
    bool IsTransformInfoDirty() const { return m_TransformDirty != 0 || m_BoundsDirty != 0; }
    uint8_t GetCastShadows() const { return m_CastShadows; }
    bool GetReceiveShadows() const { return m_ReceiveShadows != 0; }
    // The lightmap and probe words of a render node.
    void FillRenderNodeLightmapData(RenderNode& node) const;

    const Vector4f& GetLightmapST() const { return m_LightmapST; }
    const Vector4f& GetLightmapSTDynamic() const { return m_LightmapSTDynamic; }
    // The lightmap and probe settings lighting reads; loading shifts the
    // lightmap indices of additively loaded scenes.
    uint16_t GetLightmapIndex() const { return m_LightmapIndex; }
    uint16_t GetLightmapIndexDynamic() const { return m_LightmapIndexDynamic; }
    void SetLightmapIndex(uint16_t index) { m_LightmapIndex = index; }
    void SetLightmapIndexDynamic(uint16_t index) { m_LightmapIndexDynamic = index; }
    int32_t GetLightProbeUsage() const { return m_LightProbeUsage; }
    void SetLightProbeUsage(int32_t usage) { m_LightProbeUsage = usage; }
    // The probe index for usage 2, the cached cell of the probe search for usage 1.
    int32_t GetLightProbeIndex() const { return m_LightProbeIndex; }
    void SetLightProbeIndex(int32_t index) { m_LightProbeIndex = index; }
    int32_t GetReflectionProbeUsage() const { return m_ReflectionProbeUsage; }
    void SetReflectionProbeUsage(int32_t usage) { m_ReflectionProbeUsage = usage; }
    int32_t GetProbeAnchor() const { return m_ProbeAnchor; }
    void SetProbeAnchor(int32_t transformInstanceID) { m_ProbeAnchor = transformInstanceID; }

protected:
    void RefreshTransformInfoIfDirty();
    // Cull results still drawing this renderer forget it, once. A renderer
    // whose memory is freed on another thread leaves them while it is
    // cleaned up on the main thread, which culls and renders.
    void LeaveCullResults();

    Vector4f m_LightmapST = Vector4f(1, 1, 0, 0);
    Vector4f m_LightmapSTDynamic = Vector4f(1, 1, 0, 0);
    uint16_t m_LightmapIndex = 0xFFFF;
    uint16_t m_LightmapIndexDynamic = 0xFFFF;
    uint8_t m_RendererType;
    uint8_t m_CastShadows = 1;
    uint8_t m_ReceiveShadows = 1;
    uint8_t m_Visible = 0;
    int32_t m_ReflectionProbeUsage = 0;
    uint8_t m_TransformDirty = 1;
    uint8_t m_BoundsDirty = 1;
    Matrix4x4f m_WorldMatrix;
    AABB m_WorldAABB;
    AABB m_LocalAABB;
    int32_t m_TransformType = 0;
    ShaderPropertySheet* m_CustomProperties = nullptr;
    uint32_t m_SortKey = 0x80008000;
    int32_t m_LightProbeUsage = 0;
    int32_t m_ProbeAnchor = 0; // instance id of a Transform
    int32_t m_LightProbeIndex = -1;
    bool m_LeftCullResults = false;
};
