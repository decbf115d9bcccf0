// The forward loop's shadow side: which lights need shadow maps, for which
// receivers, and the values a draw needs to sample a light's map.
#include "Runtime/Camera/RenderLoops/ForwardShaderRenderLoop.h"

#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RenderLoops/PerDrawValueCaches.h"
#include "Runtime/Camera/RenderLoops/RenderLoop.h"
#include "Runtime/Camera/RenderLoops/RenderLoopCamera.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Graphics/GraphicsSettings.h"
#include "Runtime/Lighting/Light.h"
#include "Runtime/Lighting/LightSetup.h"
#include "Runtime/Lighting/VisibleLights.h"
#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/SavedProperties.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"
#include "Runtime/Textures/Texture.h"

#include <cstring>

namespace
{
constexpr int32_t kDirectionalLight = 1;
constexpr int32_t kPointLight = 2;
// The off keyword is also the first of the range, so it is cleared along with the others and has
// to be enabled after them.
constexpr int kShadowsOffKeyword = 5;
constexpr int kFirstShadowKeyword = 5;
constexpr int kLastShadowKeyword = 12;
constexpr float kReceiverBoundsMargin = 0.01f;

bool UseScreenSpaceShadows()
{
    const GraphicsSettings* settings = GetGraphicsSettings();
    return settings != nullptr && settings->UseScreenSpaceShadows();
}
} // namespace

// Both the culled light's flag and a non-zero shadow type are needed. A light without light data
// has type 0 and so casts none, which means every light that passes here has light data to read.
bool LightCastsShadows(const VisibleLight& light)
{
    return light.castsShadows && LightShadowType(light) != 0;
}

int32_t LightShadowType(const VisibleLight& light)
{
    return light.lightData != nullptr ? light.lightData->m_Shadows.m_Type : 0;
}

// Leaves exactly one keyword of the range 5 to 12 on. Enabling the off keyword before the loop
// would be undone by the loop's first step.
void ResetShadowKeywords(GlobalShaderState& context)
{
    for (int keyword = kFirstShadowKeyword; keyword <= kLastShadowKeyword; ++keyword)
        context.keywords.Disable(keyword);
    context.keywords.Enable(kShadowsOffKeyword);
}

// Keeps one entry per light, found by address, and grows its bounds to hold every receiver. The
// lights must therefore stay where they are in memory while the entries are in use.
void AddShadowReceiver(float shadowDistance, const MinMaxAABB& bounds, const VisibleLight& light,
                       const Matrix4x4f& worldToCamera, std::vector<ShadowedLightEntry>& entries)
{
    for (ShadowedLightEntry& entry : entries)
        if (entry.light == &light)
        {
            entry.receiverBounds.Encapsulate(bounds.m_Min);
            entry.receiverBounds.Encapsulate(bounds.m_Max);
            return;
        }
    if (light.type != kDirectionalLight)
    {
        // The view looks down negative z, so the negated z is the light's depth, and taking off
        // the range gives the nearest depth it can reach. A light at z -60 with range 10 starts at
        // 50 and is left out for a shadow distance of 40; at z -45 it starts at 35 and is kept.
        // Directional lights have no such limit.
        const float nearestDepth = -worldToCamera.MultiplyPoint3(light.position).z - light.range;
        if (nearestDepth > shadowDistance)
            return;
    }
    ShadowedLightEntry entry;
    entry.light = &light;
    entry.receiverBounds = bounds;
    entries.push_back(entry);
}

// Draws nothing yet: each entry gets either a cached record or the job data from which
// RenderLightShadowMap later renders. Returns the main light only when one of the two was
// obtained, otherwise null, and Execute then leaves the main map out.
const VisibleLight* ForwardShaderRenderLoop::RenderShadowMaps(const VisibleLight* mainShadowedLight)
{
    if (m_Shadows == nullptr)
        return nullptr;
    auto prepare = [&](ShadowedLightEntry& entry, bool takeMatrix)
    {
        if (ShadowMapRecord* cached =
                m_Shadows->LookupCachedShadowMap(m_Context.GetShadowMapCache(), *entry.light))
        {
            entry.cachedRecord = cached;
            entry.shadowTexture = cached->texture;
            if (takeMatrix)
                entry.worldToShadow = cached->worldToShadow[0];
            return;
        }
        // Widens the receivers' box by 0.01 on each side, so a perfectly flat receiver still gets
        // a box 0.02 thick.
        const Vector3f margin(kReceiverBoundsMargin, kReceiverBoundsMargin, kReceiverBoundsMargin);
        entry.receiverBounds =
            MinMaxAABB(entry.receiverBounds.m_Min - margin, entry.receiverBounds.m_Max + margin);
        entry.jobData =
            m_Shadows->PrepareShadowMap(*m_Context.GetCullResults(), *entry.light, entry.receiverBounds);
    };
    if (mainShadowedLight != nullptr)
        prepare(m_MainShadowedLight, false);
    for (ShadowedLightEntry& entry : m_OtherShadowedLights)
        prepare(entry, true);
    const bool mainReady =
        m_MainShadowedLight.cachedRecord != nullptr || m_MainShadowedLight.jobData != nullptr;
    return mainShadowedLight != nullptr && mainReady ? mainShadowedLight : nullptr;
}

