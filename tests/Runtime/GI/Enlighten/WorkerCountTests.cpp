/*
 * Checks how a usage percentage and a processor count become a number of worker threads, at
 * ordinary shares and at the extremes.
 */
#include "Runtime/GI/Enlighten/GIWorkerCount.h"

#include <gtest/gtest.h>

TEST(GIWorkerCount, FollowsTheCpuUsageShareOfTheProcessorsWithinOneAndAll)
{
    struct Case
    {
        int processors;
        int32_t usage;
        int workers;
    };
    // Fractions are cut off, not rounded: 7 processors at 50% give 3.5, so 3. One at 25% gives
    // 0.25, raised to 1.
    const Case cases[] = {
        {8, 0, 1},    {8, -40, 1}, {1, 25, 1},  {8, 25, 2},   {8, 30, 2},        {7, 50, 3},
        {16, 75, 12}, {8, 100, 8}, {8, 250, 8}, {12, 99, 11}, {8, INT32_MAX, 8}, {8, INT32_MIN, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ComputeGIWorkerCount(c.processors, c.usage), c.workers)
            << c.processors << " processors at " << c.usage << "%";
}
