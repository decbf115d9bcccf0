/*
 * Keeps renderers in parallel arrays of nodes, bounds and visibility bits whose shared index is
 * the renderer's handle. Removal fills the hole with the last node, so handles change and the
 * moved renderer is told its new one. Bounds are refreshed in batches through a dirty list. The
 * after-cull callback marks nodes and sends became-visible; NotifyInvisible later sends the
 * opposite, ages the bits and carries out postponed removals.
 */
#include "Runtime/Camera/RendererScene.h"

#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Modules/GlobalCallbacks.h"

#include <algorithm>

namespace
{
RendererScene* s_Scene = nullptr;

void NotifyVisibleAfterCull(void* staticNodes, void* dynamicNodes)
{
    if (s_Scene == nullptr)
        return;
    for (void* part : {staticNodes, dynamicNodes})
        if (part != nullptr)
            s_Scene->NotifyVisible(*static_cast<const VisibleNodeIndices*>(part));
}
} // namespace

RendererScene::RendererScene() = default;
RendererScene::~RendererScene() = default;

int32_t RendererScene::AddRenderer(BaseRenderer& renderer)
{
    // A push could reallocate the arrays under a running walk. On -1 the renderer has not been
    // added.
    if (m_CallbackDepth > 0)
        return -1;
    SceneNode node;
    node.renderer = &renderer;
    node.layer = renderer.GetLayer();
    m_Nodes.push_back(node);
    m_Bounds.push_back(renderer.GetWorldAABB());
    m_Visibility.push_back(0);
    return static_cast<int32_t>(m_Nodes.size() - 1);
}

BaseRenderer* RendererScene::RemoveRenderer(int32_t handle)
{
    if (handle < 0 || static_cast<size_t>(handle) >= m_Nodes.size())
    {
        ReportLogMessage("Invalid SceneHandle", 0, "", __LINE__, kLogModeError);
        return nullptr;
    }
    SceneNode& node = m_Nodes[static_cast<size_t>(handle)];
    BaseRenderer* renderer = node.renderer;
    if (m_CallbackDepth > 0)
    {
        // The renderer may be destroyed before the removal happens: the node
        // forgets it now so that no walk reaches it.
        if (node.pendingRemoval == 0)
            m_PendingRemovals.push_back(handle);
        node.pendingRemoval = 1;
        node.renderer = nullptr;
        return renderer;
    }
    RemoveNow(handle);
    return renderer;
}

void RendererScene::RemoveNow(int32_t handle)
{
    const size_t index = static_cast<size_t>(handle);
    if (index < GetStaticNodeCount())
    {
        m_Visibility[index] = 0;
        m_Nodes[index].renderer = nullptr;
        m_Nodes[index].dirty = 0;
        return;
    }
    // The last node fills the gap to keep the arrays dense: with 5 nodes, removing handle 1 copies
    // node 4 into slot 1 and drops slot 4. Removing handle 4 itself only pops.
    const size_t last = m_Nodes.size() - 1;
    if (index != last)
    {
        m_Nodes[index] = m_Nodes[last];
        m_Bounds[index] = m_Bounds[last];
        m_Visibility[index] = m_Visibility[last] != 0 ? 1 : 0;
        // The dirty list still holds the moved node's old index, so the new one is queued or its
        // bounds would stay stale.
        if (m_Nodes[index].dirty != 0)
            m_DirtyList.push_back(handle);
        if (m_Nodes[index].renderer != nullptr)
            m_Nodes[index].renderer->SetSceneHandle(handle);
    }
    m_Nodes.pop_back();
    m_Bounds.pop_back();
    m_Visibility.pop_back();
}

void RendererScene::SetDirty(int32_t handle)
{
    if (handle < 0 || static_cast<size_t>(handle) >= m_Nodes.size())
        return;
    SceneNode& node = m_Nodes[static_cast<size_t>(handle)];
    if (node.dirty != 0)
        return;
    node.dirty = 1;
    m_DirtyList.push_back(handle);
}

