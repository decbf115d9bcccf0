/*
 * Checks the calls that deal with the device and its files: picture sizes, resizing, the album,
 * identifiers, the preferred language and push credentials. Results that come back as C strings go
 * through Taken, which copies and frees them and writes "(null)" for a null pointer. Tests that
 * depend on the device read the whole profile, change one field and set it again before calling.
 * Files live in a temporary folder made by each test that needs them.
 */
#include "platform/foundation/Bundle.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/sdk/utility/UtilityDevice.h"
#include "tests/platform/sdk/utility/UtilityFixture.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

namespace
{
TEST_F(UtilityTest, ImageSizesComeFromTheFileAndAreZeroWithoutAPicture)
{
    TemporaryFolder folder;
    WritePng(folder / "tall.png", 640, 960);
    // The temporary stream is closed at the end of the statement, so the bytes are on disk before
    // the next call reads them.
    std::ofstream(folder / "text.png") << "not a picture";
    EXPECT_EQ(Taken(UtilixGetImageSize((folder / "tall.png").c_str())), "640,960");
    EXPECT_EQ(Taken(UtilixGetImageSize((folder / "missing.png").c_str())), "0,0");
    EXPECT_EQ(Taken(UtilixGetImageSize((folder / "text.png").c_str())), "0,0");
    EXPECT_EQ(Taken(UtilixGetImageSize(nullptr)), "0,0");
    EXPECT_EQ(Taken(UtilixGetImageSize(folder.Path().c_str())), "0,0") << "a folder";
    // A pipe nobody writes to would block a reader for good.
    const std::string pipe = folder / "pipe.png";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(Taken(UtilixGetImageSize(pipe.c_str())), "0,0");
    // Saving must turn the pipe down as well, without opening it for a blocking read.
    UtilixSaveImageToPhotoAlbum(pipe.c_str());
    EXPECT_TRUE(utility::GetAlbum().empty());
}

TEST_F(UtilityTest, ResizingRewritesThePictureAndLeavesOtherFilesAlone)
{
    TemporaryFolder folder;
    const std::string picture = folder / "p.png";
    WritePng(picture, 64, 32);
    // Sides are rounded to the nearest pixel: 10.4 gives 10 and 5.6 gives 6, where cutting off the
    // fraction would give 5.
    UtilixResizeImageAtPath(picture.c_str(), 10.4f, 5.6f);
    EXPECT_EQ(Taken(UtilixGetImageSize(picture.c_str())), "10,6");
    // Zero, negative, huge and NaN sides each leave the picture at 10 by 6. NaN needs care because
    // every ordered comparison with it is false, so a plain test for side <= 0 lets it through.
    for (float side : {0.0f, -3.0f, 1e9f, std::numeric_limits<float>::quiet_NaN()})
    {
        UtilixResizeImageAtPath(picture.c_str(), side, 4.0f);
        EXPECT_EQ(Taken(UtilixGetImageSize(picture.c_str())), "10,6") << side;
    }
    const std::string text = folder / "t.png";
    std::ofstream(text) << "words";
    UtilixResizeImageAtPath(text.c_str(), 4.0f, 4.0f);
    UtilixResizeImageAtPath((folder / "missing.png").c_str(), 4.0f, 4.0f);
    // Five bytes is the length of "words", so the text file was not replaced by an encoded
    // picture.
    EXPECT_EQ(std::filesystem::file_size(text), 5u);
    EXPECT_FALSE(std::filesystem::exists(folder / "missing.png"));
}

TEST_F(UtilityTest, OnlyPicturesGoToTheAlbum)
{
    TemporaryFolder folder;
    WritePng(folder / "a.png", 2, 2);
    std::ofstream(folder / "b.png") << "no";
    UtilixSaveImageToPhotoAlbum((folder / "a.png").c_str());
    UtilixSaveImageToPhotoAlbum((folder / "b.png").c_str());
    UtilixSaveImageToPhotoAlbum(nullptr);
    // The album keeps the path of the one real picture. The text file and the null path leave no
    // entry.
    EXPECT_EQ(utility::GetAlbum(), std::vector<std::string>{folder / "a.png"});
}

// The digest is MD5 (checked on a published vector), over the profile's
// address as the system writes it, with the bundle identifier for the
// application's own identifier.
TEST_F(UtilityTest, DeviceIdentifiersAreDigestsOfTheHardwareAddress)
{
    EXPECT_EQ(utility::Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    foundation::DeviceProfile profile = foundation::GetDeviceProfile();
    // The first byte is below 0x10 to show that each byte is written as two upper-case digits:
    // 0x0a becomes "0A", not "A".
    profile.networkAddress = std::array<uint8_t, 6>{0x0a, 0x1b, 0x2c, 0x3d, 0x4e, 0x5f};
    foundation::SetDeviceProfile(profile);
    EXPECT_EQ(Taken(UtilixUniqueGlobalDeviceIdentifier()), utility::Md5Hex("0A:1B:2C:3D:4E:5F"));
    EXPECT_EQ(Taken(UtilixUniqueDeviceIdentifier()),
              utility::Md5Hex(std::string("0A:1B:2C:3D:4E:5F") + foundation::GetMainBundleIdentifier()));

    // Without an address the global identifier is null, but the application's own still has 32
    // characters, the length of an MD5 digest in hex.
    profile.networkAddress.reset();
    foundation::SetDeviceProfile(profile);
    EXPECT_EQ(Taken(UtilixUniqueGlobalDeviceIdentifier()), "(null)");
    EXPECT_EQ(Taken(UtilixUniqueDeviceIdentifier()).size(), 32u);
}

TEST_F(UtilityTest, ThePreferredLanguageIsTheProfilesFirstOrNone)
{
    foundation::DeviceProfile profile = foundation::GetDeviceProfile();
    profile.languages = {"de", "en"};
    foundation::SetDeviceProfile(profile);
    EXPECT_EQ(Taken(UtilixGetPreferredLanguage()), "de");
    profile.languages.clear();
    foundation::SetDeviceProfile(profile);
    EXPECT_EQ(Taken(UtilixGetPreferredLanguage()), "(null)");
}

TEST_F(UtilityTest, AnEmptyAliasStoresNone)
{
    UtilixSetPushCredentials("key", "secret", "");
    ASSERT_TRUE(utility::GetPushCredentials());
    EXPECT_FALSE(utility::GetPushCredentials()->alias);
    // A second call replaces the stored credentials, so the alias goes from none to "ana".
    UtilixSetPushCredentials("key", "secret", "ana");
    EXPECT_EQ(utility::GetPushCredentials()->alias, "ana");
}
} // namespace
