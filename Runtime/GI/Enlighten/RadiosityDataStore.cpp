/*
 * Reads GI chunks from a folder into records keyed by GUID and tracks which GUIDs are pending or
 * loaded. A load fills the record first and then marks the GUID pending; CommitPending moves the
 * pending GUIDs to the loaded set, which the UnloadNotIn pair compares with a requested set. The
 * maps own the records, so unloading destroys a record and the pointers that the Find methods
 * returned for it become invalid.
 */
#include "Runtime/GI/Enlighten/RadiosityDataStore.h"

#include "Runtime/GI/Enlighten/FloatGrid.h"
#include "Runtime/GI/Enlighten/GIChunkReaders.h"
#include "platform/gikit/GeoRGBXTexture.h"

namespace
{
// Puts a newly read object in its field, freeing the one it replaces.
template <class Object>
void Replace(Object*& field, Object* object)
{
    gikit::ReleaseObject(field);
    field = object;
}
} // namespace

// The map's operator[] inserts a null pointer for a new GUID, which is filled at once. LoadSystem
// calls this after a chunk has been read, so a GUID with no readable chunk gets no empty record.
RadiosityData& RadiosityDataStore::SystemEntry(const Hash128& guid)
{
    std::unique_ptr<RadiosityData>& entry = m_Systems[guid];
    if (!entry)
        entry = std::make_unique<RadiosityData>();
    return *entry;
}

ProbeSetData& RadiosityDataStore::ProbeSetEntry(const Hash128& guid)
{
    std::unique_ptr<ProbeSetData>& entry = m_ProbeSets[guid];
    if (!entry)
        entry = std::make_unique<ProbeSetData>();
    return *entry;
}

bool RadiosityDataStore::LoadSystem(std::string_view folder, const Hash128& guid)
{
    bool workspaceRead = false, visibilityRead = false, coreRead = false, materialRead = false;
    if (gikit::InputWorkspace* workspace = ReadInputWorkspaceChunk(folder, guid, false))
    {
        // A reload swaps objects inside the existing record, so a RadiosityData pointer from
        // FindSystem stays valid across it.
        Replace(SystemEntry(guid).inputWorkspace, workspace);
        workspaceRead = true;
    }
    if (uint8_t* visibility = ReadVisibilityChunk(folder, guid, false))
    {
        RadiosityData& entry = SystemEntry(guid);
        gikit::Free(entry.visibilityData, "VisibilityData");
        entry.visibilityData = visibility;
        visibilityRead = true;
    }
    if (gikit::RadSystemCore* core = ReadSystemCoreChunk(folder, guid, false))
    {
        Replace(SystemEntry(guid).radSystemCore, core);
        gikit::GeoRGBXTexture* directionality = ReadDirectionalityChunk(folder, guid, false);
        if (directionality)
        {
            RadiosityData& entry = SystemEntry(guid);
            if (entry.directionalityTexture)
                entry.directionalityTexture->Release();
            entry.directionalityTexture = directionality;
        }
        FloatGrid* grid = ReadFloatGridChunk(folder, guid, false);
        if (grid)
        {
            RadiosityData& entry = SystemEntry(guid);
            DestroyFloatGrid(entry.ecmGrid);
            entry.ecmGrid = grid;
        }
        coreRead = directionality && grid;
        // Pending depends on the core, directionality and grid alone. If the visibility chunk is
        // missing, the method returns false and the GUID is still pending.
        if (coreRead)
            m_PendingSystems.Insert(guid);
        else
            UnloadSystem(guid);
    }
    // Runs even after the record was dropped above. SystemEntry then makes a new one that holds
    // just the material data, so a record found by FindSystem need not have a core.
    if (gikit::ClusterAlbedoWorkspaceMaterialData* material = ReadMaterialDataChunk(folder, guid, false))
    {
        Replace(SystemEntry(guid).materialData, material);
        materialRead = true;
    }
    return workspaceRead && visibilityRead && coreRead && materialRead;
}

bool RadiosityDataStore::LoadProbeSet(std::string_view folder, const Hash128& guid)
{
    gikit::RadProbeSetCore* core = ReadProbeSetCoreChunk(folder, guid, false);
    if (!core)
        return false;
    Replace(ProbeSetEntry(guid).radProbeSetCore, core);
    ProbeSetPositions* positions = ReadProbePositionsChunk(folder, guid, false);
    if (!positions)
    {
        // Removes the core stored a moment ago, and with it positions from an earlier load of the
        // same GUID.
        UnloadProbeSet(guid);
        return false;
    }
    ProbeSetData& entry = ProbeSetEntry(guid);
    DestroyProbeSetPositions(entry.positions);
    entry.positions = positions;
    m_PendingProbeSets.Insert(guid);
    return true;
}

RadiosityData* RadiosityDataStore::FindSystem(const Hash128& guid)
{
    // Uses find rather than operator[], so asking for an unknown GUID adds nothing to the map.
    auto found = m_Systems.find(guid);
    return found == m_Systems.end() ? nullptr : found->second.get();
}

ProbeSetData* RadiosityDataStore::FindProbeSet(const Hash128& guid)
{
    auto found = m_ProbeSets.find(guid);
    return found == m_ProbeSets.end() ? nullptr : found->second.get();
}

// The GUID is read again after each erase, so pass a copy and not a reference to an element of one
// of the sets being changed.
void RadiosityDataStore::UnloadSystem(const Hash128& guid)
{
    m_Systems.erase(guid);
    m_LoadedSystems.Erase(guid);
    m_PendingSystems.Erase(guid);
}

void RadiosityDataStore::UnloadProbeSet(const Hash128& guid)
{
    m_ProbeSets.erase(guid);
    m_LoadedProbeSets.Erase(guid);
    m_PendingProbeSets.Erase(guid);
}

void RadiosityDataStore::CommitPending()
{
    m_PendingSystems.Sort();
    m_LoadedSystems.Append(m_PendingSystems);
    // Cleared so that the next commit does not append the same GUIDs again.
    m_PendingSystems.Clear();
    m_PendingProbeSets.Sort();
    m_LoadedProbeSets.Append(m_PendingProbeSets);
    m_PendingProbeSets.Clear();
}

// With systems 1, 2 and 3 loaded and 2 and 4 requested, 1 and 3 are unloaded; 4 is not loaded
// here. Pending GUIDs are not compared, so commit first if they should count.
void RadiosityDataStore::UnloadSystemsNotIn(GuidSet& requested)
{
    dynamic_array<Hash128> onlyRequested(kMemGI), onlyLoaded(kMemGI);
    m_LoadedSystems.Difference(requested, onlyRequested, onlyLoaded);
    // Walks a separate array because UnloadSystem erases from m_LoadedSystems during the loop.
    for (const Hash128& guid : onlyLoaded)
        UnloadSystem(guid);
}

void RadiosityDataStore::UnloadProbeSetsNotIn(GuidSet& requested)
{
    dynamic_array<Hash128> onlyRequested(kMemGI), onlyLoaded(kMemGI);
    m_LoadedProbeSets.Difference(requested, onlyRequested, onlyLoaded);
    for (const Hash128& guid : onlyLoaded)
        UnloadProbeSet(guid);
}
