#pragma once
// Stands in for the platform's media clock (CACurrentMediaTime / the mach
// absolute time), the one time source of the process: every run-loop timer,
// the display link and the engine's time since start-up read it.
//
// The clock is real (the monotonic clock, counted from the first reading) or
// virtual: a stepped run (and a test) switches it to virtual mode and moves it
// forward explicitly, so everything that reads it sees the same time.
//
// It also stands in for the calendar clock (the platform's current date):
// the system clock while real; while virtual a fixed start instant plus the
// virtual time since, so stepped runs see the same dates on every run.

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

// The calendar time in seconds since 1970-01-01 00:00 UTC.
double GetWallClockTime();

// 2026-01-01 00:00 UTC: where a virtual clock's calendar starts unless told.
inline constexpr double kDefaultVirtualWallClockStart = 1767225600.0;

// The calendar reading of a virtual clock from now on: `secondsSinceEpoch`,
// then moving with the virtual time. Also the start of the next switch to
// virtual mode.
void SetVirtualWallClockStart(double secondsSinceEpoch);
} // namespace foundation
