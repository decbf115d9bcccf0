/*
 * Checks the typed preference getters and setters against the process-wide defaults store, which
 * lives in a temporary home. Some tests write to the store directly to control the exact stored
 * type, others go through the preference functions in both directions. The rule behind them is
 * that a getter returns the caller's default when the key is absent or holds a type the getter
 * does not accept. Sync writes the store to its file, and Reload brings back what the file holds.
 */
#include "Runtime/PlatformEntry/PlayerPrefs.h"

#include "platform/foundation/UserDefaults.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
// The standard store is opened once per process, so the whole program shares
// one temporary home; each test starts from an empty store.
class PlayerPrefsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_Home = new TemporaryFolder();
        // The variable must be set before the first call to UserDefaults::Standard, which SetUp
        // makes, or the store would open outside the temporary home. It needs the folder's path,
        // so the folder is created first and deleted last.
        s_HomeVariable = new ScopedEnvironmentVariable("ORVEX_HOME", s_Home->Path().c_str());
    }
    static void TearDownTestSuite()
    {
        delete s_HomeVariable;
        delete s_Home;
    }
    void SetUp() override
    {
        foundation::UserDefaults& store = foundation::UserDefaults::Standard();
        for (const auto& [key, value] : store.GetDictionaryRepresentation())
            store.RemoveObject(key);
    }

    static TemporaryFolder* s_Home;
    static ScopedEnvironmentVariable* s_HomeVariable;
};
TemporaryFolder* PlayerPrefsTest::s_Home = nullptr;
ScopedEnvironmentVariable* PlayerPrefsTest::s_HomeVariable = nullptr;

using foundation::Number;
using foundation::NumberType;

TEST_F(PlayerPrefsTest, EachGetterReadsOnlyValuesOfItsOwnType)
{
    struct Case
    {
        const char* name;
        foundation::Value stored;
        int32_t asInt;
        float asFloat;
        std::string asString;
    };
    // An expected -1, -1.0f or "default" is the default handed to the getter and means that the
    // getter refused the stored type. The stored true, for example, reads as 1 through GetInt but
    // falls back to -1.0f through GetFloat.
    const Case cases[] = {
        {"int32", Number::Integer(7, NumberType::SInt32), 7, -1.0f, "default"},
        {"int64", Number::Integer(1234567, NumberType::SInt64), 1234567, -1.0f, "default"},
        {"bool", Number::Bool(true), 1, -1.0f, "default"},
        {"float", Number::Real(2.5, NumberType::Float32), -1, 2.5f, "default"},
        {"double", Number::Real(0.25, NumberType::Float64), -1, 0.25f, "default"},
        // Rounded as the float format rounds: too large for it is infinite.
        {"double beyond float", Number::Real(-1e300, NumberType::Float64), -1,
         -std::numeric_limits<float>::infinity(), "default"},
        {"text", foundation::Value("12"), -1, -1.0f, "12"},
        {"date", foundation::Date{5.0}, -1, -1.0f, "default"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        foundation::UserDefaults::Standard().SetObject("key", c.stored);
        EXPECT_EQ(PlayerPrefs::GetInt("key", -1), c.asInt);
        EXPECT_EQ(PlayerPrefs::GetFloat("key", -1.0f), c.asFloat);
        EXPECT_EQ(PlayerPrefs::GetString("key", "default"), c.asString);
        // HasKey looks at presence and not at type: it is true even for the date, which none of
        // the three getters can read.
        EXPECT_TRUE(PlayerPrefs::HasKey("key"));
    }
}

TEST_F(PlayerPrefsTest, SettersStoreTypesTheGettersTellApart)
{
    PlayerPrefs::SetInt("lives", 3);
    PlayerPrefs::SetFloat("volume", 0.75f);
    PlayerPrefs::SetString("name", "Ada");

    EXPECT_EQ(PlayerPrefs::GetInt("lives", 0), 3);
    // The stored integer 3 is not converted to 3.0f, so the default comes back. The float under
    // "volume" is refused by GetInt in the same way.
    EXPECT_EQ(PlayerPrefs::GetFloat("lives", 9.0f), 9.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume", 0.0f), 0.75f);
    EXPECT_EQ(PlayerPrefs::GetInt("volume", 9), 9);
    EXPECT_EQ(PlayerPrefs::GetString("name", ""), "Ada");
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 4), 4);
    EXPECT_FALSE(PlayerPrefs::HasKey("missing"));

    PlayerPrefs::DeleteKey("lives");
    EXPECT_FALSE(PlayerPrefs::HasKey("lives"));
    EXPECT_EQ(PlayerPrefs::GetInt("lives", -2), -2);
}

TEST_F(PlayerPrefsTest, AtAndUnderscoreNameTheSamePreference)
{
    // Written with one spelling and read with the other, in both directions, so the second write
    // must replace the 12 rather than create a second entry.
    PlayerPrefs::SetInt("best@level", 12);
    EXPECT_EQ(PlayerPrefs::GetInt("best_level", 0), 12);
    PlayerPrefs::SetInt("best_level", 13);
    EXPECT_EQ(PlayerPrefs::GetInt("best@level", 0), 13);
}

TEST_F(PlayerPrefsTest, SyncedPreferencesSurviveARestart)
{
    PlayerPrefs::SetInt("coins", 250);
    PlayerPrefs::SetFloat("speed", 1.5f);
    PlayerPrefs::SetString("skin", "fox");
    SetPrefsBool("tutorialDone", true);
    ASSERT_TRUE(PlayerPrefs::Sync());
    PlayerPrefs::SetInt("unsaved", 1);

    // A restart reads the file again and loses what was never written.
    foundation::UserDefaults::Standard().Reload();

    // Getters refuse foreign types, so these reads also show that the file preserves the type of a
    // value: a float that came back as an integer would read as 0.0f here.
    EXPECT_EQ(PlayerPrefs::GetInt("coins", 0), 250);
    EXPECT_EQ(PlayerPrefs::GetFloat("speed", 0.0f), 1.5f);
    EXPECT_EQ(PlayerPrefs::GetString("skin", ""), "fox");
    EXPECT_TRUE(GetPrefsBool("tutorialDone", false));
    EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
}

TEST_F(PlayerPrefsTest, PrefsBoolAcceptsExactlyYesAndNo)
{
    // For the two accepted words the default is the opposite of the expected result, so the answer
    // can't come from the default. For the other strings the expected result equals the default.
    // Matching is exact: a capital letter or a trailing space is enough to be refused.
    const struct
    {
        const char* stored;
        bool defaultValue;
        bool expected;
    } cases[] = {
        {"yes", false, true}, {"no", true, false}, {"Yes", false, false},
        {"NO", true, true},   {"", true, true},    {"yes ", false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stored);
        SetPrefsString("flag", c.stored);
        EXPECT_EQ(GetPrefsBool("flag", c.defaultValue), c.expected);
    }
    // An integer 1 is not taken as true. Asking with both defaults shows that the default itself
    // is returned.
    PlayerPrefs::SetInt("flag", 1);
    EXPECT_TRUE(GetPrefsBool("flag", true));
    EXPECT_FALSE(GetPrefsBool("flag", false));
    // SetPrefsBool replaces the integer with the word "no", a string that GetPrefsString can read.
    SetPrefsBool("flag", false);
    EXPECT_EQ(GetPrefsString("flag"), "no");
    EXPECT_EQ(GetPrefsString("absent"), "");
}
} // namespace
