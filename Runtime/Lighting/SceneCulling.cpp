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
        parameters.customCull(data.list.nodes, data.list.bounds, slice, filtered,
                              parameters.customCullUserData);
        // A callback may only drop indices; a grown count would read past the block.
        if (filtered < count)
            count = filtered;
    }
    data.blockVisibleCounts[blockIndex] = count;
}

void PackBlocks(SceneCullingJobData& data)
{
    data.output->visibleCount =
        PackBlockSlices(data.output->indices, data.blocks, data.blockVisibleCounts, data.blockCount);
}

void CombineBlocks(void* userData)
{
    SceneCullingJobData* data = static_cast<SceneCullingJobData*>(userData);
    PackBlocks(*data);
    data->~SceneCullingJobData();
    FreeWithLabel(data, kMemTempJobAlloc);
}

void FillJobData(SceneCullingJobData& data, const SceneCullingParameters& parameters,
                 const RendererCullList& list, CullingOutput& output, uint32_t blockCount)
{
    data.parameters = parameters;
    data.list = list;
    data.output = &output;
    data.blockCount = ConfigureBlockRanges(data.blocks, list.count, blockCount);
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
    // A list of one block, with nothing to wait for, is culled on the calling
    // thread: handing so few renderers to a worker and waiting for them to
    // come back costs more than testing them. The dependency is looked at
    // once, so a fence finishing meanwhile cannot make the lists counted,
    // scheduled and culled here disagree.
    const bool dependencyDone = IsFenceDone(dependency);
    uint32_t blockCounts[kRendererListCount];
    bool inPlace[kRendererListCount];
    uint32_t jobCount = 0;
    for (int32_t i = 0; i < kRendererListCount; ++i)
    {
        outputs[i].visibleCount = 0;
        blockCounts[i] =
            lists[i].count != 0 ? CalculateJobCountForRange(lists[i].count, kMinimumRenderersPerBlock) : 0;
        inPlace[i] = blockCounts[i] == 1 && dependencyDone;
        if (blockCounts[i] != 0 && !inPlace[i])
            ++jobCount;
    }

    if (jobCount != 0)
    {
        fences.Begin(jobCount);
        for (int32_t i = 0; i < kRendererListCount; ++i)
        {
            if (blockCounts[i] == 0 || inPlace[i])
                continue;
            void* memory = AllocateWithLabel(sizeof(SceneCullingJobData), 16, kMemTempJobAlloc,
                                             kAllocateOptionNone, "", __LINE__);
            SceneCullingJobData* data = new (memory) SceneCullingJobData();
            FillJobData(*data, parameters, lists[i], outputs[i], blockCounts[i]);
            fences.Add(&CullBlock, data, data->blockCount, dependency, &CombineBlocks);
        }
        fences.End();
    }

    // The scheduled lists run meanwhile.
    for (int32_t i = 0; i < kRendererListCount; ++i)
    {
        if (!inPlace[i])
            continue;
        SceneCullingJobData data;
        FillJobData(data, parameters, lists[i], outputs[i], 1);
        CullBlock(&data, 0);
        PackBlocks(data);
    }
}
