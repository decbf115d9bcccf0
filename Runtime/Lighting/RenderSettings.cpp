/*
 * Holds the fog, ambient, halo, spot cookie and default reflection settings and pushes them into
 * shader globals, the ambient probe and the reflection probe manager. ApplySettings does this
 * after a load from disk and when the settings-changed callback fires; the fog setters push the
 * fog again at once, and SetupAmbient writes the ambient colours separately. Class setup and
 * cleanup also create and destroy the probe manager, culling groups and lighting hooks. Transfer
 * defines the stored layout and converts older data.
 */
#include "Runtime/Lighting/RenderSettings.h"

#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Lighting/CullingGroup.h"
#include "Runtime/Lighting/Light.h"
#include "Runtime/Lighting/LightCulling.h"
#include "Runtime/Lighting/LightManager.h"
#include "Runtime/Lighting/LightingHooks.h"
#include "Runtime/Lighting/LightmapSceneCallbacks.h"
#include "Runtime/Lighting/ReflectionProbes.h"
#include "Runtime/Lighting/SphericalHarmonicsTransfer.h"
#include "Runtime/Math/ColorSpace.h"
#include "Runtime/Modules/GlobalCallbacks.h"
#include "Runtime/Serialize/BuiltinResourceManager.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/SerializeTraitsMath.h"
#include "Runtime/Serialize/SerializeTraitsPPtr.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/SavedProperties.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"
#include "Runtime/Textures/Builtin/BuiltinTextures.h"
#include "Runtime/Textures/Cubemap.h"
#include "Runtime/Textures/Texture2D.h"

#include <algorithm>
#include <cmath>

ORVEX_IMPLEMENT_SERIALIZE(RenderSettings)

namespace
{
constexpr const char* kDefaultSpotCookieName = "Soft.psd";

// The property must be a built-in one, because its index selects the vector in the device's table.
// Without a device the value is dropped.
void SetBuiltinVector(const FastPropertyName& property, float x, float y, float z, float w)
{
    if (!IsGfxDevice())
        return;
    float* vector = GetGfxDevice().GetBuiltinParamValues().vectors[property.BuiltinIndex()];
    vector[0] = x;
    vector[1] = y;
    vector[2] = z;
    vector[3] = w;
}

// A null texture clears the global property rather than leaving the previous texture bound.
void SetGlobalTexture(const char* name, const Texture* texture)
{
    ShaderPropertySheet* sheet = GetGlobalShaderState().properties;
    if (sheet == nullptr)
        return;
    if (texture == nullptr)
    {
        sheet->SetTexture(FastPropertyName(name), nullptr);
        return;
    }
    const TexturePropertySource source = MakeTexturePropertySource(*texture);
    sheet->SetTexture(FastPropertyName(name), &source);
}

// r, g and b through GammaToLinear when rendering in linear space.
ColorRGBAf ToActiveColorSpace(const ColorRGBAf& color)
{
    if (GetActiveColorSpace() != kLinearColorSpace)
        return color;
    return ColorRGBAf(GammaToLinearSpace(color.r), GammaToLinearSpace(color.g), GammaToLinearSpace(color.b),
                      color.a);
}

// Alpha is scaled along with the colour, here and so in the colours SetupAmbient uploads.
ColorRGBAf Scaled(const ColorRGBAf& color, float scale)
{
    return ColorRGBAf(color.r * scale, color.g * scale, color.b * scale, color.a * scale);
}

// The scale is applied before the conversion, so intensity works on the gamma value: 0.5 at
// intensity 2 becomes 1.0 in linear space, not twice the roughly 0.21 that 0.5 converts to.
Vector3f LinearRGB(const ColorRGBAf& color, float scale)
{
    return Vector3f(GammaToLinearSpace(color.r * scale), GammaToLinearSpace(color.g * scale),
                    GammaToLinearSpace(color.b * scale));
}

// Looks the manager up on each call, so the callback follows whichever settings object is current
// and does nothing when there is none.
void ApplyActiveRenderSettings(void*, void*)
{
    if (RenderSettings* settings = GetRenderSettings())
        settings->ApplySettings();
}
} // namespace

RenderSettings::RenderSettings(MemLabelId label, ObjectCreationMode mode) : LevelGameManager(label, mode) {}

