/*
 * Exercises the table that records, for each bundle name, the version held and the latest version
 * known, and its JSON file on disk. The tests work on the real file: they compare its text,
 * overwrite it with damaged content, or remove it and see whether a call brings it back, which
 * shows if that call saved. Each test starts with the file deleted and a new table. A version of
 * -2147483648 serves as the mark for a bundle that must not count as present.
 */
#include "Runtime/VirtualFileSystem/FileSystem.h"
#include "game/common/BundleNames.h"
#include "game/gameplay/CachedVersionTable.h"
#include "tests/game/data/Frames/GameFrameFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
using brisol::Ref;
using Game::CachedVersionTable;
using testing::HasSubstr;

class CachedVersionTableTest : public GameFrameTest
{
protected:
    void SetUp() override
    {
        GameFrameTest::SetUp();
        // The file system may already exist from an earlier test in the same process. It has to be
        // there before the path is asked for.
        if (GetFileSystem() == nullptr)
            CreateFileSystem();
        path = brisol::StringToUTF8(CachedVersionTable::GetPath().Get());
        ASSERT_FALSE(path.empty());
        // WriteFileText does not create folders, so the parent folder is made here.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        CachedVersionTable::Delete();
        table = brisol::New<CachedVersionTable>();
    }
    void TearDown() override
    {
        // The file is removed before the base class tears down, so that no later test finds it.
        CachedVersionTable::Delete();
        GameFrameTest::TearDown();
    }

