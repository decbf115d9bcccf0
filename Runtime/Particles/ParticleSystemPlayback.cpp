/*
 * Playback control on the calling thread: starting, stopping, clearing, culling and simulating a
 * system outside the manager's frame jobs. Three flags in m_State carry most of it: playing,
 * stopEmitting, which lets living particles finish without new ones, and needRestart, which makes
 * the next Play begin from time zero. Being listed in the manager is what gets a system stepped
 * each frame, so these methods add and remove it as the flags change. Simulate runs the same
 * prepare, update and finish phases directly, and both prewarming and the return from culling are
 * built on it.
 */
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Particles/ParticleFrameServices.h"
#include "Runtime/Particles/ParticleRendererLink.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystemManager.h"
#include "Runtime/Transform/Transform.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
void AddToManager(ParticleSystem& system)
{
    if (ParticleSystemManager* manager = GetParticleSystemManagerPtr())
        manager->Add(system);
}

void RemoveFromManager(ParticleSystem& system)
{
    if (ParticleSystemManager* manager = GetParticleSystemManagerPtr())
        manager->Remove(system);
}

// Sub-emitter chains may loop back through other systems: a path never
// visits a system twice and stops at this depth, which also bounds wide chains.
constexpr int kMaxChainDepth = 8;
} // namespace

void ParticleSystem::SyncJobs()
{
    if (ParticleSystemManager* manager = GetParticleSystemManagerPtr())
        manager->SyncJobs();
}

// Resumes a system or, when needRestart is set, starts its clock again. Living particles are not
// cleared here, so those left after a Stop carry on beside the new ones. An inactive system is
// left unchanged.
void ParticleSystem::Play(bool allowPrewarm)
{
    if (!IsActiveInHierarchy())
        return;
    // A sub-emitter gets its particles from its parent, so it only joins the manager; the delay,
    // prewarm and clock below do not apply to it.
    if (m_State.isSubEmitter)
    {
        if (!m_State.playing)
        {
            m_State.playing = true;
            m_State.needRestart = true;
            AddToManager(*this);
        }
        return;
    }
    m_State.stopEmitting = false;
    m_State.playing = true;
    m_State.needDelayEval = true;
    if (m_State.needRestart)
    {
        // Simulate with restart calls Play(false) itself, and the false allowPrewarm is what keeps
        // the two from calling each other without end.
        if (m_Settings.prewarm)
        {
            if (allowPrewarm && m_Settings.looping)
                Simulate(0.0f, true);
        }
        else
        {
            m_State.delayLeft = DrawStartDelay();
        }
        // Has to follow the prewarm, which ends with playing set to false and the clock and
        // emission state moved on.
        m_State.playing = true;
        m_State.time = 0.0f;
        m_State.loopCount = 0;
        m_State.proceduralInvalidated = false;
        m_State.supportsProcedural = SupportsProcedural();
        m_State.pendingTime = 0.0f;
        m_State.emissionState = ParticleEmissionState{};
    }
    // A system restarted while out of view stays off the manager; calling Cull again stamps a new
    // time, from which Uncull will catch up.
    if (m_State.culled && CanUseProcedural())
        Cull();
    else
        AddToManager(*this);
}

// Only sets flags. The manager goes on stepping the living particles and drops the system once
// none are left.
void ParticleSystem::Stop()
{
    m_State.needRestart = true;
    m_State.stopEmitting = true;
    m_State.cullTime = 0.0;
}

void ParticleSystem::Clear(bool updateBounds, bool keepPlaying)
{
    m_Shared->particles.Resize(0);
    m_Staging.Resize(0);
    m_State.proceduralBatches.clear();
    // The system has nothing left to emit or to step, so it leaves the manager. With keepPlaying
    // the playing flag survives, for callers that set the playback state themselves afterwards.
    if (m_State.stopEmitting)
    {
        if (!keepPlaying)
            m_State.playing = false;
        RemoveFromManager(*this);
    }
    if (updateBounds)
    {
        UpdateBounds();
        FinishUpdate();
    }
}

void ParticleSystem::Emit(int count)
{
    if (count <= 0)
        return;
    if (IsActiveInHierarchy())
    {
        // Playing with emission stopped makes the manager step these particles until the last one
        // dies and then drop the system.
        m_State.playing = true;
        m_State.stopEmitting = true;
        AddToManager(*this);
    }
    if (GetParticleCount() == 0)
        EnsureChannels();
    // UpdateTransformState overwrites these four with the emitter's present placement, which the
    // new particles need. They are put back afterwards so that the next regular step still finds
    // the values it left.
    const Matrix4x4f localToWorld = m_State.localToWorld;
    const Matrix4x4f worldToLocal = m_State.worldToLocal;
    const Vector3f shapeScale = m_State.shapeScale;
    const Vector3f emitterScale = m_State.emitterScale;
    UpdateTransformState();
    if (m_Shape.GetEnabled())
        m_Shape.Prepare(m_State.worldToLocal);
    EmitParticles(m_Shared->particles, m_State.time, 0.0f, 0, uint32_t(count), 0.0f);
    m_State.localToWorld = localToWorld;
    m_State.worldToLocal = worldToLocal;
    m_State.shapeScale = shapeScale;
    m_State.emitterScale = emitterScale;
    m_Shape.Finish();
}

