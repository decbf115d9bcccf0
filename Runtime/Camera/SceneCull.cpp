/*
 * Turns one camera's cull into a list of visible nodes ready for rendering. CullScene has hooks
 * fill index arrays per renderer list, splits these into blocks and expands each block into nodes,
 * on jobs when there are several; a combine step then gathers the renderers that want messages or
 * callbacks. Those callbacks may remove renderers or destroy the camera, so nodes are checked
 * against the scene again after them, between BeginCallbacks and EndCallbacks. Only the survivors
 * get their transforms copied and lighting assigned. The results object carries the lists and
 * scratch memory that the steps share.
 */
#include "Runtime/Camera/SceneCull.h"

#include "Runtime/BaseClasses/Component.h"
#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraPassMark.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/CullingHooks.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Jobs/JobQueue.h"
#include "Runtime/Jobs/JobSystem.h"
#include "Runtime/Modules/GlobalCallbacks.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace
{
constexpr uint32_t kVisibleNodeBlockGranularity = 500;

using CullCallbackList = CallbackArray<void*, void*, void*>;

// The global callback list of each renderer type that may have cull callbacks.
constexpr CullCallbackList GlobalCallbacks::*kCullCallbackLists[kCullCallbackTypeCount] = {
    &GlobalCallbacks::renderersOfKind27,       &GlobalCallbacks::renderersOfKind28,
    &GlobalCallbacks::renderersOfKind29,       &GlobalCallbacks::renderersOfKind30,
    &GlobalCallbacks::renderersOfKind31,       &GlobalCallbacks::renderersOfKind32,
    &GlobalCallbacks::trailRenderers,          &GlobalCallbacks::lineRenderers,
    &GlobalCallbacks::particleSystemRenderers, &GlobalCallbacks::renderersOfKind36,
    &GlobalCallbacks::renderersOfKind37,
};

const CullCallbackList* GetCullCallbackList(uint8_t rendererType)
{
    return rendererType < kCullCallbackTypeCount ? &(GetGlobalCallbacks().*kCullCallbackLists[rendererType])
                                                 : nullptr;
}

// What the block jobs and the combine step share. It lives on CullScene's stack, so the jobs must
// be over before it goes. The callback flags are taken once beforehand, so that blocks and combine
// step agree on which types count.
struct VisibleNodeBuild
{
    CullResults* results;
    bool typeHasCallbacks[kCullCallbackTypeCount];
    // The results' kept blocks and per-node sources.
    SceneCullScratch* scratch;
};

// Expands one block of visible indices into nodes. Blocks may run at the same time without locks:
// each writes only its own range of visibleNodes and sources, both sized beforehand, and appends
// only to its own remembered list.
void BuildVisibleNodeBlock(void* userData, uint32_t blockIndex)
{
    VisibleNodeBuild& build = *static_cast<VisibleNodeBuild*>(userData);
    CullResults& results = *build.results;
    VisibleNodeBlock& block = build.scratch->blocks[blockIndex];
    std::vector<const SceneNode*>& sources = build.scratch->sources;
    const RendererCullList& input = results.inputs[block.list];
    const int32_t* indices = results.visible[block.list].indices + block.first;
    for (uint32_t i = 0; i < block.count; ++i)
    {
        const SceneNode& sceneNode = input.nodes[indices[i]];
        VisibleNode& node = results.visibleNodes[block.nodeStart + i];
        // Kept so that DropNodesWhoseRendererLeft can later compare the renderer copied here with
        // the one the scene node names by then.
        sources[block.nodeStart + i] = &sceneNode;
        node.renderer = sceneNode.renderer;
        // Index 0 means no LOD group. The empty test must come before lodData[0] is read, and the
        // count test keeps the index within that entry's groups.
        const bool inGroup = sceneNode.lodIndex != 0 && !results.lodData.empty() &&
                             sceneNode.lodIndex < results.lodData[0].groupCount;
        node.lodFade =
            inGroup ? LODGroupManager::GetFade(sceneNode.lodIndex, sceneNode.lodMask, results.lodData[0])
                    : 0.0f;
        // The node stays in the list with a null renderer for now; the first
        // DropNodesWhoseRendererLeft removes it before anything dereferences it.
        if (sceneNode.renderer == nullptr)
            continue;
        const uint8_t type = sceneNode.renderer->GetRendererType();
        const bool hasCallbacks = type < kCullCallbackTypeCount && build.typeHasCallbacks[type];
        const bool wantsWillRender = sceneNode.gameObjectFlag != 0;
        if (wantsWillRender || hasCallbacks)
            block.remembered.emplace_back(sceneNode.renderer, wantsWillRender);
    }
}

// A BaseRenderer need not be a Component. One that is not gives 0, which the combine step leaves
// out of the will-render list.
int32_t InstanceIDOf(BaseRenderer& renderer)
{
    const Component* component = dynamic_cast<const Component*>(&renderer);
    return component != nullptr ? component->GetInstanceID() : 0;
}

// Appends the blocks' remembered renderers in block order.
void CombineVisibleNodeBlocks(void* userData)
{
    VisibleNodeBuild& build = *static_cast<VisibleNodeBuild*>(userData);
    CullResults& results = *build.results;
    // The block vector only grows, so entries from blockCount on may be left over from a larger
    // cull and must not be read.
    const SceneCullScratch& scratch = *build.scratch;
    for (uint32_t b = 0; b < scratch.blockCount; ++b)
        for (const auto& [renderer, wantsWillRender] : scratch.blocks[b].remembered)
        {
            const uint8_t type = renderer->GetRendererType();
            if (type < kCullCallbackTypeCount && build.typeHasCallbacks[type])
                results.callbackLists[type].push_back(renderer);
            // Ids are stored instead of pointers because a message handler may destroy a renderer
            // whose own message is still to come.
            const int32_t id = wantsWillRender ? InstanceIDOf(*renderer) : 0;
            if (id != 0)
                results.willRenderList.push_back(id);
        }
}

// Lays out the blocks and sizes every array they write to. The visible counts must be final, so
// this runs after the scene cull jobs have completed and before any block is built.
void PrepareVisibleNodeBuild(CullResults& results, VisibleNodeBuild& build)
{
    build.results = &results;
    build.scratch = &results.sceneCullScratch;
    for (int type = 0; type < kCullCallbackTypeCount; ++type)
        build.typeHasCallbacks[type] = !GetCullCallbackList(static_cast<uint8_t>(type))->IsEmpty();
    SceneCullScratch& scratch = *build.scratch;
    scratch.blockCount = 0;
    uint32_t total = 0;
    for (int list = 0; list < kRendererListCount; ++list)
    {
        const uint32_t visibleCount = results.visible[list].visibleCount;
        if (visibleCount == 0)
            continue;
        scratch.ranges.resize(
            std::max<uint32_t>(1, CalculateJobCountForRange(visibleCount, kVisibleNodeBlockGranularity)));
        const uint32_t rangeCount =
            SplitIntoBlockRanges(scratch.ranges.data(), visibleCount, kVisibleNodeBlockGranularity);
        // Never shrunk, so the blocks keep the memory of their remembered lists from one cull to
        // the next.
        if (scratch.blocks.size() < scratch.blockCount + rangeCount)
            scratch.blocks.resize(scratch.blockCount + rangeCount);
        for (uint32_t r = 0; r < rangeCount; ++r)
        {
            VisibleNodeBlock& block = scratch.blocks[scratch.blockCount++];
            block.list = list;
            block.first = scratch.ranges[r].startIndex;
            block.count = scratch.ranges[r].rangeSize;
            // Lists lie one after the other in visibleNodes: with 700 visible in the first list, a
            // block starting at 100 in the second writes from node 800.
            block.nodeStart = total + scratch.ranges[r].startIndex;
            // Without this, renderers from an earlier cull would be combined again, and they may
            // no longer exist.
            block.remembered.clear();
        }
        total += visibleCount;
    }
    // Blocks write by index, so both arrays need their full size before the first one runs.
    results.visibleNodes.resize_with_value(total);
    scratch.sources.assign(total, nullptr);
}

// A renderer that left the scene since its index was culled (disabled or
// destroyed by a callback: its node no longer names it) drops out; the
// other nodes keep their order. The scene's node arrays do not move while
// its callback depth is above 0.
void DropNodesWhoseRendererLeft(CullResults& results, std::vector<const SceneNode*>& sources)
{
    dynamic_array<VisibleNode>& nodes = results.visibleNodes;
    std::vector<BaseRenderer*> left;
    size_t kept = 0;
    for (size_t i = 0; i < nodes.size(); ++i)
    {
        // Nodes and sources are compacted in step, so index i keeps naming the same pair. With A,
        // B, C and B gone, C moves to index 1 and the size becomes 2.
        if (nodes[i].renderer != nullptr && sources[i]->renderer == nodes[i].renderer)
        {
            // Usually every node stays: a node copied onto itself would
            // only cost its size.
            if (kept != i)
            {
                sources[kept] = sources[i];
                nodes[kept] = nodes[i];
            }
            ++kept;
        }
        else if (nodes[i].renderer != nullptr)
            left.push_back(nodes[i].renderer);
    }
    if (kept != nodes.size())
    {
        nodes.resize_with_value(kept);
        sources.resize(kept);
    }
    if (left.empty())
        return;
    // Only pointer values are compared from here on, since a renderer in this list may already be
    // destroyed. Sorting allows a binary search for each entry of the callback lists.
    std::sort(left.begin(), left.end());
    for (std::vector<BaseRenderer*>& list : results.callbackLists)
        std::erase_if(list, [&](BaseRenderer* renderer)
                      { return std::binary_search(left.begin(), left.end(), renderer); });
}

// Passes on the raw index lists, before nodes are built or dropped. The two structs are locals, so
// their addresses are valid only during the call.
void NotifySceneOfVisibleNodes(const CullResults& results)
{
    const VisibleNodeIndices staticNodes{results.visible[kStaticRenderers].indices,
                                         results.visible[kStaticRenderers].visibleCount};
    const VisibleNodeIndices dynamicNodes{results.visible[kDynamicRenderers].indices,
                                          results.visible[kDynamicRenderers].visibleCount};
    GetGlobalCallbacks().rendererScene.Invoke(const_cast<VisibleNodeIndices*>(&staticNodes),
                                              const_cast<VisibleNodeIndices*>(&dynamicNodes));
}

// Looks each id up just before its message is sent, so a renderer destroyed by an earlier handler
// is skipped.
void SendWillRenderObject(const CullResults& results)
{
    for (int32_t id : results.willRenderList)
        if (Component* renderer = PPtr<Component>(id).Dereference())
            renderer->SendMessage(kOnWillRenderObject);
}

// A callback may disable or destroy renderers, or the camera: the next
// callback gets only the renderers still in the scene, and none gets a
// camera that is gone.
void CallCullCallbacks(Camera& camera, CullResults& results, std::vector<const SceneNode*>& sources,
                       const CameraPassMark& culling)
{
    for (int type = 0; type < kCullCallbackTypeCount && !culling.CameraDestroyed(); ++type)
    {
        std::vector<BaseRenderer*>& list = results.callbackLists[type];
        if (list.empty())
            continue;
        // Passed by address below, so the new value goOn stores after a drop is what later
        // callbacks find there. A drop also shortens the lists of the types still to come.
        uint32_t count = static_cast<uint32_t>(list.size());
        const auto goOn = [&]
        {
            DropNodesWhoseRendererLeft(results, sources);
            count = static_cast<uint32_t>(list.size());
            return count != 0 && !culling.CameraDestroyed();
        };
        // Dropping never reallocates the list, so its data stays where the callbacks look.
        GetCullCallbackList(static_cast<uint8_t>(type))->InvokeEach(goOn, list.data(), &count, &camera);
    }
}

// Needs a node with a renderer, which holds once the drops are done.
void CopyTransformInformation(VisibleNode& node)
{
    BaseRenderer& renderer = *node.renderer;
    node.worldAABB = renderer.GetWorldAABB(); // refreshes dirty transform information first
    node.localAABB = renderer.GetLocalAABB();
    node.worldMatrix = renderer.GetWorldMatrix();
    node.transformType = renderer.GetTransformType();
    node.lightmapST = renderer.GetLightmapST();
    node.lightmapSTDynamic = renderer.GetLightmapSTDynamic();
    // The static index goes in the low 16 bits and the dynamic one in the high 16: 2 and 3 pack to
    // 0x00030002.
    node.lightmapIndices = static_cast<uint32_t>(renderer.GetLightmapIndex()) |
                           (static_cast<uint32_t>(renderer.GetLightmapIndexDynamic()) << 16);
}
} // namespace

