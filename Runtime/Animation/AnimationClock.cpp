/*
 * Keeps the installed clock reader in one static pointer and calls it anew for each read.
 */
#include "Runtime/Animation/AnimationClock.h"

namespace
{
constinit AnimationClockReader s_Reader = nullptr;
}

void SetAnimationClockReader(AnimationClockReader reader)
{
    s_Reader = reader;
}

AnimationClock ReadAnimationClock()
{
    return s_Reader != nullptr ? s_Reader() : AnimationClock{};
}