// One complete step on the calling thread. No other system is being updated in parallel here, so
// sub-emitter births go in at once instead of being deferred. The raycast budget passed is 0.
void ParticleSystem::SimulateFor(float duration, bool procedural)
{
    m_State.deferSubEmission = false;
    PrepareUpdate(duration, true);
    Update(m_Shared->particles, duration, true, procedural, 0);
    FinishUpdate();
}

// With restart, shows the system as it would be at the given time from its start; without it,
// moves the present particles on by that time. After a successful run the system is paused: not
// playing, off the manager and with needRestart false, so a later Play goes on from here.
void ParticleSystem::Simulate(float time, bool restart)
{
    if (restart)
    {
        SeedModules();
        m_State.needRestart = true;
        m_State.stopEmitting = true;
        m_State.cullTime = 0.0;
        Clear(true, true);
        // Resets the clock, loop count and emission state and draws the start delay, without
        // prewarming.
        Play(false);
        // Takes the time by reference, so the window below is worked out from whatever it leaves
        // there.
        ConsumeStartDelay(time);
        float duration = 0.0f;
        if (PrewarmTimes(time, duration))
        {
            SimulateFor(duration, CanUseProcedural());
            m_State.playing = false;
            m_State.needRestart = false;
            RemoveFromManager(*this);
        }
        else
        {
            // No window to simulate: the system is emptied and left to begin afresh at the next
            // Play.
            m_State.needRestart = true;
            m_State.stopEmitting = true;
            m_State.cullTime = 0.0;
            Clear(true, true);
        }
    }
    else
    {
        m_State.playing = true;
        SimulateFor(time, false);
        m_State.playing = false;
        m_State.needRestart = false;
        RemoveFromManager(*this);
    }
    // This run does not pass through the manager's EndUpdateAll, so its collision messages are
    // sent here.
    if (m_Collision.GetEnabled() && m_Collision.collisionMessages)
    {
        m_Shared->particles.SwapEvents();
        SendParticleCollisionMessages(*this);
    }
}

float ParticleSystem::SubEmitterChainLifetime(float lifetime) const
{
    const ParticleSystem* path[kMaxChainDepth + 1] = {this};
    return SubEmitterChainLifetime(lifetime, path, 1);
}

// Longest time from a particle's birth to the death of its last descendant. A lifetime of 5 with a
// sub-emitter of 3, which has one of 2 itself, gives 8 and then 10. Without sub-emitters the
// result is 0, so the caller takes the maximum with its own lifetime. Siblings reuse the same path
// slot; only the first depth entries count.
float ParticleSystem::SubEmitterChainLifetime(float lifetime, const ParticleSystem** path, int depth) const
{
    if (depth > kMaxChainDepth)
        return 0.0f;
    ParticleSystem* subs[SubModule::kSlotCount];
    const int count = m_Sub.GetAllSubEmitters(subs);
    float result = 0.0f;
    for (int i = 0; i < count; ++i)
    {
        const ParticleSystem* sub = subs[i];
        if (std::find(path, path + depth, sub) != path + depth)
            continue;
        const float v = lifetime + sub->GetInitialModule().startLifetime.GetRange().second;
        path[depth] = sub;
        result = std::max({result, v, sub->SubEmitterChainLifetime(v, path, depth + 1)});
    }
    return result;
}

