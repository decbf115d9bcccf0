/*
 * Holds the active scene's lightmaps, light probes and GI settings and keeps them consistent as
 * scenes come and go. An additive load appends the incoming scene's lightmaps and GI mapping to
 * the active settings and shifts the indices of its renderers to match; an unload removes that
 * scene's range and shifts the later indices back. Scene ranges record which scene owns which
 * stretch of the lightmap list, and the texture ID list is rebuilt after each change so that both
 * share the same indices.
 */
#include "Runtime/Lighting/LightmapSettings.h"

#include "Runtime/BaseClasses/InstanceIDMap.h"
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Lighting/LightProbes.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Math/ColorSpace.h"
#include "Runtime/Modules/IEnlighten.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/SerializeTraitsPPtr.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "Runtime/Textures/Builtin/BuiltinTextures.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Utilities/FormatString.h"

ORVEX_IMPLEMENT_SERIALIZE(LightmapSettings)

namespace
{
// The load modes that add a scene without making it the active one.
bool IsAdditiveLoad(int32_t loadMode)
{
    return loadMode == 1 || loadMode == 5;
}

// Reports the refusal when n more lightmaps would reach the "no lightmap" indices.
bool CheckLightmapLimit(size_t current, size_t appended)
{
    // The sum must stay below the first reserved index, since a renderer index at or above it
    // means that no lightmap is assigned.
    if (current + appended < kLightmapIndexNone)
        return true;
    ReportLogMessage(FormatString("Can't append %i lightmaps, since that would exceed the %i lightmaps limit. ",
                                  static_cast<int>(appended), kMaxLightmaps)
                         .c_str(),
                     0, "", 0, kLogModeError);
    return false;
}

uint16_t Shifted(uint16_t index, int32_t shift)
{
    // The sum is done in signed 32 bits so that a negative shift works: index 7 with shift -3
    // gives 4. Callers must first rule out the reserved indices.
    return static_cast<uint16_t>(static_cast<int32_t>(index) + shift);
}

template <class Visit>
void ForEachLoadedRenderer(const int32_t* instanceIDs, size_t count, Visit visit)
{
    for (size_t i = 0; i < count; ++i)
    {
        // IDs whose objects no longer exist, and objects that aren't renderers, are skipped.
        Object* object = FindLiveObject(instanceIDs[i]);
        if (object != nullptr && object->IsDerivedFrom(ClassID::Renderer))
            visit(static_cast<BaseRenderer&>(*static_cast<Renderer*>(object)));
    }
}

LightmapSettings* FindLoadedLightmapSettings(const int32_t* instanceIDs, size_t count)
{
    for (size_t i = 0; i < count; ++i)
    {
        Object* object = FindLiveObject(instanceIDs[i]);
        if (object != nullptr && object->GetClassID() == ClassID::LightmapSettings)
            return static_cast<LightmapSettings*>(object);
    }
    return nullptr;
}

void MergeAdditiveScene(LightmapSettings& active, int32_t sceneHandle, const int32_t* loaded, size_t loadedCount)
{
    LightmapSettings* incoming = FindLoadedLightmapSettings(loaded, loadedCount);
    if (incoming == nullptr)
        return;
    const EnlightenSceneMapping& incomingMapping = incoming->GetEnlightenSceneMapping();
    // Checked before anything moves: a refused scene keeps every index as loaded.
    if ((!incoming->m_Lightmaps.empty() || !incomingMapping.m_Systems.empty()) &&
        CheckLightmapLimit(active.m_Lightmaps.size(), incoming->m_Lightmaps.size()))
    {
        if (incoming->m_LightmapsMode != active.m_LightmapsMode)
            ReportLogMessage(FormatString("The loaded level has a different lightmaps mode than the current one. "
                                          "Current: %d. Loaded: %d. Will use: %d.",
                                          active.m_LightmapsMode, incoming->m_LightmapsMode, active.m_LightmapsMode)
                                 .c_str(),
                             0, "", 0, kLogModeWarning);
        // Both offsets are taken before anything is appended, because the incoming entries will
        // start at the present ends of the lists. With 3 lightmaps and 2 atlases already active,
        // lightmap index 0 becomes 3 and dynamic index 1 becomes 3.
        const int32_t lightmapOffset = static_cast<int32_t>(active.m_Lightmaps.size());
        const int32_t atlasOffset = static_cast<int32_t>(active.GetEnlightenSceneMapping().m_SystemAtlases.size());
        if (lightmapOffset != 0 || atlasOffset != 0)
        {
            ForEachLoadedRenderer(loaded, loadedCount, [&](BaseRenderer& renderer) {
                // Reserved indices stay as they are; shifting one would turn a renderer without a
                // lightmap into one with a bogus index.
                if (renderer.GetLightmapIndex() < kLightmapIndexNone)
                    renderer.SetLightmapIndex(Shifted(renderer.GetLightmapIndex(), lightmapOffset));
                if (renderer.GetLightmapIndexDynamic() < kLightmapIndexNone)
                    renderer.SetLightmapIndexDynamic(Shifted(renderer.GetLightmapIndexDynamic(), atlasOffset));
            });
        }
        // The limit was checked above with the same sizes, so this append isn't refused after the
        // renderers have been shifted.
        active.AppendLightmaps(sceneHandle, incoming->m_Lightmaps);
        if (!incomingMapping.m_Systems.empty())
            active.GetEnlightenSceneMapping().AddSceneMapping(sceneHandle, incomingMapping);
    }
    // The last additively loaded scene with probes wins.
    if (const LightProbes* probes = incoming->GetLightProbes(); probes != nullptr && probes->GetProbeCount() != 0)
        active.m_LightProbes = incoming->m_LightProbes;
}
} // namespace

