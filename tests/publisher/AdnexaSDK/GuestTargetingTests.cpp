/*
 * Checks how the shared facade turns a guest's age, language and payer flag into ad keywords and
 * localized number words. The tests set values on the one shared instance and read the derived
 * ones back, so a value set in one test is still there in the next. The number words come from a
 * JSON table that the tests write into the main bundle's directory before asking.
 */
#include "platform/foundation/SystemLog.h"
#include "publisher/AdnexaSDK/Adnexa.h"
#include "tests/publisher/AdnexaSDK/LibraryTestBundle.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{
using adnexa::Adnexa;

TEST(GuestTargeting, AgesFallIntoTheirGroups)
{
    // The cases stand on both sides of group borders: 3 and 4, 17 and 18, 64 and 65. A negative
    // age falls into group 0, and the last group has no upper end.
    const std::pair<int, int> cases[] = {{-1, 0}, {0, 1}, {3, 1}, {4, 2}, {17, 6}, {18, 7}, {64, 11}, {65, 12}, {200, 12}};
    for (const auto& [age, group] : cases)
        EXPECT_EQ(Adnexa::ageGroupForAge(age), group) << age;
}

TEST(GuestTargeting, LanguagesAreNormalised)
{
    Adnexa& facade = Adnexa::sharedInstance();
    // Chinese keeps its script, taken from the tag itself or from the region: CN and SG give
    // "zh_Hans", HK gives "zh_Hant". Other languages lose the region and become lower case, and a
    // single letter is no language at all.
    const std::pair<const char*, const char*> cases[] = {
        {"zh-Hans-CN", "zh_Hans"}, {"zh_cn", "zh_Hans"}, {"ZH-SG", "zh_Hans"}, {"zh-HK", "zh_Hant"},
        {"zh-Hant-TW", "zh_Hant"}, {"EN-gb", "en"},      {"pt-BR", "pt"},      {"zh", "zh"},
        {"x", ""},
    };
    for (const auto& [given, stored] : cases)
    {
        facade.setGuestPreferredLanguage(std::string(given));
        EXPECT_EQ(facade.guestPreferredLanguage(), stored) << given;
    }
    facade.setGuestPreferredLanguage(std::nullopt);
    EXPECT_EQ(facade.guestPreferredLanguage(), "");
}

TEST(GuestTargeting, TheKeywordStringListsTheFivePairsInOrder)
{
    Adnexa& facade = Adnexa::sharedInstance();
    facade.setGuestAge(20);
    facade.setGuestIsPayer(true);
    facade.setGuestPreferredLanguage(std::string("de_DE"));
    // Age 20 falls into group 7, like 18 above, and "de_DE" is stored as "de".
    EXPECT_EQ(facade.getAutomaticSegmentationKeywords(),
              "QLB_rp_age:7,QLB_rp_dev:" + facade.deviceModel() + ",QLB_rp_lang:de,QLB_rp_mon:1,QLB_rp_rvs:1");
    // Commas separate the pairs, so one inside the model name would split its pair in two.
    EXPECT_EQ(facade.deviceModel().find(','), std::string::npos);
    facade.setGuestIsPayer(false);
    EXPECT_EQ(facade._getAutomaticSegmentationKeywordsDictionary().at("QLB_rp_mon"), "0");
}

TEST(GuestTargeting, NumberWordsFallBackToEnglishAndAnIncompleteEntryGivesNone)
{
    LibraryTestBundle bundle;
    // The German entry lacks "7" on purpose, while French is missing as a whole. The temporary
    // stream closes at the end of this statement, so the table is on disk before the facade reads
    // it.
    std::ofstream(foundation::GetMainBundlePath() + "/number_translations.json")
        << R"({"en": {"0":"zero","1":"one","2":"two","3":"three","4":"four","5":"five","6":"six","7":"seven","8":"eight","9":"nine"},
               "de": {"0":"null","1":"eins","2":"zwei","3":"drei","4":"vier","5":"fünf","6":"sechs","8":"acht","9":"neun"}})";
    std::vector<std::string> systemLines;
    foundation::SetSystemLogSink([&](const std::string& line) { systemLines.push_back(line); });
    Adnexa& facade = Adnexa::sharedInstance();
    facade.setGuestPreferredLanguage(std::string("fr"));
    EXPECT_EQ(facade.getLocalizedNumberWord(7), "seven");
    EXPECT_EQ(facade.getLocalizedNumberWord(-1), "");
    EXPECT_EQ(facade.getLocalizedNumberWord(10), "");
    EXPECT_TRUE(systemLines.empty());
    facade.setGuestPreferredLanguage(std::string("de"));
    // One missing digit makes the whole language unusable: even 0, which the German entry has,
    // gives "" and a log line, with no fall back to English. The absent French fell back silently.
    EXPECT_EQ(facade.getLocalizedNumberWord(0), "");
    ASSERT_EQ(systemLines.size(), 1u);
    EXPECT_EQ(systemLines[0], "[Adnexa] Couldn't update number words for the selected language");
    // The sink refers to the local list of lines, so it has to go before that list does.
    foundation::SetSystemLogSink(nullptr);
}

TEST(GuestTargeting, TheShippedNumberWordsHoldEveryDigitOfEachLanguage)
{
    LibraryTestBundle bundle;
    std::ifstream shipped(std::string(ORVEX_CONTENT_DIR) + "/bundle/number_translations.json", std::ios::binary);
    ASSERT_TRUE(shipped);
    // The shipped table is copied into the test's bundle, so the facade reads the real content by
    // its usual path.
    std::ofstream(foundation::GetMainBundlePath() + "/number_translations.json") << shipped.rdbuf();
    Adnexa& facade = Adnexa::sharedInstance();
    for (const char* language : {"en", "de", "fr", "es", "it", "pt", "nl", "sv", "pl", "tr", "ru", "ja", "ko", "zh_Hans", "zh_Hant"})
    {
        facade.setGuestPreferredLanguage(std::string(language));
        for (int digit = 0; digit < 10; ++digit)
            EXPECT_FALSE(facade.getLocalizedNumberWord(digit).empty()) << language << " " << digit;
    }
    facade.setGuestPreferredLanguage(std::string("en"));
    EXPECT_EQ(facade.getLocalizedNumberWord(3), "three");
}
} // namespace
