/*
 * Builds the shared block in aligned memory under kMemParticles, the label its Release() also
 * passes when the block goes.
 */
#include "Runtime/Particles/ParticleSystemSharedData.h"

#include "Runtime/Allocator/Memory.h"

#include <new>

ParticleSystemSharedData* ParticleSystemSharedData::Create()
{
    // The block comes from the labelled allocator, so plain delete must not free it.
    void* memory = ORVEX_MALLOC_ALIGNED(kMemParticles, sizeof(ParticleSystemSharedData),
                                        alignof(ParticleSystemSharedData));
    return new (memory) ParticleSystemSharedData();
}
