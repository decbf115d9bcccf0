#pragma once

#include "Runtime/Allocator/MemoryLabels.h"
#include "Runtime/Particles/Modules/ColorBySpeedModule.h"
#include "Runtime/Particles/Modules/ColorModule.h"
#include "Runtime/Particles/Modules/InitialModule.h"
#include "Runtime/Particles/Modules/RotationModule.h"
#include "Runtime/Particles/Modules/SizeBySpeedModule.h"
#include "Runtime/Particles/Modules/SizeModule.h"
#include "Runtime/Particles/Modules/UVModule.h"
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
    ColorModule color;
    UVModule uv;
    SizeModule size;
    SizeBySpeedModule sizeBySpeed;
    ColorBySpeedModule colorBySpeed;

private:
    ParticleSystemSharedData() = default;
    ~ParticleSystemSharedData() override = default;
};
