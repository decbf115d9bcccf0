/*
 * Keeps the kit's probe sets in step with a wanted set of hashes. Synchronise compares that set
 * with the records held here, removes and adds the difference, and asks the kit for a refresh if
 * anything changed. Add binds each probe set to its slice of the shared output buffer, which is
 * why ResizeOutput must empty the kit before replacing the buffer.
 */
#include "Runtime/GI/Enlighten/GIProbeSetRoster.h"

#include "Runtime/Files/Guid.h"
#include "Runtime/GI/Enlighten/RadiosityDataStore.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Utilities/FormatString.h"
#include "platform/gikit/ProbeSet.h"
#include "platform/gikit/UpdateManager.h"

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

GIProbeSetRoster::GIProbeSetRoster(RadiosityDataStore& store, const Hash128& environment)
    : m_Store(store), m_Environment(environment)
{
}

void GIProbeSetRoster::Synchronise(GuidSet& wanted, const FirstProbeLookup& firstProbe,
                                   gikit::MultithreadCpuUpdateManager& manager, bool unload)
{
    dynamic_array<Hash128> toAdd(kMemGI);
    dynamic_array<GIProbeSetRecord> toRemove(kMemGI);
    if (m_ProbeSets.Difference(wanted, toAdd, toRemove) == 0)
        return;

    bool changed = !toRemove.empty();
    for (const GIProbeSetRecord& record : toRemove)
    {
        manager.RemoveProbeSet(KitIdOf(record.kitId));
        m_ProbeSets.Erase(record.probeSetHash);
    }
    // The |= runs Add for every hash; a short-circuiting || would stop adding after the first
    // change.
    for (const Hash128& probeSetHash : toAdd)
        changed |= Add(probeSetHash, firstProbe, manager);

    if (changed)
        manager.Refresh(-1);
    if (!unload)
        return;
    for (const GIProbeSetRecord& record : toRemove)
    {
        // The kit's worker may still be using the probe set until its removal has run, so the data
        // must wait for the flush.
        manager.Flush();
        m_Store.UnloadProbeSet(record.probeSetHash);
    }
}

bool GIProbeSetRoster::Add(const Hash128& probeSetHash, const FirstProbeLookup& firstProbe,
                           gikit::MultithreadCpuUpdateManager& manager)
{
    ProbeSetData* data = m_Store.FindProbeSet(probeSetHash);
    if (!data || !data->radProbeSetCore || !data->positions)
    {
        Report("Error adding Enlighten probeset %s: Data not available.", probeSetHash, kLogModeWarning);
        return false;
    }
    const int32_t first = firstProbe(probeSetHash);
    if (first < 0)
        return false;
    // The slice must fit the buffer entirely, or the probe set gets a null output. With 10 probes
    // in the buffer, first 7 and count 3 fit and start at float 84; first 8 would end at 11 and
    // get null.
    const int count = static_cast<int>(data->positions->size());
    float* output = static_cast<size_t>(first) + static_cast<size_t>(count) <= GetOutputProbeCount()
                        ? m_Output.data() + static_cast<size_t>(first) * kFloatsPerProbe
                        : nullptr;
    const auto* positions = reinterpret_cast<const float*>(data->positions->data());
    gikit::ProbeSet* probeSet =
        gikit::ProbeSet::Create(data->radProbeSetCore, positions, count, gikit::kProbeOutputOrder, output);
    if (!probeSet)
    {
        Report("Error adding Enlighten probe set: Failed to allocate probe set %s.", probeSetHash,
               kLogModeError);
        return false;
    }
    const gikit::GeoGuid kitId = probeSet->GetId();
    if (!manager.AddProbeSet(probeSet))
    {
        // A refused probe set still belongs to this method, which has to release it.
        probeSet->Release();
        Report("Error adding Enlighten probe set: Failed to add probe set %s to update manager.",
               probeSetHash, kLogModeError);
        return false;
    }
    manager.SetProbeSetEnvironment(kitId, KitIdOf(m_Environment));
    GIProbeSetRecord record{probeSetHash, {}};
    std::memcpy(&record.kitId, &kitId, sizeof(record.kitId));
    // Recorded only once the kit has accepted it, so a probe set that failed is still missing at
    // the next Synchronise and is tried again.
    m_ProbeSets.Insert(record);
    return true;
}

void GIProbeSetRoster::RemoveEvery(gikit::MultithreadCpuUpdateManager& manager)
{
    GuidSet none(kMemGI);
    // With nothing wanted there is nothing to add, so the lookup is just a placeholder that is not
    // called.
    Synchronise(
        none, [](const Hash128&) { return -1; }, manager, false);
}

void GIProbeSetRoster::ResizeOutput(size_t probeCount, gikit::MultithreadCpuUpdateManager* manager)
{
    // Without a manager no kit is there to write into the buffer, and it is replaced directly.
    if (manager)
    {
        manager->Flush();
        RemoveEvery(*manager);
        // The removals must have run before the old buffer goes.
        manager->Flush();
    }
    m_Output.assign(probeCount * kFloatsPerProbe, 0.0f);
}