// The entry must hold a cached record or job data, since the job data is dereferenced when there
// is no record. A null texture in the result leaves the light unshadowed, as the draw loop tests
// for it.
void ForwardShaderRenderLoop::RenderLightShadowMap(ShadowedLightEntry& entry, bool softShadows)
{
    const VisibleLight& light = *entry.light;
    m_Shadows->SetShadowKeywords(m_PassContext, light.type, LightShadowType(light), false, softShadows);
    GetGfxDevice().SetViewMatrix(m_Context.GetWorldToCamera().GetPtr());
    // The record is copied, so replacing its texture below does not alter the cached one.
    const bool fromCache = entry.cachedRecord != nullptr;
    ShadowMapRecord record =
        fromCache ? *entry.cachedRecord : m_Shadows->RenderShadowMap(*entry.jobData, m_PassContext);
    entry.shadowTexture = record.texture;
    entry.worldToShadow = record.worldToShadow[0];
    // A cached directional map was stored after its collection.
    entry.screenSpace = UseScreenSpaceShadows() && record.texture != nullptr && light.type == kDirectionalLight;
    if (!entry.screenSpace)
    {
        ResetShadowKeywords(m_PassContext);
    }
    else if (!fromCache)
    {
        // The keywords are set again with the screen-space argument on, because the collection
        // draws with different ones than the map did. They stay on afterwards; Execute resets them
        // once all maps are done.
        m_Shadows->SetShadowKeywords(m_PassContext, light.type, LightShadowType(light), true, softShadows);
        record.texture = CollectScreenSpaceShadows(record, light);
        entry.shadowTexture = record.texture;
    }
    // Stored only now, after the collection has put its own texture in the record.
    if (!fromCache && record.texture != nullptr)
        m_Shadows->StoreCachedShadowMap(m_Context.GetShadowMapCache(), record, light);
}

// Sets the camera up again after the map was rendered, then fills in the shadow, cascade and light
// values before the collecting draw reads them. No spot cookie is passed, as only directional
// lights come here.
Texture* ForwardShaderRenderLoop::CollectScreenSpaceShadows(const ShadowMapRecord& record,
                                                            const VisibleLight& light)
{
    RenderLoopCamera& camera = m_Context.GetCamera();
    camera.SetupRender(m_PassContext, 0);
    SetLightShadowParameters(light, record.texture, record.worldToShadow[0]);
    m_Shadows->SetCascadeValues(record, m_PassContext);
    LightPassContext lightContext{m_PassContext.keywords, *m_PassContext.properties, nullptr};
    SetupForwardAddLight(GetGfxDevice(), *light.lightData, 1.0f, lightContext);
    return m_Shadows->CollectScreenSpaceShadows(camera.GetCamera(), light, record.texture, m_PassContext);
}

// Writes what a shader needs to sample this light's map. Used both for the screen-space collection
// and before each shadowed pass; the texture must not be null, since it is dereferenced.
void ForwardShaderRenderLoop::SetLightShadowParameters(const VisibleLight& light, Texture* shadowTexture,
                                                       const Matrix4x4f& worldToShadow)
{
    GfxDevice& device = GetGfxDevice();
    static const FastPropertyName worldToShadowName("_World2Shadow");
    std::memcpy(device.GetBuiltinParamValues().matrices[worldToShadowName.BuiltinIndex()],
                worldToShadow.GetPtr(), sizeof(float) * 16);
    static const FastPropertyName shadowMapName("_ShadowMapTexture");
    const TexturePropertySource source = MakeTexturePropertySource(*shadowTexture);
    m_PassContext.properties->SetTexture(shadowMapName, &source);
    // The fourth component is the reciprocal of the range, 0.05 for a range of 20.
    if (light.type == kPointLight)
        WriteBuiltinVector(device, FastPropertyName("_LightPositionRange"),
                           Vector4f(light.position, 1.0f / light.range));
    const float strength = light.lightData != nullptr ? light.lightData->m_Shadows.m_Strength : 1.0f;
    const Vector4f shadowData =
        m_Shadows->GetLightShadowData(m_Context.GetCamera().GetCamera(), strength, m_CameraShadowValues);
    WriteBuiltinVector(device, FastPropertyName("orvex_LightmapFade"), shadowData);
    WriteBuiltinVector(device, FastPropertyName("_LightShadowData"), shadowData);
    // Half a texel in each direction, so the four offsets form the corners of a one-texel square
    // around the sample point. A map 1024 wide gives an x of about 0.000488.
    const float x = 0.5f / static_cast<float>(shadowTexture->GetGLWidth());
    const float y = 0.5f / static_cast<float>(shadowTexture->GetGLHeight());
    WriteBuiltinVector(device, FastPropertyName("_ShadowOffsets0"), Vector4f(-x, -y, 0.0f, 0.0f));
    WriteBuiltinVector(device, FastPropertyName("_ShadowOffsets1"), Vector4f(x, -y, 0.0f, 0.0f));
    WriteBuiltinVector(device, FastPropertyName("_ShadowOffsets2"), Vector4f(-x, y, 0.0f, 0.0f));
    WriteBuiltinVector(device, FastPropertyName("_ShadowOffsets3"), Vector4f(x, y, 0.0f, 0.0f));
}

// Compares addresses, the main light first. The entry found may still have no texture, which
// callers must test; null means the light was given no entry.
const ShadowedLightEntry* ForwardShaderRenderLoop::FindShadowedEntry(const VisibleLight& light) const
{
    if (m_MainShadowedLight.light == &light)
        return &m_MainShadowedLight;
    for (const ShadowedLightEntry& entry : m_OtherShadowedLights)
        if (entry.light == &light)
            return &entry;
    return nullptr;
}

// Frees the job data of entries that were prepared rather than taken from the cache. Clearing the
// pointer makes a second call harmless.
void ForwardShaderRenderLoop::ReleaseShadowJobs()
{
    auto release = [&](ShadowedLightEntry& entry)
    {
        if (entry.jobData != nullptr)
            m_Shadows->ReleaseJobData(entry.jobData);
        entry.jobData = nullptr;
    };
    release(m_MainShadowedLight);
    for (ShadowedLightEntry& entry : m_OtherShadowedLights)
        release(entry);
}
