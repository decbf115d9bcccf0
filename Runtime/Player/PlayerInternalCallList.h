#pragma once

// The internal calls of the player library, which the scripting bridge below
// it cannot name: X(name, native function), as in Runtime/Mono/InternalCallList.h.

#include "Runtime/Player/TimeInternalCalls.h"

#define ORVEX_PLAYER_INTERNAL_CALLS(X)                                                                       \
    X("OrvexEngine.Time::get_time", TimeGetTime)                                                             \
    X("OrvexEngine.Time::get_deltaTime", TimeGetDeltaTime)                                                   \
    X("OrvexEngine.Time::get_fixedDeltaTime", TimeGetFixedDeltaTime)                                         \
    X("OrvexEngine.Time::set_maximumDeltaTime", TimeSetMaximumDeltaTime)                                     \
    X("OrvexEngine.Time::get_smoothDeltaTime", TimeGetSmoothDeltaTime)                                       \
    X("OrvexEngine.Time::get_timeScale", TimeGetTimeScale)                                                   \
    X("OrvexEngine.Time::set_timeScale", TimeSetTimeScale)                                                   \
    X("OrvexEngine.Time::get_frameCount", TimeGetFrameCount)                                                 \
    X("OrvexEngine.Time::get_realtimeSinceStartup", TimeGetRealtimeSinceStartup)

// Adds them to the internal-call table; start-up calls it right after the
// scripting runtime has registered the bridge's own.
void RegisterPlayerInternalCalls();
