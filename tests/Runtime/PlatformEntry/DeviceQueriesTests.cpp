/*
 * Checks the answers the engine gets from the platform: language, memory and processors, time,
 * backup flags, reachability, digests, fonts, text conversion and the advertising record. Many
 * tests feed a table of inputs through one query and compare the results. The device profile and
 * the virtual clock belong to the whole process, so tests that change them put them back before
 * they end.
 */
#include "Runtime/PlatformEntry/DeviceQueries.h"

#include "Classes/Orvex/DeviceSettings.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/FontDescriptor.h"
#include "platform/foundation/NetworkReachability.h"

#include <netinet/in.h>
#include <sys/socket.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace
{
TEST(DeviceQueriesTest, LanguageCodesMatchExactlyFirstThenByTheirFirstTwoLetters)
{
    // Both zh-TW and zh-Hans-CN give 6, the number of plain zh, while zh-Hant and zh-HK give 41,
    // which their first two letters alone could not. The older codes iw and in give the same
    // numbers as he and id. A code that matches nothing, or has fewer than two letters, gives 42.
    const struct
    {
        const char* code;
        int language;
    } cases[] = {
        {"pt-BR", 28}, {"zh-TW", 6}, {"zh-Hant", 41}, {"zh-HK", 41}, {"zh-Hans-CN", 6},
        {"xx", 42},    {"in", 20},   {"en-GB", 10},   {"iw", 17},    {"nb", 26},
        {"tr", 37},    {"hr", 31},   {"e", 42},       {"", 42},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(GetSystemLanguageFromCode(c.code), c.language);
    }
    // Null must be caught before any letter is read.
    EXPECT_EQ(GetSystemLanguageFromCode(nullptr), kSystemLanguageUnknown);
}

TEST(DeviceQueriesTest, LanguageNumbersGiveTheirTwoLetterCodeOrNothing)
{
    // This does not undo the lookup above in full: 41 has no two-letter code, and 20 gives "id"
    // even if it came from "in". Numbers without a code, -1 included, give an empty string rather
    // than null, so callers can read the result.
    const std::pair<int, const char*> cases[] = {
        {0, "af"}, {6, "zh"}, {17, "he"}, {20, "id"}, {26, "no"}, {31, "hr"}, {37, "tr"},
        {39, "vi"}, {40, ""}, {41, ""}, {42, ""}, {-1, ""},
    };
    for (const auto& [language, code] : cases)
        EXPECT_STREQ(SystemLanguageToISOCode(language), code) << language;
}

TEST(DeviceQueriesTest, CachedAnswersAgreeAcrossThreadsThatAskFirstTogether)
{
    // Sized before the threads start, so the storage never moves, and each thread writes to its
    // own index. That is why the results need no lock.
    std::vector<int> processors(8), languages(8), memory(8);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < processors.size(); ++i)
        threads.emplace_back(
            [&, i]
            {
                processors[i] = GetProcessorCount();
                languages[i] = GetSystemLanguage();
                memory[i] = GetPhysicalMemoryMB();
            });
    // The results may be read only after all threads have ended.
    for (std::thread& thread : threads)
        thread.join();
    for (size_t i = 0; i < processors.size(); ++i)
    {
        EXPECT_EQ(processors[i], processors[0]);
        EXPECT_EQ(languages[i], languages[0]);
        EXPECT_EQ(memory[i], memory[0]);
    }
    EXPECT_GE(processors[0], 1);
    // The cached language must equal the one worked out afresh from the device's code.
    EXPECT_EQ(languages[0], GetSystemLanguageFromCode(GetDeviceLanguage()));
}

