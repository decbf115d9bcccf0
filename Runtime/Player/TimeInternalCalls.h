#pragma once

#include <cstdint>

// The native side of the script class Time: the time manager's values. Every
// call answers 0 (and changes nothing) before the managers are loaded.
float TimeGetTime();
float TimeGetDeltaTime();
float TimeGetFixedDeltaTime();
void TimeSetMaximumDeltaTime(float value);
float TimeGetSmoothDeltaTime();
float TimeGetTimeScale();
void TimeSetTimeScale(float value);
int32_t TimeGetFrameCount();
float TimeGetRealtimeSinceStartup();
