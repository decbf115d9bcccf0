#pragma once

// The short pause of loops that wait for another thread's work: 0.01 s.
void ThreadSleepShort();
