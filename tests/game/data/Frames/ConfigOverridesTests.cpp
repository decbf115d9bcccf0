/*
 * Covers settings sent by a server: how ReceiveServerList sorts them by type, applies them to
 * GameConfig, saves them to a file and how a later load brings them back. Where the second text
 * names the same key, its value wins. Memory and file can differ on purpose, as an empty list
 * clears the first and leaves the second. The home folder must be redirected before the data path
 * is first asked for, since that path is then fixed for the process.
 */
#include "Runtime/VirtualFileSystem/FileSystem.h"
#include "game/common/GameNames.h"
#include "game/data/ConfigOverrides.h"
#include "game/data/JsonText.h"
#include "tests/game/data/Frames/GameFrameFixture.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
using brisol::Ref;
using Game::ConfigOverrides;
using Game::GameConfig;

// The persistent data path is found once per process: every test here writes
// below one temporary home.
TemporaryFolder& Home()
{
    // Created on first use, which is the initialisation of s_Home below, so the folder exists
    // before its path goes into the variable.
    static TemporaryFolder home;
    return home;
}
// Set during static initialisation, before any test can cause the data path to be looked up.
const ScopedEnvironmentVariable s_Home("HOME", Home().Path().c_str());

class ConfigOverridesTest : public GameFrameTest
{
protected:
    void SetUp() override
    {
        GameFrameTest::SetUp();
        // The persistent data folder is found through the engine's file
        // system, as the player sets it up; without one there is no file.
        if (GetFileSystem() == nullptr)
            CreateFileSystem();
        // The path must begin with the temporary home. Otherwise the test stops here, before the
        // removal below could touch a file elsewhere.
        ASSERT_EQ(ConfigOverrides::FilePath().rfind(Home().Path(), 0), 0u) << ConfigOverrides::FilePath();
        Make("Overrides")->AddComponent<ConfigOverrides>();
        std::filesystem::remove(ConfigOverrides::FilePath());
        m_Log.Take();
    }

    // A server list from its JSON text.
    void Receive(const char* list, int32_t status)
    {
        ConfigOverrides::ReceiveServerList(Game::AsJsonList(Game::JsonText::Deserialize(Text(list).Get())),
                                           status);
    }
    std::string FileText()
    {
        std::ifstream file(ConfigOverrides::FilePath());
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }
    void LoadSecondLayer(const char* text)
    {
        // Only the second text carries settings; the base text is empty and the asset is an empty
        // object, so they cannot supply a key under test.
        GameConfig::Sources sources;
        sources.baseText = "";
        sources.secondText = text;
        sources.jsonAssetText = "{}";
        GameConfig::LoadFrom(sources);
    }
};

// Two of the items are integers, lives and locked, which is the count of 2 the tests expect. The
// bool comes as text in capitals, and locked is also set by the second text in some tests.
constexpr const char* kList = "[{\"type\":\"int\",\"key\":\"lives\",\"value\":3},"
                              "{\"type\":\"bool\",\"key\":\"ads\",\"value\":\"TRUE\"},"
                              "{\"type\":\"float\",\"key\":\"speed\",\"value\":1.5},"
                              "{\"type\":\"string\",\"key\":\"motd\",\"value\":\"hi\"},"
                              "{\"type\":\"int\",\"key\":\"locked\",\"value\":9}]";

TEST_F(ConfigOverridesTest, AServerListIsSavedAndAppliedAtItsLayerBelowTheSecondText)
{
    LoadSecondLayer("locked = 4\n");
    Receive(kList, 200);
    EXPECT_EQ(GameConfig::GetInt("lives", 0), 3);
    EXPECT_TRUE(GameConfig::GetBool("ads", false));
    EXPECT_FLOAT_EQ(GameConfig::GetFloat("speed", 0), 1.5f);
    EXPECT_EQ(GameConfig::GetString("motd", ""), "hi");
    // The server sent 9, but the second text's 4 is the one in force.
    EXPECT_EQ(GameConfig::GetInt("locked", 0), 4);
    EXPECT_NE(FileText().find("\"lives\":3"), std::string::npos);
}

TEST_F(ConfigOverridesTest, OnlyStatus200ChangesAndAnEmptyListEmptiesMemoryNotTheFile)
{
    Receive(kList, 200);
    const std::string saved = FileText();
    // With status 204 the empty list is ignored, so both integers stay in memory.
    Receive("[]", 204);
    EXPECT_EQ(ConfigOverrides::Integers()->get_Count(), 2);
    EXPECT_EQ(FileText(), saved);

    Receive("[]", 200);
    EXPECT_EQ(ConfigOverrides::Integers()->get_Count(), 0);
    // The file still holds the earlier list, which the load below relies on.
    EXPECT_EQ(FileText(), saved);

    LoadSecondLayer("locked = 4\n");
    // The integers return from the file and are applied again, still below the second text: lives
    // is 3 and locked stays 4.
    ConfigOverrides::LoadAndApply();
    EXPECT_EQ(ConfigOverrides::Integers()->get_Count(), 2);
    EXPECT_EQ(GameConfig::GetInt("lives", 0), 3);
    EXPECT_EQ(GameConfig::GetInt("locked", 0), 4);
}

TEST_F(ConfigOverridesTest, BadItemsAreSkippedUnknownTypesSilentlyOthersReported)
{
    Receive("[{\"type\":\"int\",\"key\":\"a\",\"value\":\"many\"},"
            "{\"type\":\"colour\",\"key\":\"b\",\"value\":1},"
            "{\"type\":\"int\",\"key\":\"c\"},"
            "{\"type\":\"int\",\"key\":\"d\",\"value\":1},"
            "{\"type\":\"int\",\"key\":\"d\",\"value\":2}]",
            200);
    // Five items give two errors, and the unknown type "colour" is not among them.
    EXPECT_EQ(MessagesOfType(kLogTypeError).size(), 2u);
    ASSERT_EQ(ConfigOverrides::Integers()->get_Count(), 1);
    // When a key comes twice, the first value stays: 1 and not 2.
    EXPECT_EQ(ConfigOverrides::Integers()->get_Item(Text("d")), 1);
}

TEST_F(ConfigOverridesTest, ATamperedFileIsIgnoredWithTheEnvelopesWarning)
{
    Receive(kList, 200);
    std::string text = FileText();
    // The replaced piece is 9 characters long, as is the new one, so the file stays well-formed
    // and only the value differs.
    text.replace(text.find("\"lives\":3"), 9, "\"lives\":8");
    std::ofstream(ConfigOverrides::FilePath()) << text;
    // Memory is emptied without touching the file, so a count of 0 after Load shows that nothing
    // was taken from it.
    Receive("[]", 200);
    m_Log.Take();
    ConfigOverrides::Load();
    EXPECT_EQ(ConfigOverrides::Integers()->get_Count(), 0);
    EXPECT_EQ(MessagesOfType(kLogTypeWarning).size(), 1u);
}
} // namespace
