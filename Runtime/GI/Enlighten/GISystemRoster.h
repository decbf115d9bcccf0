#pragma once

#include "Runtime/GI/Enlighten/GuidSet.h"
#include "Runtime/Utilities/Hash128.h"

#include <map>
#include <vector>

class AtlasedSystem;
class GIUpdateManager;
class IAtlasHost;
class RadiosityDataStore;
namespace gikit
{
class IGpuTextureAllocator;
}

// A system in the kit: the data it was made from and its identifier there.
struct GISystemRecord
{
    Hash128 radiosityHash;
    Hash128 inputSystemHash;
};

inline const Hash128& GuidSetKey(const GISystemRecord& record)
{
    return record.radiosityHash;
}

// The GI systems in the kit and the update manager that holds them, kept in
// step with a wanted list of radiosity-system hashes. Main thread only; before
// anything the kit's worker may still read is freed, the manager is flushed.
class GISystemRoster
{
public:
    // `environment` is the kit environment every added system is bound to.
    GISystemRoster(RadiosityDataStore& store, IAtlasHost& host, gikit::IGpuTextureAllocator& textures,
                   const Hash128& environment);
    // Removes every system (keeping their data) and destroys the manager.
    ~GISystemRoster();
    GISystemRoster(const GISystemRoster&) = delete;
    GISystemRoster& operator=(const GISystemRoster&) = delete;

    // Null until the first CreateUpdateManager.
    GIUpdateManager* GetUpdateManager() const { return m_Manager; }
    int GetWorkerCount() const { return m_WorkerCount; }

    // Builds the manager anew over `workerCount` pool threads, then adds
    // every system whose data the store has loaded: the old manager's systems
    // are removed first and their data kept.
    void CreateUpdateManager(int workerCount);

    // Adds the wanted systems the kit lacks and removes those no longer
    // wanted; with `unload` the removed systems' data leave the store too.
    // Systems without loaded data are reported and left out.
    void Synchronise(GuidSet& wanted, bool unload);
    // The same against the store's loaded systems.
    void SynchroniseWithLoaded(bool unload);

    // Zero when the input system is not in the kit.
    Hash128 GetRadiosityHash(const Hash128& inputSystemHash) const;
    AtlasedSystem* FindSystem(const Hash128& inputSystemHash) const;
    GuidSetOf<GISystemRecord>& Systems() { return m_Systems; }

    // Input systems added since the last call, in the order they were added:
    // their albedo has never been sent.
    std::vector<Hash128> TakeAddedSystems();

private:
    void Add(const Hash128& radiosityHash, bool& changed);
    void RemoveEverySystem();

    RadiosityDataStore& m_Store;
    IAtlasHost& m_Host;
    gikit::IGpuTextureAllocator& m_Textures;
    Hash128 m_Environment;
    GIUpdateManager* m_Manager = nullptr;
    int m_WorkerCount = 0;
    GuidSetOf<GISystemRecord> m_Systems{kMemGI};
    std::map<Hash128, AtlasedSystem*, bool (*)(const Hash128&, const Hash128&)> m_SystemsByInput{
        &Hash128Less};
    std::map<Hash128, Hash128, bool (*)(const Hash128&, const Hash128&)> m_RadiosityByInput{&Hash128Less};
    std::vector<Hash128> m_Added;
};
