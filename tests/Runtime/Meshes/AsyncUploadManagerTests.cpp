/*
 * Follows requests through the upload ring: Queue only records one, an update reserves ring space
 * and issues its read, and a later update uploads the bytes and gives the space back. The tests
 * watch the ring size and the scheduled count between those steps, and the device afterwards.
 * Where a test depends on the exact step, it uses kNoSlice with WaitForIssuedReads; elsewhere
 * UpdateUntilDone runs to the end. Failed requests take the same path and must also end up done,
 * or the ring would never be freed.
 */
#include "tests/Runtime/Meshes/AsyncUploadFixture.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::HasSubstr;

namespace
{
TEST_F(AsyncUpload, UploadsTheStoredBytesOnceThenFreesTheRingWhenIdle)
{
    // The 100 bytes in front of the 512 bytes of pixels prove that the offset is honoured.
    const std::vector<uint8_t> file = Pattern(100 + 16 * 8 * 4, 1);
    files.Store("streams:/a.res", file);
    manager().Update(device, kEndlessSlice, 4);
    EXPECT_FALSE(manager().HasRing()) << "nothing queued, no ring";

    const StreamedUploadHandle handle = manager().Queue(Describe(7, "streams:/a.res", 100, 16, 8));
    EXPECT_FALSE(manager().IsDone(handle));
    // This update creates the ring and issues the read. The request stays scheduled until a later
    // update uploads it.
    manager().Update(device, kEndlessSlice, 4);
    EXPECT_TRUE(manager().HasRing());
    EXPECT_EQ(manager().GetRingSize(), 4 * kMB);
    EXPECT_EQ(manager().GetScheduledCount(), 1);
    UpdateUntilDone(handle);

    ASSERT_EQ(device.uploaded[7].size(), 1u);
    EXPECT_EQ(device.uploaded[7][0], std::vector<uint8_t>(file.begin() + 100, file.end()));
    EXPECT_EQ(device.names[7], "tex7");
    EXPECT_EQ(device.CountCalls("SetTextureParams"), 1);
    EXPECT_FALSE(manager().HasRing()) << "the update that finished the last request frees the ring";
    EXPECT_EQ(manager().GetScheduledCount(), 0);
    EXPECT_EQ(manager().GetCompletedCount(), 0);
    EXPECT_EQ(manager().GetLargestRingSize(), 4 * kMB);
    manager().Update(device, kEndlessSlice, 4);
    EXPECT_EQ(device.uploaded[7].size(), 1u) << "a finished request is not uploaded again";
}

TEST_F(AsyncUpload, ARequestLargerThanTheBufferSettingGrowsTheRingThenIsIssued)
{
    // 1280 x 1024 RGBA32: exactly 5 MB.
    const std::vector<uint8_t> file = Pattern(5 * kMB, 2);
    files.Store("streams:/big.res", file);
    const StreamedUploadHandle handle = manager().Queue(Describe(3, "streams:/big.res", 0, 1280, 1024));

    // The first update makes a ring of the size set, which cannot hold 5 MB. The next one sees the
    // held request and grows the ring to 8 MB. No read has been issued yet, so no bytes are lost
    // in the change.
    manager().Update(device, kNoSlice, 4);
    EXPECT_EQ(manager().GetRingSize(), 4 * kMB);
    EXPECT_EQ(manager().GetScheduledCount(), 0) << "held: the ring cannot take it yet";
    manager().Update(device, kNoSlice, 4);
    EXPECT_EQ(manager().GetRingSize(), 8 * kMB);
    EXPECT_EQ(manager().GetScheduledCount(), 1);

    UpdateUntilDone(handle);
    ASSERT_EQ(device.uploaded[3].size(), 1u);
    EXPECT_TRUE(device.uploaded[3][0] == file);
}

TEST_F(AsyncUpload, AReadThatCannotSucceedFinishesWithoutUploadOrRingGrowth)
{
    files.Store("streams:/short.res", Pattern(64, 3));
    files.Store("streams:/broken.res", Pattern(64, 4));
    struct Case
    {
        const char* what;
        StreamedTextureUpload upload;
    };
    // The texture needs 64 bytes, but only 32 remain after this offset in the 64-byte file.
    StreamedTextureUpload pastTheEnd = Describe(1, "streams:/short.res", 32, 4, 4);
    StreamedTextureUpload hugeClaim = Describe(2, "streams:/short.res", 0, 4, 4);
    // Sizes from stored fields: 2^33 bytes in all, beyond 32 bits and the file.
    hugeClaim.imageSize = uint64_t{1} << 32;
    // Cut to 32 bits, two images of 2^32 bytes would come to 0 and seem to fit, so the total has
    // to be computed in 64 bits.
    hugeClaim.imageCount = 2;
    const Case cases[] = {
        {"missing file", Describe(3, "streams:/absent.res", 0, 4, 4)},
        {"past the file's end", pastTheEnd},
        {"larger than the file", hugeClaim},
        {"read failed by the file system", Describe(4, "streams:/broken.res", 0, 4, 4)},
    };
    for (const Case& test : cases)
    {
        // A new capture for each case, so the text compared below holds this case's message alone.
        LogCapture log;
        const StreamedUploadHandle handle = manager().Queue(test.upload);
        UpdateUntilDone(handle);
        EXPECT_EQ(log.TakeConsoleText(), "async texture load: failed to load " + test.upload.name + " from " +
                                             test.upload.path + "\n")
            << test.what;
        // The device is shared by the cases, so this count covers all of them up to now.
        EXPECT_EQ(device.CountCalls("UploadTexture2D"), 0) << test.what;
        // The oversized claim must be turned down before the ring grows to make room for it.
        EXPECT_LE(manager().GetLargestRingSize(), 4 * kMB) << test.what;
        manager().Update(device, kEndlessSlice, 4);
        EXPECT_FALSE(manager().HasRing()) << test.what << ": the counts still meet";
    }
}

TEST_F(AsyncUpload, AFailedReadKeepsItsRingSpaceUntilEarlierReadsAreUploaded)
{
    const std::vector<uint8_t> first = Pattern(kMB, 5);
    const std::vector<uint8_t> third = Pattern(kMB, 6);
    files.Store("streams:/first.res", first);
    // 2.5 MB, the exact size of the 1024 x 640 texture, so the request is valid and fails only
    // when read.
    files.Store("streams:/broken.res", Pattern(5 * kMB / 2, 7));
    files.Store("streams:/third.res", third);
    // 512 x 512 RGBA32 is 1 MB; 1024 x 640 is 2.5 MB.
    const StreamedUploadHandle one = manager().Queue(Describe(1, "streams:/first.res", 0, 512, 512));
    const StreamedUploadHandle two = manager().Queue(Describe(2, "streams:/broken.res", 0, 1024, 640));
    // Both reads fit: 1 MB and 2.5 MB take 3.5 MB of the 4 MB ring. The 0.5 MB left is too small
    // for the third request, which has to wait for space to come back.
    manager().Update(device, kNoSlice, 4);
    ASSERT_EQ(manager().GetScheduledCount(), 2);
    WaitForIssuedReads();

    // The first read waits for its upload while the second has failed; the
    // third must not be given the first one's bytes.
    const StreamedUploadHandle three = manager().Queue(Describe(3, "streams:/third.res", 0, 512, 512));
    // The failed read sits behind the first one in the ring. Giving its space back early would let
    // the third read write over bytes that have not been uploaded.
    manager().Update(device, kNoSlice, 4);
    WaitForIssuedReads();
    UpdateUntilDone(one);
    UpdateUntilDone(two);
    UpdateUntilDone(three);

    ASSERT_EQ(device.uploaded[1].size(), 1u);
    EXPECT_TRUE(device.uploaded[1][0] == first);
    ASSERT_EQ(device.uploaded[3].size(), 1u);
    EXPECT_TRUE(device.uploaded[3][0] == third);
    // Uses count because indexing the map would insert an empty entry for texture 2.
    EXPECT_EQ(device.uploaded.count(2), 0u);
}

TEST_F(AsyncUpload, ManyMoreRequestsThanReadSlotsAllArriveInOrder)
{
    // More than three times the slots, so slots must be reused many times over. The odd 5 leaves a
    // last round that does not come out even with a multiple of the slot count.
    constexpr int kRequests = AsyncUploadManager::kReadSlots * 3 + 5;
    const std::vector<uint8_t> file = Pattern(kRequests * 64, 8);
    files.Store("streams:/many.res", file);
    std::vector<StreamedUploadHandle> handles;
    for (int index = 0; index < kRequests; ++index)
        handles.push_back(manager().Queue(Describe(100 + index, "streams:/many.res", index * 64, 4, 4)));
    for (const StreamedUploadHandle& handle : handles)
        UpdateUntilDone(handle);
    for (int index = 0; index < kRequests; ++index)
    {
        ASSERT_EQ(device.uploaded[100 + index].size(), 1u) << index;
        EXPECT_TRUE(device.uploaded[100 + index][0] ==
                    std::vector<uint8_t>(file.begin() + index * 64, file.begin() + index * 64 + 64))
            << index;
    }
    manager().Update(device, kEndlessSlice, 4);
    EXPECT_FALSE(manager().HasRing());
}

TEST_F(AsyncUpload, CubesGoUpAsOneCubeAndOtherDimensionsFailTheUpload)
{
    files.Store("streams:/faces.res", Pattern(6 * 64, 10));
    StreamedTextureUpload cube = Describe(9, "streams:/faces.res", 0, 4, 4);
    // Dimension 4 with six images of 64 bytes takes the cube path, so all 384 bytes go up in one
    // call.
    cube.dimension = 4;
    cube.imageCount = 6;
    StreamedTextureUpload volume = Describe(10, "streams:/faces.res", 0, 4, 4);
    volume.dimension = 3;
    LogCapture log;
    UpdateUntilDone(manager().Queue(cube));
    EXPECT_EQ(device.CountCalls("UploadTextureCube"), 1);
    EXPECT_EQ(device.CountCalls("UploadTexture2D"), 0);
    ASSERT_EQ(device.CountCalls("SetTextureParams"), 1);
    // Being the last recorded call shows that the parameters are set after the upload.
    EXPECT_THAT(device.calls.back(), HasSubstr("SetTextureParams(9, 4,"));

    // The volume still becomes done, or this would not return, but it reaches neither the cube
    // upload nor SetTextureParams, so both counts stay at 1.
    UpdateUntilDone(manager().Queue(volume));
    EXPECT_EQ(device.CountCalls("UploadTextureCube"), 1);
    EXPECT_EQ(device.CountCalls("SetTextureParams"), 1);
    // The capture has been open since before the cube, so this also shows that the cube logged
    // nothing.
    EXPECT_EQ(log.Take(), (std::vector<LogCapture::Entry>{{"AsyncResourceUpload failed.", kLogTypeError}}));
}

TEST_F(AsyncUpload, ASliceUsedUpLeavesReadBytesForTheNextUpdate)
{
    files.Store("streams:/a.res", Pattern(128, 9));
    const StreamedUploadHandle first = manager().Queue(Describe(5, "streams:/a.res", 0, 4, 4));
    const StreamedUploadHandle second = manager().Queue(Describe(6, "streams:/a.res", 64, 4, 4));
    // Nothing has been read yet, so this update can only issue the two reads. The wait then makes
    // both ready, and what the next update leaves behind is due to its slice and not to a slow
    // read.
    manager().Update(device, kNoSlice, 4);
    WaitForIssuedReads();
    manager().Update(device, kNoSlice, 4);
    EXPECT_TRUE(manager().IsDone(first)) << "an update uploads one whatever its slice";
    EXPECT_FALSE(manager().IsDone(second));
    EXPECT_EQ(device.CountCalls("UploadTexture2D"), 1);
    manager().Update(device, kEndlessSlice, 4);
    EXPECT_TRUE(manager().IsDone(second));
    EXPECT_EQ(device.CountCalls("UploadTexture2D"), 2);
}
} // namespace
