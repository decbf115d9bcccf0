/*
 * Finds the renderers whose shadows can reach a camera's view, light by light, then sorts casters
 * into shadow cascades. PrepareShadowLightCullParameters must fill a ShadowedLight before it is
 * scheduled, since the jobs read its parameters through a pointer. Each non-empty renderer list
 * becomes one job record whose blocks filter into separate slices of a shared index array, and a
 * combine step packs them. The scheduling calls do not wait; the light's fence tells when its
 * casters are final. CalculateCascadeCasterMasks works directly on the casters it is given.
 */
#include "Runtime/Lighting/ShadowCasterJobs.h"

#include "Runtime/Allocator/Memory.h"
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Jobs/JobSystem.h"
#include "Runtime/Lighting/BlockSlices.h"
#include "Runtime/Lighting/CullingPredicates.h"
#include "Runtime/Lighting/SceneCulling.h"
#include "Runtime/Lighting/Light.h"
#include "Runtime/Lighting/ShadowCasterCulling.h"
#include "Runtime/Lighting/ShadowCulling.h"
#include "Runtime/Lighting/Shadows/ShadowMapJob.h"
#include "Runtime/Lighting/SpotLightPlanes.h"
#include "Runtime/Lighting/VisibleLights.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace
{
constexpr uint32_t kMinimumCastersPerBlock = 4096;
// Sizes both per-block arrays of the job record, so no list may be split into more blocks than
// this.
constexpr uint32_t kMaxBlocks = 16;
constexpr float kSpotNearDistance = 1e-4f;

// One list of one light: each block writes only its own slice of the output
// and its own count; the combine step packs the slices and frees the record.
struct CasterCullingJobData
{
    // Points at the caller's object, which must stay alive and in place until its fence completes.
    const ShadowedLight* light;
    RendererCullList list;
    CullingOutput* output;
    bool dropLightmapped;
    Plane spotPlanes[6];
    BlockRange blocks[kMaxBlocks];
    uint32_t blockCounts[kMaxBlocks];
    uint32_t blockCount;
};

// The spot's planes moved into the renderer's space against its own box,
// which fits a rotated renderer more closely than its world box. A renderer
// whose transform information is stale keeps the world test's answer.
bool LocalBoxInsideSpot(const BaseRenderer& renderer, const Plane (&spotPlanes)[6])
{
    if (renderer.IsTransformInfoDirty())
        return true;
    const Matrix4x4f& toWorld = renderer.GetRefreshedWorldMatrix();
    Plane local[6];
    // With p = X*x + Y*y + Z*z + T, the world test dot(n, p) + d becomes a plane in local x, y, z
    // without inverting the matrix. For scale 2, T = (1,0,0), n = (1,0,0) and d = -6 the local
    // plane is 2x - 5, zero at x = 2.5, which is world x = 6.
    for (int i = 0; i < 6; ++i)
    {
        const Vector3f& n = spotPlanes[i].normal;
        local[i].normal =
            Vector3f(Dot(toWorld.GetAxisX(), n), Dot(toWorld.GetAxisY(), n), Dot(toWorld.GetAxisZ(), n));
        local[i].distance = Dot(toWorld.GetPosition(), n) + spotPlanes[i].distance;
    }
    return IntersectAABBPlaneBounds(renderer.GetRefreshedLocalAABB(), local, 6);
}

bool CastsIntoView(const CasterCullingJobData& data, int32_t index)
{
    const SceneNode& node = data.list.nodes[index];
    const AABB& bounds = data.list.bounds[index];
    const ShadowedLight& shadowed = *data.light;
    const SharedLightData& light = *shadowed.light;
    // A layer must be enabled for both the camera and the light.
    const uint32_t mask = shadowed.parameters.cullingMask & light.m_CullingMask.m_Bits;
    if (!IsRendererInLayerMask(node, mask) || !IsWithinLayerCullDistance(shadowed.parameters, node.layer, bounds))
        return false;
    if (node.renderer->GetCastShadows() == 0)
        return false;
    if (data.dropLightmapped && node.renderer->GetLightmapIndex() < 0xFFFE)
        return false;
    // The culling planes are tested by the caller; spot and point lights add their own reach. The
    // spot tries the world box first and the closer local box only if that passes.
    switch (light.m_Type)
    {
    case kLightSpot:
        return IntersectAABBFrustum(bounds, data.spotPlanes) &&
               LocalBoxInsideSpot(*node.renderer, data.spotPlanes);
    case kLightPoint:
        return IntersectAABBSphere(bounds, Sphere(light.m_LightToWorld.GetPosition(), light.m_Range));
    default:
        return true;
    }
}

void CullCasterBlock(void* userData, uint32_t blockIndex)
{
    CasterCullingJobData& data = *static_cast<CasterCullingJobData*>(userData);
    const SceneCullingParameters& parameters = data.light->parameters;
    const BlockRange& block = data.blocks[blockIndex];
    int32_t* slice = data.output->indices + block.startIndex;
    uint32_t kept = CullBoxesAgainstPlanes(data.list.bounds, block.startIndex, block.rangeSize,
                                           parameters.cullingPlanes, parameters.cullingPlaneCount, slice,
                                           [&data](uint32_t index)
                                           { return CastsIntoView(data, static_cast<int32_t>(index)); });
    // Called once per block, possibly from several threads at the same time with the same user
    // data. A result larger than the count passed in is ignored.
    if (parameters.customCull != nullptr)
    {
        uint32_t filtered = kept;
        parameters.customCull(data.list.nodes, data.list.bounds, slice, filtered, parameters.customCullUserData);
        if (filtered < kept)
            kept = filtered;
    }
    data.blockCounts[blockIndex] = kept;
}

void CombineCasterBlocks(void* userData)
{
    CasterCullingJobData* data = static_cast<CasterCullingJobData*>(userData);
    // Runs after the last block. Slices starting at 0 and 4096 with 3 and 2 survivors become
    // indices 0 to 4 and a visibleCount of 5.
    data->output->visibleCount =
        PackBlockSlices(data->output->indices, data->blocks, data->blockCounts, data->blockCount);
    // The record was built with placement new, so its destructor is called by hand before the
    // memory is freed.
    data->~CasterCullingJobData();
    ORVEX_FREE(kMemTempJobAlloc, data);
}

void ScheduleLightCasters(ShadowedLight& shadowed, const RendererCullList lists[kRendererListCount],
                          bool sceneHasLightmaps)
{
    const SharedLightData& light = *shadowed.light;
    const bool dropLightmapped = sceneHasLightmaps && light.m_Lightmapping == 1 && light.m_Type != kLightAreaBaked &&
                                 light.m_ActuallyLightmapped;
    // The count must match the number of Add calls below, which skip the same empty lists.
    shadowed.fence.Begin(CountNonEmptyRendererLists(lists));
    for (int32_t list = 0; list < kRendererListCount; ++list)
    {
        const RendererCullList& input = lists[list];
        // Sized for the case that every renderer survives, and before data() is taken: the blocks
        // write through that pointer, so the vector must not be resized until the fence completes.
        shadowed.casterIndices[list].assign(input.count, 0);
        shadowed.casters[list] = CullingOutput{shadowed.casterIndices[list].data(), 0};
        if (input.count == 0)
            continue;
        void* memory = ORVEX_MALLOC(kMemTempJobAlloc, sizeof(CasterCullingJobData));
        auto* data = new (memory) CasterCullingJobData{&shadowed, input, &shadowed.casters[list], dropLightmapped,
                                                       {}, {}, {}, 0};
        if (light.m_Type == kLightSpot)
            CalculateSpotLightPlanes(light, kSpotNearDistance, data->spotPlanes);
        data->blockCount = SplitIntoBlockRanges(data->blocks, input.count, kMinimumCastersPerBlock);
        // Do not touch the record after this call; the combine step may already have freed it.
        shadowed.fence.Add(&CullCasterBlock, data, data->blockCount, JobFence(), &CombineCasterBlocks);
    }
    shadowed.fence.End();
}
} // namespace

