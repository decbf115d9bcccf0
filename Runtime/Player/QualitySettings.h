#pragma once

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Strings/EngineString.h"

#include <cstdint>
#include <vector>

// One quality level: what rendering, shadows, particles, skinned meshes,
// texture loading and frame pacing read each frame.
struct QualitySetting
{
    EngineString name = "Fastest";
    int32_t pixelLightCount = 0;
    int32_t shadows = 0;
    int32_t shadowResolution = 0;
    int32_t shadowProjection = 1;
    int32_t shadowCascades = 1;
    float shadowDistance = 15.0f;
    float shadowNearPlaneOffset = 2.0f;
    float shadowCascade2Split = 0.33333334f;
    Vector3f shadowCascade4Split = Vector3f(0.06666667f, 0.2f, 0.46666667f);
    int32_t blendWeights = 1;
    int32_t textureQuality = 1;
    int32_t anisotropicTextures = 0;
    int32_t antiAliasing = 0;
    bool softParticles = false;
    bool softVegetation = false;
    bool realtimeReflectionProbes = false;
    bool billboardsFaceCameraPosition = false;
    int32_t vSyncCount = 0;
    float lodBias = 0.3f;
    int32_t maximumLODLevel = 0;
    int32_t particleRaycastBudget = 4;
    int32_t asyncUploadTimeSlice = 2;
    int32_t asyncUploadBufferSize = 4;

    static const char* GetTypeString() { return "QualitySetting"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    // Snaps every value into its valid set.
    void Clamp();
};

// The six built-in levels, "Fastest" to "Fantastic".
std::vector<QualitySetting> BuiltinQualityLevels();

// The ordered quality levels and the current one. The level chosen last is
// kept in the player preferences under "OrvexGraphicsQuality" and restored on
// load.
class QualitySettings : public GlobalGameManager
{
    ORVEX_DECLARE_CLASS(QualitySettings, GlobalGameManager, ClassID::QualitySettings, false)
    ORVEX_DECLARE_SERIALIZE(QualitySettings)
public:
    QualitySettings(MemLabelId label, ObjectCreationMode mode);

    static void InitializeClass();
    static void CleanupClass();
    void Reset() override;
    void CheckConsistency() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    // Clamps the index into the levels, remembers it in the preferences and
    // applies the level.
    void SetCurrentIndex(int32_t index, bool applyExpensiveChanges);
    void ApplySettings(int32_t previousIndex, bool applyExpensiveChanges);
    void SetVSyncCount(int32_t count);
    void SetAntiAliasing(int32_t samples);
    void SetShadowDistance(float distance);

    int32_t GetQualityLevel() const { return m_CurrentQuality; }
    const QualitySetting& GetCurrent() const { return m_QualitySettings[static_cast<size_t>(m_CurrentQuality)]; }
    const std::vector<QualitySetting>& GetLevels() const { return m_QualitySettings; }
    void SetLevels(std::vector<QualitySetting> levels) { m_QualitySettings = std::move(levels); }
    // The maximum LOD level the current level applies.
    int32_t GetAppliedMaximumLODLevel() const { return m_AppliedMaximumLODLevel; }

private:
    // The layouts of stored versions 4 and older: one default level per
    // target, then levels stored as six named fields.
    void ReadOlderLayouts(SafeReadTransfer& transfer);

    int32_t m_CurrentQuality = 0;
    std::vector<QualitySetting> m_QualitySettings;
    int32_t m_StrippedMaximumLODLevel = 0;
    int32_t m_AppliedMaximumLODLevel = 0;
};

// The manager of slot 11; null before the global managers are loaded.
QualitySettings* GetQualitySettingsPtr();

struct RenderQuality;
struct ShadowQuality;
// The current level's shadow values for lighting (its shadow quality source);
// false before the quality settings are loaded.
bool ReadCurrentShadowQuality(ShadowQuality& quality);
// Rendering's source of the current level's anti-aliasing, pixel lights,
// soft particles and soft vegetation and of the graphics settings'
// screen-space shadows; false while neither settings manager is loaded.
bool ReadCurrentRenderQuality(RenderQuality& quality);

// The current level's bones per vertex for skins that leave it to the level;
// 4 without a level.
int32_t ReadCurrentBlendWeights();
