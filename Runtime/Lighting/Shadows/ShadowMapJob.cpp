/*
 * Turns a visible light into a shadow map job: it collects the casters that have a shadow pass,
 * settles the map's size and format, and schedules the projection maths. The main thread copies
 * the light, camera and quality values into the job first, so the scheduled function gets a single
 * object to work on. Casters and their draws sit in two parallel stores, each caster naming its
 * range of draws and each draw its caster. A job must be given up through ReleaseShadowMapJob,
 * because the scheduled function uses it by raw pointer.
 */
#include "Runtime/Lighting/Shadows/ShadowMapJob.h"

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/PerDrawOperations.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/GraphicsSettings.h"
#include "Runtime/Jobs/JobQueue.h"
#include "Runtime/Jobs/JobSystem.h"
#include "Runtime/Lighting/CullResultsLighting.h"
#include "Runtime/Lighting/Light.h"
#include "Runtime/Lighting/ShadowQuality.h"
#include "Runtime/Lighting/VisibleLights.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// A box counts as empty when its minimum is plus infinity, or its maximum minus infinity, on all
// three axes; a single infinite axis is not enough.
bool IsEmpty(const MinMaxAABB& box)
{
    return (box.m_Min.x == kInfinity && box.m_Min.y == kInfinity && box.m_Min.z == kInfinity) ||
           (box.m_Max.x == -kInfinity && box.m_Max.y == -kInfinity && box.m_Max.z == -kInfinity);
}

void Grow(MinMaxAABB& box, const AABB& bounds)
{
    box.Encapsulate(bounds.GetMin());
    box.Encapsulate(bounds.GetMax());
}

void AppendDrawItems(ShadowMapJob& job, BaseRenderer& renderer, uint32_t node, const AABB& bounds,
                     const Shader* replacement, int32_t replacementTag)
{
    // This is the index the caster will get when it is pushed at the end, which holds because
    // nothing else is added to the list in between.
    const uint32_t casterIndex = static_cast<uint32_t>(job.casters.size());
    const uint32_t firstItem = static_cast<uint32_t>(job.items.size());
    const RenderNode& renderNode = job.casterNodes.GetNode(node);
    for (int32_t slot = 0; slot < renderNode.materialCount; ++slot)
    {
        Material* material = PPtr<Material>(renderer.GetMaterial(slot)).Dereference();
        Shader* shader = material != nullptr ? material->GetShader() : nullptr;
        if (shader == nullptr)
            continue;
        const int subShader = GetReplacementSubshaderIndex(*shader, replacement, replacementTag,
                                                           material->GetTag(replacementTag));
        // The subshader index found above is used on the replacement shader when there is one, and
        // on the material's own shader otherwise.
        Shader* passShader = replacement != nullptr ? const_cast<Shader*>(replacement) : shader;
        int passIndex = 0;
        Shaderform::Pass* pass =
            subShader >= 0 ? passShader->GetShadowCasterPass(subShader, passIndex) : nullptr;
        if (pass == nullptr)
            continue;
        job.items.push_back(ShadowDrawItem{casterIndex, job.casterNodes.GetSubMesh(node, slot), material,
                                           passShader, pass, passIndex});
    }
    // Without a usable pass the caster is not recorded. GatherCasters notices the unchanged count
    // and keeps its bounds out of the map's extent.
    if (job.items.size() == firstItem)
        return;
    // The range is half open: two draws added to a list of five give 5 to 7. The mask starts with
    // bit 0 set, so the caster belongs to the first view until something rewrites it.
    job.casters.push_back(ShadowCaster{node, bounds, firstItem, static_cast<uint32_t>(job.items.size()), 1u});
}

// The light's casters as render nodes with their shadow-caster passes.
void GatherCasters(ShadowMapJob& job, CullResults& results, ShadowedLight& shadowed)
{
    // The culling output read below is complete only after this wait.
    shadowed.fence.Complete();
    const Shader* replacement = results.replacementShader;
    MinMaxAABB outsideView;
    const bool directional = job.lightType == kLightDirectional;
    for (int32_t list = 0; list < kRendererListCount; ++list)
    {
        const RendererCullList& input = results.inputs[list];
        const CullingOutput& output = shadowed.casters[list];
        for (uint32_t i = 0; i < output.visibleCount; ++i)
        {
            // One index serves both the node and the bounds array of the list.
            const int32_t index = output.indices[i];
            BaseRenderer* renderer = input.nodes[index].renderer;
            if (renderer == nullptr)
                continue;
            const AABB& bounds = input.bounds[index];
            const int32_t node =
                renderer->AddAsRenderNode(job.casterNodes, index, -1, results.replacementTag);
            if (node < 0)
                continue;
            const size_t before = job.casters.size();
            AppendDrawItems(job, *renderer, static_cast<uint32_t>(node), bounds, replacement,
                            results.replacementTag);
            if (job.casters.size() == before)
                continue;
            Grow(job.casterBounds, bounds);
            // A directional light's caster outside the camera's view can still throw a shadow into
            // it, so it counts in casterBounds but not in receiverCasterBounds. Point and spot
            // casters count in both.
            if (!directional || IntersectAABBFrustum(bounds, job.cullData.cameraCullPlanes))
                Grow(job.receiverCasterBounds, bounds);
            else
                Grow(outsideView, bounds);
        }
    }
    if (IsEmpty(job.receiverCasterBounds))
        job.receiverCasterBounds = job.casterBounds;
}

void ShadowProjectionJobFunction(void* userData)
{
    ComputeShadowProjection(*static_cast<ShadowMapJob*>(userData));
}

