/*
 * Holds the settings stored with a build and answers lookups of scenes, level file names and type
 * hashes. Loading fills the stored fields, then AwakeFromLoad derives the level names and the
 * packed version from them. Code that changes the scenes or the version afterwards leaves those
 * derived values stale.
 */
#include "Runtime/Misc/BuildSettings.h"

#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/SerializeTraitsMath.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/VersionNumber.h"
#include "Runtime/Utilities/WordUtility.h"

#include <string>

ORVEX_IMPLEMENT_SERIALIZE(BuildSettings)

namespace
{
// Data from before versions were stored counts as this engine version.
constexpr const char* kVersionOfUnversionedData = "1.6.0";

// For "Assets/Levels/Intro.scene" both "Intro" and "Levels/Intro" match. The second form is tried
// only when the path has a folder to remove.
bool ScenePathNames(std::string_view path, const char* name)
{
    if (StrICmp(DeletePathNameExtension(GetLastPathNameComponent(path)).c_str(), name) == 0)
        return true;
    return path.find('/') != std::string_view::npos &&
           StrICmp(DeletePathNameExtension(DeleteFirstPathNameComponent(path)).c_str(), name) == 0;
}
} // namespace

BuildSettings::BuildSettings(MemLabelId label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_Version(kVersionOfUnversionedData)
{
    m_NumericVersion = ParseVersionNumber(m_Version.c_str());
}

void BuildSettings::AwakeFromLoad(AwakeFromLoadMode mode)
{
    GlobalGameManager::AwakeFromLoad(mode);
    RebuildDerivedFields();
}

void BuildSettings::RebuildDerivedFields()
{
    // Cleared first so that loading again does not append to the old names. Entry i belongs to
    // scene i: three scenes give level0, level1 and level2.
    m_LevelFileNames.clear();
    m_LevelFileNames.reserve(scenes.size());
    for (size_t index = 0; index < scenes.size(); ++index)
        m_LevelFileNames.emplace_back(std::string_view("level" + std::to_string(index)));
    m_NumericVersion = ParseVersionNumber(m_Version.c_str());
}

// Build order decides between scenes with the same file name; the longer form with folders can
// tell them apart.
int32_t BuildSettings::FindSceneIndex(const char* name) const
{
    for (size_t index = 0; index < scenes.size(); ++index)
    {
        if (ScenePathNames(scenes[index], name))
            return static_cast<int32_t>(index);
    }
    return -1;
}

EngineString BuildSettings::GetLevelFileName(int32_t index) const
{
    // The sign is tested before the cast, which would turn a negative index into a huge one.
    if (index < 0 || static_cast<size_t>(index) >= m_LevelFileNames.size())
        return EngineString();
    return m_LevelFileNames[static_cast<size_t>(index)];
}

EngineString BuildSettings::GetFirstScenePath() const
{
    return scenes.empty() ? EngineString() : scenes.front();
}

Hash128 BuildSettings::GetRuntimeClassHash(int32_t classID) const
{
    const auto found = runtimeClassHashes.find(classID);
    return found != runtimeClassHashes.end() ? found->second : Hash128();
}

Hash128 BuildSettings::GetScriptHash(const Hash128& script) const
{
    const auto found = scriptHashes.find(script);
    return found != scriptHashes.end() ? found->second : Hash128();
}

BuildSettings* GetBuildSettings()
{
    // The cast is unchecked, so this slot must hold a BuildSettings or null.
    return static_cast<BuildSettings*>(GetManagerByIndex(kBuildSettings));
}