void RenderSettings::InitializeClass()
{
    // The probe manager is created before the callback is registered, because ApplySettings hands
    // it the default reflection.
    CreateReflectionProbes();
    CreateCullingGroups();
    InstallLightingHooks();
    InstallLightmapSceneCallbacks();
    GetGlobalCallbacks().renderSettingsChanged.Register(&ApplyActiveRenderSettings);
}

void RenderSettings::CleanupClass()
{
    // Teardown runs in the reverse order of InitializeClass. The callback goes first, so no
    // settings are applied while the systems behind it are being destroyed.
    GetGlobalCallbacks().renderSettingsChanged.Unregister(&ApplyActiveRenderSettings);
    RemoveLightmapSceneCallbacks();
    RemoveLightingHooks();
    DestroyCullingGroups();
    DestroyReflectionProbes();
}

// Only sets the fields; nothing reaches the shaders or the probe manager until ApplySettings runs.
void RenderSettings::Reset()
{
    LevelGameManager::Reset();
    m_Fog = false;
    m_FogColor = ColorRGBAf(0.5f, 0.5f, 0.5f, 1.0f);
    m_FogMode = kFogExponentialSquared;
    m_FogDensity = 0.01f;
    m_LinearFogStart = 0.0f;
    m_LinearFogEnd = 300.0f;
    m_AmbientSkyColor = ColorRGBAf(0.212f, 0.227f, 0.259f, 1.0f);
    m_AmbientEquatorColor = ColorRGBAf(0.114f, 0.125f, 0.133f, 1.0f);
    m_AmbientGroundColor = ColorRGBAf(0.047f, 0.043f, 0.035f, 1.0f);
    m_AmbientIntensity = 1.0f;
    m_AmbientMode = kAmbientSkybox;
    m_HaloStrength = 0.5f;
    m_FlareStrength = 1.0f;
    m_FlareFadeSpeed = 3.0f;
    m_HaloTexture = PPtr<Texture2D>();
    m_DefaultReflectionMode = 0;
    m_DefaultReflectionResolution = 128;
    m_ReflectionBounces = 1;
    m_ReflectionIntensity = 1.0f;
    m_CustomReflection = PPtr<Cubemap>();
    LoadDefaultSpotCookie();
}

// If the resource is not found the cookie stays null, and the next ApplySettings tries again.
void RenderSettings::LoadDefaultSpotCookie()
{
    Object* cookie = GetBuiltinResourceManager().GetResource(ClassID::Texture2D, kDefaultSpotCookieName);
    m_SpotCookie = PPtr<Texture2D>(cookie != nullptr ? static_cast<Texture2D*>(cookie) : nullptr);
}

void RenderSettings::CheckConsistency()
{
    LevelGameManager::CheckConsistency();
    m_FogDensity = std::clamp(m_FogDensity, 0.0f, 1.0f);
    m_HaloStrength = std::clamp(m_HaloStrength, 0.0f, 1.0f);
    m_DefaultReflectionResolution = std::max(m_DefaultReflectionResolution, 2);
    // Keeps the fog range from running backwards: start 50 with end 20 becomes end 50.01. Equal
    // distances pass here and are handled in ApplyFog.
    if (m_LinearFogEnd < m_LinearFogStart)
        m_LinearFogEnd = m_LinearFogStart + 0.01f;
    // The lower bound makes a full probe render run at least once. The upper bound limits its cost
    // to five rounds of six faces, 30 in total.
    m_ReflectionBounces = std::clamp(m_ReflectionBounces, 1, 5);
}

void RenderSettings::AwakeFromLoad(AwakeFromLoadMode mode)
{
    LevelGameManager::AwakeFromLoad(mode);
    // Settings that are not the current manager must not overwrite the global shader state when
    // they load.
    if (mode == kDidLoadFromDisk && GetManagerByIndex(kRenderSettings) == this)
        ApplySettings();
}

void RenderSettings::ApplySettings()
{
    SetGlobalTexture("_LightTextureB0", GetBuiltinAttenuationTexture());
    if (m_SpotCookie.Dereference() == nullptr)
        LoadDefaultSpotCookie();
    UpdateAmbientProbe();
    ApplyFog();
    Texture2D* halo = m_HaloTexture.Dereference();
    SetGlobalTexture("_HaloFalloff", halo != nullptr ? halo : GetBuiltinHaloTexture());
    if (ReflectionProbes* probes = GetReflectionProbesPtr())
    {
        // Mode 0 uses the reflection generated from the sky, any other mode the custom cubemap. If
        // the choice is empty, the probe manager falls back to its black cube.
        const PPtr<Cubemap>& reflection =
            m_DefaultReflectionMode == 0 ? m_GeneratedSkyboxReflection : m_CustomReflection;
        probes->SetDefaultReflection(reflection.GetInstanceID(), m_ReflectionIntensity);
    }
}

