#pragma once

#include "Runtime/Allocator/MemoryLabels.h"
#include "Runtime/Particles/Modules/InitialModule.h"
#include "Runtime/Particles/Modules/RotationModule.h"
#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Utilities/ThreadSharedObject.h"

// A system's particles and the modules its renderer reads while a geometry
// job runs. The system holds one reference, each geometry job another;
// whoever lets go last frees them.
class ParticleSystemSharedData : public ThreadSharedObject
{
public:
    static ParticleSystemSharedData* Create();
    using ThreadSharedObject::Release;
    void Release() const { ThreadSharedObject::Release(kMemParticles); }

    ParticleBuffer particles;
    InitialModule initial;
    RotationModule rotation;
    RotationBySpeedModule rotationBySpeed;

private:
    ParticleSystemSharedData() = default;
    ~ParticleSystemSharedData() override = default;
};
