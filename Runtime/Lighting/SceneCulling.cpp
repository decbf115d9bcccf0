#include "Runtime/Lighting/SceneCulling.h"

#include "Runtime/Allocator/Memory.h"
#include "Runtime/Jobs/JobFenceCollection.h"
#include "Runtime/Jobs/JobSystem.h"
#include "Runtime/Lighting/BlockSlices.h"
#include "Runtime/Lighting/CullingPredicates.h"

#include <new>

namespace
{
constexpr uint32_t kMinimumRenderersPerBlock = 256;
constexpr uint32_t kMaxBlocks = 16;

// One list's work: written before scheduling, then each block writes only its
// own slice of the output and its own count; the combine step frees it.
struct SceneCullingJobData
{
    SceneCullingParameters parameters;
    RendererCullList list;
    CullingOutput* output;
    BlockRange blocks[kMaxBlocks];
    uint32_t blockVisibleCounts[kMaxBlocks];
    uint32_t blockCount;
};

uint32_t KeepWithinLayerCullDistance(const SceneCullingParameters& parameters, const RendererCullList& list,
                                     int32_t* indices, uint32_t count)
{
    if (parameters.layerCullMode == kLayerCullNone)
        return count;
    uint32_t kept = 0;
    for (uint32_t i = 0; i < count; ++i)
    {
        const int32_t index = indices[i];
        if (IsWithinLayerCullDistance(parameters, list.nodes[index].layer, list.bounds[index]))
            indices[kept++] = index;
    }
    return kept;
}

void CullBlock(void* userData, uint32_t blockIndex)
{
    SceneCullingJobData& data = *static_cast<SceneCullingJobData*>(userData);
    const SceneCullingParameters& parameters = data.parameters;
    const BlockRange& block = data.blocks[blockIndex];
    int32_t* slice = data.output->indices + block.startIndex;

    // The layer and plane tests have no effects, so one pass does both,
    // reading the boxes in order instead of through the indices.
    const SceneNode* nodes = data.list.nodes;
    uint32_t count = CullBoxesAgainstPlanes(
        data.list.bounds, block.startIndex, block.rangeSize, parameters.cullingPlanes,
        parameters.cullingPlaneCount, slice,
        [&](uint32_t index) { return IsRendererInLayerMask(nodes[index], parameters.cullingMask); });
    count = KeepWithinLayerCullDistance(parameters, data.list, slice, count);
    if (parameters.customCull != nullptr)
    {
        uint32_t filtered = count;
        parameters.customCull(data.list.nodes, data.list.bounds, slice, filtered, parameters.customCullUserData);
        // A callback may only drop indices; a grown count would read past the block.
        if (filtered < count)
            count = filtered;
    }
    data.blockVisibleCounts[blockIndex] = count;
}

void CombineBlocks(void* userData)
{
    SceneCullingJobData* data = static_cast<SceneCullingJobData*>(userData);
    data->output->visibleCount =
        PackBlockSlices(data->output->indices, data->blocks, data->blockVisibleCounts, data->blockCount);
    data->~SceneCullingJobData();
    FreeWithLabel(data, kMemTempJobAlloc);
}
} // namespace

uint32_t CountNonEmptyRendererLists(const RendererCullList* lists)
{
    uint32_t count = 0;
    for (int32_t i = 0; i < kRendererListCount; ++i)
        count += lists[i].count != 0 ? 1u : 0u;
    return count;
}

void ScheduleSceneCullingJobs(JobFenceCollection& fences, const JobFence& dependency,
                              const SceneCullingParameters& parameters, const RendererCullList* lists,
                              CullingOutput* outputs)
{
    for (int32_t i = 0; i < kRendererListCount; ++i)
        outputs[i].visibleCount = 0;
    const uint32_t jobCount = CountNonEmptyRendererLists(lists);
    if (jobCount == 0)
        return;

    fences.Begin(jobCount);
    for (int32_t i = 0; i < kRendererListCount; ++i)
    {
        if (lists[i].count == 0)
            continue;
        void* memory =
            AllocateWithLabel(sizeof(SceneCullingJobData), 16, kMemTempJobAlloc, kAllocateOptionNone, "", __LINE__);
        SceneCullingJobData* data = new (memory) SceneCullingJobData();
        data->parameters = parameters;
        data->list = lists[i];
        data->output = &outputs[i];
        data->blockCount = SplitIntoBlockRanges(data->blocks, lists[i].count, kMinimumRenderersPerBlock);
        fences.Add(&CullBlock, data, data->blockCount, dependency, &CombineBlocks);
    }
    fences.End();
}