TEST(DeviceQueriesTest, TimeSinceStartupFollowsTheProcessClockAndNeverDecreases)
{
    // A virtual clock moves only when it is advanced, which makes the difference exactly 0.5
    // instead of depending on the machine.
    foundation::SetClockVirtual(true);
    const double before = GetTimeSinceStartup();
    foundation::AdvanceVirtualClock(0.5);
    const double after = GetTimeSinceStartup();
    EXPECT_DOUBLE_EQ(after - before, 0.5);
    // Sets the clock 3 seconds back, well before the first reading. The reported time must not
    // follow it below the last value given out.
    foundation::AdvanceVirtualClock(-3.0);
    EXPECT_GE(GetTimeSinceStartup(), after);
    // The clock is shared by the process, so later tests need the real one again.
    foundation::SetClockVirtual(false);
}

TEST(DeviceQueriesTest, BackupFlagsOutsideTheMaskChangeNothing)
{
    // No file exists at the path: succeeding proves the attribute was not touched.
    EXPECT_TRUE(SetFileBackupFlags("/nonexistent/file", 0, 1));
    EXPECT_TRUE(SetFileBackupFlags("/nonexistent/file", 1, 0));
    // With both numbers at 1 the attribute has to be written, and that fails because the file is
    // missing.
    EXPECT_FALSE(SetFileBackupFlags("/nonexistent/file", 1, 1));
    // 8 is refused even though the last argument is 0, unlike 1 in the same place two calls above.
    EXPECT_FALSE(SetFileBackupFlags("/nonexistent/file", 8, 0));
}
} // namespace

namespace
{
// Puts a device profile in place for one test and the old one back after.
class ProfileFixture : public ::testing::Test
{
protected:
    void SetUp() override { m_Saved = foundation::GetDeviceProfile(); }
    void TearDown() override { foundation::SetDeviceProfile(m_Saved); }
    void UseNetwork(foundation::NetworkConnection connection)
    {
        // Starts from the saved profile, not the current one, so nothing but the network differs
        // from the device's own values.
        foundation::DeviceProfile profile = m_Saved;
        profile.network = connection;
        foundation::SetDeviceProfile(profile);
    }

private:
    foundation::DeviceProfile m_Saved;
};

using InternetReachabilityTest = ProfileFixture;

TEST_F(InternetReachabilityTest, TheConnectionOfTheDeviceDecidesHowTheInternetIsReached)
{
    using foundation::NetworkConnection;
    // A connection that must first be set up counts as not reachable, just like an offline or
    // unknown one.
    const std::pair<NetworkConnection, int> cases[] = {
        {NetworkConnection::LocalArea, kReachableViaLocalAreaNetwork},
        {NetworkConnection::Cellular, kReachableViaCarrierDataNetwork},
        {NetworkConnection::ConnectionRequired, kNotReachable},
        {NetworkConnection::Offline, kNotReachable},
        {NetworkConnection::Unknown, kNotReachable},
    };
    for (const auto& [connection, reachability] : cases)
    {
        // The profile changes between questions in one process, so an answer remembered from the
        // first case would fail the second.
        UseNetwork(connection);
        EXPECT_EQ(GetInternetReachability(), reachability) << static_cast<int>(connection);
    }
}

TEST(NetworkReachabilityTest, OnlyAWholeIPv4OrIPv6AddressMakesAReference)
{
    // The address and port stay zero, since it is the family and the length that decide whether a
    // reference is made.
    sockaddr_in v4{};
    v4.sin_family = AF_INET;
    sockaddr_in6 v6{};
    v6.sin6_family = AF_INET6;
    sockaddr_in local{};
    // Has the size of an IPv4 address but another family, so a check of the length alone would let
    // it through.
    local.sin_family = AF_UNIX;
    const auto* v4Address = reinterpret_cast<const sockaddr*>(&v4);
    EXPECT_NE(foundation::NetworkReachability::CreateWithAddress(v4Address, sizeof(v4)), nullptr);
    EXPECT_NE(foundation::NetworkReachability::CreateWithAddress(reinterpret_cast<const sockaddr*>(&v6),
                                                                 sizeof(v6)),
              nullptr);
    // One byte short of a whole address is already refused.
    EXPECT_EQ(foundation::NetworkReachability::CreateWithAddress(v4Address, sizeof(v4) - 1), nullptr);
    EXPECT_EQ(foundation::NetworkReachability::CreateWithAddress(reinterpret_cast<const sockaddr*>(&local),
                                                                 sizeof(local)),
              nullptr);
    EXPECT_EQ(foundation::NetworkReachability::CreateWithAddress(nullptr, sizeof(v4)), nullptr);
}

TEST(DeviceQueriesTest, MD5DigestsMatchTheReferenceValues)
{
    // The last input holds a zero byte, so its length is given explicitly; otherwise the string
    // would end before its first byte.
    const std::pair<std::string, std::string> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {std::string("\0\xff", 2), "d07d34efac6328007ad67c7e0a985e00"},
    };
    for (const auto& [input, expected] : cases)
    {
        uint8_t digest[16];
        ASSERT_TRUE(ComputeMD5(input.data(), input.size(), digest));
        // 32 digits and the final zero. Each snprintf writes two digits and a zero, which the next
        // one overwrites; the last starts at 30 and ends exactly at index 32.
        char hex[33];
        for (int i = 0; i < 16; ++i)
            std::snprintf(hex + i * 2, 3, "%02x", digest[i]);
        EXPECT_EQ(std::string(hex), expected) << input.size();
    }
    // Starts with another value, so 0xd4 can only come from the call. It is the first byte of the
    // digest of the empty text in the table above.
    uint8_t digest[16] = {1};
    EXPECT_TRUE(ComputeMD5(nullptr, 0, digest));
    EXPECT_EQ(digest[0], 0xd4) << "no bytes at all digest as the empty text";
}

