/*
 * Playing systems are kept in an unordered list and stepped once a frame: BeginUpdateAll prepares
 * them on the main thread, shares out raycasts and schedules one job per system, SyncJobs
 * completes the jobs and finishes the systems, and EndUpdateAll delivers collisions and drops
 * systems that have run out. Each system stores its own list position, which also tells whether it
 * is in the list. Job inputs such as the delta time and raycast budget are written into the system
 * before scheduling and must not change until the jobs end. Code that walks the list while it may
 * change goes by index or from a copy of instance IDs.
 */
#include "Runtime/Particles/ParticleSystemManager.h"

#include "Runtime/Allocator/Memory.h"
#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Jobs/JobSystem.h"
#include "Runtime/Particles/ParticleFrameServices.h"
#include "Runtime/Particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace
{
ParticleSystemManager* g_Manager = nullptr;

constexpr size_t kInitialCapacity = 32;
constexpr size_t kMaxSortedJobs = 64;
// Caps only the memory reserved up front when a system is added, not the number of particles it
// may hold.
constexpr uint32_t kMaxReservedParticles = 50000;
// The countdown runs 4, 3, 2, 1, 0 and the system takes part at 0, so a low-quality system gets
// rays on one pass in five.
constexpr int32_t kLowQualityInterval = 4;

// Runs one system's step on a job thread. The two false arguments select a variable step and the
// incremental path rather than the procedural one.
void UpdateJob(void* userData)
{
    ParticleSystem& system = *static_cast<ParticleSystem*>(userData);
    system.Update(system.GetParticles(), system.m_JobDeltaTime, false, false,
                  uint32_t(system.m_RaycastBudget));
}

void ScheduleList(dynamic_array<ParticleSystem*>& list, JobFence& fence, uint32_t flags)
{
    // An empty list leaves the fence untouched, which is why callers test IsEmpty before
    // completing it.
    if (list.empty())
        return;
    // The biggest systems first, so the longest jobs start early.
    if (list.size() <= kMaxSortedJobs)
        std::stable_sort(list.begin(), list.end(),
                         [](const ParticleSystem* a, const ParticleSystem* b)
                         { return a->GetParticleCount() > b->GetParticleCount(); });
    dynamic_array<JobDescription> jobs(kMemTempAlloc);
    jobs.reserve(list.size());
    for (ParticleSystem* system : list)
        jobs.push_back(JobDescription{&UpdateJob, system});
    ScheduleDifferentJobs(fence, jobs.data(), uint32_t(jobs.size()), flags);
}

bool IsLive(const ParticleSystem& system)
{
    return system.GetGameObjectPtr() != nullptr && system.IsActiveInHierarchy();
}
} // namespace

ParticleSystemManager* GetParticleSystemManagerPtr()
{
    return g_Manager;
}

void CreateParticleSystemManager()
{
    if (g_Manager != nullptr)
        return;
    void* memory =
        ORVEX_MALLOC_ALIGNED(kMemParticles, sizeof(ParticleSystemManager), alignof(ParticleSystemManager));
    g_Manager = new (memory) ParticleSystemManager();
}

void DestroyParticleSystemManager()
{
    if (g_Manager == nullptr)
        return;
    // Jobs hold plain pointers to systems and report to fences inside the manager, so they must
    // end before it is destroyed.
    g_Manager->SyncJobs();
    g_Manager->~ParticleSystemManager();
    ORVEX_FREE(kMemParticles, g_Manager);
    g_Manager = nullptr;
}

// Adds the steady rate to the worst overlap of bursts. With a lifetime of 5, a rate of 10 and
// bursts of 30 at times 0, 1 and 6, the rate gives 50; the windows from 0 and from 1 each hold two
// bursts, so the burst term is 60 and the result 110. The inner loop stops at the first burst out
// of reach, so burst times must ascend.
uint32_t EstimateMaxParticles(ParticleSystem& system)
{
    const float lifetime = system.GetInitialModule().startLifetime.GetRange().second;
    const EmissionModule& emission = system.GetEmissionModule();
    const float rate = emission.GetRate().GetRange().second;
    const float base = std::ceil(lifetime * rate);
    uint32_t burstTerm = 0;
    const int bursts = emission.GetBurstCount();
    for (int i = 0; i < bursts; ++i)
    {
        uint32_t sum = 0;
        for (int j = i; j < bursts && lifetime + emission.GetBurstTime(i) >= emission.GetBurstTime(j); ++j)
            sum += emission.GetBurstMaxCount(j);
        burstTerm = std::max(burstTerm, sum);
    }
    // Loaded lifetimes and rates may be huge or not numbers at all.
    const float total = (base > 0.0f ? std::min(base, 4e9f) : 0.0f) + float(burstTerm);
    // A NaN base fails the comparison above and counts as 0. The limit of 4e9 keeps the conversion
    // within what uint32_t can hold, since converting a larger float is undefined.
    return total < 4e9f ? uint32_t(total) : uint32_t(4e9f);
}

