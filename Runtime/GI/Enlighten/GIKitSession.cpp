/*
 * Keeps the engine's record of what the kit holds in step with the update manager when that
 * manager is replaced. A rebuild takes the probe sets out of the old manager, creates the new one,
 * and gives it the solver settings and probe sets at once. Lights and environment are left for the
 * caller to send afterwards.
 */
#include "Runtime/GI/Enlighten/GIKitSession.h"

#include "Runtime/GI/Enlighten/GIUpdateManager.h"
#include "Runtime/GI/Enlighten/RadiosityDataStore.h"

GIKitSession::GIKitSession(RadiosityDataStore& store, IAtlasHost& host, gikit::IGpuTextureAllocator& textures,
                           const Hash128& environment)
    : m_Store(store), m_Systems(store, host, textures, environment), m_ProbeSets(store, environment)
{
}

GIKitSession::~GIKitSession()
{
    // The probe sets write into the roster's buffer: out of the kit before
    // the systems' roster destroys the manager.
    if (GIUpdateManager* manager = GetUpdateManager())
        m_ProbeSets.RemoveEvery(*manager);
}

void GIKitSession::RecreateUpdateManager(int workerCount, const GISettings* settings,
                                         const GIProbeSetRoster::FirstProbeLookup& firstProbe)
{
    if (GIUpdateManager* old = GetUpdateManager())
        m_ProbeSets.RemoveEvery(*old);
    m_Systems.CreateUpdateManager(workerCount);
    // The new manager holds no lights, so the set must forget its own; otherwise the next
    // GILightSet::Update would find unchanged keys and send nothing.
    m_Lights.Clear();
    m_EnvironmentResend = true;
    GIUpdateManager* manager = GetUpdateManager();
    if (!manager)
        return;
    m_Solver.Update(settings, true, *manager);
    m_ProbeSets.Synchronise(m_Store.LoadedProbeSets(), firstProbe, *manager, false);
}

bool GIKitSession::FollowWorkerCount(int workerCount, const GISettings* settings,
                                     const GIProbeSetRoster::FirstProbeLookup& firstProbe)
{
    // Without a manager this doesn't create one; the first has to come from elsewhere.
    if (!GetUpdateManager() || m_Systems.GetWorkerCount() == workerCount)
        return false;
    RecreateUpdateManager(workerCount, settings, firstProbe);
    return true;
}

bool GIKitSession::TakeEnvironmentResend()
{
    const bool resend = m_EnvironmentResend;
    m_EnvironmentResend = false;
    return resend;
}
