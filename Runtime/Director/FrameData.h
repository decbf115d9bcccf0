#pragma once

#include <cstdint>

// The clock of one played graph, as its playables see it.
struct FrameData
{
    static constexpr uint32_t kTopologyChanged = 1u << 0;

    int32_t frameID = 0; // 0 when bound, one more at every clock advance
    double time = 0.0;
    double previousTime = 0.0;
    float timeScale = 0.0f;
    bool jobSafe = true;
    uint32_t flags = 0;
    int32_t stage = 2;
    bool registered = false;
    bool pendingDelete = false;
};
