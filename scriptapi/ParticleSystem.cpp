/*
 * Wraps the native particle system for scripts and adds the walk that spreads Play, Stop and Clear
 * over a hierarchy. Each of the three picks its cached delegate and hands it to
 * IterateParticleSystems, which applies it to this system and then, if asked, descends through the
 * transforms. The delegate leads back to a static Internal_ method that makes the engine call for
 * one system. Property setters and Emit skip the walk and touch this system alone.
 */
#include "scriptapi/ParticleSystem.h"

#include "scriptapi/GameObject.h"
#include "scriptapi/InternalCall.h"
#include "scriptapi/Transform.h"

namespace OrvexEngine
{

BRISOL_REGISTER(ParticleSystem, "OrvexEngine", "OrvexEngine")
void ParticleSystem::Bind(brisol::ClassBuilder<ParticleSystem>& c)
{
    c.Flags(brisol::kClassSealed);
    c.Method<&ParticleSystem::set_startDelay>("set_startDelay");
    c.Method<&ParticleSystem::get_isPlaying>("get_isPlaying");
    c.Method<&ParticleSystem::set_playbackSpeed>("set_playbackSpeed");
    c.Method<&ParticleSystem::set_enableEmission>("set_enableEmission");
    c.Method<&ParticleSystem::set_startSize>("set_startSize");
    c.Method<&ParticleSystem::set_startLifetime>("set_startLifetime");
    // Play, Stop and Clear each have two overloads under one script name, so the casts choose
    // which one is bound.
    c.Method<static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Play)>("Play");
    c.Method<static_cast<void (ParticleSystem::*)(bool)>(&ParticleSystem::Play)>("Play");
    c.Method<static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Stop)>("Stop");
    c.Method<static_cast<void (ParticleSystem::*)(bool)>(&ParticleSystem::Stop)>("Stop");
    c.Method<static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Clear)>("Clear");
    c.Method<static_cast<void (ParticleSystem::*)(bool)>(&ParticleSystem::Clear)>("Clear");
    c.Method<&ParticleSystem::Emit>("Emit");
    c.Method<&ParticleSystem::IterateParticleSystems>("IterateParticleSystems");
    c.Method<&ParticleSystem::IterateParticleSystemsRecursive>("IterateParticleSystemsRecursive");
    c.Method<&ParticleSystem::Internal_Play>("Internal_Play");
    c.Method<&ParticleSystem::Internal_Stop>("Internal_Stop");
    c.Method<&ParticleSystem::Internal_Clear>("Internal_Clear");
    c.Method<&ParticleSystem::INTERNAL_CALL_Emit>("INTERNAL_CALL_Emit");
}

// The delegate is a nested class, so its script name is given explicitly. It has no members to
// bind.
BRISOL_REGISTER_NAMED(ParticleSystem::IteratorDelegate, "OrvexEngine", "OrvexEngine", "IteratorDelegate")
void ParticleSystem::IteratorDelegate::Bind(brisol::ClassBuilder<IteratorDelegate>&) {}

namespace
{

// Makes the delegate for Operation the first time and reuses it afterwards, so repeated calls
// allocate nothing new. A filled slot is returned without checking what it holds, so every
// operation needs a slot of its own.
template <auto Operation>
Ref<ParticleSystem::IteratorDelegate> CachedDelegate(brisol::ClassStatic<Ref<ParticleSystem::IteratorDelegate>>& slot)
{
    if (slot.Get().IsNull())
        slot = brisol::MakeStaticDelegate<ParticleSystem::IteratorDelegate, Operation>(ParticleSystem::StaticClass());
    return slot.Get();
}

} // namespace

void ParticleSystem::set_startDelay(float seconds)
{
    static InternalCall<void(brisol::Object*, float)> icall{"OrvexEngine.ParticleSystem::set_startDelay(System.Single)"};
    icall(this, seconds);
}

bool ParticleSystem::get_isPlaying()
{
    static InternalCall<bool(brisol::Object*)> icall{"OrvexEngine.ParticleSystem::get_isPlaying()"};
    return icall(this);
}

void ParticleSystem::set_playbackSpeed(float speed)
{
    static InternalCall<void(brisol::Object*, float)> icall{
        "OrvexEngine.ParticleSystem::set_playbackSpeed(System.Single)"};
    icall(this, speed);
}

void ParticleSystem::set_enableEmission(bool enabled)
{
    static InternalCall<void(brisol::Object*, int32_t)> icall{
        "OrvexEngine.ParticleSystem::set_enableEmission(System.Boolean)"};
    // Sent as an int32 of 1 or 0, the argument type this call declares.
    icall(this, enabled ? 1 : 0);
}

