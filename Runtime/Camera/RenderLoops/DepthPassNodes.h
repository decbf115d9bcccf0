#pragma once

#include "Runtime/Camera/RenderLoops/RenderObjectSort.h"
#include "Runtime/Camera/RenderNodeQueue.h"
#include "Runtime/Math/Matrix4x4.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

class BaseRenderer;
class Material;
class Shader;
struct RenderObjectData;
struct VisibleNode;

// One (object, material slot) the depth or replacement pass draws.
struct RenderPassEntry
{
    uint32_t key;
    int32_t nodeIndex;
    int32_t subShader;
    Shader* shader;
    Material* material;
    int32_t materialIndex;
    float lodFade;
    uint32_t sortingKey;
    uint16_t secondarySort;
};

// An object as the passes are handed it: a visible node and, from a render
// queue, the one material slot its record stands for (-1: every slot).
struct RenderPassSource
{
    const VisibleNode* node;
    int32_t materialIndex;
};

std::vector<RenderPassSource> RenderPassSourcesOf(const VisibleNode* nodes, size_t count);
std::vector<RenderPassSource> RenderPassSourcesOf(const RenderObjectData* objects, size_t count);

// What both passes prepare on the main thread: their own render nodes, one per
// renderer whatever its number of entries, seen from the current camera.
class RenderPassNodes
{
public:
    // tag: the shader-tag id the nodes record each material's value of (-1 none).
    explicit RenderPassNodes(int32_t tag);

    // The renderer's node, added on its first use with the visible node's
    // world matrix and transform type; -1 when the renderer has none to give.
    int32_t NodeFor(const VisibleNode& visible);
    RenderNodeQueue& GetQueue() { return m_Queue; }
    const Matrix4x4f& GetWorldToCamera() const { return m_WorldToCamera; }
    // The view-space depth of the node's bounds centre.
    float ViewDepth(const VisibleNode& visible) const;

private:
    RenderNodeQueue m_Queue;
    Matrix4x4f m_WorldToCamera;
    int32_t m_Tag;
    std::unordered_map<const BaseRenderer*, int32_t> m_NodeOfRenderer;
};

// The sort key both passes order by: sub-shader, static batch, view depth
// (sign, exponent and top mantissa bit) and material, high bits first.
uint32_t PackRenderPassKey(int32_t subShader, int32_t staticBatchIndex, float viewDepth, int32_t materialID);

// Sorts the entries on the job system by `less` and waits for the sort.
template <class Less>
void SortRenderPassEntries(std::vector<RenderPassEntry>& entries, const Less& less)
{
    JobFence fence = StartRenderObjectSort(entries.data(), entries.size(), less);
    CompleteJobFence(fence);
}