void RenderSettings::UpdateAmbientProbe()
{
    // These cases use the stored probe as it is. Skybox mode without a material goes on below and
    // is treated as flat light.
    if ((m_AmbientMode == kAmbientSkybox && m_SkyboxMaterial.Dereference() != nullptr) ||
        m_AmbientMode == kAmbientCustom)
    {
        m_CurrentAmbientProbe = m_AmbientProbe;
        return;
    }
    // The probe is always built from linear colours, whatever the colour space.
    const Vector3f sky = LinearRGB(m_AmbientSkyColor, m_AmbientIntensity);
    Vector3f equator = LinearRGB(m_AmbientEquatorColor, m_AmbientIntensity);
    Vector3f ground = LinearRGB(m_AmbientGroundColor, m_AmbientIntensity);
    // Flat light takes the sky colour for all directions, which makes both differences below zero
    // and leaves only the uniform term.
    if (m_AmbientMode == kAmbientSkybox || m_AmbientMode == kAmbientFlat)
    {
        equator = sky;
        ground = sky;
    }
    // Cleared first because the calls below accumulate. The equator colour is the uniform base,
    // and the lights from above and below add only the difference to it, which may be negative:
    // with equator 0.2 and ground 0.05 the lower light is -0.15 and darkens that side.
    m_CurrentAmbientProbe.SetZero();
    m_CurrentAmbientProbe.AddAmbientLight(equator);
    m_CurrentAmbientProbe.AddDirectionalLight(Vector3f(0, 1, 0), sky - equator);
    m_CurrentAmbientProbe.AddDirectionalLight(Vector3f(0, -1, 0), ground - equator);
}

void RenderSettings::ApplyFog()
{
    const int32_t mode = m_Fog ? m_FogMode : kFogOff;
    m_CurrentFogMode = mode;
    // With fog off these far distances are uploaded together with zero density and parameters, so
    // no values of an earlier fog remain.
    float start = 10000.0f;
    float end = 20000.0f;
    float density = 0.0f;
    float params[4] = {0, 0, 0, 0};
    if (mode != kFogOff)
    {
        start = m_LinearFogStart;
        end = m_LinearFogEnd;
        density = m_FogDensity;
        // The factors turn base e into base 2: 2 to the power -(p * z)^2, with p this value,
        // equals exp(-(density * z)^2). Density 0.01 gives about 0.0120 here and 0.0144 for plain
        // exponential fog.
        params[0] = density * 1.2011224f; // 1 / sqrt(ln 2)
        params[1] = density * 1.442695f;  // 1 / ln 2
        if (mode == kFogLinear && std::fabs(end - start) > 0.0001f)
        {
            // With these two, z * params[2] + params[3] equals (end - z) / (end - start), which is
            // 1 at the start and 0 at the end. For 0 to 300 they are about -0.0033 and 1, giving
            // 0.5 at z = 150. A range near zero leaves both at 0 and avoids the division.
            params[2] = -1.0f / (end - start);
            params[3] = end / (end - start);
        }
    }
    static const FastPropertyName kOrvexFogStartName("orvex_FogStart");
    static const FastPropertyName kOrvexFogEndName("orvex_FogEnd");
    static const FastPropertyName kOrvexFogDensityName("orvex_FogDensity");
    static const FastPropertyName kOrvexFogParamsName("orvex_FogParams");
    static const FastPropertyName kOrvexFogColorName("orvex_FogColor");
    SetBuiltinVector(kOrvexFogStartName, start, start, start, start);
    SetBuiltinVector(kOrvexFogEndName, end, end, end, end);
    SetBuiltinVector(kOrvexFogDensityName, density, density, density, density);
    SetBuiltinVector(kOrvexFogParamsName, params[0], params[1], params[2], params[3]);
    const ColorRGBAf color = ToActiveColorSpace(m_FogColor);
    SetBuiltinVector(kOrvexFogColorName, color.r, color.g, color.b, color.a);

    static const int kFogKeywords[3] = {ShaderKeywords::GetIndex("FOG_LINEAR"),
                                        ShaderKeywords::GetIndex("FOG_EXP"),
                                        ShaderKeywords::GetIndex("FOG_EXP2")};
    ShaderKeywordSet& keywords = GetGlobalShaderState().keywords;
    // All three are switched off first, so at most one fog keyword is on afterwards.
    for (int keyword : kFogKeywords)
        keywords.Disable(keyword);
    // The array follows the mode order from linear fog on, so linear maps to index 0. Fog off or a
    // mode outside the range enables none.
    if (mode >= kFogLinear && mode <= kFogExponentialSquared)
        keywords.Enable(kFogKeywords[mode - kFogLinear]);
}