void PrepareShadowLightCullParameters(const VisibleLight& light, int32_t visibleLightIndex,
                                      const ShadowCullData& cullData, const SceneCullingParameters& camera,
                                      ShadowedLight& out)
{
    const SharedLightData& data = *light.lightData;
    out.visibleLightIndex = visibleLightIndex;
    out.light = &data;
    // Layer mask, layer distances and custom callback carry over from the camera; only the planes
    // are replaced below.
    out.parameters = camera;
    const bool directional = data.m_Type == kLightDirectional;
    const Vector3f lightVector = directional ? data.m_LightToWorld.GetAxisZ() : data.m_LightToWorld.GetPosition();
    ShadowCasterPlanes planes;
    const bool skipNone[6] = {};
    CalculateShadowCasterCullPlanes(cullData.shadowCullPlanes, cullData.shadowClipToWorld, cullData.position, 1.0f,
                                    cullData.distanceRatio, data.m_Type, lightVector, planes, skipNone);
    std::copy(planes.planes, planes.planes + planes.count, out.parameters.cullingPlanes);
    out.parameters.cullingPlaneCount = planes.count;
    out.towardsLight = directional ? -lightVector : Vector3f(0.0f, 0.0f, 0.0f);
}

void CullShadowCastersForLights(ShadowedLight* lights, int32_t count, const RendererCullList lists[kRendererListCount],
                                bool sceneHasLightmaps)
{
    for (int32_t i = 0; i < count; ++i)
        ScheduleLightCasters(lights[i], lists, sceneHasLightmaps);
}

