/*
 * Holds the list of quality levels, tracks the current one and hands its values to other
 * subsystems. Levels come from the built-in table or from stored data, with older layouts
 * converted while reading; awakening then clamps them, lets the saved preference override the
 * stored index and applies the result. Applying pushes anisotropic filtering and the mip limit to
 * the textures, while rendering, shadows, skinning and particles pull values from the current
 * level through free functions. The current index must lie inside a non-empty list, which the
 * consistency pass establishes, because GetCurrent indexes without a check.
 */
#include "Runtime/Player/QualitySettings.h"

#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/Camera/RenderQuality.h"
#include "Runtime/Graphics/GraphicsSettings.h"
#include "Runtime/Lighting/ShadowQuality.h"
#include "Runtime/Particles/ParticleFrameServices.h"
#include "Runtime/PlatformEntry/PlayerPrefs.h"
#include "Runtime/PlatformEntry/ScreenManager.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/SerializeTraitsMath.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TransferFlags.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "Runtime/Textures/Texture.h"

#include <algorithm>
#include <type_traits>

namespace
{
// Key of the saved level index. Changing it would make players lose the level they chose, since
// loading would fall back to the stored index.
constexpr const char kQualityPreference[] = "OrvexGraphicsQuality";
// Both indices below point into the order of BuiltinQualityLevels: the level used when a record
// has none, and the one a reset selects.
constexpr int32_t kGoodLevel = 3;
constexpr int32_t kFantasticLevel = 5;
// Files that stored the current level per target read the mobile one; without
// it the "Simple" level.
constexpr int32_t kUnstoredMobileLevel = 2;
// These double as the field names that layouts of version 3 and older stored their levels under,
// so the spelling must stay, and the order must match BuiltinQualityLevels.
constexpr const char* kBuiltinLevelNames[] = {"Fastest", "Fast", "Simple", "Good", "Beautiful", "Fantastic"};

// Fields without a parameter, such as shadowProjection, the cascade splits and maximumLODLevel,
// keep the defaults of QualitySetting, so changing a default there changes the built-in levels
// too.
QualitySetting Level(const char* name, int32_t lights, int32_t shadows, int32_t resolution, int32_t cascades,
                     float distance, int32_t weights, int32_t texture, int32_t anisotropic, int32_t samples,
                     int32_t vSync, bool softParticles, bool softVegetation, bool reflections, bool billboards,
                     float lodBias, int32_t raycasts)
{
    QualitySetting level;
    level.name = name;
    level.pixelLightCount = lights;
    level.shadows = shadows;
    level.shadowResolution = resolution;
    level.shadowCascades = cascades;
    level.shadowDistance = distance;
    level.blendWeights = weights;
    level.textureQuality = texture;
    level.anisotropicTextures = anisotropic;
    level.antiAliasing = samples;
    level.vSyncCount = vSync;
    level.softParticles = softParticles;
    level.softVegetation = softVegetation;
    level.realtimeReflectionProbes = reflections;
    level.billboardsFaceCameraPosition = billboards;
    level.lodBias = lodBias;
    level.particleRaycastBudget = raycasts;
    return level;
}

// Multisampling and vertical sync are properties of the rendering surface:
// changing either re-applies the screen's resolution request.
void ApplyExpensiveChange()
{
    if (ScreenManager* screen = GetScreenManager())
        screen->ReapplyResolution();
}

// Rounds down to 0, 2, 4 or 8 samples: 1 gives 0, 3 gives 2, 7 gives 4 and 16 gives 8. Negative
// counts also give 0.
int32_t SnapSamples(int32_t samples)
{
    if (samples <= 1)
        return 0;
    if (samples <= 3)
        return 2;
    if (samples <= 7)
        return 4;
    return 8;
}
} // namespace

