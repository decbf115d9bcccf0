#include "Runtime/Lighting/RendererLightLists.h"

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Jobs/JobSystem.h"
#include "Runtime/Lighting/Light.h"
#include "Runtime/Lighting/LightImportance.h"
#include "Runtime/Lighting/SpotLightPlanes.h"
#include "Runtime/Lighting/VisibleLights.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/Shaderform/RuntimeShader.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace
{
constexpr uint32_t kMaxListJobs = RendererLightListWork::kMaxBlocks;
constexpr uint32_t kPairsPerJob = 500;
constexpr int32_t kTransparentQueueStart = 2500;

// The shader's sub-shader table is indexed by its own path numbering:
// the light pre-pass and deferred shading sit one above the camera's.
int32_t ShaderPathOf(int32_t renderingPath)
{
    return renderingPath == kRenderingPathDeferredLighting ? 3 : 4;
}

// What a deferred loop leaves to the forward loop: a transparent material,
// or a shader without a sub-shader for the path (an unparsed one draws
// nothing deferred either).
bool DrawnForwardAfterDeferredLoop(const Material& material, int32_t renderingPath)
{
    if (material.GetRenderQueue() > kTransparentQueueStart)
        return true;
    const Shader* shader = material.GetShader();
    const Shaderform::RuntimeShader* runtime = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
    return runtime == nullptr || runtime->pathSubShader[ShaderPathOf(renderingPath)] < 0;
}

// Forward and vertex-lit paths light every renderer; deferred paths only
// those drawn in the forward way afterwards.
bool NeedsLightList(const LightListRenderer& renderer, int32_t renderingPath)
{
    if (renderingPath < kRenderingPathDeferredLighting || renderer.renderer == nullptr)
        return true;
    for (int32_t i = 0; i < renderer.renderer->GetMaterialCount(); ++i)
    {
        const Material* material =
            dynamic_cast<const Material*>(FindLiveObject(renderer.renderer->GetMaterial(i)));
        if (material == nullptr)
            material = Material::GetDefaultMaterial();
        if (material != nullptr && DrawnForwardAfterDeferredLoop(*material, renderingPath))
            return true;
    }
    return false;
}

// A stable sort, most important first. A renderer's list is short: sorted
// in place it needs none of the buffer that std::stable_sort allocates.
void SortMostImportantFirst(std::vector<LightCandidate>::iterator first,
                            std::vector<LightCandidate>::iterator last)
{
    // A NaN importance (a light given a NaN colour or intensity) ranks below
    // every other: compared as a number it orders nothing, and lights past
    // it would keep their place however bright they are.
    const auto moreImportant = [](const LightCandidate& a, const LightCandidate& b)
    { return a.importance > b.importance || (std::isnan(b.importance) && !std::isnan(a.importance)); };
    constexpr std::ptrdiff_t kSortedInPlace = 32;
    if (last - first > kSortedInPlace)
    {
        std::stable_sort(first, last, moreImportant);
        return;
    }
    for (auto next = first; next != last; ++next)
    {
        const LightCandidate moved = *next;
        auto hole = next;
        for (; hole != first && moreImportant(moved, *(hole - 1)); --hole)
            *hole = *(hole - 1);
        *hole = moved;
    }
}

bool SpotReachesBox(const SharedLightData& light, const AABB& box)
{
    Plane planes[6];
    CalculateSpotLightPlanes(light, std::max(1e-4f, light.m_Range * 1e-5f), planes);
    return IntersectAABBFrustum(box, planes);
}

bool LightTouchesRenderer(const VisibleLight& visible, const LightListRenderer& renderer)
{
    if (!IntersectAABBAABB(visible.bounds, renderer.worldBounds))
        return false;
    const SharedLightData& light = *visible.lightData;
    if (light.m_Type == kLightSpot)
        return SpotReachesBox(light, renderer.worldBounds);
    const Sphere sphere(visible.position, light.m_Range);
    return IntersectAABBSphere(renderer.worldBounds, sphere) &&
           IntersectTransformedAABBSphere(renderer.localBounds, renderer.worldMatrix, renderer.transformType,
                                          sphere);
}

void ComputeRendererLightLists(void* userData, uint32_t block)
{
    RendererLightListWork& job = *static_cast<RendererLightListWork*>(userData);
    const BlockRange& range = job.ranges[block];
    std::vector<LightCandidate>& entries = job.blockEntries[block];
    entries.clear();
    entries.reserve(5 * range.rangeSize);
    const std::vector<VisibleLight>& lights = job.lights->lights;
    const int32_t directionalCount = job.lights->directionalCount;
    for (uint32_t r = range.startIndex; r < range.startIndex + range.rangeSize; ++r)
    {
        job.out->offsets[r] = static_cast<uint32_t>(entries.size()); // relative until the combine
        if (!job.needsList[r])
            continue;
        const LightListRenderer& renderer = (*job.renderers)[r];
        const bool lightmapped =
            (renderer.usesLightProbes && job.renderingPath != 0) || renderer.lightmapIndex < 0xFFFE;
        const uint32_t layerBit = 1u << (renderer.layer & 31);
        const size_t first = entries.size();
        for (int32_t i = 0; i < static_cast<int32_t>(lights.size()); ++i)
        {
            const VisibleLight& light = lights[i];
            if ((light.lightmapState == kLightMixed && lightmapped) || (light.cullingMask & layerBit) == 0)
                continue;
            float importance;
            if (i < directionalCount)
                importance = light.importance * (light.lightData->m_Shadows.m_Type != 0 ? 16.0f : 1.0f);
            else
            {
                if (!LightTouchesRenderer(light, renderer))
                    continue;
                const float distanceSq = SqrMagnitude(renderer.worldBounds.m_Center - light.position);
                importance = light.importance * LightQuadraticAttenuation(distanceSq, light.range);
            }
            entries.push_back({i, importance + GetRenderModeImportanceBias(light.renderMode)});
        }
        SortMostImportantFirst(entries.begin() + static_cast<std::ptrdiff_t>(first), entries.end());
    }
}

void CombineRendererLightLists(void* userData)
{
    RendererLightListWork* job = static_cast<RendererLightListWork*>(userData);
    RendererLightLists& out = *job->out;
    size_t total = 0;
    for (uint32_t block = 0; block < job->rangeCount; ++block)
        total += job->blockEntries[block].size();
    out.entries.clear();
    out.entries.reserve(total);
    for (uint32_t block = 0; block < job->rangeCount; ++block)
    {
        const BlockRange& range = job->ranges[block];
        const uint32_t copied = static_cast<uint32_t>(out.entries.size());
        for (uint32_t r = range.startIndex; r < range.startIndex + range.rangeSize; ++r)
            out.offsets[r] += copied;
        out.entries.insert(out.entries.end(), job->blockEntries[block].begin(),
                           job->blockEntries[block].end());
    }
    out.offsets.back() = static_cast<uint32_t>(total);
}
} // namespace

