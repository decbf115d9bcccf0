#include "Runtime/Particles/ParticleRandom.h"

namespace
{
// Only the main thread draws automatic seeds (loading, resetting).
uint32_t g_AutomaticSeed = 0;
} // namespace

uint32_t NextAutomaticSeed()
{
    return ++g_AutomaticSeed;
}
