#pragma once

#include "Runtime/Mono/ScriptingAPI.h"

#include <cstdint>

// The frame hooks a script playable class defines; null for each it lacks.
struct ScriptPlayableMethods
{
    ScriptingMethodPtr prepareFrame = nullptr;
    ScriptingMethodPtr processFrame = nullptr;
    ScriptingMethodPtr onSetTime = nullptr;
    ScriptingMethodPtr onSetPlayState = nullptr;
};

// What the script hooks receive of a graph's clock.
struct PlayableFrameValue
{
    int32_t frameID;
    double time;
    double previousTime;
    float timeScale;
};
static_assert(sizeof(PlayableFrameValue) == 32, "the script frame value's layout is natural");
