#pragma once

#include "Runtime/Camera/Renderer.h"

class Mesh;

// Draws the mesh its game object's MeshFilter assigns, one material per
// sub-mesh; materials past the last sub-mesh draw the last one again.
class MeshRenderer : public Renderer
{
    ORVEX_DECLARE_CLASS(MeshRenderer, Renderer, ClassID::MeshRenderer, false)
    ORVEX_DECLARE_SERIALIZE(MeshRenderer)
public:
    MeshRenderer(MemLabelId label, ObjectCreationMode mode);

    static void InitializeClass();
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Cleanup() override;

    void UpdateLocalAABB() override;
    void Render(int32_t subMeshIndex, const BindingSlotSet& channels) override;
    int32_t AddAsRenderNode(RenderNodeQueue& queue, int32_t sourceData, int32_t callbackData,
                            int32_t tag) override;
    bool IsBatchable() const override { return true; }
    // Static-batch runs as one multi-range draw, small meshes as dynamic
    // batches, the rest alone; custom properties are handed over shared.
    const BatchDrawItem* RenderMultiple(const BatchDrawList& list, const BindingSlotSet& channels) override;
    int32_t GetStaticBatchIndex() const override;
    uint32_t GetMeshHandle() const override;

    void SetSharedMesh(int32_t meshInstanceID);
    int32_t GetSharedMeshID() const { return m_SharedMeshID; }
    // The mesh drawn, or null (none assigned, or destroyed).
    Mesh* GetMesh() const;
    Mesh* GetAdditionalVertexStreams() const;
    void SetAdditionalVertexStreams(int32_t meshInstanceID) { m_AdditionalVertexStreams = meshInstanceID; }

private:
    void UpdateCachedMesh();
    void OnMeshChanged() { SetTransformDirty(); }
    void OnMeshDeleted(MessageData&);

    int32_t m_SharedMeshID = 0;
    // Looked up on use: a destroyed mesh reads as none even if its notice was missed.
    int32_t m_CachedMeshID = 0;
    int32_t m_AdditionalVertexStreams = 0;
};
