#pragma once

#include "Runtime/Utilities/dynamic_array.h"

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

class AssetBundle;

// The loaded bundles by name (one per name, the latest wins) and by the
// scenes they stream (one per scene, the first keeps it). The main thread
// registers and unregisters; the loading thread reads while it collects a
// load's objects, so every access takes the registry's lock.
class AssetBundleManager
{
public:
    void Register(AssetBundle& bundle);
    void Unregister(AssetBundle& bundle);
    AssetBundle* FindByName(const std::string& name) const;
    bool IsRegistered(const AssetBundle& bundle) const;

    // "archive:/<prefix>BuildPlayer-<level>" of the bundle streaming the
    // level; empty when no loaded bundle streams it.
    std::string GetStreamedScenePath(const std::string& levelName) const;

    // Replaces the list with what loading it needs from the bundle and the
    // dependencies (recursively, each id once), in load order: scripts first,
    // then by file and local id. Scripts-only keeps only the scripts.
    void CollectPreloadObjects(const AssetBundle& bundle, const std::vector<std::string>& dependencyNames,
                               bool scriptsOnly, dynamic_array<int32_t>& instanceIDs) const;

private:
    void CollectFrom(const AssetBundle& bundle, const std::vector<std::string>& dependencyNames,
                     const dynamic_array<int32_t>& ids, std::vector<int32_t>& seen,
                     std::vector<int32_t>& order) const;

    mutable std::mutex m_Lock;
    std::vector<std::pair<std::string, AssetBundle*>> m_Names; // sorted by name, bytewise
    std::map<std::string, AssetBundle*> m_Levels;
};

// Created with the engine and destroyed at its clean-up; null outside.
AssetBundleManager* GetAssetBundleManagerPtr();
AssetBundleManager& GetAssetBundleManager();
// The registry's streamed-scene path of the level; empty outside the engine.
std::string FindStreamedScenePath(const std::string& levelName);
