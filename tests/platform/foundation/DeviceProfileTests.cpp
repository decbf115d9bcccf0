/*
 * Checks how "key = value" text becomes a DeviceProfile, and which file that text is taken from.
 * The parsing tests go through Parse and compare single fields, with a list of problems for the
 * lines that were refused. The file tests work on the process-wide current profile: they arrange
 * the environment, the replay's path and the files first, call ReloadDeviceProfile, and then read
 * the result. That profile outlives a test, so each file test ends by setting a default one.
 */
#include "platform/foundation/DeviceProfile.h"

#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace
{
using foundation::CaptureAuthorizationStatus;
using foundation::DeviceIdiom;
using foundation::DeviceProfile;

// The parser writes over a default-constructed profile, so a field the text doesn't set still
// equals the one in DeviceProfile(). A caller that passes no list learns of a refused line only
// through the field it left alone.
DeviceProfile Parse(const std::string& text, std::vector<std::string>* problems = nullptr)
{
    DeviceProfile profile;
    foundation::ParseDeviceProfile(text, profile, problems);
    return profile;
}

TEST(DeviceProfileParsing, EveryKeyReachesItsField)
{
    std::vector<std::string> problems;
    // Besides the keys, the text mixes the layouts the parser has to accept: a comment, a blank
    // line, spaces before a key, no spaces around the sign, and one line that ends in \r\n.
    const DeviceProfile profile = Parse("# an iPad\n"
                                        "model = iPad6,7\n"
                                        "  systemName=iOS  \n"
                                        "systemVersion = 6.1.3\r\n"
                                        "metal = yes\n"
                                        "\n"
                                        "idiom = pad\n"
                                        "screenWidth = 1024\n"
                                        "screenHeight = 1366\n"
                                        "screenScale = 2.5\n"
                                        "languages = fr-CA, en ,de\n"
                                        "region = CA\n"
                                        "vendorIdentifier = VENDOR\n"
                                        "advertisingService = no\n"
                                        "advertisingIdentifier = AD = ID\n"
                                        "advertisingTrackingEnabled = no\n"
                                        "networkAddress = 0a:1B:2c:3D:4e:5F\n"
                                        "captureAuthorizationQuery = no\n"
                                        "videoCaptureStatus = denied\n"
                                        "audioCaptureStatus = notDetermined\n"
                                        "cpuCount = 1\n"
                                        "systemFontSize = 24\n"
                                        "network = cellular\n"
                                        "carrierName = Orbit Mobile\n"
                                        "carrierIsoCountryCode = de\n"
                                        "carrierMobileCountryCode = 262\n"
                                        "carrierMobileNetworkCode = 01\n"
                                        "timeZone = -0930\n"
                                        "locale = de_DE\n"
                                        "userAgent = Agent/1.0 (Test)\n"
                                        "locationServicesEnabled = no\n"
                                        "locationAuthorization = whenInUse\n"
                                        "musicPlaybackState = seekingBackward\n"
                                        "servedSchemes = HTTPS, bilm\n"
                                        "canSendMail = no\n",
                                        &problems);
    // The streamed front() is evaluated only when the expectation fails, which is when the list
    // has an element; an empty list is never read.
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(profile.model, "iPad6,7");
    EXPECT_EQ(profile.systemName, "iOS");
    EXPECT_EQ(profile.systemVersion, "6.1.3");
    EXPECT_TRUE(profile.metalOffered);
    EXPECT_EQ(profile.idiom, DeviceIdiom::Pad);
    EXPECT_EQ(profile.screenWidth, 1024);
    EXPECT_EQ(profile.screenHeight, 1366);
    EXPECT_FLOAT_EQ(profile.screenScale, 2.5f);
    // The list splits at commas and each part loses its outer spaces, so "fr-CA, en ,de" gives
    // three clean names in the order written, with their case kept.
    EXPECT_EQ(profile.languages, (std::vector<std::string>{"fr-CA", "en", "de"}));
    EXPECT_EQ(profile.region, "CA");
    EXPECT_EQ(profile.vendorIdentifier, "VENDOR");
    EXPECT_FALSE(profile.advertisingService);
    // Only the first equals sign separates key from value; the second one belongs to the value "AD
    // = ID".
    EXPECT_EQ(profile.advertisingIdentifier, "AD = ID");
    EXPECT_FALSE(profile.advertisingTrackingEnabled);
    // Stops the test here when there is no address, because the next line dereferences the
    // optional.
    ASSERT_TRUE(profile.networkAddress.has_value());
    // Hex digits are read in either case: "0a" gives 0x0A and "1B" gives 0x1B.
    EXPECT_EQ(*profile.networkAddress, (std::array<uint8_t, 6>{0x0A, 0x1B, 0x2C, 0x3D, 0x4E, 0x5F}));
    EXPECT_FALSE(profile.captureAuthorizationQuery);
    EXPECT_EQ(profile.videoCaptureStatus, CaptureAuthorizationStatus::Denied);
    EXPECT_EQ(profile.audioCaptureStatus, CaptureAuthorizationStatus::NotDetermined);
    EXPECT_EQ(profile.cpuCount, 1);
    EXPECT_EQ(profile.systemFontSize, 24);
    EXPECT_EQ(profile.network, foundation::NetworkConnection::Cellular);
    EXPECT_EQ(profile.carrierName, "Orbit Mobile");
    EXPECT_EQ(profile.carrierIsoCountryCode, "de");
    EXPECT_EQ(profile.carrierMobileCountryCode, "262");
    // The carrier codes are text, not numbers, so the leading zero of "01" survives.
    EXPECT_EQ(profile.carrierMobileNetworkCode, "01");
    // The sign applies to hours and minutes together: -0930 is -(9 * 60 + 30) = -570. Negating the
    // hours alone would give -510.
    EXPECT_EQ(profile.timeZoneOffsetMinutes, -570);
    EXPECT_EQ(profile.locale, "de_DE");
    EXPECT_EQ(profile.userAgent, "Agent/1.0 (Test)");
    EXPECT_FALSE(profile.locationServicesEnabled);
    EXPECT_EQ(profile.locationAuthorization, foundation::LocationAuthorizationStatus::WhenInUse);
    EXPECT_EQ(profile.musicPlaybackState, foundation::MusicPlaybackState::SeekingBackward);
    // Schemes are stored in lower case, unlike the languages above, so "HTTPS" comes back as
    // "https".
    EXPECT_EQ(profile.servedSchemes, (std::vector<std::string>{"https", "bilm"}));
    EXPECT_FALSE(profile.canSendMail);
}

// Each text goes to minutes and back: +0545 becomes 5 * 60 + 45 = 345 and is written as +0545
// again. In -0030 the hours are zero, so the writer has to take the sign from the whole offset of
// -30 and not from the hour part.
TEST(DeviceProfileParsing, TheTimeZoneWritesAsTheDateFormatZ)
{
    EXPECT_EQ(foundation::FormatTimeZoneOffset(Parse("timeZone = UTC\n").timeZoneOffsetMinutes), "+0000");
    EXPECT_EQ(foundation::FormatTimeZoneOffset(Parse("timeZone = +0545\n").timeZoneOffsetMinutes), "+0545");
    EXPECT_EQ(foundation::FormatTimeZoneOffset(Parse("timeZone = -0030\n").timeZoneOffsetMinutes), "-0030");
}

TEST(DeviceProfileParsing, EmptyValuesMeanNoAnswer)
{
    const DeviceProfile profile = Parse(
        "systemName =\nsystemVersion=\nlanguages = \nnetworkAddress =\nregion =\ncarrierName = Orbit\ncarrierName =\n");
    // The key comes twice: the later line wins, and its empty value clears the "Orbit" stored by
    // the earlier one instead of being skipped. The optional ends without a value, not with an
    // empty string.
    EXPECT_FALSE(profile.carrierName.has_value());
    EXPECT_FALSE(profile.systemName.has_value());
    EXPECT_FALSE(profile.systemVersion.has_value());
    EXPECT_TRUE(profile.languages.empty());
    EXPECT_TRUE(profile.region.empty());
    EXPECT_FALSE(profile.networkAddress.has_value());
}

TEST(DeviceProfileParsing, RejectedLinesAreReportedAndKeepTheDefault)
{
    const DeviceProfile defaults;
    // Many cases sit just beside an accepted form: "Yes" differs from "yes" only in case, +0160
    // has 60 minutes, 0100 lacks its sign, and the short address has five bytes instead of six. An
    // empty locale is refused although an empty region is accepted.
    const struct
    {
        const char* line;
        const char* problemStart;
    } cases[] = {
        {"idiom = watch", "line 2: invalid value 'watch' for 'idiom'"},
        {"screenWidth = wide", "line 2: invalid value 'wide' for 'screenWidth'"},
        {"screenWidth = -3", "line 2: invalid value"},
        {"screenWidth = 12x", "line 2: invalid value"},
        {"screenScale = 0", "line 2: invalid value"},
        {"cpuCount = 0", "line 2: invalid value"},
        {"cpuCount = 1000000", "line 2: invalid value"},
        {"systemFontSize = 0", "line 2: invalid value"},
        {"systemFontSize = 5000", "line 2: invalid value"},
        {"advertisingService = Yes", "line 2: invalid value"},
        {"metal = on", "line 2: invalid value"},
        {"networkAddress = 01:02:03:04:05", "line 2: invalid value"},
        {"networkAddress = 01-02-03-04-05-06", "line 2: invalid value"},
        {"networkAddress = 0g:02:03:04:05:06", "line 2: invalid value"},
        {"videoCaptureStatus = granted", "line 2: invalid value"},
        {"network = Wifi", "line 2: invalid value"},
        {"timeZone = +1500", "line 2: invalid value"},
        {"timeZone = +0160", "line 2: invalid value"},
        {"timeZone = 0100", "line 2: invalid value"},
        {"timeZone = Europe/Berlin", "line 2: invalid value"},
        {"locale =", "line 2: invalid value"},
        {"locationAuthorization = granted", "line 2: invalid value"},
        {"musicPlaybackState = Playing", "line 2: invalid value"},
        {"canSendMail = true", "line 2: invalid value"},
        {"modle = iPhone9,1", "line 2: unknown key 'modle'"},
        {"model iPhone9,1", "line 2: expected 'key = value'"},
    };
    for (const auto& c : cases)
    {
        std::vector<std::string> problems;
        const DeviceProfile profile = Parse(std::string("# first line\n") + c.line + "\n", &problems);
        // An assertion, because problems[0] is read next; it also demands that one bad line gives
        // exactly one report.
        ASSERT_EQ(problems.size(), 1u) << c.line;
        // rfind with position 0 can match only at the start, so this is a prefix test. Cases that
        // give a short problemStart leave the rest of the wording open.
        EXPECT_EQ(problems[0].rfind(c.problemStart, 0), 0u) << problems[0];
        // The same fields are compared for every case, so a refused line may neither change its
        // own field nor spill into another. For "modle" this shows that a near miss isn't taken as
        // "model".
        EXPECT_EQ(profile.model, defaults.model);
        EXPECT_EQ(profile.idiom, defaults.idiom);
        EXPECT_EQ(profile.screenWidth, defaults.screenWidth);
        EXPECT_EQ(profile.screenScale, defaults.screenScale);
        EXPECT_EQ(profile.advertisingService, defaults.advertisingService);
        EXPECT_EQ(profile.metalOffered, defaults.metalOffered);
        EXPECT_EQ(profile.networkAddress, defaults.networkAddress);
        EXPECT_EQ(profile.videoCaptureStatus, defaults.videoCaptureStatus);
        EXPECT_EQ(profile.cpuCount, defaults.cpuCount);
        EXPECT_EQ(profile.systemFontSize, defaults.systemFontSize);
        EXPECT_EQ(profile.network, defaults.network);
        EXPECT_EQ(profile.timeZoneOffsetMinutes, defaults.timeZoneOffsetMinutes);
        EXPECT_EQ(profile.locale, defaults.locale);
    }
}

TEST(DeviceProfileFile, IsReadFromTheConfiguredLocation)
{
    TemporaryFolder home;
    // Unset for this test, since a value inherited from the shell would win over the home folder
    // set next.
    ScopedEnvironmentVariable explicitProfile("ORVEX_DEVICE_PROFILE", nullptr);
    ScopedEnvironmentVariable orvexHome("ORVEX_HOME", home.Path().c_str());
    // The file doesn't exist yet: the path tells where a profile is looked for, not that one was
    // found.
    EXPECT_EQ(foundation::GetDeviceProfilePath(), home / "DeviceProfile.txt");

    // No file: every fact has its default.
    foundation::ReloadDeviceProfile();
    EXPECT_EQ(foundation::GetDeviceProfile().model, DeviceProfile().model);

    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the reload reads it.
    std::ofstream(home / "DeviceProfile.txt") << "model = iPod5,1\n";
    foundation::ReloadDeviceProfile();
    EXPECT_EQ(foundation::GetDeviceProfile().model, "iPod5,1");

    std::ofstream(home / "other.txt") << "model = iPad3,4\n";
    // A second scope on the variable that explicitProfile already covers. Locals are destroyed in
    // reverse order, so this one ends first and the two nest properly.
    ScopedEnvironmentVariable otherProfile("ORVEX_DEVICE_PROFILE", (home / "other.txt").c_str());
    EXPECT_EQ(foundation::GetDeviceProfilePath(), home / "other.txt");
    foundation::ReloadDeviceProfile();
    EXPECT_EQ(foundation::GetDeviceProfile().model, "iPad3,4");

    // A copy, so editing it leaves the current profile alone until SetDeviceProfile hands it over.
    // The model read from the file must come through that unchanged.
    DeviceProfile changed = foundation::GetDeviceProfile();
    changed.advertisingTrackingEnabled = false;
    foundation::SetDeviceProfile(changed);
    EXPECT_FALSE(foundation::GetDeviceProfile().advertisingTrackingEnabled);
    EXPECT_EQ(foundation::GetDeviceProfile().model, "iPad3,4");

    // The current profile would otherwise keep this test's model and tracking answer for whichever
    // test runs next.
    foundation::SetDeviceProfile(DeviceProfile());
}

// A replay's phone comes with it: its profile beats the home's, the
// environment's beats both, and a replay without one leaves the home's.
TEST(DeviceProfileFile, AReplaysOwnProfileIsTheDeviceUnlessTheEnvironmentNamesAnother)
{
    TemporaryFolder home;
    TemporaryFolder replay;
    ScopedEnvironmentVariable explicitProfile("ORVEX_DEVICE_PROFILE", nullptr);
    ScopedEnvironmentVariable orvexHome("ORVEX_HOME", home.Path().c_str());
    std::ofstream(home / "DeviceProfile.txt") << "model = iPod5,1\n";
    std::ofstream(replay / "DeviceProfile.txt") << "model = iPhone5,1\n";
    std::ofstream(home / "other.txt") << "model = iPad3,4\n";
    // The link points to itself, so resolving a path through it ends in an error, not in a plain
    // "not found". The lookup has to take that as no profile and fall back to the home's.
    std::filesystem::create_directory_symlink(replay / "loop", replay / "loop");
    const struct Case
    {
        const char* what;
        // Handed over as the replay's profile whether or not a readable file is there; three of
        // the cases name something that isn't one.
        std::string replayProfile;
        std::string environment; // empty: unset
        // The path that should win. The model is checked as well, to show that the file at this
        // path was the one loaded.
        std::string path;
        const char* model;
    } cases[] = {
        {"the replay's", replay / "DeviceProfile.txt", "", replay / "DeviceProfile.txt", "iPhone5,1"},
        {"the environment's", replay / "DeviceProfile.txt", home / "other.txt", home / "other.txt", "iPad3,4"},
        {"none beside the replay", replay / "missing/DeviceProfile.txt", "", home / "DeviceProfile.txt", "iPod5,1"},
        {"a folder of that name", replay.Path(), "", home / "DeviceProfile.txt", "iPod5,1"},
        {"a link that loops", replay / "loop/DeviceProfile.txt", "", home / "DeviceProfile.txt", "iPod5,1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Lives for one pass of the loop, so a name set by one case is gone before the next. An
        // empty entry becomes null, which means unset and not set to nothing.
        ScopedEnvironmentVariable named("ORVEX_DEVICE_PROFILE", c.environment.empty() ? nullptr : c.environment.c_str());
        foundation::SetReplayDeviceProfile(c.replayProfile);
        EXPECT_EQ(foundation::GetDeviceProfilePath(), c.path);
        foundation::ReloadDeviceProfile();
        EXPECT_EQ(foundation::GetDeviceProfile().model, c.model);
    }
    // The replay's path and the current profile are separate pieces of process-wide state, so both
    // are put back.
    foundation::SetReplayDeviceProfile("");
    foundation::SetDeviceProfile(DeviceProfile());
}
} // namespace
