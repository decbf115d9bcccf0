/*
 * Feeds good, broken, endless and random text to the info and device profile readers and checks
 * the values, the fallbacks and the reports. Parser tests pass text straight in, while bundle
 * tests write Info.txt into a temporary folder and point the process at it with a --bundle
 * argument. Those arguments and the current device profile are state of the whole process. A test
 * that changes them therefore puts them back at its end, or later tests would read its folder or
 * profile.
 */
#include "platform/foundation/Bundle.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/InfoDictionary.h"
#include "platform/foundation/KeyValueText.h"

#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

namespace
{
using namespace foundation;

TEST(InfoDictionary, ReadsTextsArraysAndReportsBadLines)
{
    std::vector<std::string> problems;
    // Two lines are bad: one has no equals sign, and the last opens a list without closing it. The
    // comment line counts as no problem, and the good lines around the bad ones still take effect.
    const Dictionary info =
        ParseInfoText("# comment\n"
                      "CFBundleIdentifier = com.example.game\n"
                      "UISupportedInterfaceOrientations = [UIInterfaceOrientationPortrait, "
                      "UIInterfaceOrientationLandscapeLeft]\n"
                      "UIStatusBarHidden = NO\n"
                      "Orvex_LoadingActivityIndicatorStyle = 2\n"
                      "broken line\n"
                      "Open = [a, b\n",
                      &problems);
    EXPECT_EQ(GetInfoString(info, "CFBundleIdentifier", ""), "com.example.game");
    EXPECT_EQ(
        GetInfoStringArray(info, "UISupportedInterfaceOrientations"),
        (std::vector<std::string>{"UIInterfaceOrientationPortrait", "UIInterfaceOrientationLandscapeLeft"}));
    // The fallback is the opposite of the file's NO, so a false can only come from the parsed
    // value.
    EXPECT_FALSE(GetInfoBool(info, "UIStatusBarHidden", true));
    EXPECT_TRUE(GetInfoBool(info, "Missing", true));
    EXPECT_EQ(GetInfoInt(info, "Orvex_LoadingActivityIndicatorStyle", -1), 2);
    // A value that is present but is no number yields the fallback, just as a missing key does.
    EXPECT_EQ(GetInfoInt(info, "CFBundleIdentifier", -1), -1);
    EXPECT_EQ(problems.size(), 2u);
}

TEST(InfoDictionary, BundleIdentifierComesFromTheBundlesInfoFileWithTheDefaultOtherwise)
{
    TemporaryFolder withInfo;
    TemporaryFolder withoutInfo;
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // bundle is read.
    std::ofstream(withInfo / "Info.txt") << "CFBundleIdentifier = com.example.other\n";
    const char* arguments[] = {"bilm", "--bundle", withInfo.Path().c_str()};
    SetProcessArguments(3, arguments);
    EXPECT_STREQ(GetMainBundleIdentifier(), "com.example.other");
    // The second folder has no Info.txt. Getting the default here shows that new arguments replace
    // what was learned from the first folder.
    arguments[2] = withoutInfo.Path().c_str();
    SetProcessArguments(3, arguments);
    EXPECT_STREQ(GetMainBundleIdentifier(), "com.orvex.bilm");
    // A count of 1 leaves just the program name, which drops the --bundle option for the tests
    // that follow.
    SetProcessArguments(1, arguments);
}

TEST(InfoDictionary, GarbledInfoAndProfileFilesAreReportedOnceAndFallBack)
{
    TemporaryFolder bundle;
    std::string garbage;
    // This makes 2000 lines, each of them bad, to show that the report does not grow with the
    // damage.
    for (int i = 0; i < 1000; ++i)
        garbage += "no equals sign here\nUISupportedInterfaceOrientations = [open\n";
    std::ofstream(bundle / "Info.txt") << garbage;
    std::ofstream(bundle / "profile.txt") << garbage << "screenWidth = -5\n";
    const char* arguments[] = {"bilm", "--bundle", bundle.Path().c_str()};
    SetProcessArguments(3, arguments);
    ScopedEnvironmentVariable profile("ORVEX_DEVICE_PROFILE", (bundle / "profile.txt").c_str());
    // Capturing has to start before the first lookup, because that lookup reads the file and
    // reports on it.
    testing::internal::CaptureStderr();
    EXPECT_STREQ(GetMainBundleIdentifier(), "com.orvex.bilm");
    // Asking again must not report again; the newline count below would catch it.
    EXPECT_STREQ(GetMainBundleIdentifier(), "com.orvex.bilm");
    EXPECT_TRUE(GetMainBundleInfo().empty());
    ReloadDeviceProfile();
    const std::string reported = testing::internal::GetCapturedStderr();
    // One line for the info file and one for the profile, however many bad lines each holds.
    EXPECT_EQ(std::count(reported.begin(), reported.end(), '\n'), 2) << reported;
    EXPECT_NE(reported.find("Info "), std::string::npos);
    EXPECT_NE(reported.find("device profile "), std::string::npos);
    // The width of -5 at the end of the profile is well formed but out of range, so the default
    // width stays.
    EXPECT_EQ(GetDeviceProfile().screenWidth, DeviceProfile().screenWidth);
    SetProcessArguments(1, arguments);
    SetDeviceProfile(DeviceProfile());
}

TEST(InfoDictionary, AnEndlessInfoFileIsRefusedAtItsLimit)
{
    TemporaryFolder bundle;
    // The device yields zero bytes without end and has no useful size to ask for beforehand, so
    // the limit has to act during the read. Without it this test would run until memory ran out.
    std::filesystem::create_symlink("/dev/zero", bundle / "Info.txt");
    const char* arguments[] = {"bilm", "--bundle", bundle.Path().c_str()};
    SetProcessArguments(3, arguments);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(GetMainBundleInfo().empty());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("larger than"), std::string::npos);
    std::string contents;
    // Past the limit the caller gets an empty text, not the first 1000 bytes, and the result
    // differs from that of a missing file.
    EXPECT_EQ(ReadWholeFile(bundle / "Info.txt", contents, 1000), FileRead::TooLarge);
    EXPECT_TRUE(contents.empty());
    EXPECT_EQ(ReadWholeFile(bundle / "none.txt", contents), FileRead::Missing);
    SetProcessArguments(1, arguments);
}