// A level's position is its index, and the constants above as well as the conversion of old
// records rely on this order, so inserting or moving a level means adjusting them too.
std::vector<QualitySetting> BuiltinQualityLevels()
{
    return {
        Level("Fastest", 0, 0, 0, 1, 15.0f, 1, 1, 0, 0, 0, false, false, false, false, 0.3f, 4),
        Level("Fast", 0, 0, 0, 1, 20.0f, 2, 0, 0, 0, 0, false, false, false, false, 0.4f, 16),
        Level("Simple", 1, 1, 0, 1, 20.0f, 2, 0, 1, 0, 0, false, false, false, false, 0.7f, 64),
        Level("Good", 2, 2, 1, 2, 40.0f, 2, 0, 1, 0, 1, false, true, true, true, 1.0f, 256),
        Level("Beautiful", 3, 2, 2, 2, 70.0f, 4, 0, 2, 2, 1, true, true, true, true, 1.5f, 1024),
        Level("Fantastic", 4, 2, 2, 4, 150.0f, 4, 0, 2, 2, 1, true, true, true, true, 2.0f, 4096),
    };
}

template <class TransferFunction>
void QualitySetting::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    if constexpr (std::is_same_v<TransferFunction, SafeReadTransfer>)
    {
        // Version 1 stored a vertical-sync switch instead of the count.
        if (transfer.IsStoredVersionAtMost(1))
        {
            // The old switch becomes a count of 1 or 0. If the record lacks it, vSyncCount keeps
            // the value it had.
            bool syncToVBL = false;
            transfer.Transfer(syncToVBL, "syncToVBL");
            if (transfer.DidReadLastField())
                vSyncCount = syncToVBL ? 1 : 0;
        }
    }
    transfer.Transfer(name, "name", kMetaSimpleEditor);
    transfer.Transfer(pixelLightCount, "pixelLightCount", kMetaSimpleEditor);
    transfer.Transfer(shadows, "shadows", kMetaSimpleEditor);
    transfer.Transfer(shadowResolution, "shadowResolution", kMetaSimpleEditor);
    transfer.Transfer(shadowProjection, "shadowProjection", kMetaSimpleEditor);
    transfer.Transfer(shadowCascades, "shadowCascades", kMetaSimpleEditor);
    transfer.Transfer(shadowDistance, "shadowDistance", kMetaSimpleEditor);
    transfer.Transfer(shadowNearPlaneOffset, "shadowNearPlaneOffset", kMetaSimpleEditor);
    transfer.Transfer(shadowCascade2Split, "shadowCascade2Split", kMetaSimpleEditor);
    transfer.Transfer(shadowCascade4Split, "shadowCascade4Split", kMetaSimpleEditor);
    transfer.Transfer(blendWeights, "blendWeights", kMetaSimpleEditor);
    transfer.Transfer(textureQuality, "textureQuality", kMetaSimpleEditor);
    transfer.Transfer(anisotropicTextures, "anisotropicTextures", kMetaSimpleEditor);
    transfer.Transfer(antiAliasing, "antiAliasing", kMetaSimpleEditor);
    transfer.Transfer(softParticles, "softParticles", kMetaSimpleEditor);
    transfer.Transfer(softVegetation, "softVegetation", kMetaSimpleEditor | kMetaInternalNode);
    transfer.Transfer(realtimeReflectionProbes, "realtimeReflectionProbes", kMetaSimpleEditor);
    transfer.Transfer(billboardsFaceCameraPosition, "billboardsFaceCameraPosition", kMetaSimpleEditor);
    // Closes the run of single-byte switches. The position of this call is part of the stored
    // layout: moving it, or reordering the fields around it, would make streamed reads of existing
    // data go wrong from vSyncCount on.
    transfer.Align();
    transfer.Transfer(vSyncCount, "vSyncCount", kMetaSimpleEditor);
    transfer.Transfer(lodBias, "lodBias", kMetaSimpleEditor);
    transfer.Transfer(maximumLODLevel, "maximumLODLevel", kMetaSimpleEditor);
    transfer.Transfer(particleRaycastBudget, "particleRaycastBudget", kMetaSimpleEditor);
    transfer.Transfer(asyncUploadTimeSlice, "asyncUploadTimeSlice", kMetaSimpleEditor);
    transfer.Transfer(asyncUploadBufferSize, "asyncUploadBufferSize", kMetaSimpleEditor);
    transfer.Align();
}