TEST(DeviceQueriesTest, SystemFontsAreFoundByFamilyWithTheAskedTraits)
{
    SystemFontInfo info;
    // Bold is asked for by its own argument and italic through the traits; together they must
    // select a single face that has both.
    FindSystemFont(info, "DejaVu Sans", true, foundation::kFontTraitItalic);
    EXPECT_EQ(info.familyName, "DejaVu Sans");
    EXPECT_TRUE(info.bold);
    EXPECT_TRUE(info.italic);
    EXPECT_EQ(info.fontName, "DejaVuSans-BoldOblique");
    // Compares only the file name, because the font directory differs between systems.
    EXPECT_NE(info.filePath.find("DejaVuSans-BoldOblique.ttf"), std::string::npos) << info.filePath;

    // Uses the same record again, so bold and italic must be set back to false, not merely left
    // alone.
    FindSystemFont(info, "dejavu sans", false, 0);
    EXPECT_EQ(info.fontName, "DejaVuSans") << "the family is compared without case";
    EXPECT_FALSE(info.bold);
    EXPECT_FALSE(info.italic);
}

TEST(DeviceQueriesTest, AnUnknownFamilyClearsTheTextsButKeepsBoldAndItalic)
{
    SystemFontInfo info;
    info.fontName = info.familyName = info.styleName = info.filePath = "stale";
    // The calls below ask for neither bold nor italic. If the flags are still true afterwards, a
    // failed lookup did not write them.
    info.bold = info.italic = true;
    for (const char* family : {"No Such Family Anywhere", "", static_cast<const char*>(nullptr)})
    {
        FindSystemFont(info, family, false, 0);
        // The joined text is empty only if all four parts are.
        EXPECT_EQ(info.fontName + info.familyName + info.styleName + info.filePath, "");
        EXPECT_TRUE(info.bold && info.italic);
    }
}
} // namespace

