#pragma once

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Math/ColorRGBAf.h"
#include "Runtime/Math/SphericalHarmonicsL2.h"
#include "Runtime/Serialize/TransferBase.h"

#include <cstdint>

class Cubemap;
class Light;
class Material;
class Texture2D;

enum FogMode : int32_t
{
    kFogOff = 0,
    kFogLinear = 1,
    kFogExponential = 2,
    kFogExponentialSquared = 3,
};

enum AmbientMode : int32_t
{
    kAmbientSkybox = 0,
    kAmbientTrilight = 1, // also every value without a mode of its own
    kAmbientFlat = 3,
    kAmbientCustom = 4,
};

// A scene's fog, ambient lighting, halo and flare strengths, default spot
// cookie, default reflection and sun, turned into global shader state. The
// active scene's instance sits in the manager table; its state is pushed on
// load, on every active-scene change and by each fog setter.
class RenderSettings : public LevelGameManager
{
    ORVEX_DECLARE_CLASS(RenderSettings, LevelGameManager, ClassID::RenderSettings, false)
    ORVEX_DECLARE_SERIALIZE(RenderSettings)
public:
    RenderSettings(MemLabelId label, ObjectCreationMode mode);

    // Creates the reflection-probe manager, installs the lighting library's
    // culling hooks and follows active-scene changes; clean-up undoes it.
    static void InitializeClass();
    static void CleanupClass();

    void Reset() override;
    void CheckConsistency() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    // Pushes every setting to the global shader state.
    void ApplySettings();
    void ApplyFog();
    // The four ambient vectors, per camera.
    void SetupAmbient() const;
    void UpdateAmbientProbe();

    float CalcFogFactor(float distance) const;
    ColorRGBAf GetScaledAmbientSkyColor() const;
    Texture2D* GetSpotCookie() const;
    // m_Sun when it resolves, else the brightest directional light (or null).
    Light* GetSun() const;
    const SphericalHarmonicsL2& GetAmbientProbe() const { return m_CurrentAmbientProbe; }
    int32_t GetCurrentFogMode() const { return m_CurrentFogMode; }

    // The scripting setters: raw values, no clamping, then ApplyFog.
    void SetUseFog(bool fog);
    void SetFogMode(int32_t mode);
    void SetFogColor(const ColorRGBAf& color);
    void SetFogDensity(float density);
    void SetLinearFogStart(float start);
    void SetLinearFogEnd(float end);

    bool m_Fog = false;
    ColorRGBAf m_FogColor;
    int32_t m_FogMode = kFogExponentialSquared;
    float m_FogDensity = 0.01f;
    float m_LinearFogStart = 0.0f;
    float m_LinearFogEnd = 300.0f;
    ColorRGBAf m_AmbientSkyColor;
    ColorRGBAf m_AmbientEquatorColor;
    ColorRGBAf m_AmbientGroundColor;
    float m_AmbientIntensity = 1.0f;
    int32_t m_AmbientMode = kAmbientSkybox;
    PPtr<Material> m_SkyboxMaterial;
    float m_HaloStrength = 0.5f;
    float m_FlareStrength = 1.0f;
    float m_FlareFadeSpeed = 3.0f;
    PPtr<Texture2D> m_HaloTexture;
    PPtr<Texture2D> m_SpotCookie;
    int32_t m_DefaultReflectionMode = 0;
    int32_t m_DefaultReflectionResolution = 128;
    int32_t m_ReflectionBounces = 1;
    float m_ReflectionIntensity = 1.0f;
    PPtr<Cubemap> m_CustomReflection;
    SphericalHarmonicsL2 m_AmbientProbe;
    PPtr<Cubemap> m_GeneratedSkyboxReflection;
    PPtr<Light> m_Sun;

private:
    void LoadDefaultSpotCookie();

    SphericalHarmonicsL2 m_CurrentAmbientProbe;
    int32_t m_CurrentFogMode = kFogOff;
};

// The active scene's instance (manager-table index 24), or null.
RenderSettings* GetRenderSettings();
