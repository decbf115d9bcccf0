#pragma once

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/GfxDevice/TextureDecodeValues.h"
#include "Runtime/Lighting/EnlightenSceneMapping.h"
#include "Runtime/Lighting/GISettings.h"
#include "Runtime/Math/SphericalHarmonicsL2.h"
#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Serialize/TransferBase.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

class LightProbes;
class Texture2D;

struct LightmapData
{
    PPtr<Texture2D> m_Lightmap;
    PPtr<Texture2D> m_IndirectLightmap;

    static const char* GetTypeString() { return "LightmapData"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(m_Lightmap);
        TRANSFER(m_IndirectLightmap);
    }
};

// The scene's light-probe asset, stored as "PPtr<LightProbes>"; no engine
// class loads that asset, so the data resolves through RegisterLightProbes.
struct LightProbesReference
{
    int32_t instanceID = 0;
};

template <>
struct SerializeTraits<LightProbesReference>
{
    static const char* GetTypeString() { return "PPtr<LightProbes>"; }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = true;
    template <class TransferFunction>
    static void Transfer(LightProbesReference& data, TransferFunction& transfer)
    {
        transfer.TransferPPtr(data.instanceID);
    }
};

// Lightmap indices at or above this mean "no lightmap" and are never shifted.
constexpr uint16_t kLightmapIndexNone = 0xFFFE;
constexpr int32_t kMaxLightmaps = 65533;

// A scene's baked lightmaps, light probes, lightmaps mode and realtime-GI
// settings and mapping. The active scene's instance (manager-table index 25)
// absorbs additively loaded scenes' lightmaps and mapping, shifting their
// renderers' indices, and gives them back when those scenes unload.
class LightmapSettings : public LevelGameManager
{
    ORVEX_DECLARE_CLASS(LightmapSettings, LevelGameManager, ClassID::LightmapSettings, false)
    ORVEX_DECLARE_SERIALIZE(LightmapSettings)
public:
    using TextureIDTriple = std::array<int32_t, 3>;

    LightmapSettings(MemLabelId label, ObjectCreationMode mode);

    void Reset() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    EnlightenSceneMapping& GetEnlightenSceneMapping() { return m_EnlightenSceneMapping; }
    LightProbes* GetLightProbes() const;
    bool HasLightProbes() const;
    bool HasLightProbeCells() const;
    void InterpolateLightProbe(const Vector3f& position, int32_t& cellIndex, SphericalHarmonicsL2& out) const;
    bool GetLightProbeByIndex(int32_t probeIndex, SphericalHarmonicsL2& out) const;
    TextureDecodeValues GetLightmapDecodeValues() const;
    static TextureDecodeValues GetDynamicLightmapDecodeValues();
    static int32_t GetTextureIDOrBlack(const Texture2D* texture);

    // (device id of the lightmap, device id of the indirect lightmap) per entry.
    const std::vector<std::pair<int32_t, int32_t>>& GetLightmapTextures() const { return m_LightmapTextures; }
    void SetDynamicGITextures(const TextureIDTriple* textures, size_t count);
    const std::vector<TextureIDTriple>& GetDynamicGITextures() const { return m_DynamicGITextures; }
    // How directional the lightmaps are, apart from the stored lightmaps
    // mode: 0 not, 1 with a direction texture, 2 with direction and normal
    // textures. Kept in memory only; what makes the directional data (the
    // realtime GI, with its textures) sets it, and it stays 0 until then.
    void SetDirectionalMode(int32_t mode) { m_DirectionalMode = mode; }
    int32_t GetDirectionalMode() const { return m_DirectionalMode; }

    // False (reported) when the table would pass the lightmap limit; nothing changes then.
    bool AppendLightmaps(int32_t sceneHandle, const std::vector<LightmapData>& lightmaps);
    // (first lightmap index that moves, how far), (-1, 0) when none moves.
    std::pair<int32_t, int32_t> RemoveSceneLightmaps(int32_t sceneHandle);
    void ResetLightmapSceneRanges(int32_t sceneHandle);
    const std::vector<SceneRange>& GetLightmapSceneRanges() const { return m_LightmapSceneRanges; }

    EnlightenSceneMapping m_EnlightenSceneMapping;
    LightProbesReference m_LightProbes;
    std::vector<LightmapData> m_Lightmaps;
    int32_t m_LightmapsMode = 1;
    GISettings m_GISettings;
    int32_t m_RuntimeCPUUsage = 25;

private:
    void RebuildLightmapTextures();

    std::vector<std::pair<int32_t, int32_t>> m_LightmapTextures;
    std::vector<TextureIDTriple> m_DynamicGITextures;
    int32_t m_DirectionalMode = 0;
    std::vector<SceneRange> m_LightmapSceneRanges;
};

// The active scene's instance (manager-table index 25), or null.
LightmapSettings* GetLightmapSettings();
// Its global-illumination settings; the defaults while there is none.
const GISettings& GetGISettings();

// What scene loading calls once a scene's objects are integrated: a scene
// loaded additively (load modes 1 and 5) is merged into the active instance,
// any other load makes the loaded scene the owner of every range.
void LightmapSettingsSceneLoaded(int32_t sceneHandle, const int32_t* loadedInstanceIDs, size_t loadedCount,
                                 int32_t loadMode);
// What scene unloading calls: the scene's lightmaps and GI systems leave the
// active instance and the remaining renderers' indices move down.
void LightmapSettingsSceneUnloaded(int32_t sceneHandle);
