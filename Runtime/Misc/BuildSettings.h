#pragma once

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Serialize/TransferBase.h"
#include "Runtime/Strings/EngineString.h"
#include "Runtime/Utilities/Hash128.h"

#include <cstdint>
#include <map>
#include <vector>

struct Hash128Less
{
    bool operator()(const Hash128& a, const Hash128& b) const
    {
        return a.u64[0] != b.u64[0] ? a.u64[0] < b.u64[0] : a.u64[1] < b.u64[1];
    }
};

// What the build put in the player: its scenes in build order (the index is
// the build index), its feature switches, the engine version that built the
// data, its type hashes and its rendering APIs in order of preference. Loaded
// once from the global managers file and read-only afterwards.
class BuildSettings : public GlobalGameManager
{
    ORVEX_DECLARE_CLASS(BuildSettings, GlobalGameManager, ClassID::BuildSettings, false)
    ORVEX_DECLARE_SERIALIZE(BuildSettings)
public:
    BuildSettings(MemLabelId label, ObjectCreationMode mode);

    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    // The first index whose scene path names the scene: its file name without
    // the extension, or the path after its first folder without the
    // extension, ignoring ASCII case; -1 when none does.
    int32_t FindSceneIndex(const char* name) const;
    // "level<index>"; empty for an index outside the scenes.
    EngineString GetLevelFileName(int32_t index) const;
    // Empty when the build has no scenes.
    EngineString GetFirstScenePath() const;
    // Zero when absent.
    Hash128 GetRuntimeClassHash(int32_t classID) const;
    Hash128 GetScriptHash(const Hash128& script) const;
    // The engine version that built the data, packed to compare.
    uint32_t GetNumericVersion() const { return m_NumericVersion; }

    std::vector<EngineString> scenes;
    std::vector<EngineString> preloadedPlugins;
    bool isEmbedded = false;
    bool hasShadows = false;
    bool hasSoftShadows = false;
    bool hasLocalLightShadows = false;
    bool enableDynamicBatching = false;
    bool isDebugBuild = false;
    bool usesOnMouseEvents = false;
    bool hasClusterRendering = false;
    EngineString m_Version;
    EngineString m_AuthToken;
    std::map<int32_t, Hash128> runtimeClassHashes;
    std::map<Hash128, Hash128, Hash128Less> scriptHashes;
    std::vector<int32_t> m_GraphicsAPIs;

private:
    // Follow the stored fields: rebuilt whenever the settings are loaded.
    void RebuildDerivedFields();

    std::vector<EngineString> m_LevelFileNames;
    uint32_t m_NumericVersion = 0;
};

// Null until the global managers are loaded.
BuildSettings* GetBuildSettings();

template <class TransferFunction>
void BuildSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    TRANSFER(scenes);
    TRANSFER(preloadedPlugins);
    TRANSFER(isEmbedded);
    TRANSFER(hasShadows);
    TRANSFER(hasSoftShadows);
    TRANSFER(hasLocalLightShadows);
    TRANSFER(enableDynamicBatching);
    TRANSFER(isDebugBuild);
    TRANSFER(usesOnMouseEvents);
    TRANSFER(hasClusterRendering);
    transfer.Align();
    // Strings align after themselves; an align flag given to the field would
    // pass to its characters in the type tree, which would then disagree
    // with the stream.
    TRANSFER(m_Version);
    TRANSFER(m_AuthToken);
    TRANSFER(runtimeClassHashes);
    TRANSFER(scriptHashes);
    TRANSFER(m_GraphicsAPIs);
}