namespace
{
TEST(DeviceQueriesTest, PlatformStringsCrossOnlyAsValidUtf8)
{
    // Text goes across whole or not at all: the truncated case loses its valid "cut " too and
    // becomes empty. A zero byte is valid, so the last text has an explicit length of 10 to keep
    // what follows the zero.
    const struct
    {
        std::string text;
        bool valid;
    } cases[] = {
        {"", true},
        {"plain", true},
        {"gr\xc3\xbc\xc3\x9f \xf0\x9f\x98\x80",
         true},                  // two-byte letters and a character beyond the basic plane
        {"cut \xe2\x82", false}, // a truncated last character
        {"\xc0\xaf", false},     // an overlong form
        {"\xed\xa0\x80", false}, // an encoded surrogate
        {std::string("nul\0inside", 10), true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        const std::string expected = c.valid ? c.text : std::string();
        const EngineString text = PlatformStringToText(&c.text);
        EXPECT_EQ(std::string(text.data(), text.size()), expected);
        EXPECT_EQ(TextToPlatformString(EngineString(c.text.data(), c.text.size())), expected);
        // A plain C string ends at its first zero byte and would carry just "nul", so that case is
        // left out for this overload.
        if (c.text.find('\0') == std::string::npos)
        {
            EXPECT_EQ(TextToPlatformString(c.text.c_str()), expected);
        }
    }
    EXPECT_EQ(PlatformStringToText(nullptr).size(), 0u);
    EXPECT_EQ(TextToPlatformString(static_cast<const char*>(nullptr)), "");
}
} // namespace

namespace
{
TEST(DeviceQueriesTest, ThreadsLookingUpFontsTogetherAllFindTheSameFont)
{
    std::vector<std::string> found(8);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < found.size(); ++i)
        threads.emplace_back(
            [&found, i]
            {
                SystemFontInfo info;
                // Bold and regular alternate, so threads ask for different faces at the same
                // moment. A result shared between them would mix up the paths.
                for (int round = 0; round < 20; ++round)
                {
                    FindSystemFont(info, "DejaVu Sans Mono", round % 2 == 0, 0);
                    // Regular rounds are not recorded, so the stored path is that of the last bold
                    // round, number 18.
                    if (round % 2 == 0)
                        found[i] = info.filePath;
                }
            });
    for (std::thread& thread : threads)
        thread.join();
    for (const std::string& path : found)
    {
        EXPECT_NE(path.find("DejaVuSansMono-Bold.ttf"), std::string::npos) << path;
        // All threads must agree on the full path, directory included.
        EXPECT_EQ(path, found[0]);
    }
}
} // namespace

// A reset identifier or a change of the tracking setting shows at the next
// question; without the service the last identifier stays, tracking off.
TEST(DeviceQueriesTest, TheAdvertisingRecordFollowsTheProfileAndKeepsTheLastIdentifierWithoutTheService)
{
    const foundation::DeviceProfile saved = foundation::GetDeviceProfile();
    foundation::DeviceProfile profile = saved;
    // The order matters: the last step expects the identifier that the second one left behind. Its
    // own identifier and its tracking value must not show, because the service is off.
    const struct
    {
        bool service;
        const char* identifier;
        bool tracking;
        const char* expectedIdentifier;
        bool expectedTracking;
    } steps[] = {
        {true, "RECORD-ONE", true, "RECORD-ONE", true},
        {true, "RECORD-TWO", false, "RECORD-TWO", false},
        {false, "RECORD-THREE", true, "RECORD-TWO", false},
    };
    for (const auto& step : steps)
    {
        profile.advertisingService = step.service;
        profile.advertisingIdentifier = step.identifier;
        profile.advertisingTrackingEnabled = step.tracking;
        foundation::SetDeviceProfile(profile);
        // A new record for each step, so an old identifier can only come from the query and not
        // from what the record held before.
        AdvertisingIdentifierRecord record;
        GetAdvertisingIdentifier(record);
        EXPECT_EQ(record.identifier, step.expectedIdentifier) << step.identifier;
        EXPECT_EQ(record.trackingEnabled, step.expectedTracking) << step.identifier;
    }
    // Failed expectations do not end the test, so this line is reached and the next test finds the
    // old profile.
    foundation::SetDeviceProfile(saved);
}