LightmapSettings::LightmapSettings(MemLabelId label, ObjectCreationMode mode) : LevelGameManager(label, mode)
{
}

void LightmapSettings::Reset()
{
    LevelGameManager::Reset();
    m_LightmapsMode = 1;
    m_RuntimeCPUUsage = 25;
    m_GISettings = GISettings();
}

void LightmapSettings::AwakeFromLoad(AwakeFromLoadMode mode)
{
    LevelGameManager::AwakeFromLoad(mode);
    // The texture IDs aren't serialized, so they are derived again from the lightmaps that were
    // just loaded.
    RebuildLightmapTextures();
}

LightProbes* LightmapSettings::GetLightProbes() const
{
    return FindLightProbes(m_LightProbes.instanceID);
}

bool LightmapSettings::HasLightProbes() const
{
    const LightProbes* probes = GetLightProbes();
    return probes != nullptr && probes->GetProbeCount() != 0;
}

bool LightmapSettings::HasLightProbeCells() const
{
    const LightProbes* probes = GetLightProbes();
    // Probes can be present without any tetrahedra, so this is a separate question from
    // HasLightProbes.
    return probes != nullptr && !probes->m_Tetrahedra.empty();
}

void LightmapSettings::InterpolateLightProbe(const Vector3f& position, int32_t& cellIndex,
                                             SphericalHarmonicsL2& out) const
{
    const LightProbes* probes = GetLightProbes();
    if (probes == nullptr)
    {
        // Without probes the caller gets zero lighting and a cell index of -1, so no cell from an
        // earlier lookup is carried on.
        out.SetZero();
        cellIndex = -1;
        return;
    }
    float weights[4];
    float t = 0.0f;
    // The weights and t are required by the call but not used here; only the cell index and the
    // coefficients go back to the caller.
    probes->GetInterpolatedLightProbe(position, m_GISettings.m_IndirectOutputScale, cellIndex, weights, t, out);
}

bool LightmapSettings::GetLightProbeByIndex(int32_t probeIndex, SphericalHarmonicsL2& out) const
{
    const LightProbes* probes = GetLightProbes();
    if (probes == nullptr)
        return false;
    return probes->GetProbeCoefficients(probeIndex, m_GISettings.m_IndirectOutputScale, out);
}

TextureDecodeValues LightmapSettings::GetLightmapDecodeValues() const
{
    // The first lightmap decides the decode values for the whole list. An empty list or an
    // unresolved first texture falls back to usage mode 0.
    const Texture2D* first = m_Lightmaps.empty() ? nullptr : m_Lightmaps[0].m_Lightmap.Dereference();
    if (first == nullptr)
        return GetTextureDecodeValues(0, false);
    const bool linear = GetActiveColorSpace() == kLinearColorSpace && first->GetStoredColorSpace() != 0;
    return GetTextureDecodeValues(first->GetUsageMode(), linear);
}