// Finds the shortest stretch that still yields the right particles, since anything born more than
// one lifetime ago is dead. For time 12.25, lifetime 5, length 5 and a fixed step of 0.5, the
// remainder is 0.25, the start 7 and the duration 5.25, so the clock is set to 2. False means
// there is nothing to simulate.
bool ParticleSystem::PrewarmTimes(float time, float& duration)
{
    const float length = m_Settings.lengthInSec;
    const float l0 = m_Shared->initial.startLifetime.GetRange().second;
    // A system that does not loop has no particles left once its length and the longest lifetime
    // have passed.
    if (!m_Settings.looping && time > l0 + length)
        return false;
    const float lifetime = m_Sub.GetEnabled() ? std::max(l0, SubEmitterChainLifetime(l0)) : l0;
    const float fixedStep = GetParticleFrameTime().fixedDeltaTime;
    const float rem = std::fmod(time, fixedStep);
    float start = time - lifetime - rem;
    duration = lifetime + rem;
    // Without prewarm nothing existed before time 0, so the window may not reach back beyond it.
    if (!m_Settings.prewarm)
    {
        start = std::max(start, 0.0f);
        duration = std::min(duration, time);
    }
    const float start0 = start;
    // The same as adding the length until the start is not negative, in one
    // step: a huge lifetime would otherwise loop for ever.
    if (start < 0.0f)
    {
        // With prewarm at time 0, a lifetime of 7 and a length of 5, the start is -7; the
        // remainder is -2, which becomes 3. Simulating 7 seconds from there ends at 10, exactly on
        // a cycle boundary.
        start = std::fmod(start, length);
        if (start < 0.0f)
            start += length;
    }
    m_State.time = std::fmod(start, length);
    const float end = std::fabs(start0) + start;
    // For a large enough float, adding one step changes nothing and the walk below would never
    // end. The negated form also rejects NaN.
    if (!(end + fixedStep > end) || !(start + fixedStep > start))
    {
        ReportLogMessage(
            "Precision issue while prewarming particle system - 'Duration' or 'Start Lifetime' is "
            "likely a too large value.",
            0, "", 0, kLogModeError, GetInstanceID());
        return false;
    }
    // Walks the emission over the window that still matters, for its carry only.
    ParticleEmissionState walk;
    // The walk may draw random numbers; restoring the generator leaves the real simulation with
    // the sequence it would have had.
    const ParticleRandom savedRandom = m_Emission.GetRandom();
    for (float g = start; g + 0.0001f < end; g += fixedStep)
        m_Emission.CalculateEmissionCount(walk, Vector3f(0.0f, 0.0f, 0.0f), std::fmod(g, length),
                                          std::fmod(g + fixedStep, length), fixedStep, length);
    m_Emission.GetRandom() = savedRandom;
    m_State.emissionState.carry = (start0 >= 0.0f ? walk.carry : 1.0f - walk.carry) + 0.0001f;
    return true;
}

// Passes down only through children that have a particle system themselves, so systems below a
// plain object keep their setting.
void ParticleSystem::SetPlayOnAwakeRecursive(bool value)
{
    // Its own stack: a chain of nested systems can be deeper than the call stack.
    std::vector<ParticleSystem*> pending{this};
    while (!pending.empty())
    {
        ParticleSystem& system = *pending.back();
        pending.pop_back();
        system.m_Settings.playOnAwake = value;
        Transform& transform = system.GetGameObject().GetTransform();
        for (size_t i = 0; i < transform.GetChildrenCount(); ++i)
            if (ParticleSystem* child = transform.GetChild(i).GetGameObject().QueryComponent<ParticleSystem>())
                pending.push_back(child);
    }
}

// A renderer in render mode 1 rules the procedural path out whatever the state says; without a
// link, game object or renderer info, the state alone decides.
bool ParticleSystem::CanUseProcedural() const
{
    ParticleRendererInfo renderer;
    const ParticleRendererLink& link = GetParticleRendererLink();
    if (link.getInfo != nullptr && GetGameObjectPtr() != nullptr && link.getInfo(GetGameObject(), renderer) &&
        renderer.renderMode == 1)
        return false;
    return m_State.supportsProcedural && !m_State.proceduralInvalidated;
}

// Leaves the playing flag as it is, which is how Uncull knows whether to resume. The stored time
// lets it make up for the steps missed.
void ParticleSystem::Cull()
{
    if (!IsWorldPlaying())
        return;
    m_State.culled = true;
    m_State.cullTime = GetParticleFrameTime().currentTime;
    RemoveFromManager(*this);
}

void ParticleSystem::Uncull()
{
    if (!m_State.culled)
        return;
    m_State.culled = false;
    if (!m_State.playing || !IsWorldPlaying())
        return;
    float elapsed = float(GetParticleFrameTime().currentTime - m_State.cullTime);
    if (m_Settings.looping)
    {
        // Whole cycles need not be replayed: with a length of 5, an absence of 12 seconds
        // simulates 2.
        elapsed = std::fmod(elapsed, m_Settings.lengthInSec);
    }
    else if (elapsed + m_State.time > m_Settings.lengthInSec + m_Shared->initial.startLifetime.scalar)
    {
        m_State.needRestart = true;
        m_State.stopEmitting = true;
        m_State.cullTime = 0.0;
        Clear(true, true);
        return;
    }
    // Simulate leaves the system paused and off the manager; Play puts it back, and as needRestart
    // is now false the clock keeps the time just reached.
    Simulate(elapsed, false);
    Play(true);
}
