#pragma once

// One probe set in the kit: its precomputed core (not owned), a copy of its
// probe positions and where the host wants its output (12 floats per probe:
// four coefficients of red, then green, then blue; KitSolve.h). The output is
// written on the thread that calls Update. Destroyed through Release.

#include "platform/gikit/GeoGuid.h"
#include "platform/gikit/KitMemory.h"
#include "platform/gikit/KitObjects.h"

#include <cstdint>
#include <vector>

namespace gikit
{
constexpr int kProbeOutputOrder = 4;
constexpr int kProbeOutputFloats = 12;

class ProbeSet
{
public:
    // Null when the core is missing, its probe count is not `count`, the order
    // is not kProbeOutputOrder, an output is missing or a weight names a probe
    // or system the core does not have. positions: count records of 4 floats.
    static ProbeSet* Create(const RadProbeSetCore* core, const float* positions, int count, int outputOrder,
                            float* output);
    void Release();

    GeoGuid GetId() const { return m_Core->Id(); }
    int GetProbeCount() const { return m_Count; }

private:
    ProbeSet(const RadProbeSetCore* core, const float* positions, int count, float* output);

    friend class MultithreadCpuUpdateManager;
    friend struct ProbeSetSolver;
    template <class T, class... Args>
    friend T* NewObject(const char*, Args&&...);
    template <class T>
    friend void DeleteObject(T*, const char*);

    const RadProbeSetCore* m_Core;
    std::vector<float> m_Positions;
    int m_Count;
    float* m_Output;

    // Worker side.
    GeoGuid m_Environment;
    bool m_Dirty = true;

    // Written by the worker's solve, read by Update once the solve completed.
    std::vector<float> m_Results;
    uint64_t m_SolvedPass = 0;
};
} // namespace gikit
