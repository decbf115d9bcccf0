/*
 * Holds the running counts of a frame's drawing beside the timing, render texture memory and
 * screen values, which a counter reset leaves alone. Every field carries its own default, so a new
 * object starts with defined values before SetScreenParams is first called.
 */
#pragma once

#include <cstdint>

// Rendering statistics of one frame and the screen they were drawn to.
class GfxDeviceStats
{
public:
    struct Counters
    {
        int32_t renderTargetSwitches = 0;
        int32_t drawCalls = 0;
        int32_t batches = 0;
        int32_t primitives = 0;
        int32_t primitivesSecondary = 0;
        int32_t vertices = 0;
        int32_t dynamicBatches = 0;
        int32_t dynamicBatchedDraws = 0;
        int32_t dynamicBatchedPrimitives = 0;
        int32_t dynamicBatchedVertices = 0;
        int32_t addedCalls = 0;
        int32_t addedBatches = 0;
        int32_t addedPrimitives = 0;
        int32_t addedVertices = 0;
        int32_t setPassCalls = 0;
        int32_t renderTextureGrabs = 0;
        int64_t dynamicBatchingTicks = 0;
    };
    struct ScreenParams
    {
        int32_t width = 64;
        int32_t height = 64;
        int32_t colorBytes = 4;
        int32_t depthBytes = 4;
        int32_t thirdBytes = 4;
        int32_t antiAliasing = 0;
        // The defaults give 4096 * (4 + 8) = 49152 bytes. The numbers are written out again rather
        // than read from the fields above, so a changed default there must be repeated here.
        int32_t memoryBytes = 64 * 64 * (4 + 1 * (4 + 4));
    };

    virtual ~GfxDeviceStats() = default;
    // A negative argument keeps the old value.
    virtual void SetScreenParams(int32_t width, int32_t height, int32_t depthBytes, int32_t colorBytes,
                                 int32_t thirdBytes, int32_t antiAliasing);

    // Assigning a fresh record restores each field's default, so a new counter needs no extra line
    // here.
    void ResetCounters() { counters = Counters(); }

    Counters counters;
    int64_t renderTextureBytes = 0; // the surfaces of every created render texture
    double frameStartTime = 0.0;
    float frameSeconds = 0.0f;
    bool timerRunning = false;
    ScreenParams screen;
};
