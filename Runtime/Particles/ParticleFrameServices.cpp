/*
 * Stores two function pointers and calls them on every query, so nothing is cached here. Passing
 * null to a setter brings back the fallback: default time values or a budget of 0.
 */
#include "Runtime/Particles/ParticleFrameServices.h"

namespace
{
ParticleFrameTimeSource g_TimeSource = nullptr;
ParticleRaycastBudgetSource g_BudgetSource = nullptr;
} // namespace

void SetParticleFrameTimeSource(ParticleFrameTimeSource source)
{
    g_TimeSource = source;
}

void SetParticleRaycastBudgetSource(ParticleRaycastBudgetSource source)
{
    g_BudgetSource = source;
}

ParticleFrameTime GetParticleFrameTime()
{
    return g_TimeSource != nullptr ? g_TimeSource() : ParticleFrameTime{};
}

int32_t GetParticleRaycastBudget()
{
    return g_BudgetSource != nullptr ? g_BudgetSource() : 0;
}
