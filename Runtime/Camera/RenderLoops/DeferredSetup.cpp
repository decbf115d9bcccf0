#include "Runtime/Camera/RenderLoops/DeferredSetup.h"

#include "Runtime/Camera/RenderLoops/PerDrawValueCaches.h"
#include "Runtime/Camera/RenderLoops/RenderLoop.h"
#include "Runtime/Camera/RenderLoops/RenderLoopCamera.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Graphics/RenderPathMaterial.h"
#include "Runtime/Lighting/RenderSettings.h"
#include "Runtime/Lighting/ShadowCulling.h"
#include "Runtime/Lighting/VisibleLights.h"
#include "Runtime/Math/ColorSpace.h"
#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"

#include <cmath>

namespace
{
// Hidden, never saved and never unloaded with the scene: how render-path
// materials are made.
constexpr uint32_t kEngineHideFlags = 61;

// The sRGB curve, with a power past 1 for HDR ambient colours.
float ToLinear(float value)
{
    if (value <= 0.04045f)
        return value / 12.92f;
    if (value < 1.0f)
        return std::pow((value + 0.055f) / 1.055f, 2.4f);
    if (value == 1.0f)
        return 1.0f;
    return std::pow(value, 2.2f);
}
} // namespace

Material* DeferredMaterialCache::Prepare(const PPtr<GraphicsSettingsShader>& shader, int minimumPasses)
{
    // Settings that name no shader any more draw nothing, whatever was made
    // for the shader they named before.
    if (PPtr<Shader>(shader.GetInstanceID()).Dereference() == nullptr)
        return nullptr;
    Material* material = PPtr<Material>(m_InstanceID).Dereference();
    // Ids are counted afresh once every object is gone (a test's end): the
    // id may name a scene's material by now, which is never hidden as the
    // path's own is, and which must not be turned into it.
    if (material != nullptr && material->GetHideFlags() != kEngineHideFlags)
        material = nullptr;
    PrepareRenderPathMaterial(shader, material, minimumPasses);
    m_InstanceID = material != nullptr ? material->GetInstanceID() : 0;
    return material;
}

bool HasDeferredPixels(RenderLoop& context)
{
    const RectInt& viewport = context.GetViewport();
    return viewport.width >= 1 && viewport.height >= 1;
}

Vector4f SetupDeferredFrameValues(RenderLoop& context)
{
    GfxDevice& device = GetGfxDevice();
    Vector4f fade(0, 0, 0, 0);
    if (Camera* camera = context.GetCamera().GetCamera())
    {
        Vector4f centerAndType;
        float distance = 0.0f;
        float radius = 0.0f;
        CalculateShadowFadeSphere(*camera, centerAndType, distance, radius);
        WriteBuiltinVector(device, FastPropertyName("orvex_ShadowFadeCenterAndType"), centerAndType);
        fade = CalculateShadowFadeParams(*camera, 1.0f, distance, radius);
    }
    if (const RenderSettings* settings = GetRenderSettings())
    {
        const ColorRGBAf& sky = settings->m_AmbientSkyColor;
        const float intensity = settings->m_AmbientIntensity;
        ColorRGBAf ambient(sky.r * intensity, sky.g * intensity, sky.b * intensity, sky.a);
        if (GetActiveColorSpace() == kLinearColorSpace)
        {
            ambient.r = ToLinear(ambient.r);
            ambient.g = ToLinear(ambient.g);
            ambient.b = ToLinear(ambient.b);
        }
        WriteBuiltinVector(device, FastPropertyName("orvex_Ambient"),
                           Vector4f(ambient.r, ambient.g, ambient.b, ambient.a));
    }
    return fade;
}

void SetLightmapFade(const Vector4f& fade)
{
    WriteBuiltinVector(GetGfxDevice(), FastPropertyName("orvex_LightmapFade"), fade);
}

const VisibleLightList& NoVisibleLights()
{
    static const VisibleLightList s_None;
    return s_None;
}