// A point or spot light reaching no finite distance, or a cone of no usable
// angle, has no view to draw casters from: its projection (and a point
// light's 1 / range) would be infinite or NaN.
bool HasFiniteReach(const SharedLightData& light)
{
    if (light.m_Type != kLightPoint && light.m_Type != kLightSpot)
        return true;
    const bool range = std::isfinite(light.m_Range) && light.m_Range > 0.0f;
    return range && (light.m_Type == kLightPoint || std::isfinite(light.m_CotanHalfSpotAngle));
}

bool UseScreenSpaceShadows()
{
    // Missing settings count as screen-space shadows being off.
    const GraphicsSettings* settings = GetGraphicsSettings();
    return settings != nullptr && settings->UseScreenSpaceShadows();
}
} // namespace

Matrix4x4f ShadowTextureBias()
{
    Matrix4x4f bias;
    bias.SetScale(Vector3f(0.5f, 0.5f, 0.5f));
    // Column 3 is the translation: a clip coordinate of -1 becomes -0.5 + 0.5 = 0, and 1 becomes
    // 1.
    bias.Get(0, 3) = 0.5f;
    bias.Get(1, 3) = 0.5f;
    bias.Get(2, 3) = 0.5f;
    return bias;
}

// The checks before the allocation can simply return; after it, each failure has to go through
// ReleaseShadowMapJob so the job is not leaked.
ShadowMapJob* StartShadowMapJob(CullResults& results, const VisibleLight& light)
{
    ShadowedLight* shadowed = static_cast<ShadowedLight*>(light.shadowRecord);
    if (shadowed == nullptr || results.lighting == nullptr || light.lightData == nullptr)
        return nullptr;
    const SharedLightData& data = *light.lightData;
    if (!HasFiniteReach(data))
        return nullptr;
    const ShadowCullData& cullData = results.lighting->lights.shadowCullData;
    if (cullData.camera == nullptr)
        return nullptr;
    Camera& camera = *cullData.camera;
    const ShadowQuality quality = GetShadowQuality();
    const GraphicsCaps& caps = GetGraphicsCaps();

    ShadowMapJob* job = new ShadowMapJob();
    // Only the address is kept, so the light must stay in place until the map has been drawn:
    // RenderShadowMap reads its command buffers through this pointer.
    job->light = &light;
    job->cullData = cullData;
    job->cameraFieldOfView = camera.GetFieldOfView();
    job->cameraAspect = camera.GetAspect();
    job->cameraOrthographic = camera.GetOrthographic();
    job->shadowProjection = quality.shadowProjection;
    job->shadowNearPlaneOffset = quality.shadowNearPlaneOffset;
    job->lightType = data.m_Type;
    job->shadowType = data.m_Shadows.m_Type;
    job->lightRange = data.m_Range;
    job->shadowBias = data.m_Shadows.m_Bias;
    job->shadowNormalBias = data.m_Shadows.m_NormalBias;
    job->shadowNearPlane = data.m_Shadows.m_NearPlane;
    job->lightToWorld = data.m_LightToWorld;
    job->worldToLightLocal = data.m_WorldToLight;
    job->spotCotangent = data.m_CotanHalfSpotAngle;
    job->lightPosition = data.m_LightToWorld.GetPosition();
    job->lightDirection = data.m_LightToWorld.GetAxisZ();

    GatherCasters(*job, results, *shadowed);
    if (job->casters.empty() || IsEmpty(job->casterBounds))
    {
        ReleaseShadowMapJob(job);
        return nullptr;
    }

    // The splits come before the size because the cascade count decides the map's height.
    job->splits = CalculateShadowSplits(data.m_Type, job->cameraOrthographic, camera.GetNear(),
                                        cullData.shadowDistance, quality, UseScreenSpaceShadows());
    ShadowMapSizeInput size;
    size.lightType = data.m_Type;
    size.viewWidth = cullData.viewWidth;
    size.viewHeight = cullData.viewHeight;
    size.screenWidth = light.screenRect.width;
    size.screenHeight = light.screenRect.height;
    // A higher resolution setting gives a smaller shift: 3 gives 0 and 1 gives 2.
    size.resolutionShift = 3 - GetShadowResolution(data, quality);
    job->width = job->height = CalculateShadowMapSize(size, caps);
    job->format = ChooseShadowMapFormat(data.m_Type, caps);
    job->isCube = data.m_Type == kLightPoint;
    // Two cascades need half the height, so a map 2048 wide becomes 1024 high. This is done before
    // the budget check, which then counts the real height.
    if (!job->isCube && job->splits.cascadeCount == 2)
        job->height = job->width / 2;
    // The format is tested first, so a negative one, meaning no format the device can render,
    // never reaches the budget check.
    if (job->format < 0 || !FitShadowMapToBudget(job->width, job->height, job->format, job->isCube, caps,
                                                 GetGfxDevice().GetFrameStats().renderTextureBytes))
    {
        ReleaseShadowMapJob(job);
        return nullptr;
    }
    // Scheduled last, when the fields above are filled in. Until the fence completes, other code
    // must not change the job or read the matrices.
    ScheduleJob(job->fence, &ShadowProjectionJobFunction, job);
    return job;
}

void ReleaseShadowMapJob(ShadowMapJob* job)
{
    if (job == nullptr)
        return;
    // The projection function may still be writing into the job, so the wait has to come before
    // the delete. Early exits of StartShadowMapJob also get here with a fence that was never
    // scheduled.
    CompleteJobFence(job->fence);
    delete job;
}
