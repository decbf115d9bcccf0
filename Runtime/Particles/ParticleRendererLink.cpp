/*
 * Provides the single shared link, whose callbacks start out null.
 */
#include "Runtime/Particles/ParticleRendererLink.h"

ParticleRendererLink& GetParticleRendererLink()
{
    static ParticleRendererLink link;
    return link;
}
