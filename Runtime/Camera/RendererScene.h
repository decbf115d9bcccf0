#pragma once

#include "Runtime/Camera/IntermediateRenderers.h"
#include "Runtime/Camera/SceneNode.h"
#include "Runtime/Geometry/AABB.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class BaseRenderer;

// Visibility bits of a node.
enum SceneVisibility : uint8_t
{
    kVisibleThisFrame = 1,
    kVisibleLastFrame = 2,
    kBecameVisibleSent = 4,
};

// The indices of the nodes a cull found visible, as the after-cull callbacks
// receive them (the static part, then the dynamic part).
struct VisibleNodeIndices
{
    const int32_t* indices = nullptr;
    size_t count = 0;
};

// The flat array of scene nodes that culling walks instead of the hierarchy.
// While callbacks run (depth above 0) nodes are neither added nor removed:
// removals wait in a list and the removed renderer is no longer reachable.
class RendererScene
{
public:
    RendererScene();
    ~RendererScene();
    RendererScene(const RendererScene&) = delete;
    RendererScene& operator=(const RendererScene&) = delete;

    // The new node's index, or -1 while callbacks run.
    int32_t AddRenderer(BaseRenderer& renderer);
    // The renderer that was stored; none (reported "Invalid SceneHandle") for a bad handle.
    BaseRenderer* RemoveRenderer(int32_t handle);
    void SetDirty(int32_t handle);
    void ApplyPendingBoundsUpdates();
    void BeginCallbacks() { ++m_CallbackDepth; }
    void EndCallbacks() { --m_CallbackDepth; }
    void ApplyPendingRemovals();
    void RebuildIfNeeded();
    // Once a frame: "became invisible" for nodes seen last frame only, then
    // this frame's bits become last frame's.
    void NotifyInvisible();
    // The after-cull callback's work: marks the nodes visible and sends
    // "became visible" to those newly seen.
    void NotifyVisible(const VisibleNodeIndices& visible);

    size_t GetNodeCount() const { return m_Nodes.size(); }
    SceneNode& GetNode(int32_t handle) { return m_Nodes[static_cast<size_t>(handle)]; }
    const AABB& GetBounds(int32_t handle) const { return m_Bounds[static_cast<size_t>(handle)]; }
    void SetBounds(int32_t handle, const AABB& bounds) { m_Bounds[static_cast<size_t>(handle)] = bounds; }
    uint8_t GetVisibility(int32_t handle) const { return m_Visibility[static_cast<size_t>(handle)]; }
    // Nodes covered by precomputed occlusion data come first; there is none
    // without a scene-culling module, so every node is dynamic.
    size_t GetStaticNodeCount() const { return 0; }
    bool IsInCallbacks() const { return m_CallbackDepth > 0; }
    // The renderers of this frame that belong to no camera.
    IntermediateRenderers& GetIntermediateRenderers() { return m_IntermediateRenderers; }

private:
    void RemoveNow(int32_t handle);

    std::vector<SceneNode> m_Nodes;
    std::vector<AABB> m_Bounds;
    std::vector<uint8_t> m_Visibility;
    std::vector<int32_t> m_PendingRemovals;
    std::vector<int32_t> m_DirtyList;
    int32_t m_CallbackDepth = 0;
    bool m_RebuildNeeded = false;
    IntermediateRenderers m_IntermediateRenderers{kMemRenderer};
};

// The scene exists between CreateRendererScene and DestroyRendererScene; its
// after-cull callback is registered in the global callback table meanwhile.
void CreateRendererScene();
void DestroyRendererScene();
RendererScene& GetRendererScene();
RendererScene* GetRendererScenePtr();