void ParticleSystem::set_startSize(float size)
{
    static InternalCall<void(brisol::Object*, float)> icall{"OrvexEngine.ParticleSystem::set_startSize(System.Single)"};
    icall(this, size);
}

void ParticleSystem::set_startLifetime(float seconds)
{
    static InternalCall<void(brisol::Object*, float)> icall{
        "OrvexEngine.ParticleSystem::set_startLifetime(System.Single)"};
    icall(this, seconds);
}

void ParticleSystem::Play()
{
    Play(true);
}

void ParticleSystem::Play(bool withChildren)
{
    // The walk's answer is dropped: Internal_Play answers false for each system, so there is no
    // early stop to report.
    IterateParticleSystems(withChildren, CachedDelegate<&ParticleSystem::Internal_Play>(s_PlayDelegate));
}

void ParticleSystem::Stop()
{
    Stop(true);
}

void ParticleSystem::Stop(bool withChildren)
{
    IterateParticleSystems(withChildren, CachedDelegate<&ParticleSystem::Internal_Stop>(s_StopDelegate));
}

void ParticleSystem::Clear()
{
    Clear(true);
}

void ParticleSystem::Clear(bool withChildren)
{
    IterateParticleSystems(withChildren, CachedDelegate<&ParticleSystem::Internal_Clear>(s_ClearDelegate));
}

// Emits from this system only; unlike Play, it has no variant that reaches the children.
void ParticleSystem::Emit(int32_t count)
{
    INTERNAL_CALL_Emit(Ref<ParticleSystem>(this), count);
}

// Returns true if the iterator stopped at this system or at one of its direct children. This
// system is passed to the iterator without a liveness test, which only the systems found below it
// get.
bool ParticleSystem::IterateParticleSystems(bool recurse, Ref<IteratorDelegate> iterator)
{
    bool stopped = iterator->Invoke(Ref<ParticleSystem>(this));
    if (recurse)
        stopped = stopped || IterateParticleSystemsRecursive(get_transform(), iterator);
    return stopped;
}

// Depth first: a child's system is handled, then everything below that child, then the next
// sibling. With child 0 lacking a system and child 1 having one, child 0's whole branch is passed
// over and the walk continues with child 1.
bool ParticleSystem::IterateParticleSystemsRecursive(Ref<Transform> transform, Ref<IteratorDelegate> iterator)
{
    // The count is read once, so an iterator must not remove children during the walk, or later
    // indices would no longer match the list.
    const int32_t childCount = transform->get_childCount();
    for (int32_t i = 0; i < childCount; ++i)
    {
        Ref<Transform> child = transform->GetChild(i);
        Ref<ParticleSystem> system = child->get_gameObject()->GetComponent<ParticleSystem>();
        // The engine's truth test rejects both a null reference and a component whose native
        // object is gone, so the iterator gets live systems only.
        if (!Object::op_Implicit(system))
            continue;
        // A true answer ends this level at once: neither the systems below this child nor its
        // later siblings are visited.
        if (iterator->Invoke(system))
            return true;
        // What the systems further down answer does not end this level.
        IterateParticleSystemsRecursive(child, iterator);
    }
    return false;
}

// Static with the system as its argument, because that is the shape the delegate invokes. The bool
// is the engine's answer and becomes the walk's stop signal; the same holds for Internal_Stop and
// Internal_Clear.
bool ParticleSystem::Internal_Play(Ref<ParticleSystem> system)
{
    static InternalCall<bool(brisol::Object*)> icall{
        "OrvexEngine.ParticleSystem::Internal_Play(OrvexEngine.ParticleSystem)"};
    return icall(system.Get());
}

bool ParticleSystem::Internal_Stop(Ref<ParticleSystem> system)
{
    static InternalCall<bool(brisol::Object*)> icall{
        "OrvexEngine.ParticleSystem::Internal_Stop(OrvexEngine.ParticleSystem)"};
    return icall(system.Get());
}

bool ParticleSystem::Internal_Clear(Ref<ParticleSystem> system)
{
    static InternalCall<bool(brisol::Object*)> icall{
        "OrvexEngine.ParticleSystem::Internal_Clear(OrvexEngine.ParticleSystem)"};
    return icall(system.Get());
}

void ParticleSystem::INTERNAL_CALL_Emit(Ref<ParticleSystem> system, int32_t count)
{
    static InternalCall<void(brisol::Object*, int32_t)> icall{
        "OrvexEngine.ParticleSystem::INTERNAL_CALL_Emit(OrvexEngine.ParticleSystem,System.Int32)"};
    icall(system.Get(), count);
}

} // namespace OrvexEngine