    std::string FileText() const
    {
        // A file that cannot be opened gives an empty string rather than an error.
        std::ifstream file(path, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // the next call reads it.
    void WriteFileText(const std::string& text) const { std::ofstream(path, std::ios::binary) << text; }

    std::string path;
    Ref<CachedVersionTable> table;
};

TEST_F(CachedVersionTableTest, VersionsAreSetRaisedAndAskedAsTheirRulesSay)
{
    EXPECT_EQ(table->GetLatest(Text("environment-harbour")), -1);
    EXPECT_TRUE(table->Find(Text("environment-harbour")).IsNull());
    EXPECT_FALSE(table->IsUpToDate(Text("environment-harbour")));
    // An unknown name fails even the lowest requirement but one, so absence is not treated as a
    // very low version.
    EXPECT_FALSE(table->HasAtLeast(Text("environment-harbour"), -2147483647));
    EXPECT_FALSE(table->SetLatest(Text("environment-harbour"), 3, true)) << "no entry to raise";
    EXPECT_FALSE(std::filesystem::exists(path));

    table->SetVersion(Text("environment-harbour"), 2);
    EXPECT_TRUE(table->IsUpToDate(Text("environment-harbour"))) << "a new entry's latest is its version";
    EXPECT_EQ(FileText(), R"({"entries":[{"name":"environment-harbour","version":2,"latest":2}]})");

    EXPECT_TRUE(table->SetLatest(Text("environment-harbour"), 5, true));
    // With the file gone, a save by the next call would bring it back.
    std::filesystem::remove(path);
    EXPECT_FALSE(table->SetLatest(Text("environment-harbour"), 5, true)) << "the same value again";
    EXPECT_FALSE(std::filesystem::exists(path)) << "and no second save";
    EXPECT_FALSE(table->IsUpToDate(Text("environment-harbour")));
    EXPECT_EQ(table->GetLatest(Text("environment-harbour")), 5);

    table->SetVersion(Text(Game::kPromoBundleName), 4);
    table->InvalidatePromoBundle();
    // The mark is the smallest 32-bit integer, so any requirement above it fails. Only a
    // requirement of that very value still passes.
    EXPECT_FALSE(table->HasAtLeast(Text(Game::kPromoBundleName), -2147483647));
    // Written as a subtraction because 2147483648 does not fit in an int before the minus sign is
    // applied.
    EXPECT_TRUE(table->HasAtLeast(Text(Game::kPromoBundleName), -2147483647 - 1));
    EXPECT_FALSE(table->IsUpToDate(Text(Game::kPromoBundleName)));
    // Only the version is overwritten; the latest known version, 4, stays, and the change is
    // saved.
    EXPECT_THAT(FileText(), HasSubstr(R"({"name":"promo","version":-2147483648,"latest":4})"));

    Ref<CachedVersionTable> reread = brisol::New<CachedVersionTable>();
    reread->Load();
    EXPECT_EQ(brisol::StringToUTF8(reread->ToJson().Get()), brisol::StringToUTF8(table->ToJson().Get()));
}

TEST_F(CachedVersionTableTest, WithoutAPromotionEntryNothingIsMarkedOrSaved)
{
    table->InvalidatePromoBundle();
    EXPECT_FALSE(std::filesystem::exists(path));
}

// A damaged file costs at most a download again, never the game's start.
TEST_F(CachedVersionTableTest, AFileThatHoldsNoTableIsLoggedAndTheTableStartsEmpty)
{
    // The texts cover an empty file, a cut-off one, a wrong root, entries of the wrong type, a
    // null name and a version above 2147483647. One bad element is enough to discard the entire
    // table: the valid entry before the 5 is not kept either.
    const char* texts[] = {
        "",
        "{\"entries\":[{\"name\":\"environment-harbour\",\"version\":2,\"lat",
        "[1, 2]",
        "{\"entries\": 7}",
        "{\"entries\":[{\"name\":\"environment-harbour\",\"version\":2,\"latest\":2}, 5]}",
        "{\"entries\":[{\"name\":null,\"version\":2,\"latest\":2}]}",
        "{\"entries\":[{\"name\":\"environment-harbour\",\"version\":99999999999,\"latest\":2}]}",
    };
    for (const char* text : texts)
    {
        // An entry is added first so that a count of 0 proves that Load emptied the table.
        // SetVersion also saves, so the damaged text must be written after it.
        table->SetVersion(Text("world3"), 1);
        WriteFileText(text);
        // Warnings from the previous text are taken out of the log, so each text has to cause its
        // own.
        m_Log.Take();
        table->Load();
        EXPECT_EQ(table->entries->get_Count(), 0) << text;
        EXPECT_THAT(MessagesOfType(kLogTypeWarning), testing::Not(testing::IsEmpty())) << text;
    }
}

TEST_F(CachedVersionTableTest, AMissingFileLeavesTheTableAndTheSelfCheckRoundTrips)
{
    table->SetVersion(Text("world3"), 1);
    // SetVersion has just written the file. Unlike a damaged file, a missing one makes Load leave
    // the entries in memory alone.
    std::filesystem::remove(path);
    table->Load();
    EXPECT_TRUE(table->IsUpToDate(Text("world3")));
    EXPECT_EQ(brisol::StringToUTF8(CachedVersionTable::SerializerSelfCheck().Get()),
              R"({"entries":[{"name":"sample-a","version":3,"latest":-1},{"name":"sample-b","version":6,"latest":-1}]})");
}

// A table of many entries is read and written without deep recursion.
TEST_F(CachedVersionTableTest, ALargeTableRoundTrips)
{
    std::string text = "{\"entries\":[";
    // Names run from b0 to b99999, and the comma goes before each entry except the first.
    for (int index = 0; index < 100000; ++index)
        text += (index ? "," : "") + std::string("{\"name\":\"b") + std::to_string(index) +
                "\",\"version\":1,\"latest\":1}";
    text += "]}";
    WriteFileText(text);
    table->Load();
    EXPECT_EQ(table->entries->get_Count(), 100000);
    EXPECT_TRUE(table->IsUpToDate(Text("b99999")));
}
} // namespace

namespace
{
// Every bundle of the game's table is exempt; another one whose downloaded
// file is gone is marked, without a save.
TEST_F(CachedVersionTableTest, PruningMarksOnlyForeignBundlesWhoseFileIsGone)
{
    table->SetVersion(Text("environment-harbour"), 2);
    table->SetVersion(Text("seasonal"), 3);
    // The two calls above saved the table, so the file is removed to show that pruning does not
    // write it again.
    std::filesystem::remove(path);
    table->PruneMissing();
    EXPECT_TRUE(table->HasAtLeast(Text("environment-harbour"), 2));
    // Version 3 no longer meets even -2147483647, the same state as an invalidated promotion
    // bundle.
    EXPECT_FALSE(table->HasAtLeast(Text("seasonal"), -2147483647));
    EXPECT_FALSE(std::filesystem::exists(path));
}
} // namespace
