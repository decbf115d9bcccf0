#include "Runtime/PlatformEntry/DeviceQueries.h"

#include "Classes/Orvex/DeviceSettings.h"
#include "platform/foundation/Clock.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace
{
TEST(DeviceQueriesTest, LanguageCodesMatchExactlyFirstThenByTheirFirstTwoLetters)
{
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
    EXPECT_EQ(GetSystemLanguageFromCode(nullptr), kSystemLanguageUnknown);
}

TEST(DeviceQueriesTest, LanguageNumbersGiveTheirTwoLetterCodeOrNothing)
{
    const std::pair<int, const char*> cases[] = {
        {0, "af"}, {6, "zh"}, {17, "he"}, {20, "id"}, {26, "no"}, {31, "hr"}, {37, "tr"},
        {39, "vi"}, {40, ""}, {41, ""}, {42, ""}, {-1, ""},
    };
    for (const auto& [language, code] : cases)
        EXPECT_STREQ(SystemLanguageToISOCode(language), code) << language;
}

TEST(DeviceQueriesTest, CachedAnswersAgreeAcrossThreadsThatAskFirstTogether)
{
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
    for (std::thread& thread : threads)
        thread.join();
    for (size_t i = 0; i < processors.size(); ++i)
    {
        EXPECT_EQ(processors[i], processors[0]);
        EXPECT_EQ(languages[i], languages[0]);
        EXPECT_EQ(memory[i], memory[0]);
    }
    EXPECT_GE(processors[0], 1);
    EXPECT_EQ(languages[0], GetSystemLanguageFromCode(GetDeviceLanguage()));
}

TEST(DeviceQueriesTest, TimeSinceStartupFollowsTheProcessClockAndNeverDecreases)
{
    foundation::SetClockVirtual(true);
    const double before = GetTimeSinceStartup();
    foundation::AdvanceVirtualClock(0.5);
    const double after = GetTimeSinceStartup();
    EXPECT_DOUBLE_EQ(after - before, 0.5);
    foundation::AdvanceVirtualClock(-3.0);
    EXPECT_GE(GetTimeSinceStartup(), after);
    foundation::SetClockVirtual(false);
}

TEST(DeviceQueriesTest, BackupFlagsOutsideTheMaskChangeNothing)
{
    // No file exists at the path: succeeding proves the attribute was not touched.
    EXPECT_TRUE(SetFileBackupFlags("/nonexistent/file", 0, 1));
    EXPECT_TRUE(SetFileBackupFlags("/nonexistent/file", 1, 0));
    EXPECT_FALSE(SetFileBackupFlags("/nonexistent/file", 1, 1));
    EXPECT_FALSE(SetFileBackupFlags("/nonexistent/file", 8, 0));
}
} // namespace
