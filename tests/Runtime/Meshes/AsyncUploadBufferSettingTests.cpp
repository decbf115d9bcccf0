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

// A quality change while bytes wait in the ring: the ring keeps its memory
// (and the bytes in it) until every request in it is done.
TEST_F(AsyncUpload, ABufferSettingChangedMidUploadWaitsForTheRingToEmpty)
{
    const std::vector<uint8_t> first = Pattern(kMB, 14);
    const std::vector<uint8_t> second = Pattern(kMB, 15);
    files.Store("streams:/first.res", first);
    files.Store("streams:/second.res", second);
    // 512 x 512 RGBA32 is 1 MB.
    const StreamedUploadHandle one = manager().Queue(Describe(40, "streams:/first.res", 0, 512, 512));
    const StreamedUploadHandle two = manager().Queue(Describe(41, "streams:/second.res", 0, 512, 512));
    manager().Update(device, kNoSlice, 4);
    ASSERT_EQ(manager().GetScheduledCount(), 2);
    WaitForIssuedReads();

    manager().Update(device, kNoSlice, 16);
    EXPECT_TRUE(manager().IsDone(one));
    EXPECT_FALSE(manager().IsDone(two));
    EXPECT_EQ(manager().GetRingSize(), 4 * kMB) << "the second request's bytes are still in the ring";
    UpdateUntilDone(two);
    ASSERT_EQ(device.uploaded[40].size(), 1u);
    ASSERT_EQ(device.uploaded[41].size(), 1u);
    EXPECT_TRUE(device.uploaded[40][0] == first);
    EXPECT_TRUE(device.uploaded[41][0] == second);
}
} // namespace
