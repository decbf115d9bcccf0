#pragma once

// The time manager lives above the animation library; it installs the reader
// of its clock here when its class registers. Without one the time is 0,
// outside a fixed step.
struct AnimationClock
{
    double currentTime = 0.0; // of the active time block
    bool inFixedStep = false;
};
using AnimationClockReader = AnimationClock (*)();
void SetAnimationClockReader(AnimationClockReader reader);
AnimationClock ReadAnimationClock();
