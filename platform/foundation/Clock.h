#pragma once
// Stands in for the platform's media clock (CACurrentMediaTime / the mach
// absolute time), the one time source of the process: every run-loop timer,
// the display link and the engine's time since start-up read it.
//
// The clock is real (the monotonic clock, counted from the first reading) or
// virtual: a stepped run (and a test) switches it to virtual mode and moves it
// forward explicitly, so everything that reads it sees the same time.

namespace foundation
{
// Seconds since the clock's start; never goes backwards.
double GetClockTime();

// Switching keeps the current reading, so time never jumps at the switch.
void SetClockVirtual(bool isVirtual);
bool IsClockVirtual();

// Moves a virtual clock forward by `seconds` (negative and non-finite values
// are ignored); false and nothing done when the clock is real.
bool AdvanceVirtualClock(double seconds);
} // namespace foundation
