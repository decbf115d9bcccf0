/*
 * Script values go straight into the native system's settings and modules, and playback calls pass
 * on to its own methods. Each function reaches the system through Synced, so no particle job is
 * still reading a field while it is written. Setters of curve values write the scalar and then
 * rebuild the curve, and those that change how many particles live or for how long also take the
 * system off the procedural path.
 */
#include "Runtime/Particles/ParticleSystemInternalCalls.h"

#include "Runtime/Mono/InternalCallConventions.h"
#include "Runtime/Particles/ParticleSystem.h"

namespace
{
// The object is resolved before the wait, so a call on a null script object raises without
// completing any job.
ParticleSystem& Synced(brisol::Object* self)
{
    ParticleSystem& system = *ScriptingObjectToNative<ParticleSystem>(self);
    ParticleSystem::SyncJobs();
    return system;
}
} // namespace

void ParticleSystemSetStartDelay(brisol::Object* self, float value)
{
    MinMaxCurve& delay = Synced(self).GetSettings().startDelay;
    delay.scalar = value;
    delay.Rebuild();
}

bool ParticleSystemGetIsPlaying(brisol::Object* self)
{
    return Synced(self).IsPlaying();
}

void ParticleSystemSetPlaybackSpeed(brisol::Object* self, float value)
{
    // Not clamped here: a negative speed simulates as 0.
    Synced(self).GetSettings().speed = value;
}

void ParticleSystemSetEnableEmission(brisol::Object* self, bool value)
{
    ParticleSystem& system = Synced(self);
    // Procedural updates rebuild particles from recorded batches, which would not match emission
    // switched midway. CanUseProcedural answers false from here until Play restarts the system.
    system.GetState().proceduralInvalidated = true;
    system.GetEmissionModule().SetEnabled(value);
}

void ParticleSystemSetStartSize(brisol::Object* self, float value)
{
    MinMaxCurve& size = Synced(self).GetInitialModule().startSize;
    size.scalar = value;
    size.Rebuild();
}

void ParticleSystemSetStartLifetime(brisol::Object* self, float value)
{
    ParticleSystem& system = Synced(self);
    system.GetState().proceduralInvalidated = true;
    MinMaxCurve& lifetime = system.GetInitialModule().startLifetime;
    lifetime.scalar = value;
    lifetime.Rebuild();
}

bool ParticleSystemInternalPlay(brisol::Object* self)
{
    Synced(self).Play(true);
    return false;
}

bool ParticleSystemInternalStop(brisol::Object* self)
{
    Synced(self).Stop();
    return false;
}

bool ParticleSystemInternalClear(brisol::Object* self)
{
    // A system still emitting loses only its particles and goes on; one already stopped also
    // ceases to play and leaves the manager.
    Synced(self).Clear(true, false);
    return false;
}

void ParticleSystemEmit(brisol::Object* self, int32_t count)
{
    Synced(self).Emit(count);
}