TextureDecodeValues LightmapSettings::GetDynamicLightmapDecodeValues()
{
    return {5.0f, GetActiveColorSpace() == kGammaColorSpace ? 0.45454547f : 1.0f, 0.0f, 0.0f};
}

int32_t LightmapSettings::GetTextureIDOrBlack(const Texture2D* texture)
{
    return static_cast<int32_t>(texture != nullptr ? texture->GetTextureID() : GetBuiltinBlackTextureID());
}

void LightmapSettings::SetDynamicGITextures(const TextureIDTriple* textures, size_t count)
{
    // Replaces the whole list; a count of zero empties it.
    m_DynamicGITextures.assign(textures, textures + count);
}

void LightmapSettings::RebuildLightmapTextures()
{
    m_LightmapTextures.clear();
    m_LightmapTextures.reserve(m_Lightmaps.size());
    // Each lightmap gets an entry even when a texture is missing, with black standing in, so that
    // a lightmap index is valid in both lists.
    for (const LightmapData& data : m_Lightmaps)
        m_LightmapTextures.emplace_back(GetTextureIDOrBlack(data.m_Lightmap.Dereference()),
                                        GetTextureIDOrBlack(data.m_IndirectLightmap.Dereference()));
}

bool LightmapSettings::AppendLightmaps(int32_t sceneHandle, const std::vector<LightmapData>& lightmaps)
{
    // An empty list counts as success but records no range, so removing that scene later finds
    // nothing to do.
    if (lightmaps.empty())
        return true;
    if (!CheckLightmapLimit(m_Lightmaps.size(), lightmaps.size()))
        return false;
    const int32_t first = static_cast<int32_t>(m_Lightmaps.size());
    // A copy first: `lightmaps` may be this instance's own list.
    const std::vector<LightmapData> appended = lightmaps;
    m_Lightmaps.insert(m_Lightmaps.end(), appended.begin(), appended.end());
    m_LightmapSceneRanges.push_back({Hash128(), sceneHandle, first, static_cast<int32_t>(appended.size())});
    RebuildLightmapTextures();
    return true;
}

std::pair<int32_t, int32_t> LightmapSettings::RemoveSceneLightmaps(int32_t sceneHandle)
{
    size_t index = 0;
    while (index < m_LightmapSceneRanges.size() && m_LightmapSceneRanges[index].sceneHandle != sceneHandle)
        ++index;
    if (index == m_LightmapSceneRanges.size())
        return {-1, 0};
    const SceneRange range = m_LightmapSceneRanges[index];
    // The range is clamped to the list, so a range that disagrees with it can't erase out of
    // bounds: first 3 and count 5 in a list of 4 removes only entry 3.
    const size_t first = std::min(static_cast<size_t>(std::max(range.first, 0)), m_Lightmaps.size());
    const size_t end = std::min(first + static_cast<size_t>(std::max(range.count, 0)), m_Lightmaps.size());
    m_Lightmaps.erase(m_Lightmaps.begin() + static_cast<ptrdiff_t>(first),
                      m_Lightmaps.begin() + static_cast<ptrdiff_t>(end));
    m_LightmapSceneRanges.erase(m_LightmapSceneRanges.begin() + static_cast<ptrdiff_t>(index));
    // After the erase, position index holds the range that followed the removed one, so the loop
    // moves just the later ranges down.
    for (size_t later = index; later < m_LightmapSceneRanges.size(); ++later)
        m_LightmapSceneRanges[later].first -= range.count;
    RebuildLightmapTextures();
    // The removed range was the last one, so no index needs to move and the shift is 0.
    if (index == m_LightmapSceneRanges.size())
        return {-1, 0};
    // The first value is the old index where the later lightmaps began, the second the shift to
    // apply from there. Removing first 3, count 2 returns (5, -2), so a renderer at 6 moves to 4.
    return {range.first + range.count, -range.count};
}

void LightmapSettings::ResetLightmapSceneRanges(int32_t sceneHandle)
{
    // All lightmaps present now belong to this one scene; an empty list leaves no range at all.
    m_LightmapSceneRanges.clear();
    if (!m_Lightmaps.empty())
        m_LightmapSceneRanges.push_back({Hash128(), sceneHandle, 0, static_cast<int32_t>(m_Lightmaps.size())});
}

