#pragma once

#include <cstdint>

// How many pool threads the kit's solves get: the scene's CPU-usage percentage
// of the processors, at least one and never more than there are processors.
int ComputeGIWorkerCount(int processorCount, int32_t runtimeCpuUsagePercent);