void QualitySetting::Clamp()
{
    pixelLightCount = std::max(pixelLightCount, 0);
    shadows = std::clamp(shadows, 0, 2);
    shadowResolution = std::clamp(shadowResolution, 0, 3);
    shadowProjection = std::clamp(shadowProjection, 0, 1);
    shadowCascades = std::clamp(shadowCascades, 1, 4);
    // Only 1, 2 and 4 cascades are kept, so 3 falls back to 2. Bone weights follow the same rule
    // below.
    if (shadowCascades == 3)
        shadowCascades = 2;
    antiAliasing = SnapSamples(antiAliasing);
    shadowDistance = std::max(shadowDistance, 0.0f);
    shadowNearPlaneOffset = std::max(shadowNearPlaneOffset, 0.0f);
    blendWeights = std::clamp(blendWeights, 1, 4);
    if (blendWeights == 3)
        blendWeights = 2;
    textureQuality = std::clamp(textureQuality, 0, 10);
    anisotropicTextures = std::clamp(anisotropicTextures, 0, 2);
    vSyncCount = std::clamp(vSyncCount, 0, 2);
    // Written as a negated comparison so that NaN, which fails every ordered comparison, becomes 0
    // along with the negative values.
    if (!(lodBias > 0.0f))
        lodBias = 0.0f;
    maximumLODLevel = std::clamp(maximumLODLevel, 0, 7);
}