void RenderSettings::SetupAmbient() const
{
    // Each camera's loops set these: the names are looked up once.
    static const FastPropertyName kGlstateLightmodelAmbientName("glstate_lightmodel_ambient");
    static const FastPropertyName kOrvexAmbientSkyName("orvex_AmbientSky");
    static const FastPropertyName kOrvexAmbientEquatorName("orvex_AmbientEquator");
    static const FastPropertyName kOrvexAmbientGroundName("orvex_AmbientGround");
    const ColorRGBAf sky = ToActiveColorSpace(Scaled(m_AmbientSkyColor, m_AmbientIntensity));
    // This one property takes half the sky colour, alpha included; the three ambient colours below
    // are uploaded at full strength.
    SetBuiltinVector(kGlstateLightmodelAmbientName, 0.5f * sky.r, 0.5f * sky.g, 0.5f * sky.b, 0.5f * sky.a);
    const ColorRGBAf equator = ToActiveColorSpace(Scaled(m_AmbientEquatorColor, m_AmbientIntensity));
    const ColorRGBAf ground = ToActiveColorSpace(Scaled(m_AmbientGroundColor, m_AmbientIntensity));
    SetBuiltinVector(kOrvexAmbientSkyName, sky.r, sky.g, sky.b, sky.a);
    SetBuiltinVector(kOrvexAmbientEquatorName, equator.r, equator.g, equator.b, equator.a);
    SetBuiltinVector(kOrvexAmbientGroundName, ground.r, ground.g, ground.b, ground.a);
}

// Returns the fogged share, 0 for none and near 1 for full fog. It uses the squared exponential
// curve whatever the fog mode: density 0.01 at distance 100 gives 1 - exp(-1), about 0.63.
float RenderSettings::CalcFogFactor(float distance) const
{
    if (!m_Fog)
        return 0.0f;
    const float x = distance * m_FogDensity;
    return 1.0f - std::exp(-(x * x));
}

ColorRGBAf RenderSettings::GetScaledAmbientSkyColor() const
{
    return Scaled(m_AmbientSkyColor, m_AmbientIntensity);
}

Texture2D* RenderSettings::GetSpotCookie() const
{
    return m_SpotCookie.Dereference();
}

// An assigned sun wins. Otherwise the shared data picked by FindMainLight is matched by address to
// the light that owns it; the result is null when there is no such light.
Light* RenderSettings::GetSun() const
{
    if (Light* sun = m_Sun.Dereference())
        return sun;
    const SharedLightData* brightest = FindMainLight(false);
    if (brightest == nullptr)
        return nullptr;
    for (Light& light : GetLightManager())
    {
        if (&light.GetSharedLightData() == brightest)
            return &light;
    }
    return nullptr;
}

// This and the following setters push the whole fog state, because the uploaded parameters combine
// density, start, end and mode. Values are stored as given; the limits are applied in
// CheckConsistency.
void RenderSettings::SetUseFog(bool fog)
{
    m_Fog = fog;
    ApplyFog();
}

void RenderSettings::SetFogMode(int32_t mode)
{
    m_FogMode = mode;
    ApplyFog();
}

void RenderSettings::SetFogColor(const ColorRGBAf& color)
{
    m_FogColor = color;
    ApplyFog();
}

void RenderSettings::SetFogDensity(float density)
{
    m_FogDensity = density;
    ApplyFog();
}

void RenderSettings::SetLinearFogStart(float start)
{
    m_LinearFogStart = start;
    ApplyFog();
}

void RenderSettings::SetLinearFogEnd(float end)
{
    m_LinearFogEnd = end;
    ApplyFog();
}

