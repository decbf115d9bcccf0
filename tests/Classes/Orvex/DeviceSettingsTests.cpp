/*
 * Tests the device queries against a described device instead of the machine the tests run on. A
 * global environment sets the home folder, the process arguments and the profile; the tests then
 * read the queries and, where an answer may change, alter the profile and read again. The profile
 * is one setting shared by all tests here, so a change stays in force until something sets it
 * back.
 */
#include "Classes/Orvex/DevicePaths.h"
#include "Classes/Orvex/DeviceSettings.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/DeviceProfile.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <sys/stat.h>
#include <sys/xattr.h>

namespace
{
// The shell keeps most answers for the whole process, so the device is
// described once, before any test asks.
TemporaryFolder* g_Home = nullptr;

// Googletest runs SetUp once before the first test and keeps the environment until the end, so the
// folder held in m_Home is there for every test.
class DeviceEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // g_Home only points at the member and owns nothing.
        g_Home = &m_Home;
        // The last argument makes this replace any value already in the environment.
        setenv("ORVEX_HOME", m_Home.Path().c_str(), 1);
        const char* arguments[] = {"bilm", "--bundle", "/opt/bilm/Bilm.app"};
        foundation::SetProcessArguments(3, arguments);

        foundation::DeviceProfile profile;
        profile.model = "iPad6,3";
        profile.systemName = "iPhone OS";
        // A version below 7 is what makes the unique identifier come from the network address.
        profile.systemVersion = "6.1";
        // The first entry is the one GetDeviceLanguage is expected to return.
        profile.languages = {"pt-BR", "en"};
        profile.vendorIdentifier = "VENDOR-ID";
        // The digest expected by the unique identifier test depends on these six bytes, so the two
        // must change together.
        profile.networkAddress = std::array<uint8_t, 6>{0x0A, 0x1B, 0x2C, 0x3D, 0x4E, 0x5F};
        foundation::SetDeviceProfile(profile);
    }

private:
    TemporaryFolder m_Home;
};

// Registered while statics are initialised, before the tests run. Googletest takes ownership of
// the object, and the variable exists only to make the call happen.
[[maybe_unused]] ::testing::Environment* const g_Environment =
    ::testing::AddGlobalTestEnvironment(new DeviceEnvironment);

// Works on a copy and stores the whole profile back, so fields the change does not touch keep
// their values. The plain function pointer accepts only lambdas without captures.
void UpdateProfile(void (*change)(foundation::DeviceProfile&))
{
    foundation::DeviceProfile profile = foundation::GetDeviceProfile();
    change(profile);
    foundation::SetDeviceProfile(profile);
}

// A null path or a failed stat counts as no folder.
bool IsFolder(const char* path)
{
    struct stat status;
    return path != nullptr && stat(path, &status) == 0 && S_ISDIR(status.st_mode);
}

TEST(DevicePaths, FoldersLiveUnderTheConfiguredHome)
{
    EXPECT_STREQ(GetBundlePath(), "/opt/bilm/Bilm.app");
    EXPECT_EQ(std::string(GetDocumentsPath()), *g_Home / "Documents");
    EXPECT_EQ(std::string(GetLibraryPath()), *g_Home / "Library");
    EXPECT_EQ(std::string(GetCachesPath()), *g_Home / "Library/Caches");
    // The path must exist on disk, not just read correctly.
    EXPECT_TRUE(IsFolder(GetDocumentsPath()));
    EXPECT_TRUE(IsFolder(GetCachesPath()));
    // Kept for the process: the same text object every time.
    EXPECT_EQ(GetDocumentsPath(), GetDocumentsPath());
}

TEST(DevicePaths, ExcludeFromBackupSetsAndRemovesTheMark)
{
    const std::string file = *g_Home / "save.dat";
    std::ofstream(file) << "data";

    // Removing a mark that is not there fails.
    EXPECT_FALSE(SetExcludeFromBackup(file.c_str(), false));
    ASSERT_TRUE(SetExcludeFromBackup(file.c_str(), true));
    unsigned char value[8] = {};
    // The call returns the value's size, so the mark is a single byte, checked below to be 1.
    ASSERT_EQ(getxattr(file.c_str(), "user.com.apple.MobileBackup", value, sizeof(value)), 1);
    EXPECT_EQ(value[0], 1);
    // Setting the mark twice succeeds, unlike removing one that is absent.
    EXPECT_TRUE(SetExcludeFromBackup(file.c_str(), true));
    EXPECT_TRUE(SetExcludeFromBackup(file.c_str(), false));
    // -1 means the attribute is gone altogether, not merely set to 0.
    EXPECT_EQ(getxattr(file.c_str(), "user.com.apple.MobileBackup", value, sizeof(value)), -1);

    EXPECT_FALSE(SetExcludeFromBackup((*g_Home / "missing").c_str(), true));
}