void CullShadowCastersForAdditionalLights(ShadowedLight* lights, int32_t first, int32_t end, uint32_t layerMask,
                                          const RendererCullList lists[kRendererListCount], bool sceneHasLightmaps)
{
    for (int32_t i = first; i < end; ++i)
    {
        // Narrows the stored mask for good: 0b0111 with 0b0101 leaves 0b0101, and a later call can
        // only remove more. It must precede the scheduling, whose jobs read it.
        lights[i].parameters.cullingMask &= layerMask;
        ScheduleLightCasters(lights[i], lists, sceneHasLightmaps);
    }
}

void CalculateCascadeCasterMasks(ShadowCaster* casters, size_t casterCount, const ShadowCascade* cascades,
                                 int32_t cascadeCount, bool stableFit, const Vector3f& lightX, const Vector3f& lightY,
                                 const Vector3f& lightDirection, const ShadowCullData& cullData)
{
    // Four cascades give 0b1111. The plane sets below have room for four at most.
    const uint32_t all = (1u << cascadeCount) - 1u;
    for (size_t i = 0; i < casterCount; ++i)
        casters[i].cascadeMask = all;
    if (cascadeCount == 1 && !stableFit)
        return;
    // A set that is not filled below keeps a count of 0, which the plane test later skips.
    ShadowCasterPlanes planes[4];
    for (int32_t c = 0; c < cascadeCount && cascadeCount > 1; ++c)
    {
        if (!cascades[c].valid)
            continue;
        Plane frustum[6];
        std::copy(cullData.shadowCullPlanes, cullData.shadowCullPlanes + 6, frustum);
        // The near plane faces along the view, the far plane against it.
        frustum[4].distance -= cascades[c].splitNear - cullData.projectionNear;
        // With a split end of 40 and a shadow distance of 150 the distance drops by 110, pulling
        // the plane towards the viewer.
        frustum[5].distance += cascades[c].splitFar - cullData.shadowDistance;
        // Only the splits between cascades are considered: of three cascades the first uses its
        // far plane, the middle one both, the last its near plane.
        const bool skip[6] = {true, true, true, true, c == 0, c == cascadeCount - 1};
        // Turns the split distances into corner scales: a split end of 40 with a projection far of
        // 1000 gives 0.04. A projection distance of 0 or less falls back to 1, leaving the corners
        // in place.
        const float nearFraction = cullData.projectionNear > 0.0f ? cascades[c].splitNear / cullData.projectionNear : 1.0f;
        const float farFraction = cullData.projectionFar > 0.0f ? cascades[c].splitFar / cullData.projectionFar : 1.0f;
        CalculateShadowCasterCullPlanes(frustum, cullData.shadowClipToWorld, cullData.position, nearFraction,
                                        farFraction, kLightDirectional, lightDirection, planes[c], skip);
    }
    for (size_t i = 0; i < casterCount; ++i)
    {
        ShadowCaster& caster = casters[i];
        for (int32_t c = 0; c < cascadeCount; ++c)
        {
            const ShadowCascade& cascade = cascades[c];
            bool keep = cascade.valid;
            if (keep && stableFit)
            {
                const Vector3f offset = caster.bounds.m_Center - Vector3f(cascade.sphere.x, cascade.sphere.y, cascade.sphere.z);
                // Distance along the light is ignored on purpose, since a caster far up the
                // light's path still shadows the sphere.
                const float x = Dot(offset, lightX), y = Dot(offset, lightY);
                // sphere.w holds the squared radius. With w = 100 and extent (1,2,2) the reach is
                // 3 + 10 = 13, so an offset of x = 5, y = 12 is just kept: 169 <= 169.
                const float reach = Magnitude(caster.bounds.m_Extent) + std::sqrt(cascade.sphere.w);
                keep = x * x + y * y <= reach * reach;
            }
            if (keep && cascadeCount > 1 && planes[c].count > 0)
                keep = IntersectAABBPlaneBounds(caster.bounds, planes[c].planes, planes[c].count);
            if (!keep)
                caster.cascadeMask &= ~(1u << c);
        }
    }
}
