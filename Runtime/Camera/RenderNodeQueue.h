#pragma once

#include "Runtime/Geometry/AABB.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector4.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class BaseRenderer;
class RenderNodeQueue;
struct BatchDrawList;
struct BatchDrawItem;
class ShaderPropertySheet;
class SharedMaterialData;
struct BindingSlotSet;

// A material slot of a render node: the material's shared data (one reference
// held) and its value of the tag the cull asked for (-1 without one).
struct RenderNodeMaterial
{
    SharedMaterialData* shared;
    int32_t tagValue;
};

// What a visible renderer contributes to one cull; the render loops read it.
// Per-node arrays live in the queue's byte buffer, reached by offsets.
struct RenderNode
{
    using DrawCallback = void (*)(const RenderNodeQueue& queue, uint32_t node, const BindingSlotSet& channels,
                                  int32_t subMesh);
    // Draws a run of the queue's nodes (the items name them) with one bound
    // pass; answers the end of the last run drawn. `shareProperties` hands a
    // custom property sheet to the device as shared, else as copied.
    using BatchDrawCallback = const BatchDrawItem* (*)(const RenderNodeQueue& queue, const BatchDrawList& list,
                                                       const BindingSlotSet& channels, bool shareProperties);
    using CleanupCallback = void (*)(RenderNodeQueue& queue, uint32_t node);

    enum Flags : uint8_t
    {
        kBatchable = 1,
        kShadowsOnly = 2, // cast-shadows mode 2
        kReceiveShadows = 4,
    };

    int32_t sourceData = -1;
    int32_t callbackData = -1;
    Matrix4x4f worldMatrix;
    int32_t transformType = 0;
    int32_t materialCount = 0;
    int32_t customPropertiesHash = 0;
    uint32_t meshHandle = 0;
    int32_t staticBatchIndex = 0;
    Vector4f lightmapST;
    Vector4f lightmapSTDynamic;
    uint16_t lightmapIndex = 0xFFFF;
    uint16_t lightmapIndexDynamic = 0xFFFF;
    int32_t reflectionProbeUsage = 0;
    int32_t probeIndices[2] = {-1, -1};
    AABB worldAABB;
    size_t materialsOffset = 0;
    size_t subMeshesOffset = 0;
    ptrdiff_t subclassDataOffset = -1;
    DrawCallback draw = nullptr;
    BatchDrawCallback drawBatched = nullptr;
    CleanupCallback cleanup = nullptr;
    uint8_t flags = 0;
    int32_t rendererType = 0;
    BaseRenderer* renderer = nullptr;
    ShaderPropertySheet* customProperties = nullptr; // one reference held
};

// The render nodes of one cull. Clearing calls each node's clean-up first,
// then drops the references the nodes hold.
class RenderNodeQueue
{
public:
    RenderNodeQueue() = default;
    ~RenderNodeQueue() { Cleanup(); }
    RenderNodeQueue(const RenderNodeQueue&) = delete;
    RenderNodeQueue& operator=(const RenderNodeQueue&) = delete;

    // Appends the renderer's node; answers its index.
    uint32_t AddRenderer(BaseRenderer& renderer, int32_t sourceData, int32_t callbackData, int32_t tag);
    void Cleanup();

    size_t GetNodeCount() const { return m_Nodes.size(); }
    RenderNode& GetNode(uint32_t index) { return m_Nodes[index]; }
    const RenderNode& GetNode(uint32_t index) const { return m_Nodes[index]; }
    const RenderNodeMaterial& GetMaterial(uint32_t node, int32_t slot) const;
    int32_t GetSubMesh(uint32_t node, int32_t slot) const;

    // Room for `size` bytes in the byte buffer; answers their offset. The
    // buffer may move: hold offsets, never pointers.
    size_t AllocateBytes(size_t size);
    uint8_t* BytesAt(size_t offset) { return m_Bytes.data() + offset; }
    const uint8_t* BytesAt(size_t offset) const { return m_Bytes.data() + offset; }

private:
    std::vector<RenderNode> m_Nodes;
    std::vector<uint8_t> m_Bytes;
};