QualitySettings::QualitySettings(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

namespace
{
int32_t ReadParticleRaycastBudget()
{
    // Called through the registered pointer at times this class does not choose, so the manager is
    // looked up on each call and a budget of 0 is reported while there is none.
    const QualitySettings* quality = GetQualitySettingsPtr();
    return quality != nullptr ? quality->GetCurrent().particleRaycastBudget : 0;
}
} // namespace

void QualitySettings::InitializeClass()
{
    SetParticleRaycastBudgetSource(&ReadParticleRaycastBudget);
}

void QualitySettings::CleanupClass()
{
    // Undoes the registration made in InitializeClass, so the particle code no longer holds a
    // pointer to the reader after this class is gone.
    SetParticleRaycastBudgetSource(nullptr);
}

void QualitySettings::Reset()
{
    GlobalGameManager::Reset();
    m_QualitySettings = BuiltinQualityLevels();
    m_CurrentQuality = kFantasticLevel;
}

void QualitySettings::CheckConsistency()
{
    GlobalGameManager::CheckConsistency();
    // A record without levels receives a copy of "Good". This has to come before the index clamp,
    // whose upper bound would otherwise be -1, below its lower bound. With the one added level, a
    // stored index of 5 ends as 0.
    if (m_QualitySettings.empty())
        m_QualitySettings.push_back(BuiltinQualityLevels()[kGoodLevel]);
    for (QualitySetting& level : m_QualitySettings)
        level.Clamp();
    m_CurrentQuality = std::clamp(m_CurrentQuality, 0, static_cast<int32_t>(m_QualitySettings.size()) - 1);
}

void QualitySettings::AwakeFromLoad(AwakeFromLoadMode mode)
{
    GlobalGameManager::AwakeFromLoad(mode);
    // Loading awakens managers without the consistency pass: a stored record
    // without levels would leave no current level to apply.
    CheckConsistency();
    // A saved preference wins over the index in the record, which serves as the default when
    // nothing was saved. The value may come from a build with more levels, so it is limited again:
    // 8 with six levels gives 5, and -3 gives 0. The limited value is not written back.
    const int32_t stored = PlayerPrefs::GetInt(kQualityPreference, m_CurrentQuality);
    const int32_t last = static_cast<int32_t>(m_QualitySettings.size()) - 1;
    m_CurrentQuality = stored < 0 ? 0 : std::min(stored, last);
    // There is no previous level while loading, hence -1, and the resolution is not re-applied.
    ApplySettings(-1, false);
}

void QualitySettings::SetCurrentIndex(int32_t index, bool applyExpensiveChanges)
{
    // Until the consistency pass gives the manager a level there is none to
    // choose or apply.
    if (m_QualitySettings.empty())
        return;
    // Taken before the index changes, because ApplySettings compares the old level with the new
    // one to decide whether the rendering surface is affected.
    const int32_t previous = m_CurrentQuality;
    m_CurrentQuality = std::clamp(index, 0, static_cast<int32_t>(m_QualitySettings.size()) - 1);
    // The clamped index is saved, not the requested one: asking for 9 among six levels stores 5.
    PlayerPrefs::SetInt(kQualityPreference, m_CurrentQuality);
    ApplySettings(previous, applyExpensiveChanges);
}

void QualitySettings::ApplySettings(int32_t previousIndex, bool applyExpensiveChanges)
{
    const QualitySetting& level = GetCurrent();
    Texture::SetAnisotropicFiltering(level.anisotropicTextures);
    // Textures reload only when the limit really changes.
    Texture::SetGlobalMipLimit(level.textureQuality, true);
    // LOD groups belong to a module not in this player yet; the LOD ceiling
    // is kept for it.
    m_AppliedMaximumLODLevel = level.maximumLODLevel;
    // While the world is playing, the ceiling is the larger of the two values: a level asking for
    // 0 with a stripped value of 2 applies 2. Outside play, the level's own value stands.
    if (m_StrippedMaximumLODLevel > m_AppliedMaximumLODLevel && IsWorldPlaying())
        m_AppliedMaximumLODLevel = m_StrippedMaximumLODLevel;
    if (!applyExpensiveChanges || previousIndex < 0 ||
        previousIndex >= static_cast<int32_t>(m_QualitySettings.size()))
        return;
    const QualitySetting& previous = m_QualitySettings[static_cast<size_t>(previousIndex)];
    // In the built-in table, going from "Good" to "Beautiful" raises the samples from 0 to 2 and
    // re-applies the resolution, while "Beautiful" to "Fantastic" changes neither value and skips
    // it.
    if (previous.antiAliasing != level.antiAliasing || previous.vSyncCount != level.vSyncCount)
        ApplyExpensiveChange();
}

// Edits the current level in memory, so the change belongs to that level and is still there after
// switching away and back. The preferences keep only the level index, not this count.
void QualitySettings::SetVSyncCount(int32_t count)
{
    QualitySetting& level = m_QualitySettings[static_cast<size_t>(m_CurrentQuality)];
    if (level.vSyncCount == count)
        return;
    level.vSyncCount = count;
    // Limits the new count before the resolution is re-applied, so a request for 5 takes effect as
    // 2.
    CheckConsistency();
    ApplyExpensiveChange();
}

// Works like SetVSyncCount, except that the consistency pass snaps the samples: a request for 6 is
// stored as 4. The early exit compares the request before snapping.
void QualitySettings::SetAntiAliasing(int32_t samples)
{
    QualitySetting& level = m_QualitySettings[static_cast<size_t>(m_CurrentQuality)];
    if (level.antiAliasing == samples)
        return;
    level.antiAliasing = samples;
    CheckConsistency();
    ApplyExpensiveChange();
}

void QualitySettings::SetShadowDistance(float distance)
{
    // Needs no apply step: shadow code receives the new distance the next time it calls
    // ReadCurrentShadowQuality.
    m_QualitySettings[static_cast<size_t>(m_CurrentQuality)].shadowDistance = distance < 0.0f ? 0.0f : distance;
}

template <class TransferFunction>
void QualitySettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(5);
    // The levels hold numbers, switches and names but no object references, so a pass that only
    // remaps references has nothing to visit here.
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    transfer.Transfer(m_CurrentQuality, "m_CurrentQuality", kMetaSimpleEditor);
    transfer.Transfer(m_QualitySettings, "m_QualitySettings", kMetaSimpleEditor);
    // Must follow the two transfers above, because the conversion overwrites the index and renames
    // or replaces the levels they have just read.
    if constexpr (std::is_same_v<TransferFunction, SafeReadTransfer>)
        ReadOlderLayouts(transfer);
    transfer.Transfer(m_StrippedMaximumLODLevel, "m_StrippedMaximumLODLevel");
}

ORVEX_IMPLEMENT_SERIALIZE(QualitySettings)