// One function serves reading, writing and type description, so the names and order of these calls
// are the stored format. Moving or renaming one changes the layout.
template <class TransferFunction>
void RenderSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(6);
    transfer.Transfer(m_Fog, "m_Fog", kMetaSimpleEditor);
    // Pads after the one-byte flag so that the next field starts on an aligned offset.
    transfer.Align();
    transfer.Transfer(m_FogColor, "m_FogColor", kMetaSimpleEditor);
    transfer.Transfer(m_FogMode, "m_FogMode", kMetaSimpleEditor);
    transfer.Transfer(m_FogDensity, "m_FogDensity", kMetaSimpleEditor);
    transfer.Transfer(m_LinearFogStart, "m_LinearFogStart", kMetaSimpleEditor);
    transfer.Transfer(m_LinearFogEnd, "m_LinearFogEnd", kMetaSimpleEditor);
    transfer.Transfer(m_AmbientSkyColor, "m_AmbientSkyColor");
    transfer.Transfer(m_AmbientEquatorColor, "m_AmbientEquatorColor");
    transfer.Transfer(m_AmbientGroundColor, "m_AmbientGroundColor");
    transfer.Transfer(m_AmbientIntensity, "m_AmbientIntensity");
    transfer.Transfer(m_AmbientMode, "m_AmbientMode");
    transfer.Align();
    transfer.Transfer(m_SkyboxMaterial, "m_SkyboxMaterial", kMetaSimpleEditor);
    transfer.Transfer(m_HaloStrength, "m_HaloStrength");
    transfer.Transfer(m_FlareStrength, "m_FlareStrength");
    transfer.Transfer(m_FlareFadeSpeed, "m_FlareFadeSpeed");
    transfer.Transfer(m_HaloTexture, "m_HaloTexture");
    transfer.Transfer(m_SpotCookie, "m_SpotCookie");
    transfer.Transfer(m_DefaultReflectionMode, "m_DefaultReflectionMode");
    transfer.Transfer(m_DefaultReflectionResolution, "m_DefaultReflectionResolution");
    transfer.Transfer(m_ReflectionBounces, "m_ReflectionBounces");
    transfer.Transfer(m_ReflectionIntensity, "m_ReflectionIntensity");
    transfer.Transfer(m_CustomReflection, "m_CustomReflection", kMetaSimpleEditor);
    transfer.Transfer(m_AmbientProbe, "m_AmbientProbe");
    transfer.Transfer(m_GeneratedSkyboxReflection, "m_GeneratedSkyboxReflection", kMetaSimpleEditor);
    transfer.Transfer(m_Sun, "m_Sun");
    // Conversion is compiled only for the reader that handles differing layouts. It follows the
    // transfers above because it rewrites values they have just read.
    if constexpr (std::is_same_v<TransferFunction, SafeReadTransfer>)
    {
        // One flat ambient colour until version 2; flat ambient read the
        // equator colour until version 5; intensities were stored linear until 6.
        if (transfer.IsStoredVersionAtMost(1))
        {
            ColorRGBAf ambient = m_AmbientSkyColor;
            transfer.Transfer(ambient, "m_AmbientLight");
            m_AmbientSkyColor = ambient;
            m_AmbientEquatorColor = ambient;
            m_AmbientGroundColor = ambient;
            m_AmbientMode = kAmbientFlat;
        }
        // The steps run from oldest to newest and build on each other. Version 1 data was just set
        // to flat with three equal colours, so this copy leaves it unchanged.
        if (transfer.IsStoredVersionAtMost(4) && m_AmbientMode == kAmbientFlat)
            m_AmbientSkyColor = m_AmbientEquatorColor;
        if (transfer.IsStoredVersionAtMost(5))
        {
            // Converting keeps the look, since intensity is now applied before the gamma
            // conversion: a stored 0.5 becomes about 0.74, while 1 stays 1. Trilight ambient is
            // left out, and the reflection intensity is converted in either colour space.
            if (m_AmbientMode != kAmbientTrilight && GetActiveColorSpace() == kLinearColorSpace)
                m_AmbientIntensity = LinearToGammaSpace(m_AmbientIntensity);
            m_ReflectionIntensity = LinearToGammaSpace(m_ReflectionIntensity);
        }
    }
}

// Callers check for null, as the manager slot may be empty. The cast is unchecked and relies on
// the slot holding this class.
RenderSettings* GetRenderSettings()
{
    return static_cast<RenderSettings*>(GetManagerByIndex(kRenderSettings));
}
