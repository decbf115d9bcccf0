#pragma once

// The solver settings record a host hands the update manager. The kit uses the
// indirect output scale and the bounce scale of its solve model (KitSolve.h);
// it refuses a record whose validity scale is not positive.

#include <cstdint>

namespace gikit
{
struct SolverSettings
{
    int32_t mode = 1;
    float indirectOutputScale = 1.0f;
    float bounceScale = 0.9f;
    float temporalCoherenceThreshold = 1.0f;
    float convergenceRate = 0.0625f;
    float validityScale = 1.0f;
    int32_t reserved = 0;
    uint8_t flags[4] = {0, 1, 1, 1};
    uint8_t refresh = 0;
};
} // namespace gikit