void ScheduleRendererLightLists(JobFence& fence, int32_t renderingPath,
                                const std::vector<LightListRenderer>& renderers,
                                const VisibleLightList& lights, RendererLightLists& out)
{
    const uint32_t rendererCount = static_cast<uint32_t>(renderers.size());
    const uint32_t lightCount = static_cast<uint32_t>(lights.lights.size());
    if (rendererCount == 0 || lightCount == 0)
        return;
    // The last build into these lists may still run on the fence: its
    // jobs share the work record that is filled next.
    CompleteJobFence(fence);
    RendererLightListWork* job = &out.work;
    job->renderingPath = renderingPath;
    job->renderers = &renderers;
    job->lights = &lights;
    job->out = &out;
    job->needsList.resize(rendererCount);
    for (uint32_t r = 0; r < rendererCount; ++r)
        job->needsList[r] = NeedsLightList(renderers[r], renderingPath) ? 1 : 0;
    const uint64_t pairs = static_cast<uint64_t>(lightCount) * rendererCount;
    const uint32_t minimumBlock = std::max<uint32_t>(
        1, static_cast<uint32_t>(rendererCount / ((pairs + kPairsPerJob - 1) / kPairsPerJob)));
    const uint32_t jobs = std::min(CalculateJobCountForRange(rendererCount, minimumBlock), kMaxListJobs);
    job->rangeCount = ConfigureBlockRanges(job->ranges, rendererCount, jobs);
    out.offsets.assign(rendererCount + 1, 0);
    if (job->rangeCount > 1)
    {
        ScheduleJobForEachWithCombine(fence, &ComputeRendererLightLists, job, job->rangeCount,
                                      &CombineRendererLightLists);
        return;
    }
    // One block is computed here: a worker would only add the hand-over and
    // the wait for it.
    ComputeRendererLightLists(job, 0);
    CombineRendererLightLists(job);
}
