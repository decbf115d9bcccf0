/*
 * Turns the objects handed to a pass into sources, keeps one render node per renderer, and packs
 * the keys the entries sort by. A source's visible node goes to NodeFor, which adds to the
 * object's own queue, and to ViewDepth, whose result feeds the packed key. Both rely on state set
 * up in the constructor: the tag and the view matrix.
 */
#include "Runtime/Camera/RenderLoops/DepthPassNodes.h"

#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RenderLoops/RenderObjectData.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"

#include <cstring>

std::vector<RenderPassSource> RenderPassSourcesOf(const VisibleNode* nodes, size_t count)
{
    std::vector<RenderPassSource> sources;
    sources.reserve(count);
    for (size_t i = 0; i < count; ++i)
        sources.push_back(RenderPassSource{&nodes[i], -1});
    return sources;
}

std::vector<RenderPassSource> RenderPassSourcesOf(const RenderObjectData* objects, size_t count)
{
    std::vector<RenderPassSource> sources;
    sources.reserve(count);
    for (size_t i = 0; i < count; ++i)
    {
        // Records without a node are dropped, so the result can be shorter than count and its
        // indices need not match the input's.
        if (objects[i].visibleNode != nullptr)
            sources.push_back(RenderPassSource{objects[i].visibleNode, objects[i].materialIndex});
    }
    return sources;
}

RenderPassNodes::RenderPassNodes(int32_t tag) : m_Tag(tag)
{
    RenderManager* manager = GetRenderManagerPtr();
    Camera* camera = manager != nullptr ? manager->GetCurrentCamera() : nullptr;
    if (camera != nullptr)
        m_WorldToCamera = camera->GetWorldToCameraMatrix();
    else
        memcpy(m_WorldToCamera.GetPtr(), GetGfxDevice().GetViewMatrix(), sizeof(float) * 16);
}

int32_t RenderPassNodes::NodeFor(const VisibleNode& visible)
{
    if (visible.renderer == nullptr)
        return -1;
    // A failed add leaves -1 in the map as well, so a renderer that gives no node is asked only
    // once.
    const auto [found, added] = m_NodeOfRenderer.try_emplace(visible.renderer, -1);
    if (!added)
        return found->second;
    const int32_t index = visible.renderer->AddAsRenderNode(m_Queue, -1, -1, m_Tag);
    if (index >= 0)
    {
        RenderNode& node = m_Queue.GetNode(static_cast<uint32_t>(index));
        node.worldMatrix = visible.worldMatrix;
        node.transformType = visible.transformType;
    }
    found->second = index;
    return index;
}

float RenderPassNodes::ViewDepth(const VisibleNode& visible) const
{
    return m_WorldToCamera.MultiplyPoint3(visible.worldAABB.m_Center).z;
}

uint32_t PackRenderPassKey(int32_t subShader, int32_t staticBatchIndex, float viewDepth, int32_t materialID)
{
    // The raw float bits are cut to their top 10, so depth is coarse: -10.0 gives 772 and -12.0
    // gives 773, while -8.0 shares 772 with -10.0. The masks wrap large values, so static batch
    // 256 packs like 0, and materials 10 and 11 share their bits.
    uint32_t depthBits;
    memcpy(&depthBits, &viewDepth, sizeof(depthBits));
    return (static_cast<uint32_t>(subShader) & 0x1Fu) << 27 |
           (static_cast<uint32_t>(staticBatchIndex) & 0xFFu) << 19 | (depthBits >> 22) << 9 |
           ((static_cast<uint32_t>(materialID) >> 1) & 0x1Fu) << 4;
}
