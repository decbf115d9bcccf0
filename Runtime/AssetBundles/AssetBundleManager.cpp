/*
 * Keeps track of loaded bundles by bundle name and by level name, and works out which objects must
 * be loaded along with a requested one. Names sit in a sorted vector for binary search, levels in
 * a map, and m_Lock guards both. Pointers to bundles are handed out without a reference, so
 * callers depend on the bundles staying loaded. Preload collection walks from the requested
 * objects through the bundles that hold their preload data, then sorts what it found by place in
 * the serialized files.
 */
#include "Runtime/AssetBundles/AssetBundleManager.h"

#include "Runtime/Archive/ArchiveStorageReader.h"
#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/AssetBundles/AssetBundleMountPoint.h"
#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Modules/RuntimeStatic.h"
#include "Runtime/Serialize/PersistentManager.h"

#include <algorithm>
#include <tuple>

namespace
{
RuntimeStatic<AssetBundleManager> s_AssetBundleManager(kMemManager, 16, "AssetBundle", "AssetBundleManager",
                                                       kRuntimeStaticConstructAtInitialization, 0);

// Only a yes or no leaves the locked section, since the object found may be destroyed as soon as
// the lock is released.
bool IsObjectLoaded(int32_t instanceID)
{
    LockObjectMutex();
    const bool loaded = FindLiveObject(instanceID) != nullptr;
    UnlockObjectMutex();
    return loaded;
}

// One object with the keys it is sorted by. The sortKey is -1 for scripts and 0 for everything
// else, which puts scripts first.
struct PreloadRecord
{
    int32_t instanceID;
    int32_t fileIndex;
    int64_t localID;
    int32_t sortKey;
};
} // namespace

// May give null, which FindStreamedScenePath answers with an empty path; GetAssetBundleManager
// makes sure the manager exists.
AssetBundleManager* GetAssetBundleManagerPtr()
{
    return s_AssetBundleManager.Get();
}

AssetBundleManager& GetAssetBundleManager()
{
    return s_AssetBundleManager.EnsureConstructed();
}

std::string FindStreamedScenePath(const std::string& levelName)
{
    const AssetBundleManager* manager = GetAssetBundleManagerPtr();
    return manager != nullptr ? manager->GetStreamedScenePath(levelName) : std::string();
}

// Duplicates are settled differently in the two indexes: a later bundle takes over an existing
// name, while a level stays with the bundle that claimed it first and the newcomer only causes a
// warning. A bundle without a name is listed by its levels alone.
void AssetBundleManager::Register(AssetBundle& bundle)
{
    std::vector<std::string> levels;
    bundle.GetLevelNames(levels);
    std::vector<std::string> taken;
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        const std::string name = bundle.GetAssetBundleName().c_str();
        if (!name.empty())
        {
            // The place found is also the place to insert, which keeps the vector sorted: with "a"
            // and "c" present, "b" finds "c" and goes in before it.
            auto place =
                std::lower_bound(m_Names.begin(), m_Names.end(), name,
                                 [](const auto& entry, const std::string& key) { return entry.first < key; });
            if (place != m_Names.end() && place->first == name)
                place->second = &bundle;
            else
                m_Names.insert(place, {name, &bundle});
        }
        for (const std::string& level : levels)
            if (!m_Levels.emplace(level, &bundle).second)
                taken.push_back(level);
    }
    // Logged outside the lock: log observers may be anything.
    for (const std::string& level : taken)
        ReportLogMessage(("Level '" + level + "' is already registered with another AssetBundle").c_str(), 0,
                         "", 0, kLogModeWarning);
}

void AssetBundleManager::Unregister(AssetBundle& bundle)
{
    std::vector<std::string> levels;
    bundle.GetLevelNames(levels);
    std::lock_guard<std::mutex> lock(m_Lock);
    const std::string name = bundle.GetAssetBundleName().c_str();
    auto place =
        std::lower_bound(m_Names.begin(), m_Names.end(), name,
                         [](const auto& entry, const std::string& key) { return entry.first < key; });
    if (place != m_Names.end() && place->first == name)
        m_Names.erase(place);
    for (const std::string& level : levels)
    {
        // A level refused at registration belongs to another bundle, so it is removed only if it
        // points to this one.
        auto found = m_Levels.find(level);
        if (found != m_Levels.end() && found->second == &bundle)
            m_Levels.erase(found);
    }
}

// The lock covers the search, not the bundle returned; the caller must know that it stays loaded
// while in use.
AssetBundle* AssetBundleManager::FindByName(const std::string& name) const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    auto place =
        std::lower_bound(m_Names.begin(), m_Names.end(), name,
                         [](const auto& entry, const std::string& key) { return entry.first < key; });
    return place != m_Names.end() && place->first == name ? place->second : nullptr;
}

