/*
 * Checks the lookup from model text to generation number and on to DPI, one table row per model.
 * The second lookup is fed the computed generation, so a row tests the two as a chain.
 */
#include "Classes/Orvex/DeviceGeneration.h"

#include <gtest/gtest.h>

namespace
{
TEST(DeviceGeneration, ModelTable)
{
    // Besides exact models, the rows pin the fallbacks: an unlisted model gets 10001 for iPhone,
    // 10002 for iPad and 10003 for iPod, with a DPI, as "iPhone9,1" gives 10001 and 326. Another
    // family, or the wrong letter case as in "iphone7,2", gives 0 and 0.
    const struct
    {
        const char* model;
        int generation;
        float dpi;
    } cases[] = {
        {"iPhone2,1", 3, 163},
        {"iPhone2,2", 10001, 326},
        {"iPhone3,3", 8, 326},
        {"iPhone4,1", 11, 326},
        {"iPhone5,2", 13, 326},
        {"iPhone5,3", 17, 326},
        {"iPhone6,2", 18, 326},
        {"iPhone7,2", 21, 326},
        {"iPhone7,1", 22, 401},
        {"iPhone8,1", 25, 326},
        {"iPhone8,2", 26, 401},
        {"iPhone8,4", 29, 326},
        {"iPhone9,1", 10001, 326},
        {"iPod4,1", 9, 326},
        {"iPod4,2", 10003, 326},
        {"iPod5,1", 14, 326},
        {"iPad2,4", 10, 132},
        {"iPad2,5", 15, 163},
        {"iPad3,3", 12, 264},
        {"iPad3,4", 16, 264},
        {"iPad4,3", 19, 264},
        {"iPad4,4", 20, 326},
        {"iPad4,6", 20, 326},
        {"iPad4,7", 23, 326},
        {"iPad5,1", 28, 326},
        {"iPad5,2", 28, 326},
        {"iPad5,3", 24, 264},
        {"iPad5,0", 10002, 264},
        {"iPad6,7", 27, 264},
        {"iPad6,8", 27, 264},
        {"iPad6,3", 30, 264},
        {"iPad6,4", 30, 264},
        {"iPad6,11", 10002, 264},
        {"iPad6,", 10002, 264},
        {"iPad1,1", 10002, 264},
        {"AppleTV5,3", 0, 0},
        {"", 0, 0},
        {"iphone7,2", 0, 0},
    };
    for (const auto& c : cases)
    {
        const int generation = ComputeDeviceGeneration(c.model);
        EXPECT_EQ(generation, c.generation) << c.model;
        EXPECT_EQ(ComputeDeviceDPI(generation), c.dpi) << c.model;
    }
    // Null is accepted and counts as an unknown model.
    EXPECT_EQ(ComputeDeviceGeneration(nullptr), 0);
}
} // namespace