ParticleSystemManager::ParticleSystemManager() : m_Systems(kMemDynamicArray)
{
    m_Systems.reserve(kInitialCapacity);
}

void ParticleSystemManager::Add(ParticleSystem& system)
{
    // A non-negative index means the system is already listed, so adding it twice has no effect.
    if (system.m_ManagerIndex >= 0)
        return;
    system.m_ManagerIndex = int32_t(m_Systems.size());
    m_Systems.push_back(&system);
    const uint32_t maxParticles = uint32_t(std::max(system.GetInitialModule().maxNumParticles, 0));
    system.GetParticles().Reserve(
        std::min(maxParticles, std::min(EstimateMaxParticles(system), kMaxReservedParticles)));
}

// Fills the gap with the last entry, so removal takes constant time but changes the order. A loop
// that removes the system at i must look at i again, because another system may now stand there.
void ParticleSystemManager::Remove(ParticleSystem& system)
{
    const int32_t index = system.m_ManagerIndex;
    if (index < 0)
        return;
    ParticleSystem* last = m_Systems.back();
    m_Systems[size_t(index)] = last;
    last->m_ManagerIndex = index;
    m_Systems.pop_back();
    // Comes last on purpose: when the system is itself the last entry, the line that renumbers the
    // moved entry has just written its old index back.
    system.m_ManagerIndex = -1;
}

void ParticleSystemManager::WaitForGraphicsFence()
{
    // Zero stands for no fence to wait on. The value is cleared after one wait, so later calls
    // return at once.
    if (m_GraphicsFence == 0)
        return;
    if (IsGfxDevice())
        GetGfxDevice().WaitOnCPUFence(m_GraphicsFence);
    m_GraphicsFence = 0;
}

void ParticleSystemManager::BeginUpdateAll()
{
    const float dt = GetParticleFrameTime().deltaTime;
    // With no time passing nothing is prepared or scheduled, and the particles stay as they are.
    if (dt == 0.0f)
        return;
    WaitForGraphicsFence();
    for (size_t i = 0; i < m_Systems.size();)
    {
        ParticleSystem& system = *m_Systems[i];
        if (!IsLive(system))
        {
            Remove(system);
            continue;
        }
        // Jobs of different systems run side by side, so a job may not write into a sub-emitter's
        // particles. Births are recorded instead and emitted later on the main thread.
        system.GetState().deferSubEmission = true;
        system.PrepareUpdate(dt, false);
        ++i;
    }
    m_JobsInFlight = true;
    // Must come before scheduling, as UpdateJob reads the budget set here.
    DistributeRaycastBudget();
    dynamic_array<ParticleSystem*> colliding(kMemTempAlloc);
    dynamic_array<ParticleSystem*> others(kMemTempAlloc);
    for (ParticleSystem* system : m_Systems)
    {
        system->m_JobDeltaTime = dt;
        (system->GetCollisionModule().GetEnabled() ? colliding : others).push_back(system);
    }
    // These start at once because this method waits for them below; the others are only queued and
    // are completed in SyncJobs.
    ScheduleList(colliding, m_CollisionFence, kJobScheduleStartNow);
    ScheduleList(others, m_Fence, kJobScheduleQueued);
    // Colliding systems may have queried the physics scene, which must be
    // done before scripts move it; the rest may run through LateUpdate.
    if (!m_CollisionFence.IsEmpty())
        CompleteJobFence(m_CollisionFence);
}

void ParticleSystemManager::SyncJobs()
{
    if (m_JobsInFlight)
    {
        // Only this fence is left to complete, since BeginUpdateAll has already waited for the
        // colliding systems.
        if (!m_Fence.IsEmpty())
            CompleteJobFence(m_Fence);
        if (GetParticleFrameTime().deltaTime == 0.0f)
            return;
        // Finishing may add sub-emitters to the list: walk it by index.
        for (size_t i = 0; i < m_Systems.size(); ++i)
            m_Systems[i]->FinishUpdate();
        // With the flag down, further calls in the same frame skip the finishing pass, so readers
        // may call this as often as they like.
        m_JobsInFlight = false;
    }
    WaitForGraphicsFence();
}

