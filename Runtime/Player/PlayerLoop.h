#pragma once

#include "Runtime/GfxDevice/GfxDeviceStats.h"

#include <cstdint>

// Elapsed steady-clock ticks of the measured stretches of the last frames
// (zeroed when a frame is presented) and the fixed steps of the last frame.
struct FrameTimingRecord
{
    uint64_t fixedUpdateTicks;
    uint64_t physicsTicks;
    uint64_t scriptTicks;
    uint64_t delayedCallTicks;
    uint64_t animationTicks;
    uint64_t skinnedMeshTicks;
    uint64_t renderingTicks;
    uint32_t fixedStepCount;
};

// The engine's frame: time, input, the fixed steps, the script ticks and their
// delayed calls, the modules' hooks, rendering and the end-of-frame work, in
// one fixed order. Batch mode draws nothing; without rendering the whole
// rendering step (and with it the end-of-frame calls) is skipped.
void PlayerLoop(bool batchMode, bool renderEnabled);

// The rendering step: every display drawn, the frame left pending for the
// present unless presentNow.
void RenderAllDisplays(bool presentNow);

const FrameTimingRecord& GetFrameTimingRecord();

// What the shell's present callback is handed: the loop's timings up to the
// present of the last presented frame and the device's counts of that frame.
struct FramePresentStatistics
{
    FrameTimingRecord timing;
    GfxDeviceStats::Counters counters;
};
// Taken at each present, before the timings are zeroed; zero before the first.
const FramePresentStatistics& GetPresentedFrameStatistics();