void QualitySettings::ReadOlderLayouts(SafeReadTransfer& transfer)
{
    if (transfer.IsStoredVersionAtMost(4))
    {
        // One default level per target; this player is the mobile target.
        int32_t standalone = 0, webPlayer = 0, editor = 0;
        // Only this value is used; the other three are read and dropped. It is not limited here,
        // as AwakeFromLoad clamps the index later.
        int32_t mobile = kUnstoredMobileLevel;
        transfer.Transfer(standalone, "m_DefaultStandaloneQuality");
        transfer.Transfer(webPlayer, "m_DefaultWebPlayerQuality");
        transfer.Transfer(mobile, "m_DefaultMobileQuality");
        transfer.Transfer(editor, "m_EditorQuality");
        m_CurrentQuality = mobile;
        // Only a list of exactly six levels can be matched to the built-in names by position; a
        // list of another length keeps its stored names.
        if (m_QualitySettings.size() == std::size(kBuiltinLevelNames))
        {
            for (size_t index = 0; index < m_QualitySettings.size(); ++index)
                m_QualitySettings[index].name = kBuiltinLevelNames[index];
        }
    }
    // Versions up to 3 also pass through the block above, which sets their current index; this one
    // then replaces the whole list.
    if (transfer.IsStoredVersionAtMost(3))
    {
        // The six levels were fields named after them.
        std::vector<QualitySetting> levels = BuiltinQualityLevels();
        // Each stored level is read over its built-in counterpart, so fields the old record lacks
        // keep the built-in values. Version 2 and older then get projection 0 in place of the
        // default 1.
        for (size_t index = 0; index < levels.size(); ++index)
        {
            transfer.Transfer(levels[index], kBuiltinLevelNames[index]);
            if (transfer.IsStoredVersionAtMost(2))
                levels[index].shadowProjection = 0;
        }
        m_QualitySettings = std::move(levels);
    }
}

QualitySettings* GetQualitySettingsPtr()
{
    return static_cast<QualitySettings*>(GetManagerByIndex(kQualitySettings));
}

// The two managers fill separate fields independently. Fields whose manager is absent keep what
// the caller put there, so the caller should pass in usable defaults even though one source is
// enough to return true.
bool ReadCurrentRenderQuality(RenderQuality& quality)
{
    const QualitySettings* settings = GetQualitySettingsPtr();
    const bool hasLevel = settings != nullptr && !settings->GetLevels().empty();
    if (hasLevel)
    {
        const QualitySetting& level = settings->GetCurrent();
        quality.antiAliasing = level.antiAliasing;
        quality.pixelLightCount = level.pixelLightCount;
        quality.softParticles = level.softParticles;
        quality.softVegetation = level.softVegetation;
        quality.billboardsFaceCameraPosition = level.billboardsFaceCameraPosition;
    }
    const GraphicsSettings* graphics = GetGraphicsSettings();
    if (graphics != nullptr)
        quality.useScreenSpaceShadows = graphics->UseScreenSpaceShadows();
    return hasLevel || graphics != nullptr;
}

// On false the output is left untouched, so the caller's values stay in force.
bool ReadCurrentShadowQuality(ShadowQuality& quality)
{
    const QualitySettings* settings = GetQualitySettingsPtr();
    if (settings == nullptr || settings->GetLevels().empty())
        return false;
    const QualitySetting& level = settings->GetCurrent();
    quality.shadows = level.shadows;
    quality.shadowResolution = level.shadowResolution;
    quality.shadowProjection = level.shadowProjection;
    quality.shadowCascades = level.shadowCascades;
    quality.shadowDistance = level.shadowDistance;
    quality.shadowNearPlaneOffset = level.shadowNearPlaneOffset;
    quality.shadowCascade2Split = level.shadowCascade2Split;
    quality.shadowCascade4Split = level.shadowCascade4Split;
    return true;
}

int32_t ReadCurrentBlendWeights()
{
    const QualitySettings* settings = GetQualitySettingsPtr();
    if (settings == nullptr || settings->GetLevels().empty())
        return 4;
    return settings->GetCurrent().blendWeights;
}
