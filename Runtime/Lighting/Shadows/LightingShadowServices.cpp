/*
 * Implements the shadow interface the render loops call, by joining the map jobs, the per-camera
 * cache, the screen-space collection and the receiver shader values. A map is prepared as a job,
 * rendered into a record, and then stored in a cache or collected into a screen-space texture. The
 * cascade spheres do not fit in the record, so they are kept here by texture id between
 * RenderShadowMap and SetCascadeValues. InstallShadowServices publishes the single instance and
 * RemoveShadowServices withdraws it.
 */
#include "Runtime/Lighting/Shadows/LightingShadowServices.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderLoops/ForwardShadowServices.h"
#include "Runtime/Camera/TemporaryRenderTexturePool.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Lighting/Light.h"
#include "Runtime/Lighting/ShadowCulling.h"
#include "Runtime/Lighting/Shadows/ScreenSpaceShadows.h"
#include "Runtime/Lighting/Shadows/ShadowMapJob.h"
#include "Runtime/Lighting/Shadows/ShadowMapRendering.h"
#include "Runtime/Lighting/Shadows/ShadowReceivers.h"
#include "Runtime/Lighting/VisibleLights.h"
#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Textures/RenderTexture.h"

#include <cstring>
#include <map>

// Owns one shadow map job: deleting it, as ReleaseJobData does, releases the job. Copying is
// forbidden because two owners would release the same job twice. The pointer must not be null,
// since Job() dereferences it unchecked; PrepareShadowMap creates no JobData when no job was
// started.
class ForwardShadowServices::JobData
{
public:
    explicit JobData(ShadowMapJob* job) : m_Job(job) {}
    ~JobData() { ReleaseShadowMapJob(m_Job); }
    JobData(const JobData&) = delete;
    JobData& operator=(const JobData&) = delete;

    ShadowMapJob& Job() { return *m_Job; }

private:
    ShadowMapJob* m_Job;
};

namespace
{
int32_t LightID(const VisibleLight& light)
{
    return light.lightData != nullptr ? light.lightData->m_OwnerInstanceID : 0;
}

class LightingShadowServices final : public ForwardShadowServices
{
public:
    // Quality levels without shadows ask for no map and no receiver work.
    bool AreShadowsSupported() override { return AreShadowsEnabled(kLightPoint); }
    bool AreSoftShadowsOn() override { return AreSoftShadowsEnabled(); }

    ShadowMapRecord* LookupCachedShadowMap(ShadowMapCache* cache, const VisibleLight& light) override
    {
        if (cache == nullptr)
            return nullptr;
        // The loop only reads the record; the cache hands out const ones.
        return const_cast<ShadowMapRecord*>(cache->Find(LightID(light)));
    }

    void StoreCachedShadowMap(ShadowMapCache* cache, const ShadowMapRecord& record,
                              const VisibleLight& light) override
    {
        // With a cache, the cache takes over giving the map back. Without one nobody would, so the
        // map returns to the pool at once.
        if (cache != nullptr)
            cache->Insert(LightID(light), record);
        else if (TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool())
            pool->ReleaseTempBuffer(dynamic_cast<RenderTexture*>(record.texture));
    }

    // The casters were culled against the camera's shadowed volume with the
    // other lights' culling; every receiver lies in that volume.
    JobData* PrepareShadowMap(CullResults& results, const VisibleLight& light, const MinMaxAABB&) override
    {
        ShadowMapJob* job = StartShadowMapJob(results, light);
        return job != nullptr ? new JobData(job) : nullptr;
    }

    void ReleaseJobData(JobData* data) override { delete data; }

    ShadowMapRecord RenderShadowMap(JobData& data, GlobalShaderState& context) override
    {
        ShadowMapJob& job = data.Job();
        ShadowMapRecord record;
        // The leading :: picks the free function; without it the name would find this method
        // instead.
        record.texture = ::RenderShadowMap(job, context);
        std::copy(job.worldToShadow, job.worldToShadow + 4, record.worldToShadow);
        // Four cascades are bounded by five distances, which is why one more is copied than there
        // are matrices.
        std::copy(job.splits.distances, job.splits.distances + 5, record.splitDistances);
        record.cascadeCount = job.splits.cascadeCount;
        if (record.texture != nullptr)
        {
            // Pooled textures come back with the same id, so this overwrites the spheres left by
            // an earlier map in that texture.
            SplitSpheres& spheres = m_Spheres[record.texture->GetInstanceID()];
            for (int i = 0; i < 4; ++i)
                spheres.values[i] = job.cascades[i].sphere;
        }
        return record;
    }

