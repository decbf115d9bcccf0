/*
 * Checks the layered configuration store: how lines become keys, which source wins, and how typed
 * reads and sets treat a value already held. Tests load their texts through the fixture, which
 * supplies an empty base text and an empty JSON object where none is given, so missing sources add
 * no warnings. Fetching the warnings also empties the captured log, so each count covers just what
 * happened since the previous fetch.
 */
#include "game/data/GameConfig.h"
#include "tests/game/data/GameDataFixture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{
using Game::GameConfig;

class GameConfigTest : public GameDataTest
{
};

TEST_F(GameConfigTest, LinesSplitAtTheFirstEqualsAndBadLinesWarn)
{
    LoadBaseConfig("# comment = ignored\n"
                   "  url = http://host/?a=b=c  \r\n"
                   "no equals here\n"
                   "empty =\n"
                   "twice = 1\n"
                   "twice = 2\n");
    // The warnings stand for the line without an equals sign, the empty value and the repeated
    // key, whose later value wins.
    EXPECT_EQ(Warnings().size(), 3u);
    EXPECT_EQ(GameConfig::GetString("url", ""), "http://host/?a=b=c");
    EXPECT_EQ(GameConfig::GetString("empty", "none"), "none");
    EXPECT_EQ(GameConfig::GetInt("twice", 0), 2);
    EXPECT_EQ(GameConfig::GetString("# comment", "absent"), "absent");
}

TEST_F(GameConfigTest, TheLocalFileOverridesTheResourcesAndRecordsItsLayer)
{
    const std::string path = ::testing::TempDir() + "bilm-local.cfg";
    // The file starts with a UTF-8 byte order mark, which has to be stripped or the first key
    // would not match "shared". The temporary stream closes the file at the end of this statement,
    // before the load reads it.
    std::ofstream(path) << "\xEF\xBB\xBFshared = local\nnumber = 40\n";
    GameConfig::Sources sources;
    sources.baseText = "shared = base\nnumber = 10\nonlyBase = yes\n";
    sources.secondText = "number = 30\n";
    sources.localFilePath = path;
    LoadConfig(sources);
    EXPECT_EQ(GameConfig::GetString("shared", ""), "local");
    EXPECT_EQ(GameConfig::GetInt("number", 0), 40);
    // A value from the local file has layer 4, one from the second text layer 3.
    EXPECT_EQ(GameConfig::CachedIntLayer("number"), 4);
    EXPECT_EQ(GameConfig::GetString("onlyBase", ""), "yes");
    // A missing local file is silent.
    sources.localFilePath = path + ".absent";
    LoadConfig(sources);
    EXPECT_TRUE(Warnings().empty());
    EXPECT_EQ(GameConfig::GetInt("number", 0), 30);
}

TEST_F(GameConfigTest, AFailedParseWarnsOnceAndAChangedDefaultWarnsToo)
{
    LoadBaseConfig("count = many\nflag = TrUe\nother = yes\nratio = 1.5e1\n");
    // The default 5 replaces the unreadable text and is cached. The second read is therefore
    // silent, and a read with default 6 still gives 5 but warns about the difference.
    EXPECT_EQ(GameConfig::GetInt("count", 5), 5);
    EXPECT_EQ(Warnings().size(), 1u);
    EXPECT_EQ(GameConfig::GetInt("count", 5), 5);
    EXPECT_TRUE(Warnings().empty());
    EXPECT_EQ(GameConfig::GetInt("count", 6), 5);
    EXPECT_EQ(Warnings().size(), 1u);

    EXPECT_TRUE(GameConfig::GetBool("flag", false));
    // "yes" is not accepted as a bool, so the default comes back with a warning, while "TrUe"
    // above parses in spite of its letter case.
    EXPECT_TRUE(GameConfig::GetBool("other", true));
    EXPECT_EQ(Warnings().size(), 1u);
    EXPECT_FLOAT_EQ(GameConfig::GetFloat("ratio", 0), 15.0f);
}

TEST_F(GameConfigTest, SettersRespectTheLayerOfTheValueTheyWouldReplace)
{
    Game::GameConfig::Sources sources;
    sources.baseText = "";
    sources.secondText = "limit = 3\n";
    LoadConfig(sources);
    // The loaded value has layer 3, so a set at layer 2 is refused with a warning. Layer 5
    // replaces it, after which a set at layer 4 is refused too.
    GameConfig::SetInt("limit", 9, 2);
    EXPECT_EQ(Warnings().size(), 1u);
    EXPECT_EQ(GameConfig::GetInt("limit", 3), 3);
    EXPECT_EQ(GameConfig::CachedIntLayer("limit"), 3);
    GameConfig::SetInt("limit", 5, 5);
    EXPECT_EQ(GameConfig::GetInt("limit", 3), 5);
    GameConfig::SetInt("limit", 4, 4);
    EXPECT_EQ(Warnings().size(), 1u);
    EXPECT_EQ(GameConfig::GetInt("limit", 3), 5);

    // A cached key records the layer of an accepted set.
    EXPECT_EQ(GameConfig::GetInt("fresh", 1), 1);
    GameConfig::SetInt("fresh", 2, 4);
    GameConfig::SetInt("fresh", 3, 3);
    EXPECT_EQ(GameConfig::GetInt("fresh", 1), 2);
}

TEST_F(GameConfigTest, TypesAreIndependentAndUnknownKeysTakeTheSetValue)
{
    LoadBaseConfig("mode = true\n");
    // Setting the string leaves the bool of the same key alone, which still reads the loaded
    // "true".
    GameConfig::SetString("mode", "text", 5);
    EXPECT_TRUE(GameConfig::GetBool("mode", false));
    EXPECT_EQ(GameConfig::GetString("mode", ""), "text");
    Warnings();
    GameConfig::SetString("unknown", "given", 2);
    EXPECT_EQ(Warnings().size(), 1u);
    EXPECT_EQ(GameConfig::GetString("unknown", ""), "given");
}

TEST_F(GameConfigTest, MissingBaseAndJsonAssetsWarnAndTheJsonTextIsKept)
{
    // Calls the store directly, because the fixture's loader would fill in both missing texts and
    // no warning would appear.
    Game::GameConfig::LoadFrom({});
    EXPECT_EQ(Warnings().size(), 2u);
    EXPECT_FALSE(GameConfig::JsonAssetText().has_value());
    LoadConfig({});
    EXPECT_EQ(GameConfig::JsonAssetText().value_or(""), "{}");
}
} // namespace
