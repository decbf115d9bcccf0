#pragma once

#include "Runtime/Camera/RenderLoops/RenderObjectData.h"

#include <cstdint>

// The top 8 bits of a sort distance's bit pattern: a coarse distance class
// that keeps nearby objects together while state grouping decides the rest.
uint32_t CoarseSortDistance(float sortDistance);
// Instance ids of the record's material and shader (0 for none).
int32_t MaterialOrderID(const RenderObjectData& record);
int32_t ShaderOrderID(const RenderObjectData& record);

// The orderings of the deferred and light pre-pass loops' opaque queues:
// whether a goes before b.
bool CompareRenderObjectsDeferred(bool distanceSort, const RenderObjectData& a, const RenderObjectData& b);
bool CompareRenderObjectsPrePass(bool distanceSort, const RenderObjectData& a, const RenderObjectData& b);

// The same, as the sort's ordering object.
template <bool (*Compare)(bool, const RenderObjectData&, const RenderObjectData&)>
struct RenderObjectLess
{
    bool distanceSort = false;
    bool operator()(const RenderObjectData& a, const RenderObjectData& b) const
    {
        return Compare(distanceSort, a, b);
    }
};