void CullScene(Camera& camera, CullResults& results, const CameraPassMark& culling)
{
    const CullingHooks& hooks = GetCullingHooks();
    results.AllocateVisibleLists();
    if (hooks.scheduleSceneCulling != nullptr)
        hooks.scheduleSceneCulling(results.sceneCullJobs, JobFence(), results.parameters.scene,
                                   results.inputs, results.visible);
    // The scene cull jobs may still be running here, so the visible lists cannot be relied on
    // until Complete below.
    if (results.cullLights && hooks.cullLighting != nullptr)
        hooks.cullLighting(camera, results);
    results.sceneCullJobs.Complete();
    NotifySceneOfVisibleNodes(results);

    VisibleNodeBuild build;
    PrepareVisibleNodeBuild(results, build);
    std::vector<const SceneNode*>& sources = results.sceneCullScratch.sources;
    if (results.sceneCullScratch.blockCount > 1)
    {
        ScheduleJobForEachWithCombine(results.visibleNodeFence, &BuildVisibleNodeBlock, &build,
                                      results.sceneCullScratch.blockCount, &CombineVisibleNodeBlocks);
        // The jobs hold a pointer to the local build, and the code below reads the lists they
        // fill.
        CompleteJobFence(results.visibleNodeFence);
    }
    else
    {
        // One block (a small scene) is built here: a job would only add the
        // hand-over to a worker and back, which the cull waits for anyway.
        if (results.sceneCullScratch.blockCount == 1)
            BuildVisibleNodeBlock(&build, 0);
        CombineVisibleNodeBlocks(&build);
    }

    // Callbacks may disable or destroy renderers: the scene keeps its nodes
    // until they are over, and nodes whose renderer left drop out after.
    RendererScene* scene = GetRendererScenePtr();
    // The sources point into the scene's node arrays, so every drop has to happen before the
    // matching EndCallbacks.
    if (scene != nullptr)
        scene->BeginCallbacks();
    // Needed even when no callback follows, as it removes the nodes built without a renderer.
    DropNodesWhoseRendererLeft(results, sources);
    if (!results.willRenderList.empty())
    {
        SendWillRenderObject(results);
        DropNodesWhoseRendererLeft(results, sources);
    }
    // Drops after each callback it makes.
    CallCullCallbacks(camera, results, sources, culling);
    // The camera reference may dangle after the callbacks, so the mark is asked before
    // GetInstanceID. Nothing further down uses the camera.
    if (hooks.updateCullingGroups != nullptr && !culling.CameraDestroyed())
    {
        hooks.updateCullingGroups(results.parameters.scene, camera.GetInstanceID());
        DropNodesWhoseRendererLeft(results, sources);
    }
    if (scene != nullptr)
        scene->EndCallbacks();
    results.WatchVisibleRenderers();
    // Done after the callbacks, as they may still move objects and a copy taken earlier would be
    // stale.
    for (VisibleNode& node : results.visibleNodes)
        CopyTransformInformation(node);
    // Comes last so that the hook gets the final nodes, with their bounds and matrices filled in.
    if (results.cullLights && hooks.assignLighting != nullptr)
        hooks.assignLighting(results, true);
    results.WaitForJobs();
}
