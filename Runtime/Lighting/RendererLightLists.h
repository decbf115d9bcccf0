#pragma once

#include "Runtime/Geometry/AABB.h"
#include "Runtime/Jobs/BlockRanges.h"
#include "Runtime/Math/Matrix4x4.h"

#include <cstdint>
#include <vector>

class BaseRenderer;
class VisibleLightList;
struct JobFence;

// A light that touches a renderer: its index among the camera's visible
// lights and its importance for that renderer (render-mode bias included).
struct LightCandidate
{
    int32_t lightIndex = 0;
    float importance = 0.0f;
};

// A visible renderer as its light list is built: a snapshot taken on the main
// thread, so the jobs never touch the renderer itself.
struct LightListRenderer
{
    BaseRenderer* renderer = nullptr; // its materials decide whether deferred paths need a list
    AABB worldBounds;
    AABB localBounds;
    Matrix4x4f worldMatrix;
    int32_t transformType = 0;
    int32_t layer = 0;
    uint16_t lightmapIndex = 0xFFFF;
    // RendererUsesLightProbes with the scene's two light-probe flags.
    bool usesLightProbes = false;
};

struct RendererLightLists;

// What the jobs of one build of the lists share: written before they are
// scheduled, then each block fills only its own entry list.
struct RendererLightListWork
{
    static constexpr uint32_t kMaxBlocks = 16;

    int32_t renderingPath = 0;
    const std::vector<LightListRenderer>* renderers = nullptr;
    const VisibleLightList* lights = nullptr;
    RendererLightLists* out = nullptr;
    std::vector<uint8_t> needsList;
    BlockRange ranges[kMaxBlocks] = {};
    uint32_t rangeCount = 0;
    std::vector<LightCandidate> blockEntries[kMaxBlocks];
};

// The lights of every renderer, most important first: renderer i's are
// entries[offsets[i]] to entries[offsets[i + 1] - 1].
struct RendererLightLists
{
    std::vector<LightCandidate> entries;
    std::vector<uint32_t> offsets;
    // Kept with the lists, so building them again (the next frame's cull
    // into the same storage) allocates nothing.
    RendererLightListWork work;
};

// Schedules the lists over blocks of about 500 light-renderer pairs; the
// fence completes once `out` is final. Nothing is scheduled (and `out` is left
// as it is) without renderers or lights, and lists that make one block are
// final when the call returns (the fence is then empty). The inputs must
// outlive the fence. The fence is completed first: a build into the same
// lists passes the fence of the last one.
void ScheduleRendererLightLists(JobFence& fence, int32_t renderingPath,
                                const std::vector<LightListRenderer>& renderers,
                                const VisibleLightList& lights, RendererLightLists& out);