TEST(InfoDictionary, GarbledInfoAndProfileTextsNeverBreakTheParsers)
{
    const std::string seed = "CFBundleIdentifier = a\nUISupportedInterfaceOrientations = [x, y]\n"
                             "screenWidth = 320\nidiom = pad\nlanguages = en, fr\n";
    // The fixed seed gives the same 5000 texts on every run, so a failure can be repeated.
    std::mt19937 random(99);
    for (int round = 0; round < 5000; ++round)
    {
        std::string text = seed;
        // Any byte value may land anywhere, including zero bytes and line breaks, and so split
        // lines or destroy keys and brackets.
        for (int edit = 0; edit < 6; ++edit)
            text[random() % text.size()] = static_cast<char>(random());
        std::vector<std::string> problems;
        ParseInfoText(text, &problems);
        DeviceProfile profile;
        ParseDeviceProfile(text, profile, &problems);
        // Reaching this line without a crash is most of the test; beyond that, a garbled width
        // must not come out negative.
        EXPECT_GT(profile.screenWidth, -1);
    }
}

TEST(DeviceProfile, SystemVersionsCompareAsNumbers)
{
    // Compared as text, 10.0 would sort before 9.1, since 1 comes before 9. A missing part counts
    // as zero, so 9 meets 9.0, and an absent version does not meet 7.0.
    const struct
    {
        std::optional<std::string> version;
        const char* minimum;
        bool atLeast;
    } cases[] = {
        {"7.1", "7.0", true},  {"7.1", "8.0", false}, {"8.0", "8.1", false}, {"9.0.2", "9.0", true},
        {"10.0", "9.1", true}, {"9.1", "9.1", true},  {"9", "9.0", true},    {std::nullopt, "7.0", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SystemVersionAtLeast(c.version, c.minimum), c.atLeast)
            << c.version.value_or("none") << " vs " << c.minimum;
    const DeviceProfile defaults;
    for (const char* minimum : {"7.0", "8.0", "8.1", "9.0", "9.1"})
        EXPECT_TRUE(SystemVersionAtLeast(defaults.systemVersion, minimum));
    EXPECT_EQ(defaults.platform, 8);
}
} // namespace
