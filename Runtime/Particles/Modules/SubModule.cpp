/*
 * Resolves the sub-emitter slots on each call and packs the systems found to the front of the
 * caller's array, so only entries below the returned count are written.
 */
#include "Runtime/Particles/Modules/SubModule.h"

#include "Runtime/Particles/ParticleSystem.h"

ParticleSystem* SubModule::ResolveSubEmitter(int slot) const
{
    return m_SubEmitters[slot].Dereference();
}

int SubModule::GetSubEmitters(int kind, ParticleSystem* out[kSlotsPerKind]) const
{
    if (kind < 0 || kind >= kSlotCount / kSlotsPerKind)
        return 0;
    int count = 0;
    // Kind 1 covers slots 2 and 3; if slot 2 is empty, slot 3's system lands in out[0].
    for (int slot = kind * kSlotsPerKind; slot < (kind + 1) * kSlotsPerKind; ++slot)
        if (ParticleSystem* system = ResolveSubEmitter(slot))
            out[count++] = system;
    return count;
}

int SubModule::GetAllSubEmitters(ParticleSystem* out[kSlotCount]) const
{
    int count = 0;
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (ParticleSystem* system = ResolveSubEmitter(slot))
            out[count++] = system;
    return count;
}

int SubModule::GetSubEmitterCount(int kind) const
{
    ParticleSystem* systems[kSlotsPerKind];
    return GetSubEmitters(kind, systems);
}

void SubModule::SetSubEmitter(int slot, ParticleSystem* system)
{
    m_SubEmitters[slot] = system;
}
