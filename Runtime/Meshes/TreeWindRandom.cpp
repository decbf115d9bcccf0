#include "Runtime/Meshes/TreeWindRandom.h"

#include "Runtime/Math/XorshiftRandom.h"

namespace
{
// Seed 0 spreads to the start (0, 1, 1812433254, 1900727103).
XorshiftRandom& Generator()
{
    static XorshiftRandom generator(0);
    return generator;
}
} // namespace

float DrawTreeWindRandom()
{
    // The low 23 bits over 2^23 (as the float 1.192093e-7), so 1 is never drawn.
    return static_cast<float>(Generator().Next() & 0x7FFFFFu) * 1.192093e-7f;
}

void ResetTreeWindRandom()
{
    Generator().SetSeed(0);
}