void ParticleSystemManager::EndUpdateAll()
{
    SyncJobs();
    // A collision handler may activate, deactivate or destroy systems: deliver
    // from a copy of the list and look each one up again before using it.
    dynamic_array<int32_t> snapshot(kMemTempAlloc);
    for (ParticleSystem* system : m_Systems)
        if (system->GetCollisionModule().GetEnabled() && system->GetCollisionModule().collisionMessages)
            snapshot.push_back(system->GetInstanceID());
    for (int32_t instanceID : snapshot)
    {
        ParticleSystem* system = dynamic_cast<ParticleSystem*>(FindLiveObject(instanceID));
        // An earlier handler in this loop may have destroyed, removed or deactivated this system
        // since the copy was made.
        if (system == nullptr || system->m_ManagerIndex < 0 || !IsLive(*system))
            continue;
        system->GetParticles().SwapEvents();
        SendParticleCollisionMessages(*system);
    }
    for (size_t i = 0; i < m_Systems.size();)
    {
        ParticleSystem& system = *m_Systems[i];
        ParticleSystemState& state = system.GetState();
        // A stopped system stays listed until its last particle dies. Running this after delivery
        // lets the collisions of its final step still reach their handlers.
        if (system.GetParticleCount() == 0 && state.playing && state.stopEmitting)
        {
            state.playing = false;
            Remove(system);
            continue;
        }
        ++i;
    }
}

// Sets how many rays each system may cast this frame. Systems short of particles leave part of
// their equal share over, and a second pass hands that out in list order. With 100 rays and
// systems of 10, 80 and 60 particles, the share is 33, the first pass gives 10, 33 and 33, and the
// remaining 24 go to the second system, which ends with 57.
void ParticleSystemManager::DistributeRaycastBudget()
{
    dynamic_array<ParticleSystem*> shared(kMemTempAlloc);
    for (ParticleSystem* system : m_Systems)
    {
        const CollisionModule& collision = system->GetCollisionModule();
        const int32_t quality = collision.quality;
        if (quality != system->m_CollisionQualityCache)
        {
            // Changing to low quality starts the countdown at the full interval, so the first rays
            // come only after four passes; other qualities have an interval of 0 and take part on
            // each pass.
            system->m_CollisionInterval = system->m_CollisionCountdown =
                quality == CollisionModule::kLow ? kLowQualityInterval : 0;
            system->m_CollisionQualityCache = quality;
        }
        system->m_RaycastBudget = 0;
        const bool takesPart = collision.GetEnabled() && collision.type == CollisionModule::kWorld &&
                               system->m_CollisionCountdown == 0 && IsLive(*system);
        if (takesPart)
        {
            // High quality gets one ray per particle and draws nothing from the shared budget.
            if (quality == CollisionModule::kHigh)
                system->m_RaycastBudget = int32_t(system->GetParticleCount());
            else
                shared.push_back(system);
        }
        system->m_CollisionCountdown = system->m_CollisionCountdown == 0 ? system->m_CollisionInterval
                                                                         : system->m_CollisionCountdown - 1;
    }
    if (shared.empty())
        return;
    int32_t budget = GetParticleRaycastBudget();
    // Integer division gives 0 when there are more systems than rays; the second pass then serves
    // the first systems in the list until the rays run out.
    const int32_t share = std::max(0, budget / int32_t(shared.size()));
    for (ParticleSystem* system : shared)
    {
        const int32_t given = std::min(share, int32_t(system->GetParticleCount()));
        system->m_RaycastBudget = given;
        budget = std::max(0, budget - given);
    }
    for (ParticleSystem* system : shared)
    {
        const int32_t more = std::min(int32_t(system->GetParticleCount()) - system->m_RaycastBudget, budget);
        system->m_RaycastBudget += more;
        budget -= more;
    }
}

// Compares each event only with the one before it, so a single pair of messages per body depends
// on the events being grouped by body: A, A, B yields A and B, but A, B, A would yield A twice.
void SendParticleCollisionMessages(ParticleSystem& system)
{
    const dynamic_array<ParticleCollisionRecord>& events = system.GetParticles().DeliveredEvents();
    // Copied: a handler may change the system or its events.
    dynamic_array<int32_t> bodies(kMemTempAlloc);
    for (size_t i = 0; i < events.size(); ++i)
        if (i == 0 || events[i].bodyInstanceID != events[i - 1].bodyInstanceID)
            bodies.push_back(events[i].bodyInstanceID);
    const int32_t systemID = system.GetInstanceID();
    for (int32_t body : bodies)
    {
        // Both sides are looked up afresh for each body, because a handler called for an earlier
        // one may have destroyed either.
        Component* component = dynamic_cast<Component*>(FindLiveObject(body));
        GameObject* other = component != nullptr ? component->GetGameObjectPtr() : nullptr;
        ParticleSystem* self = dynamic_cast<ParticleSystem*>(FindLiveObject(systemID));
        if (other == nullptr || self == nullptr || self->GetGameObjectPtr() == nullptr)
            continue;
        GameObject& own = self->GetGameObject();
        MessageData toSelf = MessageData::FromObject(other, ClassID::GameObject);
        own.SendMessage(kOnParticleCollision, toSelf);
        // The first handler may have destroyed the body or the system; the answering message is
        // then dropped.
        if (FindLiveObject(body) == nullptr || FindLiveObject(systemID) == nullptr)
            continue;
        MessageData toOther = MessageData::FromObject(&own, ClassID::GameObject);
        other->SendMessage(kOnParticleCollision, toOther);
    }
}
