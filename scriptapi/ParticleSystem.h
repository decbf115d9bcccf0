#pragma once

// OrvexEngine.ParticleSystem: the script object of a modular particle system.
// Its properties are wrappers of the native component; Play, Stop and Clear
// are the script side's own: they reach the systems below this one through
// one walk and three delegates made on first use.

#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Delegate.h"
#include "scriptapi/Component.h"

#include <cstdint>

namespace OrvexEngine
{

class Transform;

class ParticleSystem : public Component
{
    BRISOL_CLASS(ParticleSystem, Component)

public:
    // Applied to each system of a walk; true stops the walk.
    class IteratorDelegate : public brisol::DelegateType<bool, Ref<ParticleSystem>>
    {
        BRISOL_CLASS(IteratorDelegate, brisol::MulticastDelegate)
    };

    void set_startDelay(float seconds);
    bool get_isPlaying();
    void set_playbackSpeed(float speed);
    void set_enableEmission(bool enabled);
    void set_startSize(float size);
    void set_startLifetime(float seconds);

    // Without an argument these act on the systems below too.
    void Play();
    void Play(bool withChildren);
    void Stop();
    void Stop(bool withChildren);
    void Clear();
    void Clear(bool withChildren);
    void Emit(int32_t count);

    // Applies `iterator` to this system and, with `recurse`, to every system
    // reachable below it through an unbroken chain of systems, parents first.
    bool IterateParticleSystems(bool recurse, Ref<IteratorDelegate> iterator);

    // Each answers false, so a walk over them never stops early.
    static bool Internal_Play(Ref<ParticleSystem> system);
    static bool Internal_Stop(Ref<ParticleSystem> system);
    static bool Internal_Clear(Ref<ParticleSystem> system);
    static void INTERNAL_CALL_Emit(Ref<ParticleSystem> system, int32_t count);

    // Filled on first use of their operation and kept for the process.
    static inline brisol::ClassStatic<Ref<IteratorDelegate>> s_PlayDelegate;
    static inline brisol::ClassStatic<Ref<IteratorDelegate>> s_StopDelegate;
    static inline brisol::ClassStatic<Ref<IteratorDelegate>> s_ClearDelegate;

private:
    // The children of `transform` in order; a child without a live system is
    // skipped with everything below it.
    static bool IterateParticleSystemsRecursive(Ref<Transform> transform, Ref<IteratorDelegate> iterator);
};

} // namespace OrvexEngine
