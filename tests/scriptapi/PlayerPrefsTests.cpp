/*
 * Checks the script preferences against the process-wide defaults store: typed reads and their
 * defaults, key folding, null arguments and what survives a reload. The suite points the store at
 * a temporary home before anything opens it, and each test starts by emptying that one shared
 * store.
 */
#include "Runtime/Mono/InternalCallRegistry.h"
#include "platform/foundation/UserDefaults.h"
#include "scriptapi/PlayerPrefs.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

namespace
{

using OrvexEngine::PlayerPrefs;

brisol::Ref<brisol::String> Text(const char* text)
{
    return brisol::NewStringFromUTF8(text);
}

// The standard store opens once per process: one temporary home for the
// program, emptied before each test.
class ScriptPlayerPrefsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        RegisterInternalCalls();
        // The folder and the variable must be in place before the first call to Standard, since
        // the store is not opened a second time.
        s_Home = new TemporaryFolder();
        s_HomeVariable = new ScopedEnvironmentVariable("ORVEX_HOME", s_Home->Path().c_str());
    }
    static void TearDownTestSuite()
    {
        // Released in reverse order of creation, so the variable goes while the folder it names
        // still exists.
        delete s_HomeVariable;
        delete s_Home;
    }
    void SetUp() override
    {
        foundation::UserDefaults& store = foundation::UserDefaults::Standard();
        for (const auto& [key, value] : store.GetDictionaryRepresentation())
            store.RemoveObject(key);
    }

    static inline TemporaryFolder* s_Home = nullptr;
    static inline ScopedEnvironmentVariable* s_HomeVariable = nullptr;
};

TEST_F(ScriptPlayerPrefsTest, EachKindReadsBackOnlyAsItselfAndOtherReadsGiveTheDefault)
{
    PlayerPrefs::SetInt(Text("count"), 5);
    EXPECT_EQ(PlayerPrefs::GetInt(Text("count")), 5);
    // A stored integer is not converted: read as a float, the entry 5 gives the caller's default
    // of 1.5.
    EXPECT_EQ(PlayerPrefs::GetFloat(Text("count"), 1.5f), 1.5f);
    EXPECT_EQ(brisol::StringToUTF8(PlayerPrefs::GetString(Text("count"), Text("none")).Get()), "none");

    PlayerPrefs::SetFloat(Text("speed"), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetFloat(Text("speed")), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetInt(Text("speed"), 7), 7);

    PlayerPrefs::SetString(Text("name"), Text("fox"));
    EXPECT_EQ(PlayerPrefs::GetInt(Text("name"), 3), 3);
    EXPECT_TRUE(PlayerPrefs::HasKey(Text("name")));
    EXPECT_EQ(brisol::StringToUTF8(PlayerPrefs::GetString(Text("name")).Get()), "fox");

    EXPECT_EQ(PlayerPrefs::GetInt(Text("absent")), 0);
    EXPECT_EQ(brisol::StringToUTF8(PlayerPrefs::GetString(Text("absent")).Get()), "");
    // A missing string reads as an empty string object, not as a null reference.
    EXPECT_FALSE(PlayerPrefs::GetString(Text("absent")).IsNull());
}

TEST_F(ScriptPlayerPrefsTest, AtSignsAndUnderscoresNameOneEntryAndNullReadsAsEmpty)
{
    // Both characters lead to the same stored key, so "a@b" and "a_b" overwrite, read and delete
    // each other's value.
    PlayerPrefs::SetInt(Text("a@b"), 9);
    EXPECT_EQ(PlayerPrefs::GetInt(Text("a_b")), 9);
    PlayerPrefs::DeleteKey(Text("a_b"));
    EXPECT_FALSE(PlayerPrefs::HasKey(Text("a@b")));
    PlayerPrefs::DeleteKey(Text("never stored"));

    PlayerPrefs::SetInt(Text(""), 4);
    // A null key addresses the same entry as the empty key.
    EXPECT_EQ(PlayerPrefs::GetInt(nullptr), 4);
    // A null value is stored as an empty string and counts as present, so the default "x" is not
    // returned below.
    PlayerPrefs::SetString(Text("blank"), nullptr);
    EXPECT_EQ(brisol::StringToUTF8(PlayerPrefs::GetString(Text("blank"), Text("x")).Get()), "");
}

TEST_F(ScriptPlayerPrefsTest, SavedValuesSurviveARestartAndUnsavedOnesDoNot)
{
    PlayerPrefs::SetInt(Text("runs"), 3);
    PlayerPrefs::SetString(Text("skin"), Text("fox"));
    PlayerPrefs::Save();
    PlayerPrefs::SetInt(Text("unsaved"), 1);

    // Reload plays the part of a restart: it drops what was set after the last Save and reads the
    // saved values again.
    foundation::UserDefaults::Standard().Reload();
    EXPECT_EQ(PlayerPrefs::GetInt(Text("runs")), 3);
    EXPECT_EQ(brisol::StringToUTF8(PlayerPrefs::GetString(Text("skin")).Get()), "fox");
    EXPECT_FALSE(PlayerPrefs::HasKey(Text("unsaved")));
}

} // namespace
