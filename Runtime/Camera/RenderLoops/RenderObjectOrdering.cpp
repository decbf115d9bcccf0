/*
 * Decides which of two records draws first in the deferred and light pre-pass opaque queues. Both
 * comparisons run the same shared steps, from sorting key down to material, and only a tie there
 * reaches the exact distance, nearer first. The pre-pass one settles equal distances by the larger
 * secondary value.
 */
#include "Runtime/Camera/RenderLoops/RenderObjectOrdering.h"

#include <bit>

uint32_t CoarseSortDistance(float sortDistance)
{
    // Keeps the sign and the top seven exponent bits: -100 gives 0xC2 and -400 gives 0xC3, so
    // among negative distances the smaller class is nearer.
    return std::bit_cast<uint32_t>(sortDistance) >> 24;
}

int32_t MaterialOrderID(const RenderObjectData& record)
{
    return record.materialID;
}

int32_t ShaderOrderID(const RenderObjectData& record)
{
    return record.shaderID;
}

namespace
{
// -1 when a goes first, 1 when b does, 0 when the shared steps tie.
int CompareSharedSteps(bool distanceSort, const RenderObjectData& a, const RenderObjectData& b)
{
    if (a.sortingKey != b.sortingKey)
        return a.sortingKey < b.sortingKey ? -1 : 1;
    if (a.queue != b.queue)
        return a.queue < b.queue ? -1 : 1;
    if (distanceSort)
    {
        const uint32_t coarseA = CoarseSortDistance(a.sortDistance);
        const uint32_t coarseB = CoarseSortDistance(b.sortDistance);
        if (coarseA != coarseB)
            return coarseA < coarseB ? -1 : 1;
    }
    if (a.lightmapIndices != b.lightmapIndices)
        return a.lightmapIndices < b.lightmapIndices ? -1 : 1;
    // Reversed against the other steps: higher batch ids go first, leaving id 0 last.
    if (a.staticBatchID != b.staticBatchID)
        return a.staticBatchID > b.staticBatchID ? -1 : 1;
    if (a.material != b.material)
    {
        const int32_t materialA = MaterialOrderID(a);
        const int32_t materialB = MaterialOrderID(b);
        if (materialA != materialB)
            return materialA < materialB ? -1 : 1;
    }
    return 0;
}
} // namespace

bool CompareRenderObjectsDeferred(bool distanceSort, const RenderObjectData& a, const RenderObjectData& b)
{
    const int shared = CompareSharedSteps(distanceSort, a, b);
    if (shared != 0)
        return shared < 0;
    // Strict, so equal records answer false both ways, as the sort needs.
    return a.sortDistance > b.sortDistance;
}

bool CompareRenderObjectsPrePass(bool distanceSort, const RenderObjectData& a, const RenderObjectData& b)
{
    const int shared = CompareSharedSteps(distanceSort, a, b);
    if (shared != 0)
        return shared < 0;
    if (a.sortDistance == b.sortDistance)
        return a.secondarySortValue > b.secondarySortValue;
    return a.sortDistance > b.sortDistance;
}
