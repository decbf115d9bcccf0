/*
 * Prepares and applies the shadow maps for the lights of a deferred loop. The constructor makes an
 * entry for each on-screen shadow-casting light that has a cached map or gets a culling job. Setup
 * later finds the entry by the light's address, fetches or renders the map, and puts the matrix,
 * keywords and texture in place for the draw. The light list therefore must not move in between,
 * and this object, whose destructor releases the jobs, has to live until the last light is drawn.
 */
#include "Runtime/Camera/RenderLoops/DeferredLightShadows.h"

#include "Runtime/Camera/DeviceProjection.h"
#include "Runtime/Camera/RenderLoops/ForwardShaderRenderLoop.h"
#include "Runtime/Camera/RenderLoops/PerDrawValueCaches.h"
#include "Runtime/Camera/RenderLoops/RenderLoop.h"
#include "Runtime/Camera/RenderLoops/RenderLoopCamera.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Lighting/Light.h"
#include "Runtime/Lighting/ShadowQuality.h"
#include "Runtime/Lighting/VisibleLights.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Textures/Texture.h"

#include <cstring>

namespace
{
constexpr int32_t kHardShadows = 1;
constexpr int32_t kSoftShadows = 2;
constexpr float kReceiverBoundsMargin = 0.01f;
} // namespace

DeferredLightShadows::DeferredLightShadows(RenderLoop& context, const VisibleLightList& lights,
                                           const MinMaxAABB& receivers)
    : m_Context(context), m_Services(GetForwardShadowServices()), m_QualityShadows(GetShadowQuality().shadows)
{
    // Returning here leaves m_Entries empty, so Setup answers false for each light and the
    // destructor never uses m_Services.
    if (m_Services == nullptr || m_QualityShadows == 0 || !m_Services->AreShadowsSupported() ||
        context.GetCullResults() == nullptr)
        return;
    const Vector3f margin(kReceiverBoundsMargin, kReceiverBoundsMargin, kReceiverBoundsMargin);
    // The margin gives flat receivers some thickness: a floor at y = 0 spans -0.01 to 0.01.
    // Invalid bounds are passed on as they are.
    const MinMaxAABB grown =
        receivers.IsValid() ? MinMaxAABB(receivers.m_Min - margin, receivers.m_Max + margin) : receivers;
    for (const VisibleLight& light : lights.lights)
    {
        if (!light.onScreen || !LightCastsShadows(light))
            continue;
        Entry entry;
        entry.light = &light;
        entry.cached = m_Services->LookupCachedShadowMap(context.GetShadowMapCache(), light);
        // Culling is started only on a cache miss, so an entry holds a cached record or a job,
        // never both.
        if (entry.cached == nullptr)
            entry.job = m_Services->PrepareShadowMap(*context.GetCullResults(), light, grown);
        if (entry.cached != nullptr || entry.job != nullptr)
            m_Entries.push_back(entry);
    }
}

DeferredLightShadows::~DeferredLightShadows()
{
    for (Entry& entry : m_Entries)
        if (entry.job != nullptr)
            m_Services->ReleaseJobData(entry.job);
}

bool DeferredLightShadows::Setup(const VisibleLight& light, Material& material,
                                 GlobalShaderState& passContext)
{
    Entry* entry = nullptr;
    for (Entry& candidate : m_Entries)
        if (candidate.light == &light)
            entry = &candidate;
    if (entry == nullptr)
        return false;
    GfxDevice& device = GetGfxDevice();
    // Rendering the map leaves the light's view and projection on the
    // device; the light's passes draw its volume with the camera's.
    const DeviceViewProjMatricesState cameraMatrices(device);
    // Soft shadows only where the quality level allows them.
    const int32_t shadowType = m_QualityShadows == kHardShadows ? kHardShadows : LightShadowType(light);
    const bool soft = shadowType == kSoftShadows;
    const bool directional = light.type == kLightDirectional;
    m_Services->SetShadowKeywords(passContext, light.type, shadowType, false, soft);
    device.SetViewMatrix(m_Context.GetWorldToCamera().GetPtr());
    const bool fromCache = entry->cached != nullptr;
    // The record is a local copy, so replacing its texture below does not alter a cached one.
    ShadowMapRecord record =
        fromCache ? *entry->cached : m_Services->RenderShadowMap(*entry->job, passContext);
    Texture* shadowTexture = record.texture;
    if (shadowTexture == nullptr)
    {
        // SetShadowKeywords has already run, so the keywords are cleared again before the light
        // draws unshadowed.
        ResetShadowKeywords(passContext);
        return false;
    }
    std::memcpy(device.GetBuiltinParamValues().matrices[FastPropertyName("_World2Shadow").BuiltinIndex()],
                record.worldToShadow[0].GetPtr(), sizeof(float) * 16);
    if (light.type == kLightPoint)
        WriteBuiltinVector(device, FastPropertyName("_LightPositionRange"),
                           Vector4f(light.position, 1.0f / light.range));
    RenderLoopCamera& camera = m_Context.GetCamera();
    if (directional)
    {
        m_Services->SetCascadeValues(record, passContext);
        // A directional record stored by this method already holds the collected screen texture,
        // because record.texture is replaced before StoreCachedShadowMap runs; a cached one is
        // therefore not collected again.
        if (!fromCache)
        {
            m_Services->SetShadowKeywords(passContext, light.type, shadowType, true, soft);
            shadowTexture =
                m_Services->CollectScreenSpaceShadows(camera.GetCamera(), light, record.texture, passContext);
            record.texture = shadowTexture;
        }
    }
    // Catches a collection that returned nothing; in the other cases the texture was checked
    // above.
    if (shadowTexture == nullptr)
    {
        ResetShadowKeywords(passContext);
        return false;
    }
    // Forward objects drawn after the loop sample the same map.
    if (!fromCache)
        m_Services->StoreCachedShadowMap(m_Context.GetShadowMapCache(), record, light);
    const float strength = light.lightData->m_Shadows.m_Strength;
    WriteBuiltinVector(device, FastPropertyName("_LightShadowData"),
                       m_Services->GetLightShadowData(camera.GetCamera(), strength, Vector4f(0, 0, 0, 0)));
    // Half a texel of the map, or of the collected texture for a directional light: a width of
    // 1024 gives about 0.00049. The four offsets are the signed corners around a sample.
    const float x = 0.5f / static_cast<float>(shadowTexture->GetGLWidth());
    const float y = 0.5f / static_cast<float>(shadowTexture->GetGLHeight());
    WriteBuiltinVector(device, FastPropertyName("_ShadowOffsets0"), Vector4f(-x, -y, 0.0f, 0.0f));
    WriteBuiltinVector(device, FastPropertyName("_ShadowOffsets1"), Vector4f(x, -y, 0.0f, 0.0f));
    WriteBuiltinVector(device, FastPropertyName("_ShadowOffsets2"), Vector4f(-x, y, 0.0f, 0.0f));
    WriteBuiltinVector(device, FastPropertyName("_ShadowOffsets3"), Vector4f(x, y, 0.0f, 0.0f));
    material.SetTexture(FastPropertyName("_ShadowMapTexture"), shadowTexture);
    // RenderDeferredLights sets this mode to false before its light loop; setting it here keeps
    // that true for the draw after a map was rendered.
    device.SetUserBackfaceMode(false);
    return true;
}
