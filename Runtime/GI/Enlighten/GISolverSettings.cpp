/*
 * Passes the scene's solver values to the kit, using the last record sent to decide whether
 * anything is new.
 */
#include "Runtime/GI/Enlighten/GISolverSettings.h"

#include "Runtime/Lighting/GISettings.h"
#include "platform/gikit/UpdateManager.h"

bool GISolverSettings::Update(const GISettings* settings, bool force,
                              gikit::MultithreadCpuUpdateManager& manager)
{
    const float bounce = settings ? settings->m_BounceScale : 1.0f;
    const float indirect = settings ? settings->m_IndirectOutputScale : 1.0f;
    const float temporal = settings ? settings->m_TemporalCoherenceThreshold : 1.0f;
    // The comparison is exact, so even the smallest change in a value causes a send.
    if (!force && bounce == m_Record.bounceScale && indirect == m_Record.indirectOutputScale &&
        temporal == m_Record.temporalCoherenceThreshold && m_Record.refresh == 0 &&
        m_Record.mode == kSentMode)
        return false;

    // The record is filled before sending, so GetRecord and the next comparison both see what the
    // manager received.
    m_Record.convergenceRate = kConvergenceRateOnceSent;
    m_Record.refresh = 0;
    m_Record.bounceScale = bounce;
    m_Record.indirectOutputScale = indirect;
    m_Record.temporalCoherenceThreshold = temporal;
    m_Record.mode = kSentMode;
    manager.SetSolverSettings(m_Record);
    manager.Refresh(-1);
    return true;
}