// Compares addresses in both indexes instead of looking up the bundle's keys: its name may have
// been taken over by another bundle, or it may be listed by levels only.
bool AssetBundleManager::IsRegistered(const AssetBundle& bundle) const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    for (const auto& entry : m_Names)
        if (entry.second == &bundle)
            return true;
    for (const auto& entry : m_Levels)
        if (entry.second == &bundle)
            return true;
    return false;
}

// For level "Arena" the result is the bundle's mount point followed by "BuildPlayer-Arena". An
// empty string means an unknown level, or a bundle without a reader whose directory is complete
// and has entries.
std::string AssetBundleManager::GetStreamedScenePath(const std::string& levelName) const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    auto found = m_Levels.find(levelName);
    if (found == m_Levels.end())
        return {};
    const ArchiveStorageReader* reader = found->second->GetArchiveReader();
    if (reader == nullptr || !reader->IsDirectoryComplete() || reader->GetNodes().empty())
        return {};
    return ArchiveMountPoint(*reader) + "BuildPlayer-" + levelName;
}

// Walks depth first, adding each ID on its first visit; the seen list also ends cycles. Say object
// 10 has preload data {11} in this bundle, and 11 has {12, 10} in a dependency: the order becomes
// 10, 11, 12, and the second 10 is skipped.
void AssetBundleManager::CollectFrom(const AssetBundle& bundle,
                                     const std::vector<std::string>& dependencyNames,
                                     const dynamic_array<int32_t>& ids, std::vector<int32_t>& seen,
                                     std::vector<int32_t>& order) const
{
    for (int32_t id : ids)
    {
        if (std::find(seen.begin(), seen.end(), id) != seen.end())
            continue;
        seen.push_back(id);
        order.push_back(id);
        // An object already loaded stays in the order, but its own preload data isn't followed.
        if (IsObjectLoaded(id))
            continue;
        dynamic_array<int32_t> slice(kMemTempAlloc);
        // The current bundle is asked first, then the dependencies in their listed order; the
        // first one with data for the ID wins. Without a holder the ID remains in the order with
        // nothing added below it.
        const AssetBundle* holder = bundle.AppendPreloadData(id, slice) ? &bundle : nullptr;
        for (size_t i = 0; holder == nullptr && i < dependencyNames.size(); ++i)
        {
            const AssetBundle* dependency = FindByName(dependencyNames[i]);
            if (dependency != nullptr && dependency->AppendPreloadData(id, slice))
                holder = dependency;
        }
        if (holder == nullptr)
            continue;
        // The walk goes on with the holder's own dependencies, as the IDs in its data may lie in
        // bundles that the starting bundle doesn't list.
        std::vector<std::string> holderDependencies;
        for (const EngineString& name : holder->GetDependencies())
            holderDependencies.emplace_back(name.c_str());
        CollectFrom(*holder, holderDependencies, slice, seen, order);
    }
}

// Replaces the requested IDs with the full list to load, in load order. Without dependency names
// there is no walk: the IDs are only filtered and sorted, and duplicates among them remain.
void AssetBundleManager::CollectPreloadObjects(const AssetBundle& bundle,
                                               const std::vector<std::string>& dependencyNames,
                                               bool scriptsOnly, dynamic_array<int32_t>& instanceIDs) const
{
    if (instanceIDs.empty())
        return;
    std::vector<int32_t> order;
    if (dependencyNames.empty())
    {
        order.assign(instanceIDs.begin(), instanceIDs.end());
    }
    else
    {
        // Each name is looked up under the registry's lock, never held while
        // the object registry's lock is taken (a bundle's destructor takes them
        // the other way round). The bundles found stay: unloading waits for
        // pending loads.
        std::vector<int32_t> seen;
        CollectFrom(bundle, dependencyNames, instanceIDs, seen, order);
    }
    PersistentManager& persistent = GetPersistentManager();
    std::vector<PreloadRecord> records;
    for (int32_t id : order)
    {
        const int32_t classID = persistent.StoredClassIDOfInstance(id);
        if (scriptsOnly && classID != ClassID::MonoScript)
            continue;
        SerializedObjectIdentifier identifier;
        persistent.InstanceIDToSerializedObjectIdentifier(id, identifier);
        records.push_back({id, identifier.serializedFileIndex, identifier.localIdentifierInFile,
                           classID == ClassID::MonoScript ? -1 : 0});
    }
    // Compares script before other, then file, then place in the file. Keys (0, 1, 9), (-1, 3, 4)
    // and (0, 1, 5) come out as (-1, 3, 4), (0, 1, 5), (0, 1, 9); records with equal keys keep the
    // order of collection.
    std::stable_sort(records.begin(), records.end(),
                     [](const PreloadRecord& a, const PreloadRecord& b) {
                         return std::tie(a.sortKey, a.fileIndex, a.localID) <
                                std::tie(b.sortKey, b.fileIndex, b.localID);
                     });
    // Cleared only now, because the same array was the input of the collection above.
    instanceIDs.clear();
    for (const PreloadRecord& record : records)
        instanceIDs.push_back(record.instanceID);
}
