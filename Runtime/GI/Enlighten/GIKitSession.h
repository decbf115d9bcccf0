#pragma once

#include "Runtime/GI/Enlighten/GILightSet.h"
#include "Runtime/GI/Enlighten/GIProbeSetRoster.h"
#include "Runtime/GI/Enlighten/GISolverSettings.h"
#include "Runtime/GI/Enlighten/GISystemRoster.h"

struct GISettings;

// Everything the kit's update manager holds for the engine: the systems, the
// probe sets, the lights and the solver settings, and the manager itself,
// rebuilt with all of them whenever the number of pool threads changes.
class GIKitSession
{
public:
    GIKitSession(RadiosityDataStore& store, IAtlasHost& host, gikit::IGpuTextureAllocator& textures,
                 const Hash128& environment);
    ~GIKitSession();
    GIKitSession(const GIKitSession&) = delete;
    GIKitSession& operator=(const GIKitSession&) = delete;

    // Builds the manager anew over `workerCount` pool threads: the solver
    // settings are sent again and every loaded system and probe set is added;
    // the lights and the environment must be sent again.
    void RecreateUpdateManager(int workerCount, const GISettings* settings,
                               const GIProbeSetRoster::FirstProbeLookup& firstProbe);
    // Recreates only when there is a manager and its worker count differs;
    // true when it did.
    bool FollowWorkerCount(int workerCount, const GISettings* settings,
                           const GIProbeSetRoster::FirstProbeLookup& firstProbe);
    // True once after each recreation: the new manager has no environment.
    bool TakeEnvironmentResend();

    GIUpdateManager* GetUpdateManager() const { return m_Systems.GetUpdateManager(); }
    GISystemRoster& Systems() { return m_Systems; }
    GIProbeSetRoster& ProbeSets() { return m_ProbeSets; }
    GILightSet& Lights() { return m_Lights; }
    GISolverSettings& Solver() { return m_Solver; }

private:
    RadiosityDataStore& m_Store;
    GISystemRoster m_Systems;
    GIProbeSetRoster m_ProbeSets;
    GILightSet m_Lights;
    GISolverSettings m_Solver;
    bool m_EnvironmentResend = false;
};
