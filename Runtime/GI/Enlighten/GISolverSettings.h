#pragma once

#include "platform/gikit/SolverSettings.h"

struct GISettings;
namespace gikit
{
class MultithreadCpuUpdateManager;
}

// The solver settings the kit last received, and the scene values they came
// from: unchanged values are not sent again, since every send re-solves every
// system.
class GISolverSettings
{
public:
    // Sends when forced or when the scene's values (1.0 each without GI
    // settings) differ from those last sent; true when sent.
    bool Update(const GISettings* settings, bool force, gikit::MultithreadCpuUpdateManager& manager);

    const gikit::SolverSettings& GetRecord() const { return m_Record; }

private:
    static constexpr int32_t kSentMode = 2;
    static constexpr float kConvergenceRateOnceSent = 0.2f;

    gikit::SolverSettings m_Record;
};
