#include "Runtime/GI/Enlighten/GIWorkerCount.h"

#include <algorithm>

int ComputeGIWorkerCount(int processorCount, int32_t runtimeCpuUsagePercent)
{
    const float fraction = std::clamp(static_cast<float>(runtimeCpuUsagePercent) / 100.0f, 0.0f, 1.0f);
    const int count = static_cast<int>(static_cast<float>(processorCount) * fraction);
    return std::max(1, std::min(count, processorCount));
}