void RendererScene::ApplyPendingBoundsUpdates()
{
    for (int32_t handle : m_DirtyList)
    {
        // Removal does not clean the list, so an entry may lie past the end or name a node that is
        // not dirty.
        if (static_cast<size_t>(handle) >= m_Nodes.size())
            continue;
        SceneNode& node = m_Nodes[static_cast<size_t>(handle)];
        if (node.dirty == 0)
            continue;
        node.dirty = 0;
        if (node.renderer != nullptr)
            m_Bounds[static_cast<size_t>(handle)] = node.renderer->GetWorldAABB();
    }
    m_DirtyList.clear();
}

void RendererScene::ApplyPendingRemovals()
{
    // Highest handle first, so that lower handles still waiting keep their meaning. With 5 nodes
    // and handles 1 and 4 pending, ascending order would move node 4 into slot 1 and leave handle
    // 4 past the end.
    std::sort(m_PendingRemovals.begin(), m_PendingRemovals.end());
    for (auto it = m_PendingRemovals.rbegin(); it != m_PendingRemovals.rend(); ++it)
        if (static_cast<size_t>(*it) < m_Nodes.size())
            RemoveNow(*it);
    m_PendingRemovals.clear();
}

void RendererScene::RebuildIfNeeded()
{
    if (!m_RebuildNeeded)
        return;
    m_RebuildNeeded = false;
    // Without precomputed occlusion data there is no static part to build.
    ApplyPendingBoundsUpdates();
    for (SceneNode& node : m_Nodes)
        node.occlusionIndex = -1;
}

void RendererScene::NotifyVisible(const VisibleNodeIndices& visible)
{
    BeginCallbacks();
    for (size_t i = 0; i < visible.count; ++i)
    {
        const int32_t handle = visible.indices[i];
        if (handle < 0 || static_cast<size_t>(handle) >= m_Nodes.size())
            continue;
        uint8_t& bits = m_Visibility[static_cast<size_t>(handle)];
        bits |= kVisibleThisFrame;
        // Only the exact value 1 is a first sighting. A new node goes from 0 to 1, is notified and
        // holds 5; a second cull in the frame finds 5, and a node seen last frame reads 3, so
        // neither is notified again.
        if (bits != kVisibleThisFrame || m_Nodes[static_cast<size_t>(handle)].renderer == nullptr)
            continue;
        bits |= kBecameVisibleSent;
        m_Nodes[static_cast<size_t>(handle)].renderer->RendererBecameVisible();
    }
    EndCallbacks();
}

void RendererScene::NotifyInvisible()
{
    // A handler may disable or destroy renderers: removals wait until the walk ends.
    BeginCallbacks();
    for (size_t i = 0; i < m_Nodes.size(); ++i)
        if (m_Visibility[i] == kVisibleLastFrame && m_Nodes[i].renderer != nullptr)
            m_Nodes[i].renderer->RendererBecameInvisible();
    // Done after the walk above, which needs the old bits. Only the this-frame bit survives, moved
    // up one place: 5 and 3 become 2, and 2 becomes 0.
    for (uint8_t& bits : m_Visibility)
        bits = static_cast<uint8_t>((bits & kVisibleThisFrame) << 1);
    EndCallbacks();
    ApplyPendingRemovals();
}

void CreateRendererScene()
{
    if (s_Scene != nullptr)
        return;
    s_Scene = new RendererScene();
    GetGlobalCallbacks().rendererScene.Register(&NotifyVisibleAfterCull);
}

void DestroyRendererScene()
{
    if (s_Scene == nullptr)
        return;
    GetGlobalCallbacks().rendererScene.Unregister(&NotifyVisibleAfterCull);
    delete s_Scene;
    s_Scene = nullptr;
}

RendererScene& GetRendererScene()
{
    // Valid only between creation and destruction of the scene; GetRendererScenePtr gives null
    // outside that span.
    return *s_Scene;
}

RendererScene* GetRendererScenePtr()
{
    return s_Scene;
}
