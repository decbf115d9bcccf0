#pragma once

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Particles/ParticleSystemModule.h"
#include "Runtime/Serialize/SerializeTraitsPPtr.h"

#include <cstdint>

class ParticleSystem;

// Up to six other systems that emit for this system's particles: two while
// a particle lives, two when it collides, two when it dies.
class SubModule : public ParticleSystemModule
{
public:
    static constexpr int kSlotCount = 6;
    static constexpr int kSlotsPerKind = 2;

    SubModule() : ParticleSystemModule(false) {}

    static const char* GetTypeString() { return "SubModule"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferBase(transfer);
        static const char* const kNames[kSlotCount] = {"subEmitterBirth",     "subEmitterBirth1",
                                                       "subEmitterCollision", "subEmitterCollision1",
                                                       "subEmitterDeath",     "subEmitterDeath1"};
        for (int slot = 0; slot < kSlotCount; ++slot)
            transfer.Transfer(m_SubEmitters[slot], kNames[slot]);
    }

    ParticleSystem* ResolveSubEmitter(int slot) const;
    // The resolved systems of one kind (0 birth, 1 collision, 2 death) in slot
    // order; answers their count.
    int GetSubEmitters(int kind, ParticleSystem* out[kSlotsPerKind]) const;
    // Birth, collision and death systems packed to the front.
    int GetAllSubEmitters(ParticleSystem* out[kSlotCount]) const;
    int GetSubEmitterCount(int kind) const;

    void SetSubEmitter(int slot, ParticleSystem* system);

private:
    PPtr<ParticleSystem> m_SubEmitters[kSlotCount];
};
