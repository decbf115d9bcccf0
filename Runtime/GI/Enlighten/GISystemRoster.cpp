/*
 * Owns the kit's update manager and keeps its systems in step with the radiosity data loaded in
 * the store. Synchronise works out the difference and applies removals before additions, then
 * refreshes the kit and, if asked, unloads the data of removed systems. A system has two keys: its
 * radiosity hash in the store and in m_Systems, and its input system hash in the kit and in the
 * two lookup maps.
 */
#include "Runtime/GI/Enlighten/GISystemRoster.h"

#include "Runtime/Files/Guid.h"
#include "Runtime/GI/Enlighten/AtlasedSystem.h"
#include "Runtime/GI/Enlighten/GIUpdateManager.h"
#include "Runtime/GI/Enlighten/RadiosityDataStore.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Utilities/FormatString.h"

#include <cstring>

namespace
{
gikit::GeoGuid KitIdOf(const Hash128& hash)
{
    return gikit::GeoGuid::FromBytes(&hash);
}

void Report(const char* format, const Hash128& hash, int32_t mode)
{
    ReportLogMessage(FormatString(format, Hash128ToString(hash).c_str()).c_str(), 0, "", 0, mode);
}
} // namespace

GISystemRoster::GISystemRoster(RadiosityDataStore& store, IAtlasHost& host,
                               gikit::IGpuTextureAllocator& textures, const Hash128& environment)
    : m_Store(store), m_Host(host), m_Textures(textures), m_Environment(environment)
{
}

GISystemRoster::~GISystemRoster()
{
    // Systems leave the kit while the manager still exists; the flush then lets those removals run
    // before the worker is stopped and the manager released.
    RemoveEverySystem();
    if (m_Manager)
    {
        m_Manager->Flush();
        m_Manager->Stop();
        m_Manager->Release();
    }
}

void GISystemRoster::CreateUpdateManager(int workerCount)
{
    // Emptying the roster first makes every loaded system count as missing, so the synchronisation
    // at the end adds them all to the new manager. The data stay in the store throughout.
    RemoveEverySystem();
    if (m_Manager)
    {
        m_Manager->Flush();
        m_Manager->Stop();
        m_Manager->Release();
        m_Manager = nullptr;
    }
    m_WorkerCount = workerCount;
    m_Manager = GIUpdateManager::CreateWithWorkers(workerCount, m_Textures, m_Host);
    SynchroniseWithLoaded(false);
}

void GISystemRoster::RemoveEverySystem()
{
    GuidSet none(kMemGI);
    Synchronise(none, false);
}

void GISystemRoster::SynchroniseWithLoaded(bool unload)
{
    Synchronise(m_Store.LoadedSystems(), unload);
}

void GISystemRoster::Synchronise(GuidSet& wanted, bool unload)
{
    dynamic_array<Hash128> toAdd(kMemGI);
    dynamic_array<GISystemRecord> toRemove(kMemGI);
    if (m_Systems.Difference(wanted, toAdd, toRemove) == 0)
        return;

    bool changed = false;
    // Removals must come first. If new radiosity data arrive for the same input system, adding
    // first would let the erasures below drop the new entries from both maps.
    for (const GISystemRecord& record : toRemove)
    {
        if (m_Manager)
            m_Manager->RemoveSystem(KitIdOf(record.inputSystemHash));
        m_RadiosityByInput.erase(record.inputSystemHash);
        m_SystemsByInput.erase(record.inputSystemHash);
        m_Systems.Erase(record.radiosityHash);
        changed = true;
    }
    for (const Hash128& radiosityHash : toAdd)
        Add(radiosityHash, changed);

    // One refresh covers the whole batch, and none is sent when every addition failed and nothing
    // was removed.
    if (changed && m_Manager)
        m_Manager->Refresh(-1);
    if (!unload)
        return;
    for (const GISystemRecord& record : toRemove)
    {
        // The kit's worker may still read the data until the removal ran.
        if (m_Manager)
            m_Manager->Flush();
        m_Store.UnloadSystem(record.radiosityHash);
    }
}

void GISystemRoster::Add(const Hash128& radiosityHash, bool& changed)
{
    RadiosityData* data = m_Store.FindSystem(radiosityHash);
    if (!data || !data->radSystemCore)
    {
        Report("Error adding Enlighten system data: %s. RadiosityData is missing.", radiosityHash,
               kLogModeWarning);
        return;
    }
    // Nothing is recorded without a manager, so the system is still missing, and gets added, when
    // CreateUpdateManager synchronises.
    if (!m_Manager)
        return;
    // The core's identifier is the system's identifier in the kit.
    const gikit::GeoGuid kitId = data->radSystemCore->Id();
    Hash128 inputSystemHash;
    std::memcpy(&inputSystemHash, &kitId, sizeof(inputSystemHash));

    gikit::SystemDesc desc;
    desc.inputWorkspace = data->inputWorkspace;
    desc.core = data->radSystemCore;
    desc.materialData = data->materialData;
    // The cast is unchecked and relies on the manager allocating only AtlasedSystem objects.
    auto* system = static_cast<AtlasedSystem*>(m_Manager->AllocateSystem(desc));
    if (!system)
    {
        Report("Error adding Enlighten system %s: Failed to allocate system.", radiosityHash, kLogModeError);
        return;
    }
    if (!m_Manager->AddSystem(system))
    {
        // The kit keeps no part of a refused system.
        system->Release();
        Report("Error adding Enlighten system %s: Failed to add system to manager.", radiosityHash,
               kLogModeError);
        return;
    }
    m_Manager->SetSystemEnvironment(system->GetId(), KitIdOf(m_Environment));
    // Reached only after the kit accepted the system, so a failed one is tried again at the next
    // Synchronise.
    m_Systems.Insert({radiosityHash, inputSystemHash});
    m_SystemsByInput[inputSystemHash] = system;
    m_RadiosityByInput[inputSystemHash] = radiosityHash;
    // Removal does not touch this list, so a hash in it may belong to a system that has since
    // gone; FindSystem then returns null.
    m_Added.push_back(inputSystemHash);
    changed = true;
}

Hash128 GISystemRoster::GetRadiosityHash(const Hash128& inputSystemHash) const
{
    auto found = m_RadiosityByInput.find(inputSystemHash);
    // An unknown input system gives a default-constructed hash, not an error.
    return found != m_RadiosityByInput.end() ? found->second : Hash128();
}

AtlasedSystem* GISystemRoster::FindSystem(const Hash128& inputSystemHash) const
{
    auto found = m_SystemsByInput.find(inputSystemHash);
    return found != m_SystemsByInput.end() ? found->second : nullptr;
}

std::vector<Hash128> GISystemRoster::TakeAddedSystems()
{
    std::vector<Hash128> added;
    // The swap leaves the member list empty, so each addition is handed out once.
    added.swap(m_Added);
    return added;
}
