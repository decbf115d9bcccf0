#pragma once

#include "Runtime/GI/Enlighten/GuidSet.h"
#include "Runtime/Lighting/LightProbes.h"
#include "Runtime/Utilities/Hash128.h"

#include <functional>
#include <map>
#include <vector>

class RadiosityDataStore;
namespace gikit
{
class MultithreadCpuUpdateManager;
class ProbeSet;
} // namespace gikit

struct GIProbeSetRecord
{
    Hash128 probeSetHash;
    Hash128 kitId;
};

inline const Hash128& GuidSetKey(const GIProbeSetRecord& record)
{
    return record.probeSetHash;
}

// The probe sets in the kit and the one output buffer they all write into (12
// floats per light probe, a probe set from its first probe on). The kit writes
// through the position each probe set got when it was added, so a resize of
// the buffer takes every probe set out of the kit: the next Synchronise adds
// each again at its place in the new buffer, before the kit's next update.
class GIProbeSetRoster
{
public:
    // The first probe of a probe set in the light probes, or -1 when they do
    // not list it.
    using FirstProbeLookup = std::function<int32_t(const Hash128& probeSetHash)>;

    GIProbeSetRoster(RadiosityDataStore& store, const Hash128& environment);

    // Probe sets whose first probe is unknown are left out silently; those
    // without loaded data are reported. With `unload` removed probe sets'
    // data leave the store.
    void Synchronise(GuidSet& wanted, const FirstProbeLookup& firstProbe,
                     gikit::MultithreadCpuUpdateManager& manager, bool unload);
    // Takes every probe set out of the kit, keeping the data; also before
    // the update manager is rebuilt, after which Synchronise adds them again.
    void RemoveEvery(gikit::MultithreadCpuUpdateManager& manager);

    size_t GetOutputProbeCount() const { return m_Output.size() / kFloatsPerProbe; }
    // Zero-filled; the kit's worker is flushed first, as it may be writing.
    void ResizeOutput(size_t probeCount, gikit::MultithreadCpuUpdateManager* manager);
    RealtimeProbeData GetOutput() const { return {m_Output.data(), GetOutputProbeCount()}; }

    GuidSetOf<GIProbeSetRecord>& ProbeSets() { return m_ProbeSets; }

    static constexpr size_t kFloatsPerProbe = 12;

private:
    bool Add(const Hash128& probeSetHash, const FirstProbeLookup& firstProbe,
             gikit::MultithreadCpuUpdateManager& manager);

    RadiosityDataStore& m_Store;
    Hash128 m_Environment;
    GuidSetOf<GIProbeSetRecord> m_ProbeSets{kMemGI};
    std::vector<float> m_Output;
};