template <class TransferFunction>
void LightmapSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(6);
    // The order of these transfers is the order of the data in a stream, so reordering them breaks
    // reading of existing data unless the version changes too.
    TRANSFER(m_EnlightenSceneMapping);
    TRANSFER(m_LightProbes);
    TRANSFER(m_Lightmaps);
    TRANSFER(m_LightmapsMode);
    transfer.Align();
    TRANSFER(m_GISettings);
    TRANSFER(m_RuntimeCPUUsage);
    // Upgrades need the stored version, so they exist only for the tolerant reader. They run after
    // the transfers so that they override the values read: data at version 1 gets both steps, data
    // at version 3 only the first.
    if constexpr (std::is_same_v<TransferFunction, SafeReadTransfer>)
    {
        if (transfer.IsStoredVersionAtMost(3))
            m_LightmapsMode = 1;
        if (transfer.IsStoredVersionAtMost(1))
        {
            m_GISettings.m_EnableBakedLightmaps = true;
            m_GISettings.m_EnableRealtimeLightmaps = true;
        }
    }
}

LightmapSettings* GetLightmapSettings()
{
    return static_cast<LightmapSettings*>(GetManagerByIndex(kLightmapSettings));
}

const GISettings& GetGISettings()
{
    // The shared defaults let callers use the reference without a null check. It may refer into
    // the manager, so it shouldn't be kept beyond the manager's life.
    static const GISettings kDefaults;
    const LightmapSettings* settings = GetLightmapSettings();
    return settings != nullptr ? settings->m_GISettings : kDefaults;
}

void LightmapSettingsSceneLoaded(int32_t sceneHandle, const int32_t* loadedInstanceIDs, size_t loadedCount,
                                 int32_t loadMode)
{
    LightmapSettings* active = GetLightmapSettings();
    if (active == nullptr)
        return;
    if (IsAdditiveLoad(loadMode))
        MergeAdditiveScene(*active, sceneHandle, loadedInstanceIDs, loadedCount);
    else
    {
        // A load that isn't additive starts over: what the active settings hold is assigned to
        // this scene, and earlier ranges are dropped.
        active->GetEnlightenSceneMapping().ResetSceneRanges(sceneHandle);
        active->ResetLightmapSceneRanges(sceneHandle);
    }
    // The mapping now lists the scene's GI systems: the realtime GI loads them.
    if (IEnlighten* gi = GetIEnlighten())
        gi->LoadSceneGI(sceneHandle);
}

void LightmapSettingsSceneUnloaded(int32_t sceneHandle)
{
    LightmapSettings* active = GetLightmapSettings();
    if (active == nullptr)
        return;
    EnlightenSceneMapping& mapping = active->GetEnlightenSceneMapping();
    // A shift of 0 is the starting value, so a scene without GI systems leaves the dynamic indices
    // unchanged.
    std::pair<int32_t, int32_t> atlas(-1, 0);
    const int32_t range = mapping.FindSceneRange(sceneHandle);
    if (range >= 0)
        atlas = mapping.RemoveSceneMapping(range);
    const std::pair<int32_t, int32_t> lightmaps = active->RemoveSceneLightmaps(sceneHandle);
    // What the remaining mapping no longer lists leaves the realtime GI.
    if (IEnlighten* gi = GetIEnlighten())
        gi->LoadGIFromDirectory("");
    RendererScene* scene = GetRendererScenePtr();
    // Walking the renderers is needed only when a removal left later entries that moved down.
    if ((atlas.second == 0 && lightmaps.second == 0) || scene == nullptr)
        return;
    for (size_t i = 0; i < scene->GetNodeCount(); ++i)
    {
        BaseRenderer* renderer = scene->GetNode(static_cast<int32_t>(i)).renderer;
        if (renderer == nullptr)
            continue;
        const uint16_t index = renderer->GetLightmapIndex();
        // The index is promoted to int, so a first value of -1 compares as lower than every index;
        // its shift is then 0 and the renderer keeps its index. This lets one of the two lists
        // move without the other.
        if (index < kLightmapIndexNone && index >= lightmaps.first)
            renderer->SetLightmapIndex(Shifted(index, lightmaps.second));
        const uint16_t dynamic = renderer->GetLightmapIndexDynamic();
        if (dynamic < kLightmapIndexNone && dynamic >= atlas.first)
            renderer->SetLightmapIndexDynamic(Shifted(dynamic, atlas.second));
    }
}
