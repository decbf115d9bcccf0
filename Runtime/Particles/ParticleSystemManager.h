#pragma once

#include "Runtime/Jobs/JobTypes.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>

class ParticleSystem;

// The systems being updated this frame and the fences of their jobs.
class ParticleSystemManager
{
public:
    ParticleSystemManager();

    void Add(ParticleSystem& system);
    void Remove(ParticleSystem& system);
    const dynamic_array<ParticleSystem*>& GetSystems() const { return m_Systems; }

    // Player-loop hooks: prepare and schedule before LateUpdate; finish,
    // deliver collisions and drop finished systems after the audio update.
    void BeginUpdateAll();
    void EndUpdateAll();
    void SyncJobs();
    void SetGraphicsFence(uint32_t fence) { m_GraphicsFence = fence; }
    bool JobsInFlight() const { return m_JobsInFlight; }

    void DistributeRaycastBudget();

private:
    void WaitForGraphicsFence();

    dynamic_array<ParticleSystem*> m_Systems;
    JobFence m_CollisionFence;
    JobFence m_Fence;
    uint32_t m_GraphicsFence = 0;
    bool m_JobsInFlight = false;
};

// Null outside the particle system class's lifetime.
ParticleSystemManager* GetParticleSystemManagerPtr();
void CreateParticleSystemManager();
void DestroyParticleSystemManager();

// The most particles a system may hold at once, from its lifetime, rate and bursts.
uint32_t EstimateMaxParticles(ParticleSystem& system);