TEST(DeviceSettings, FactsComeFromTheProfile)
{
    EXPECT_STREQ(GetDeviceModel(), "iPad6,3");
    EXPECT_STREQ(GetSystemName(), "iPhone OS");
    EXPECT_STREQ(GetSystemVersion(), "6.1");
    EXPECT_STREQ(GetDeviceLanguage(), "pt-BR");
    EXPECT_STREQ(GetVendorIdentifier(), "VENDOR-ID");
    EXPECT_EQ(DeviceGenerationFromModel(), 30);
    EXPECT_TRUE(IsStylusCapableDevice());
    EXPECT_EQ(GetDeviceDPI(), 264.0f);
    // This count has no field in the profile set above, so only a lower bound is checked.
    EXPECT_GE(GetPhysicalProcessorCount(), 1);
}

TEST(DeviceSettings, AnswersAreKeptOnceComputed)
{
    const char* model = GetDeviceModel();
    UpdateProfile([](foundation::DeviceProfile& p) { p.model = "iPhone2,1"; });
    // Compares the pointers, not the text: the first answer's own buffer must come back although
    // the profile now names another model.
    EXPECT_EQ(GetDeviceModel(), model);
    EXPECT_EQ(DeviceGenerationFromModel(), 30);
    // Puts the model back for whatever test runs next.
    UpdateProfile([](foundation::DeviceProfile& p) { p.model = "iPad6,3"; });
}

TEST(DeviceSettings, UniqueIdentifierBefore7HashesTheNetworkAddress)
{
    // MD5 of "0A:1B:2C:3D:4E:5F" (upper-case pairs), in lower-case digits.
    EXPECT_STREQ(GetDeviceUniqueIdentifier(), "38617b92165ebb1f5725b703843c2897");
}

TEST(DeviceSettings, FallbackFontsEndWithNull)
{
    const char** names = GetFallbackFontNames();
    int count = 0;
    // The list carries no length, so its null end mark is the only way to find the 16 names.
    while (names[count] != nullptr)
        ++count;
    EXPECT_EQ(count, 16);
    EXPECT_STREQ(names[0], "Hiragino Kaku Gothic ProN");
    EXPECT_STREQ(names[4], "Apple SD Gothic Neo");
    EXPECT_STREQ(names[15], ".LastResort");
}

TEST(AdvertisingIdentifier, FollowsTheServiceAndKeepsTheLastAnswerWithoutIt)
{
    UpdateProfile(
        [](foundation::DeviceProfile& p)
        {
            p.advertisingService = true;
            p.advertisingIdentifier = "FIRST";
            p.advertisingTrackingEnabled = true;
        });
    EXPECT_STREQ(GetAdvertisingIdentifier(), "FIRST");
    EXPECT_TRUE(IsAdvertisingTrackingEnabled());

    // Unlike the model, these answers must follow the profile while the service is present.
    UpdateProfile(
        [](foundation::DeviceProfile& p)
        {
            p.advertisingIdentifier = "SECOND";
            p.advertisingTrackingEnabled = false;
        });
    EXPECT_STREQ(GetAdvertisingIdentifier(), "SECOND");
    EXPECT_FALSE(IsAdvertisingTrackingEnabled());

    // With the service gone, the new identifier and flag must both be ignored, so the expected
    // answers are still "SECOND" and false.
    UpdateProfile(
        [](foundation::DeviceProfile& p)
        {
            p.advertisingService = false;
            p.advertisingIdentifier = "THIRD";
            p.advertisingTrackingEnabled = true;
        });
    EXPECT_STREQ(GetAdvertisingIdentifier(), "SECOND");
    EXPECT_FALSE(IsAdvertisingTrackingEnabled());
    UpdateProfile([](foundation::DeviceProfile& p) { p.advertisingService = true; });
}

TEST(CapturePermission, MapsTheSystemStatus)
{
    using Status = foundation::CaptureAuthorizationStatus;
    // With the query available, Restricted counts as denied. Without it a known kind is granted
    // whatever the stored status says, while an unknown kind such as 0, 3 or 7 is denied either
    // way.
    const struct
    {
        bool query;
        Status video;
        Status audio;
        int kind;
        int expected;
    } cases[] = {
        {true, Status::Authorized, Status::Denied, kCaptureKindVideo, kCapturePermissionGranted},
        {true, Status::Authorized, Status::Denied, kCaptureKindAudio, kCapturePermissionDenied},
        {true, Status::NotDetermined, Status::Authorized, kCaptureKindVideo, kCapturePermissionNotDetermined},
        {true, Status::Restricted, Status::Authorized, kCaptureKindVideo, kCapturePermissionDenied},
        {true, Status::Authorized, Status::Authorized, 0, kCapturePermissionDenied},
        {true, Status::Authorized, Status::Authorized, 3, kCapturePermissionDenied},
        {false, Status::Denied, Status::Denied, kCaptureKindAudio, kCapturePermissionGranted},
        {false, Status::Denied, Status::Denied, 7, kCapturePermissionDenied},
    };
    for (const auto& c : cases)
    {
        // Written out here because UpdateProfile cannot take a lambda that captures the row.
        foundation::DeviceProfile profile = foundation::GetDeviceProfile();
        profile.captureAuthorizationQuery = c.query;
        profile.videoCaptureStatus = c.video;
        profile.audioCaptureStatus = c.audio;
        foundation::SetDeviceProfile(profile);
        EXPECT_EQ(GetCapturePermission(c.kind), c.expected) << c.kind;
    }
}
} // namespace
