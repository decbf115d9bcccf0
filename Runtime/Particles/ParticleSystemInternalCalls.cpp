#include "Runtime/Particles/ParticleSystemInternalCalls.h"

#include "Runtime/Mono/InternalCallConventions.h"
#include "Runtime/Particles/ParticleSystem.h"

namespace ParticleSystemInternalCalls
{
namespace
{
ParticleSystem& Self(brisol::Object* self)
{
    return *ScriptingObjectToNative<ParticleSystem>(self);
}

// A script's plain number replaces whatever curve the value had.
void SetConstant(MinMaxCurve& curve, float value)
{
    curve.minMaxState = kCurveModeScalar;
    curve.scalar = value;
    curve.Rebuild();
}
} // namespace

void set_startDelay(brisol::Object* self, float seconds)
{
    SetConstant(Self(self).GetSettings().startDelay, seconds);
}

bool get_isPlaying(brisol::Object* self)
{
    return Self(self).IsPlaying();
}

void set_playbackSpeed(brisol::Object* self, float speed)
{
    Self(self).GetSettings().speed = speed;
}

void set_enableEmission(brisol::Object* self, int32_t enabled)
{
    Self(self).GetEmissionModule().SetEnabled(enabled != 0);
}

void set_startSize(brisol::Object* self, float size)
{
    SetConstant(Self(self).GetInitialModule().startSize, size);
}

void set_startLifetime(brisol::Object* self, float seconds)
{
    SetConstant(Self(self).GetInitialModule().startLifetime, seconds);
}

bool Internal_Play(brisol::Object* system)
{
    Self(system).Play();
    return false;
}

bool Internal_Stop(brisol::Object* system)
{
    Self(system).Stop();
    return false;
}

bool Internal_Clear(brisol::Object* system)
{
    Self(system).Clear();
    return false;
}

void INTERNAL_CALL_Emit(brisol::Object* system, int32_t count)
{
    Self(system).Emit(count);
}
} // namespace ParticleSystemInternalCalls