    Texture* CollectScreenSpaceShadows(Camera* camera, const VisibleLight& light, Texture* shadowMap,
                                       GlobalShaderState& context) override
    {
        if (camera == nullptr || shadowMap == nullptr || light.lightData == nullptr)
            return nullptr;
        // Erased first, while the map is still held: the collection may give the texture back to
        // the pool, and its next user must not find these spheres.
        m_Spheres.erase(shadowMap->GetInstanceID());
        return ::CollectScreenSpaceShadows(*camera, light, *shadowMap, light.lightData->m_Shadows.m_Type,
                                           context);
    }

    void SetCascadeValues(const ShadowMapRecord& record, GlobalShaderState& context) override
    {
        // Starts with zero spheres, which are what the shader gets when the record has no texture
        // or no spheres are kept for it. It must outlive the call below, because the values refer
        // to its array instead of copying it.
        SplitSpheres spheres;
        if (record.texture != nullptr)
        {
            const auto found = m_Spheres.find(record.texture->GetInstanceID());
            if (found != m_Spheres.end())
                spheres = found->second;
        }
        CascadeReceiverValues values;
        values.worldToShadow = record.worldToShadow;
        values.cascadeCount = record.cascadeCount;
        values.splitDistances = record.splitDistances;
        values.splitSpheres = spheres.values;
        SetReceiverShadowParams(GetGfxDevice(), values, context.keywords);
    }

    void SetShadowKeywords(GlobalShaderState& context, int32_t lightType, int32_t shadowType,
                           bool screenSpace, bool softShadows) override
    {
        ::SetShadowKeywords(context.keywords, lightType, shadowType, screenSpace, softShadows);
    }

    Vector4f SetupShadowFade(Camera* camera) override
    {
        if (camera == nullptr)
            return Vector4f(0.0f, 0.0f, 0.0f, 0.0f);
        Vector4f centerAndType;
        float distance = 0.0f, radius = 0.0f;
        // The returned flag can be ignored, since w of the centre vector already tells the shader
        // whether a sphere is used.
        CalculateShadowFadeSphere(*camera, centerAndType, distance, radius);
        static const FastPropertyName name("orvex_ShadowFadeCenterAndType");
        std::memcpy(GetGfxDevice().GetBuiltinParamValues().vectors[name.BuiltinIndex()],
                    centerAndType.GetPtr(), sizeof(float) * 4);
        // GetLightShadowData reads its camera values in this order: x is the shadow distance, y
        // the fade radius.
        return Vector4f(distance, radius, 0.0f, 0.0f);
    }

    Vector4f GetLightShadowData(Camera* camera, float strength, const Vector4f& cameraShadowValues) override
    {
        // Without a camera there is no distance to fade over, so z = 0 and w = 1 keep the fade at
        // 1. Strength 0.8 gives 0.2 in x.
        if (camera == nullptr)
            return Vector4f(1.0f - strength, 0.0f, 0.0f, 1.0f);
        return CalculateShadowFadeParams(*camera, strength, cameraShadowValues.x, cameraShadowValues.y);
    }

private:
    struct SplitSpheres
    {
        Vector4f values[4] = {};
    };
    // The cascade spheres of the maps drawn, by texture: the records the
    // loop keeps carry the matrices and splits only.
    std::map<int32_t, SplitSpheres> m_Spheres;
};

LightingShadowServices* g_Services = nullptr;
} // namespace

void InstallShadowServices()
{
    // Installing again reuses the existing object and the spheres it keeps.
    if (g_Services == nullptr)
        g_Services = new LightingShadowServices();
    SetForwardShadowServices(g_Services);
}

void RemoveShadowServices()
{
    // The slot is emptied before the delete, so the render loops cannot fetch a destroyed object.
    // Clearing g_Services lets a later install create a new one.
    SetForwardShadowServices(nullptr);
    delete g_Services;
    g_Services = nullptr;
}
