#pragma once

#include "Runtime/GI/Enlighten/GuidSet.h"
#include "Runtime/GI/Enlighten/RadiosityData.h"

#include <map>
#include <memory>
#include <string_view>

struct Hash128Order
{
    bool operator()(const Hash128& a, const Hash128& b) const { return Hash128Less(a, b); }
};

// The loaded GI data of the scenes, by GUID. A GUID is pending from its
// successful load to the next CommitPending and loaded after it; records
// stay cached until unloaded one by one. Main thread only.
class RadiosityDataStore
{
public:
    // Loads the six system chunks. The input workspace, the visibility data,
    // the core with its directionality and float grid, and the material data
    // are four loads of their own: each keeps what it read whatever the others
    // do, except that a core whose directionality or grid fails drops the
    // whole record. True when all four succeeded; only then is the GUID pending.
    bool LoadSystem(std::string_view folder, const Hash128& guid);
    // The core, then the positions; a failure of the positions drops the record.
    bool LoadProbeSet(std::string_view folder, const Hash128& guid);

    RadiosityData* FindSystem(const Hash128& guid);
    ProbeSetData* FindProbeSet(const Hash128& guid);
    void UnloadSystem(const Hash128& guid);
    void UnloadProbeSet(const Hash128& guid);

    void CommitPending();
    void UnloadSystemsNotIn(GuidSet& requested);
    void UnloadProbeSetsNotIn(GuidSet& requested);

    GuidSet& LoadedSystems() { return m_LoadedSystems; }
    GuidSet& PendingSystems() { return m_PendingSystems; }
    GuidSet& LoadedProbeSets() { return m_LoadedProbeSets; }
    GuidSet& PendingProbeSets() { return m_PendingProbeSets; }

private:
    RadiosityData& SystemEntry(const Hash128& guid);
    ProbeSetData& ProbeSetEntry(const Hash128& guid);

    GuidSet m_LoadedSystems{kMemGI};
    GuidSet m_PendingSystems{kMemGI};
    std::map<Hash128, std::unique_ptr<RadiosityData>, Hash128Order> m_Systems;
    GuidSet m_LoadedProbeSets{kMemGI};
    GuidSet m_PendingProbeSets{kMemGI};
    std::map<Hash128, std::unique_ptr<ProbeSetData>, Hash128Order> m_ProbeSets;
};
