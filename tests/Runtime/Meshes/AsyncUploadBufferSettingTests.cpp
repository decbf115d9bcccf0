#include "tests/Runtime/Meshes/AsyncUploadFixture.h"

#include <gtest/gtest.h>

#include <climits>

namespace
{
// The buffer setting comes from the quality levels' stored fields: whatever
// it says, a request that fits its file arrives, and the ring the setting
// asks for stays within what a device can spare.
TEST_F(AsyncUpload, EveryBufferSettingStillUploadsWithinABoundedRing)
{
    struct Case
    {
        const char* what;
        int bufferMB;
    };
    const Case cases[] = {
        {"no buffer", 0},
        {"a negative buffer", -3},
        {"the largest setting", INT_MAX},
    };
    const std::vector<uint8_t> file = Pattern(16 * 8 * 4, 11);
    files.Store("streams:/setting.res", file);
    TextureID texture = 20;
    for (const Case& test : cases)
    {
        const StreamedUploadHandle handle =
            manager().Queue(Describe(texture, "streams:/setting.res", 0, 16, 8));
        for (int update = 0; update < 8 && !manager().IsDone(handle); ++update)
        {
            manager().Update(device, kEndlessSlice, test.bufferMB);
            EXPECT_LE(manager().GetRingSize(), 512 * kMB) << test.what;
            WaitForIssuedReads();
        }
        EXPECT_TRUE(manager().IsDone(handle)) << test.what;
        ASSERT_EQ(device.uploaded[texture].size(), 1u) << test.what;
        EXPECT_TRUE(device.uploaded[texture][0] == file) << test.what;
        manager().Update(device, kEndlessSlice, test.bufferMB);
        EXPECT_FALSE(manager().HasRing()) << test.what;
        ++texture;
    }
}
} // namespace
