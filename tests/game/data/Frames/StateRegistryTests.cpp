/*
 * Exercises the player's progress from save file to record and back, and the rules for what the
 * record buys, earns and counts. Most tests start a registry on a scene object, take the player's
 * record from it, change the record and read the balances, the files or the log. The definitions,
 * the statistics and the challenge lists are static and shared, so tables that size or fill a
 * record are loaded before the registry starts. A later run of the game is played by destroying
 * the object, resetting the statics and starting again.
 */
#include "game/gameplay/RunController.h"
#include "Runtime/VirtualFileSystem/FileSystem.h"
#include "game/common/GameNames.h"
#include "game/common/SaveNames.h"
#include "game/data/ChallengeCache.h"
#include "game/data/ChallengeKinds.h"
#include "game/data/ContentManager.h"
#include "game/data/PowerUpCatalog.h"
#include "game/data/JsonText.h"
#include "game/data/SaveDigest.h"
#include "game/data/ShopCatalog.h"
#include "game/data/StatTracker.h"
#include "game/gameplay/RunController.h"
#include "game/services/ItemCatalog.h"
#include "game/services/StateRegistry.h"
#include "game/services/UpgradeDefinition.h"
#include "platform/brisol/ClassLibrary.h"
#include "platform/brisol/EnumText.h"
#include "platform/brisol/Exception.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/SearchPaths.h"
#include "scriptapi/Application.h"
#include "tests/game/data/Frames/GameFrameFixture.h"
#include "tests/game/data/RecordTestSupport.h"
#include "tests/support/TemporaryHome.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <limits>
#include <fstream>
#include <sstream>

namespace
{
using brisol::Ref;
using Game::StatTracker;
using Game::StateRecord;
using Game::StateRegistry;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

// Index 0 a coin-priced kind-4 upgrade adding to its base, index 2 one
// replacing the kind-4 value, index 3 one whose boost lowers kind 8; index 1
// has no definition, the record holds four levels all the same.
constexpr char kUpgrades[] = R"([
  {"id": 0, "price": 100, "price2": 200, "price3": 300, "price4": 400, "price5": 500,
   "stat": "Kind4", "effectMode": "AddBaseTimesAmount", "value": 0.5},
  {"id": 2, "price": 50, "stat": "Kind4", "effectMode": "Replace", "value": 3.0},
  {"id": 3, "price": 10, "stat": "Kind1", "effectMode": "Add", "value": 1.0,
   "secondStat": "Kind8", "secondMode": "Add", "secondValue": -2.0}
])";

// A missing file reads as an empty string, which the checks on files kept aside rely on. Binary
// mode keeps the bytes as they are, so two files can be compared exactly.
std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Copies the script list into a vector, which the gmock matchers can compare and print.
std::vector<int32_t> Values(const Ref<StateRecord::IntList>& list)
{
    std::vector<int32_t> values;
    for (int32_t index = 0; index < list->get_Count(); ++index)
        values.push_back(list->get_Item(index));
    return values;
}

void WriteFile(const std::string& path, const std::string& text)
{
    // The temporary stream closes at the end of this statement, so the text is on disk before a
    // registry reads it. A file already there is replaced.
    std::ofstream(path, std::ios::binary) << text;
}

// A save document in a valid envelope.
std::string SaveText(const std::string& documentJson)
{
    // Saves use the same envelope as the tables, so the helper that wraps table text serves here
    // too.
    return brisol::StringToUTF8(WrappedTable(documentJson).Get());
}

// The save text with its digest no longer matching.
std::string Tampered(std::string text)
{
    // The search for a quote starts past the key and so finds the one that opens the digest's
    // value. The character after it has its lowest bit flipped, a '0' becoming a '1' for example,
    // so the text keeps its length and its document and just the digest is wrong.
    const size_t digest = text.find(Game::kDigestKey);
    text[text.find('"', digest + 7) + 1] ^= 1;
    return text;
}

// Whatever the record leaves out takes its default. The tests here use format 8 for the current
// pair of files and 7 for an earlier one, which is refused in the main file but read from a legacy
// file.
std::string DocumentWithCoins(int format, int coins)
{
    return "{\"format\": " + std::to_string(format) + ", \"records\": [{\"version\": 1, \"id\": 1, \"coins\": " +
           std::to_string(coins) + "}], \"characters\": []}";
}

// The save files lie under the persistent data path, found once per process
// below the temporary home this program's tests share; the version the
// records are written with comes from the bundle's Info file.
class StateRegistryTest : public GameFrameTest
{
protected:
    void SetUp() override
    {
        GameFrameTest::SetUp();
        // The saved version is compared with this one later: 1.4.2 has to come back as major 1,
        // minor 4 and build 2.
        WriteFile(m_Bundle / "Info.txt", "CFBundleVersion = 1.4.2\n");
        const char* arguments[] = {"test", "--bundle", m_Bundle.Path().c_str()};
        foundation::SetProcessArguments(3, arguments);
        // The definitions come before any registry, because a record sizes its upgrade levels by
        // them: the highest index, 3, gives four levels, the undefined index 1 included.
        LoadUpgrades();
        // The persistent data folder is found through the engine's file
        // system, as the player sets it up.
        if (GetFileSystem() == nullptr)
            CreateFileSystem();
        // With a start position of 0, rfind matches at the very beginning or not at all, so this
        // is a test for a prefix. If it fails, set-up ends here and gtest skips the test's body.
        ASSERT_EQ(InData("").rfind(std::getenv("HOME"), 0), 0u) << InData("");
        RemoveSaveFiles();
    }

    // The other tests of this program share the home: they find no save.
    void TearDown() override
    {
        RemoveSaveFiles();
        const char* arguments[] = {"test"};
        // Takes the bundle argument back, so that later tests in this process do not look for this
        // test's folder.
        foundation::SetProcessArguments(1, arguments);
        GameFrameTest::TearDown();
    }

    static void RemoveSaveFiles()
    {
        // Removing a file that does not exist is no error, so this works both before a test and
        // after it. The copies kept aside go too, since a leftover would be taken for one the next
        // test produced.
        for (const char* name : {Game::kSaveFileA, Game::kSaveFileB, "legacyA.json", "legacyB.json"})
        {
            std::filesystem::remove(InData(name));
            std::filesystem::remove(InData(name) + Game::kSaveAsideSuffix);
        }
    }

    // A failed ASSERT returns from this helper and not from its caller, which goes on after the
    // failure is reported.
    static void LoadUpgrades() { ASSERT_TRUE(Game::UpgradeDefinition::LoadFromText(WrappedTable(kUpgrades))); }

    // An empty name gives the folder with a slash at its end. When the engine offers no folder the
    // result is a lone "/", which the test without a data folder checks for.
    static std::string InData(const std::string& name)
    {
        return brisol::StringToUTF8(OrvexEngine::Application::get_persistentDataPath().Get()) + "/" + name;
    }

    // The registry as the scene configures it: it loads when it wakes.
    Ref<StateRegistry> Start()
    {
        m_Object = Make("Progress");
        // On an active object the component would wake inside AddComponent and load before the
        // legacy file names below are set.
        m_Object->SetActive(false);
        Ref<StateRegistry> registry = m_Object->AddComponent<StateRegistry>();
        registry->LegacyFileNameA = Text("legacyA.json");
        registry->LegacyFileNameB = Text("legacyB.json");
        m_Object->SetActive(true);
        return registry;
    }

    // As the next run of the game finds its progress.
    Ref<StateRegistry> Restart()
    {
        // Destroyed at once and not at the end of a frame, so the old registry is gone before the
        // statics are. Tests that begin with Restart come here with m_Object still null.
        OrvexEngine::Object::DestroyImmediate(Ref<OrvexEngine::Object>(m_Object.Get()));
        // Statics outlive the object, and without the reset the next run would find the previous
        // run's tables and statistics. The upgrades are lost with them, so they are loaded again
        // before the registry wakes.
        brisol::ResetClassStatics();
        LoadUpgrades();
        return Start();
    }

    // The owned power-ups differ by design after a reload: a new player owns 2 alone, while a
    // record read from a save has 1 put in front. Leaving the key out lets the rest be compared as
    // text.
    static std::string JsonWithoutOwnedPowerUps(const Ref<StateRecord>& record)
    {
        Ref<Game::JsonObject> form = record->ToDictionary();
        form->Remove(Text(Game::kRecordOwnedPowerUpsKey));
        return JsonOf(form);
    }

    TemporaryFolder m_Bundle;
    // Carries the registry made last; Restart destroys it and Start puts a new one in its place.
    Ref<OrvexEngine::GameObject> m_Object;
};

TEST_F(StateRegistryTest, AnEmptyDataFolderGivesANewPlayerAndSavingBeforeALoadWritesNothing)
{
    // On an inactive object the component never wakes, so it has nothing loaded. A save from that
    // state has to write nothing, or it would put an empty record over the player's progress.
    Ref<OrvexEngine::GameObject> asleep = Make("Asleep");
    asleep->SetActive(false);
    asleep->AddComponent<StateRegistry>()->Save();
    EXPECT_FALSE(std::filesystem::exists(InData(Game::kSaveFileA)));

    Ref<StateRecord> player = Start()->GetPlayerRecord();
    EXPECT_EQ(player->Id, 1);
    // Later tests tell a record built from the defaults by these 1500 coins.
    EXPECT_EQ(player->Coins, 1500);
    EXPECT_EQ(player->Gems, 0);
    EXPECT_EQ(player->BoardRankA, -1);
    EXPECT_EQ(player->BoardRankB, -1);
    EXPECT_EQ(player->CurrentEnvironment, 1);
    EXPECT_EQ(player->GetLevel(), 1);
    EXPECT_THAT(Values(player->OwnedPowerUps), ElementsAre(2));
    EXPECT_THAT(Values(player->BoostedPowerUps), ElementsAre(0));
    EXPECT_THAT(Values(player->UpgradeLevels), ElementsAre(0, 0, 0, 0));
    // Starting and reading the record writes no file; it takes a save.
    EXPECT_FALSE(std::filesystem::exists(InData(Game::kSaveFileA)));
}

TEST_F(StateRegistryTest, APurchaseSavesTwoEqualFilesThatTheNextRunReadsBack)
{
    Ref<StateRecord> player = Start()->GetPlayerRecord();
    // Exactly the price of the first level of upgrade 0, so the purchase leaves 0, and the balance
    // may equal the price.
    player->Coins = 100;
    // A large whole number and a fraction, in two different rows: the saved text has to bring both
    // back without loss.
    player->StatRowOf(-1)->set_Item(3, 10000000.0f);
    player->StatRowOf(2)->set_Item(4, 2.5f);
    // The purchase saves by itself; no Save is called before the files are read.
    player->BuyUpgrade(0, nullptr);
    EXPECT_EQ(player->Coins, 0);
    EXPECT_EQ(player->GetUpgradeLevel(0), 1);
    EXPECT_EQ(StatTracker::GetStat(20, -1), 1) << "no game controller: the stores that exist count";
    EXPECT_EQ(StatTracker::GetRecordStat(20, -1), 1);
    const std::string main = ReadFile(InData(Game::kSaveFileA));
    // A balance of 0 is written out. Were it left out, the reader could not tell it from a record
    // that never had the value.
    EXPECT_THAT(main, HasSubstr("\"coins\":0"));
    EXPECT_EQ(ReadFile(InData(Game::kSaveFileB)), main);
    const std::string before = JsonWithoutOwnedPowerUps(player);

    Ref<StateRecord> read = Restart()->GetPlayerRecord();
    EXPECT_EQ(JsonWithoutOwnedPowerUps(read), before);
    EXPECT_EQ(read->StatRowOf(-1)->get_Item(3), 10000000.0f) << main;
    // Id 1 was not among the new player's power-ups; reading a save adds it ahead of the saved 2.
    EXPECT_THAT(Values(read->OwnedPowerUps), ElementsAre(1, 2));
    EXPECT_EQ(read->SavedVersionMajor, 1);
    EXPECT_EQ(read->SavedVersionMinor, 4);
    EXPECT_EQ(read->SavedVersionBuild, 2);
    EXPECT_THAT(MessagesOfType(kLogTypeError), IsEmpty());
}

TEST_F(StateRegistryTest, AMaxedUpgradeIsNotBoughtAgain)
{
    Ref<StateRecord> player = Start()->GetPlayerRecord();
    // Upgrade 0 has five prices, so 5 is its last level. The 900 coins would cover even the
    // dearest price, 500, which leaves the level as the reason for the refusal. A refused purchase
    // does not save either.
    player->UpgradeLevels->set_Item(0, 5);
    player->Coins = 900;
    player->BuyUpgrade(0, nullptr);
    EXPECT_EQ(player->GetUpgradeLevel(0), 5);
    EXPECT_EQ(player->Coins, 900);
    EXPECT_FALSE(std::filesystem::exists(InData(Game::kSaveFileA)));
}

TEST_F(StateRegistryTest, TheBackupStandsInForAMainFileThatFailsItsCheck)
{
    struct Case
    {
        const char* name;
        std::string main;
        std::string backup;
        size_t errorLines;
    };
    // All three cases end with the backup's 22 coins. If just the main file fails its digest, or
    // is of format 7, the backup takes over without an error line. If both fail their digest, the
    // backup is read even so, and one error is logged.
    const Case cases[] = {
        {"main tampered", Tampered(SaveText(DocumentWithCoins(8, 11))), SaveText(DocumentWithCoins(8, 22)), 0},
        {"both tampered", Tampered(SaveText(DocumentWithCoins(8, 11))),
         Tampered(SaveText(DocumentWithCoins(8, 22))), 1},
        {"main of the old format", SaveText(DocumentWithCoins(7, 11)), SaveText(DocumentWithCoins(8, 22)), 0},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        WriteFile(InData(Game::kSaveFileA), test.main);
        WriteFile(InData(Game::kSaveFileB), test.backup);
        EXPECT_EQ(Restart()->GetPlayerRecord()->Coins, 22);
        EXPECT_THAT(MessagesOfType(kLogTypeError), SizeIs(test.errorLines));
    }
}

TEST_F(StateRegistryTest, AnEarlierVersionsFileIsReadAndReplacedByTheCurrentPair)
{
    // Format 7 is accepted here because the text lies under the legacy name; the same format in
    // the main file gives way to the backup.
    WriteFile(InData("legacyA.json"), SaveText(DocumentWithCoins(7, 33)));
    Ref<StateRegistry> registry = Start();
    EXPECT_EQ(registry->GetPlayerRecord()->Coins, 33);
    registry->Save();
    // The old file goes with the first save, so the 33 coins read after the restart can come from
    // nothing but the new pair.
    EXPECT_FALSE(std::filesystem::exists(InData("legacyA.json")));
    EXPECT_EQ(Restart()->GetPlayerRecord()->Coins, 33);
}

// Save files that raise while they are read: the game starts all the same,
// from the backup when the main file raised, from the defaults when the
// backup raised too, and the files that raised are kept aside at the next
// save, which writes a readable pair again.
TEST_F(StateRegistryTest, AFileThatRaisesWhileItIsReadGivesWayToTheBackupThenToTheDefaults)
{
    const std::string record = R"({"version": 1, "id": 1, "coins": 44})";
    const auto document = [&](const std::string& records) {
        return SaveText(R"({"format": 8, "characters": [], "records": [)" + records + "]}");
    };
    struct Damaged
    {
        std::string text;
        bool raises; // else it only fails its check
    };
    // The first text has a number as its digest and merely fails its check. The others have a
    // number among the records, a word where an objective id belongs, a word as the key of a
    // statistics row, and a text cut after 20 characters that ends in half an escape, which breaks
    // the JSON itself.
    const Damaged damaged[] = {
        {R"({"digest": 5, "data": {"format": 8, "records": [], "characters": []}})", false},
        {document(record + ", 5"), true},
        {document(R"({"version": 1, "id": 1, "coins": 44, "objectiveProgress": {"first": 3}})"), true},
        {document(R"({"version": 1, "id": 1, "coins": 44, "statistics": {"all": {}}})"), true},
        {SaveText(DocumentWithCoins(8, 44)).substr(0, 20) + "\\u12", true},
    };
    const std::string backup = SaveText(DocumentWithCoins(8, 55));
    for (const auto& [main, raises] : damaged)
    {
        SCOPED_TRACE(main);
        for (const bool backupDamaged : {false, true})
        {
            SCOPED_TRACE(backupDamaged ? "backup damaged too" : "backup intact");
            RemoveSaveFiles();
            // The 6 sets this text apart from the main file that carries a 5, so a mix-up of the
            // two files kept aside would show.
            const std::string second = backupDamaged ? document(record + ", 6") : backup;
            WriteFile(InData(Game::kSaveFileA), main);
            WriteFile(InData(Game::kSaveFileB), second);
            // Drops the log of the previous pass, so the counts below belong to this load alone.
            m_Log.Take();
            Ref<StateRegistry> registry = Restart();
            size_t raised = 0;
            size_t errors = 0;
            for (const LogCapture::Entry& entry : m_Log.Take())
            {
                raised += entry.type == kLogTypeException ? 1 : 0;
                errors += entry.type == kLogTypeError ? 1 : 0;
            }
            EXPECT_EQ(raised, 0u) << "nothing the load raised reaches the engine";
            EXPECT_EQ(errors, backupDamaged ? 1u : 0u);
            ASSERT_FALSE(registry->FindRecord(1).IsNull());
            // 55 comes from the intact backup and 1500 from the defaults; the 44 of the damaged
            // files is never used, not even when just one entry after it is bad.
            EXPECT_EQ(registry->FindRecord(1)->Coins, backupDamaged ? 1500 : 55);

            registry->Save();
            // The two files are kept as a pair: when either one raised, both are set aside, so an
            // intact backup is kept along with its damaged main file. A main file that merely
            // fails its check next to an intact backup leaves nothing aside.
            const bool kept = raises || backupDamaged;
            EXPECT_EQ(ReadFile(InData(Game::kSaveFileA) + Game::kSaveAsideSuffix), kept ? main : "");
            EXPECT_EQ(ReadFile(InData(Game::kSaveFileB) + Game::kSaveAsideSuffix), kept ? second : "");
            // Reads the pair that was just saved, which shows that the files set aside no longer
            // stand in its way.
            EXPECT_EQ(Restart()->GetPlayerRecord()->Coins, backupDamaged ? 1500 : 55);
        }
    }
}

TEST_F(StateRegistryTest, SavedListsLongerThanTheDefinitionsAndUnknownStatisticsAreLeftOut)
{
    // Takes the statistic names from the enum itself, so the saved text follows the names the
    // reader knows.
    const auto name = [](int32_t index) { return brisol::EnumToText(brisol::ClassOf<Game::StatIndex>(), index); };
    // Five levels for four definitions, a statistic name that does not exist, and statistic 30,
    // which lies beyond the 25 a record keeps. The coins stand after all of these in the text, so
    // 66 shows that the rest of the record is still read.
    WriteFile(InData(Game::kSaveFileA),
              SaveText(R"({"format": 8, "characters": [], "records": [{"version": 1, "id": 1,
                 "upgradeLevels": [1, 0, 2, 4, 5], "statistics": {"-1": {")" +
                       name(3) + R"(": 7, "speed": 1, ")" + name(30) + R"(": 2}}, "coins": 66}]})"));
    Ref<StateRecord> player = Start()->GetPlayerRecord();
    EXPECT_EQ(player->Coins, 66);
    // The fifth level is cut and the first four stay at their indexes.
    EXPECT_THAT(Values(player->UpgradeLevels), ElementsAre(1, 0, 2, 4));
    EXPECT_EQ(player->StatRowOf(-1)->get_Item(3), 7.0f);
    const std::vector<std::string> warnings = MessagesOfType(kLogTypeWarning);
    EXPECT_THAT(warnings, testing::Contains(HasSubstr("upgrade levels")));
    EXPECT_THAT(warnings, testing::Contains(HasSubstr("speed")));
}

// Saved progress past the int32 range, written as an integer or with a
// point, is held at the range's end (it used to read as the most negative
// number); a fraction is cut towards 0.
TEST_F(StateRegistryTest, ObjectiveProgressPastTheIntRangeIsHeldAtItsEnd)
{
    Start();
    constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
    constexpr int32_t kLeast = std::numeric_limits<int32_t>::min();
    // The values cover both ways a number can arrive: 3000000000 fits a 64-bit integer but not an
    // int32, and with a point it is read as a fraction. -7.9 gives -7 and not -8, since the cut is
    // towards 0.
    const std::pair<const char*, int32_t> cases[] = {
        {"1e300", kMost}, {"-1e300", kLeast}, {"-1.0e300", kLeast}, {"3000000000", kMost}, {"3000000000.0", kMost},
        {"-3000000000", kLeast}, {"9223372036854775807", kMost}, {"2147483647", kMost}, {"-7.9", -7},
        {"12.5", 12},
    };
    for (const auto& [saved, progress] : cases)
    {
        // Builds the record straight from parsed JSON, with no file or envelope between, so the
        // conversion is tested by itself.
        Ref<StateRecord> record = brisol::New<StateRecord>(
            RecordOf(std::string(R"({"version": 1, "id": 1, "objectiveProgress": {"4": )") + saved + "}}"));
        EXPECT_EQ(record->ObjectiveProgress->get_Item(4), progress) << saved;
    }
}

// Saved id sets keep each id once, in the order first met, after the ids a
// set starts with (the first power-up is always owned).
TEST_F(StateRegistryTest, SavedIdSetsKeepEachIdOnceInTheOrderFirstMet)
{
    Start();
    // The owned set starts with 1, so the saved 2, 1, 2, 5, 1 adds 2 and 5. The completed set
    // starts empty and gives 3, 5, -3; a negative id is kept like any other.
    Ref<StateRecord> record = brisol::New<StateRecord>(RecordOf(
        R"({"version": 1, "id": 1, "ownedPowerUps": [2, 1, 2, 5, 1], "completedObjectives": [3, 3, 5, 3, -3]})"));
    EXPECT_THAT(Values(record->OwnedPowerUps), ElementsAre(1, 2, 5));
    EXPECT_THAT(Values(record->CompletedObjectives), ElementsAre(3, 5, -3));
}

TEST_F(StateRegistryTest, OwnedUpgradesChangeTheStatsInIndexOrderAndBoostsAddTheirSecondEffect)
{
    Ref<StateRegistry> registry = Start();
    Ref<StateRecord> player = registry->GetPlayerRecord();
    // With no upgrade owned the figures are neutral ones: factors of 1 and a limit of infinity, so
    // that code using them needs no special case.
    EXPECT_EQ(registry->GetCoinValue(), 1.0f);
    EXPECT_EQ(registry->GetLimitA(), std::numeric_limits<float>::infinity());
    EXPECT_EQ(registry->GetCoinMultiplier(), 1.0f);
    player->UpgradeLevels->set_Item(0, 1);
    // One level of upgrade 0 adds half of the base: 1 + 1 × 0.5 = 1.5.
    EXPECT_FLOAT_EQ(registry->GetStat(4, 1.0f), 1.5f);
    player->UpgradeLevels->set_Item(2, 1);
    EXPECT_FLOAT_EQ(registry->GetStat(4, 1.0f), 3.0f) << "a replacing effect of a higher index comes last";
    player->UpgradeLevels->set_Item(3, 1);
    // Owning upgrade 3 is not enough for its second effect, the -2 on kind 8; that takes the boost
    // added next.
    EXPECT_EQ(registry->GetReviveBonus(), 0.0f);
    player->BoostedUpgrades->Add(3);
    EXPECT_EQ(registry->GetReviveBonus(), -2.0f);
}

TEST_F(StateRegistryTest, PlayerLevelsFollowTheCompletedObjectives)
{
    Ref<StateRecord> player = Start()->GetPlayerRecord();
    // Three completed objectives make a level: 0 to 2 give level 1, 3 to 5 level 2, and 6 begins
    // level 3.
    const std::pair<int32_t, int32_t> cases[] = {{0, 1}, {2, 1}, {3, 2}, {5, 2}, {6, 3}};
    for (const auto& [completed, level] : cases)
    {
        player->CompletedObjectives->Clear();
        // Each id is different and none is 7, which is added below, because the set holds an id
        // once and a repeat would not count.
        for (int32_t id = 0; id < completed; ++id)
            player->CompletedObjectives->Add(100 + id);
        EXPECT_EQ(player->GetLevel(), level) << completed;
    }
    // The loop ends with six completed, exactly at the start of level 3, so the progress is 0. A
    // seventh is one of the three that level needs.
    EXPECT_FLOAT_EQ(player->GetLevelProgress(), 0.0f);
    player->CompletedObjectives->Add(7);
    EXPECT_FLOAT_EQ(player->GetLevelProgress(), 1.0f / 3.0f);
}

TEST_F(StateRegistryTest, ARunsEndAndItsCoinsReachTheRecordWithoutARunner)
{
    Ref<StateRegistry> registry = Start();
    Ref<StateRecord> player = registry->GetPlayerRecord();
    // Higher than the 40 gems this run brings, so the run is no new best in gems while its score
    // is one.
    player->BestRunGems = 50;
    registry->RecordRunEnd(900, 70, 40, 3);
    EXPECT_EQ(player->Gems, 40);
    EXPECT_EQ(player->LifetimeRunGems, 40);
    EXPECT_EQ(player->RunsCompleted, 1);
    EXPECT_TRUE(registry->NewBestScore);
    EXPECT_FALSE(registry->NewBestRunGems);
    EXPECT_EQ(registry->AddCoins(30, true), 0) << "no runner counts the run's coins";
    EXPECT_EQ(registry->AddCoins(-50, false), 0);
    // 1500 + 30 - 50. Spending lowers the balance but not the lifetime total, which keeps the 30
    // earned.
    EXPECT_EQ(player->Coins, 1480);
    EXPECT_EQ(player->LifetimeCoins, 30);
}

// Every sum that reaches a balance stays within the 32-bit range (it used to
// wrap: a full balance and one coin more read as the most negative one), and
// a negative reward from the server takes nothing.
TEST_F(StateRegistryTest, BalancesStayWithinTheirRangeAndANegativeServerRewardIsRefused)
{
    constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
    constexpr int32_t kLeast = std::numeric_limits<int32_t>::min();
    // Each entry grants the largest int32, so a balance above 0 would overflow if the reward were
    // simply added.
    ASSERT_TRUE(Game::ShopCatalog::LoadFromText(WrappedTable(
        R"([{"currency": "Store", "kind": "Coins", "amount": "2147483647"},
            {"currency": "Store", "kind": "Gems", "amount": "2147483647"}])")));
    Ref<StateRegistry> registry = Start();
    Ref<StateRecord> player = registry->GetPlayerRecord();
    struct Case
    {
        const char* name;
        int32_t StateRecord::*field; // null: the registry's bonus multiplier
        int32_t before;
        std::function<void()> change;
        int32_t after;
        size_t errors;
    };
    // Each change starts at or near an end of the range. For example, taking 10 coins from kLeast
    // + 5 would go 5 below the least value and has to stop at it. A negative server reward is
    // another matter: it is refused, the balance stays and one error is logged.
    const Case cases[] = {
        {"a coin more", &StateRecord::Coins, kMost, [&] { registry->AddCoins(1, true); }, kMost, 0},
        {"a price more than is left", &StateRecord::Coins, kLeast + 5, [&] { registry->AddCoins(-10, false); },
         kLeast, 0},
        {"the lifetime total", &StateRecord::LifetimeCoins, kMost - 1, [&] { registry->AddCoins(5, false); },
         kMost, 0},
        {"a run's gems", &StateRecord::Gems, kMost, [&] { registry->RecordRunEnd(0, 0, 9, 0); }, kMost, 0},
        {"the lifetime run gems", &StateRecord::LifetimeRunGems, kMost,
         [&] { registry->RecordRunEnd(0, 0, 9, 0); }, kMost, 0},
        {"store coins", &StateRecord::Coins, 1500, [&] { player->AddCatalogueReward(0); }, kMost, 0},
        {"store gems", &StateRecord::Gems, 3, [&] { player->AddCatalogueReward(1); }, kMost, 0},
        {"server coins", &StateRecord::Coins, 1500,
         [] { Game::ChallengeCache::GrantReward(Game::ChallengeReward::Coins, kMost); }, kMost, 0},
        {"server gems", &StateRecord::Gems, 2,
         [] { Game::ChallengeCache::GrantReward(Game::ChallengeReward::Gems, kMost); }, kMost, 0},
        {"a server multiplier", nullptr, kMost,
         [] { Game::ChallengeCache::GrantReward(Game::ChallengeReward::Multiplier, 1); }, kMost, 0},
        {"negative server coins", &StateRecord::Coins, 1500,
         [] { Game::ChallengeCache::GrantReward(Game::ChallengeReward::Coins, -1000000); }, 1500, 1},
        {"a negative server multiplier", nullptr, 4,
         [] { Game::ChallengeCache::GrantReward(Game::ChallengeReward::Multiplier, -1); }, 4, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A reference into the live object, so the check after the change sees what the change did
        // to it. The cases share one record, and each sets its own balance first.
        int32_t& balance = c.field == nullptr ? registry->BonusMultiplier : (*player).*c.field;
        balance = c.before;
        m_Log.Take();
        c.change();
        EXPECT_EQ(balance, c.after);
        EXPECT_THAT(MessagesOfType(kLogTypeError), SizeIs(c.errors));
    }
}

TEST_F(StateRegistryTest, ABoostCostsAGemOnAnOwnedUpgradeAndLastsTillTheNextRunStarts)
{
    Ref<StateRecord> player = Start()->GetPlayerRecord();
    // Two gems cover two boosts, so the one left at the end shows that neither the upgrade not
    // owned nor the repeated boost was charged.
    player->Gems = 2;
    player->BoostUpgrade(0, nullptr);
    EXPECT_FALSE(player->IsUpgradeBoosted(0)) << "not owned";
    player->UpgradeLevels->set_Item(0, 1);
    player->BoostUpgrade(0, nullptr);
    player->BoostUpgrade(0, nullptr);
    EXPECT_TRUE(player->IsUpgradeBoosted(0));
    EXPECT_EQ(player->Gems, 1);
    EXPECT_FALSE(std::filesystem::exists(InData(Game::kSaveFileA))) << "a boost alone is not saved";
    // Ending the boosts saves the record, unlike the boost itself, and this is the first save in
    // this test.
    player->ResetBoostedUpgrades();
    EXPECT_FALSE(player->IsUpgradeBoosted(0));
    EXPECT_TRUE(std::filesystem::exists(InData(Game::kSaveFileA)));
}

TEST_F(StateRegistryTest, CharactersAreBoughtOnceAtTheirSalePriceAndStoreRewardsReachTheBalances)
{
    Ref<StateRegistry> registry = Start();
    Ref<StateRecord> player = registry->GetPlayerRecord();
    Ref<Game::CharacterDefinition> character = brisol::New<Game::CharacterDefinition>();
    // The object is created first and its ctor called as a separate step, as scripts construct
    // theirs.
    character->ctor(7);
    character->salePrice = 600;
    registry->Characters->Add(character);
    // The list holds one character, at index 0, so index 1 names nobody. Of the two purchases that
    // follow just the first is paid: 1500 - 600 = 900.
    player->BuyCharacter(1);
    player->BuyCharacter(0);
    player->BuyCharacter(0);
    EXPECT_TRUE(StateRecord::IsCharacterUnlocked(0));
    EXPECT_EQ(player->Coins, 900);

    ASSERT_TRUE(Game::ShopCatalog::LoadFromText(WrappedTable(
        R"([{"currency": "Store", "kind": "Gems", "amount": "80"}, {"currency": "Gems", "amount": "5"}])")));
    player->AddCatalogueReward(0);
    player->AddCatalogueReward(1);
    EXPECT_EQ(player->Gems, 80) << "only entries paid in the store grant";
    // A new player holds no consumable and no token, so using one reports false.
    EXPECT_FALSE(player->UseConsumable(0));
    EXPECT_FALSE(player->UseToken());
}

TEST_F(StateRegistryTest, APowerUpStackCountsUpToItsTemplateAndGoesWithItsLastCount)
{
    Ref<StateRecord> player = Start()->GetPlayerRecord();
    Ref<Game::PowerUpBoost> stackTemplate = brisol::New<Game::PowerUpBoost>();
    stackTemplate->ctor();
    // The template's count is the height a stack may reach: two additions succeed and the third is
    // refused.
    stackTemplate->Count = 2;
    EXPECT_TRUE(player->AddPowerUpStack(0, 4, stackTemplate));
    EXPECT_TRUE(player->AddPowerUpStack(0, 4, stackTemplate));
    EXPECT_FALSE(player->AddPowerUpStack(0, 4, stackTemplate));
    EXPECT_EQ(player->FindPowerUpStack(0, 4)->Count, 2);
    // 2 of 2 gives a full fraction. A kind with no stack gives 0 and not an error.
    EXPECT_FLOAT_EQ(player->GetPowerUpStackFraction(0, 4, stackTemplate), 1.0f);
    EXPECT_EQ(player->GetPowerUpStackFraction(0, 5, stackTemplate), 0.0f);
    // Each removal takes one off; the second takes the last one, and the stack goes with it and is
    // not kept at 0.
    player->RemovePowerUpStack(0, 4);
    player->RemovePowerUpStack(0, 4);
    EXPECT_TRUE(player->FindPowerUpStack(0, 4).IsNull());
}

TEST_F(StateRegistryTest, StatisticsCountPerRunAndTheFirstTwentyFivePersistInThePlayerRecord)
{
    Start();
    StatTracker::SetStat(41, 300);
    // Setting replaces the value even when the new one is lower; it neither adds nor keeps the
    // highest.
    StatTracker::SetStat(41, 200);
    EXPECT_EQ(StatTracker::GetStat(41, -1), 200);
    // -1 says that the record does not keep this statistic. That differs from the 0 below, which
    // says that the statistic is kept but has no row under the key.
    EXPECT_EQ(StatTracker::GetRecordStat(41, -1), -1);
    // The fractions are cut towards 0, so 2.9 reads as 2 and -2.9 as -2.
    StatTracker::AddStat(3, 2.9f);
    StatTracker::SetStat(4, -2.9f);
    EXPECT_EQ(StatTracker::GetStat(3, -1), 2);
    EXPECT_EQ(StatTracker::GetStat(4, -1), -2);
    EXPECT_EQ(StatTracker::GetRecordStat(3, -1), 2);
    EXPECT_EQ(StatTracker::GetRecordStat(3, 7), 0) << "no row under the key";
    // 25 is the first index the record does not keep; 0 to 24 are kept.
    EXPECT_EQ(StatTracker::GetRecordStat(25, -1), -1);
    StatTracker::SetStat(45, 300);
    EXPECT_EQ(StatTracker::GetStat(45, -1), 0);
    // This one is worked out from the record and was never set here: a new player owns one
    // power-up.
    EXPECT_EQ(StatTracker::GetStat(26, -1), 1) << "the owned power-ups";
    // Index 70 lies outside the table, and adding to it raises an exception.
    EXPECT_THROW(StatTracker::AddStat(70, 1), brisol::ScriptException);

    // The reset clears the run's value and leaves the record's, so the player's totals last from
    // run to run.
    StatTracker::ResetRun();
    EXPECT_EQ(StatTracker::GetStat(3, -1), 0);
    EXPECT_EQ(StatTracker::GetRecordStat(3, -1), 2);
}

TEST_F(StateRegistryTest, WithoutAPersistentDataFolderNothingIsWrittenAnywhere)
{
    // A file where the folder should be: the engine offers no folder.
    const std::string documents = foundation::SearchPathForDirectory(foundation::SearchPathDirectory::Documents);
    // The folder has to go first, since a file cannot take the name of an existing folder.
    std::filesystem::remove_all(documents);
    WriteFile(documents, "in the way");
    ASSERT_EQ(InData(""), "/");
    Ref<StateRecord> player = Start()->GetPlayerRecord();
    // The purchase goes through in memory and tries to save, which ends in a warning and not in an
    // exception.
    player->BuyUpgrade(0, nullptr);
    EXPECT_THAT(MessagesOfType(kLogTypeWarning), testing::Contains(HasSubstr("could not be saved")));
    // An empty folder name joined carelessly would lead to the root folder or to the working
    // folder, so both are checked.
    for (const std::string& path : {std::string("/") + Game::kSaveFileA, std::string(Game::kSaveFileA)})
        EXPECT_FALSE(std::filesystem::exists(path)) << path;
    // Left in place, the file would keep standing where later tests need the folder.
    std::filesystem::remove(documents);
}

TEST_F(StateRegistryTest, ABoostedNegativeReviveBonusLowersTheReviveCostButNotBelowOne)
{
    Ref<StateRegistry> registry = Start();
    Ref<StateRecord> player = registry->GetPlayerRecord();
    player->UpgradeLevels->set_Item(3, 1);
    player->BoostedUpgrades->Add(3);
    EXPECT_EQ(registry->GetReviveCost(), 1) << "no controller";
    Ref<Game::GameController> controller = Make("Run")->AddComponent<Game::GameController>();
    // The boosted bonus is -2: a base of 5 costs 3, a base of 3 costs 1, and a base of 2 would
    // cost 0 and is held at 1.
    for (const auto& [base, cost] : {std::pair{5, 3}, std::pair{3, 1}, std::pair{2, 1}})
    {
        controller->reviveBaseCost = base;
        EXPECT_EQ(registry->GetReviveCost(), cost) << base;
    }
    player->BoostedUpgrades->Clear();
    // The base is still the 2 of the last pass, and without the boost it is charged in full.
    EXPECT_EQ(registry->GetReviveCost(), 2);
}

TEST_F(StateRegistryTest, APowerUpCountsItsRunsAndTakesItsStackAndBoostFromThePlayerRecord)
{
    Ref<StateRecord> player = Start()->GetPlayerRecord();
    Ref<Game::PowerUp> powerUp = brisol::New<Game::PowerUp>();
    powerUp->Kind = 4;
    powerUp->Boost->Mode = Game::EffectMode::Replace;
    powerUp->Boost->Amount = 0.1;
    EXPECT_EQ(powerUp->ApplyBoost(7.0), 7.0) << "kind 4 is not boosted";
    player->BoostedPowerUps->Add(4);
    // The amount passes through single precision, so the result is the float nearest to 0.1
    // widened to a double, which is not equal to the double 0.1.
    EXPECT_EQ(powerUp->ApplyBoost(7.0), static_cast<double>(0.1f));

    Ref<Game::PowerUpBoost> stackTemplate = brisol::New<Game::PowerUpBoost>();
    stackTemplate->ctor();
    stackTemplate->Amount = 0.5;
    EXPECT_EQ(powerUp->ApplyStacks(4.0), 4.0);
    ASSERT_TRUE(player->AddPowerUpStack(0, 4, stackTemplate));
    // One stack of 0.5 adds half: 4 × 1.5 = 6. Without a stack the value above came back
    // unchanged.
    EXPECT_EQ(powerUp->ApplyStacks(4.0), 6.0);

    // The run's counts start at 0 here, so a single activation has to read as 1 in both statistics
    // below.
    Game::StatTracker::ResetRun();
    powerUp->Activate();
    EXPECT_TRUE(powerUp->Active);
    EXPECT_EQ(Game::StatTracker::GetRunStat(30), 1);
    EXPECT_EQ(Game::StatTracker::GetRunStat(63), 1);
    // Ending the power-up takes one from its stack. With one stack held nothing is left, so the
    // record drops the entry.
    powerUp->Deactivate();
    EXPECT_FALSE(powerUp->Active);
    EXPECT_TRUE(player->FindPowerUpStack(0, 4).IsNull()) << "its one stack went with it";
}

TEST_F(StateRegistryTest, TheAchievementIndexLeavesOutAchievedOnesAndSavedProgressReachesTheFirstGoal)
{
    Ref<StateRecord> player = Start()->GetPlayerRecord();
    // The achieved id and the saved progress are put into the record before the load, since no
    // later call in this test hands them to the achievements.
    player->AchievedRewards->Add(201);
    player->ObjectiveProgress->set_Item(202, 40);
    ASSERT_TRUE(Game::ContentManager::LoadChallengeText(
        Game::ContentManager::Achievements(),
        WrappedTable("[{\"id\": 200, \"goals\": [{\"goalStat\": \"Stat5\"}]},"
                     " {\"id\": 201, \"goals\": [{\"goalStat\": \"Stat5\"}]},"
                     " {\"id\": 202, \"level\": \"Level1\", \"goals\": [{\"goalStat\": \"Stat7\"}]}]")));
    ASSERT_FALSE(Game::ContentManager::AchievementsWatching(5).IsNull());
    // 200 and 201 both watch statistic 5, but 201 is already achieved and so is not indexed.
    EXPECT_EQ(Game::ContentManager::AchievementsWatching(5)->get_Count(), 1);
    EXPECT_EQ(Game::ContentManager::AchievementsWatching(5)->get_Item(0)->ChallengeId, 200);
    // A statistic that no achievement watches has no list at all, so a caller has to check for
    // null first.
    EXPECT_TRUE(Game::ContentManager::AchievementsWatching(6).IsNull());
    EXPECT_EQ(Game::ContentManager::Achievements()->get_Item(2)->Goals->get_Item(0)->count, 40);
}

TEST_F(StateRegistryTest, ItemsAreCountedPerIndexAndPaidAtTheirEffectivePriceInTheirCurrency)
{
    // The items are loaded before the registry starts, since the record's counts are sized by
    // them: the highest id, 3, gives four counts, with one for the id 1 that no item has.
    ASSERT_TRUE(Game::ItemCatalog::LoadFromText(
        WrappedTable("[{\"type\": \"HeadStartItem\", \"price\": \"500\", \"id\": \"0\"},"
                     " {\"type\": \"PlainItem\", \"price\": \"2\", \"currency\": \"Gems\", \"id\": \"2\"},"
                     " {\"type\": \"PlainItem\", \"price\": \"-1\", \"id\": \"3\"}]")));
    Ref<StateRegistry> registry = Start();
    Ref<StateRecord> player = registry->GetPlayerRecord();
    EXPECT_THAT(Values(player->ConsumableCounts), ElementsAre(0, 0, 0, 0));
    // At 2 gems apiece, 3 gems pay for one item and leave 1.
    player->Gems = 3;
    player->BuyConsumable(2);
    player->BuyConsumable(2);
    EXPECT_EQ(player->Gems, 1);
    EXPECT_EQ(player->GetConsumableCount(2), 1) << "the second one was not affordable";
    EXPECT_FALSE(player->CanBuyConsumable(3)) << "not for sale";
    EXPECT_FALSE(player->CanBuyConsumable(1)) << "no such item";
    // The sale price takes the place of the price of 500, so 1500 coins go down to 1200.
    Game::ItemCatalog::FindByKey(0)->SalePrice = 300;
    player->BuyConsumable(0);
    EXPECT_EQ(player->Coins, 1200);
    // One below the maximum is not yet maxed and the maximum itself is. An index outside the list
    // reads as not maxed.
    player->ConsumableCounts->set_Item(0, Game::ItemCatalog::MaxCount - 1);
    EXPECT_FALSE(player->IsConsumableMaxed(0));
    player->ConsumableCounts->set_Item(0, Game::ItemCatalog::MaxCount);
    EXPECT_TRUE(player->IsConsumableMaxed(0));
    EXPECT_FALSE(player->IsConsumableMaxed(-1));
}

// The scaled prices of a head start: one out of the int range, and a sale
// price the coin multiplier turns negative. Either used to wrap or flip the
// charge, so buying raised the balance.
TEST_F(StateRegistryTest, AnItemWhoseScaledPriceLeavesTheIntRangeOrTurnsNegativeIsNeverBought)
{
    struct Case
    {
        const char* name;
        int32_t price;
        int32_t salePrice;
        float multiplierUpgrade;
        int32_t scaledSalePrice;
    };
    // The first case scales the largest int32 by 1, which single precision rounds up past the
    // range, so it is held at the end. The second adds -2 to the multiplier's base of 1, and 100 ×
    // -1 gives -100.
    const Case cases[] = {
        {"beyond the range", 500, std::numeric_limits<int32_t>::max(), 0.0f, std::numeric_limits<int32_t>::max()},
        {"a negative multiplier", 0, 100, -2.0f, -100},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Game::UpgradeDefinition::LoadFromText(WrappedTable(
            R"([{"id": 0, "price": 10, "stat": "Kind9", "effectMode": "Add", "value": )" +
            std::to_string(c.multiplierUpgrade) + "}]")));
        ASSERT_TRUE(Game::ItemCatalog::LoadFromText(WrappedTable(
            R"([{"type": "HeadStartItem", "price": ")" + std::to_string(c.price) + R"(", "id": "0"}])")));
        Ref<StateRegistry> registry = Start();
        Ref<StateRecord> player = registry->GetPlayerRecord();
        // The upgrade changes the multiplier once it is owned, so without this line the second
        // case would stay at 100.
        player->UpgradeLevels->set_Item(0, 1);
        Ref<Game::ItemDefinition> item = Game::ItemCatalog::FindByKey(0);
        item->SalePrice = c.salePrice;
        EXPECT_EQ(item->GetEffectivePrice(), c.scaledSalePrice);
        const int32_t coins = player->Coins;
        // A price of -100 is below any balance the player has here, so comparing price and balance
        // would not be enough to refuse it.
        EXPECT_FALSE(player->CanBuyConsumable(0));
        player->BuyConsumable(0);
        EXPECT_EQ(player->Coins, coins);
        EXPECT_EQ(player->GetConsumableCount(0), 0);
        // The next pass loads other tables and starts a registry of its own, so this one has to be
        // gone first.
        OrvexEngine::Object::DestroyImmediate(Ref<OrvexEngine::Object>(m_Object.Get()));
    }
}

TEST_F(StateRegistryTest, TheCharacterFactorScalesTheSelectedCharactersPowerUpRate)
{
    ASSERT_TRUE(Game::PowerUpCatalog::LoadFromText(
        WrappedTable("[{\"type\": \"PowerUp\", \"id\": 0}, {\"type\": \"PowerUp\", \"id\": 1},"
                     " {\"type\": \"PowerUp\", \"id\": 2, \"rate\": \"1.5\"}]")));
    Ref<StateRegistry> registry = Start();
    Ref<Game::CharacterDefinition> character = brisol::New<Game::CharacterDefinition>();
    character->ctor(0);
    registry->Characters->Add(character);
    // Makes sure of the kind the character starts with, since the 1.5 below is the rate of
    // power-up 2.
    ASSERT_EQ(registry->GetSelectedCharacter()->powerUpKind, 2);
    EXPECT_FLOAT_EQ(registry->GetCharacterFactor(), 1.5f);
    // The catalogue ends at 2, so kind 3 finds no power-up and the factor is the neutral 1.
    registry->GetSelectedCharacter()->powerUpKind = 3;
    EXPECT_EQ(registry->GetCharacterFactor(), 1.0f) << "past the catalogue";
}

TEST_F(StateRegistryTest, ObjectivesOnOfferLeaveOutCompletedHeldAndExcludedOnesAndFollowTheLevel)
{
    Ref<StateRecord> player = Start()->GetPlayerRecord();
    ASSERT_TRUE(Game::ContentManager::LoadChallengeText(
        Game::ContentManager::Objectives(),
        WrappedTable("[{\"id\": 1, \"category\": \"Category1\", \"level\": \"Level1\", \"environment\": 0},"
                     " {\"id\": 2, \"category\": \"Category2\", \"level\": \"Level2\", \"environment\": 0},"
                     " {\"id\": 3, \"category\": \"Category3\", \"level\": \"Level1\", \"environment\": 0},"
                     " {\"id\": 4, \"category\": \"Category4\", \"level\": \"Level1\", \"environment\": 1},"
                     " {\"id\": 5, \"category\": \"Category5\", \"level\": \"Level1\", \"environment\": 0}]")));
    const auto ids = [](const Ref<Game::ContentManager::ChallengeList>& list) {
        std::vector<int32_t> found;
        for (int32_t index = 0; index < list->get_Count(); ++index)
            found.push_back(list->get_Item(index)->ChallengeId);
        return found;
    };
    // A null definition excludes no category.
    const Ref<Game::ChallengeDefinition> none;
    EXPECT_THAT(ids(Game::ContentManager::SelectObjectives(1, none, none, none, false)), ElementsAre(1, 3, 5))
        << "no environment 1 to play the fourth in";
    // Without the last argument the given level and those below it are on offer, so level 2
    // includes the objectives of level 1. With it, as in the next check, just those of exactly
    // that level are.
    EXPECT_THAT(ids(Game::ContentManager::SelectObjectives(2, none, none, none, false)), ElementsAre(1, 2, 3, 5));
    EXPECT_THAT(ids(Game::ContentManager::SelectObjectives(2, none, none, none, true)), ElementsAre(2));
    // One objective is taken out by each rule: 1 is completed, 5 is held in a slot and 3 shares
    // its category with the objective passed in. Dropping that last argument brings 3 back.
    player->CompletedObjectives->Add(1);
    player->ChallengeSlots->Clear();
    player->ChallengeSlots->Add(Game::ContentManager::FindObjective(5));
    EXPECT_THAT(ids(Game::ContentManager::SelectObjectives(1, Game::ContentManager::FindObjective(3), none, none,
                                                           false)),
                ElementsAre()) << "3 is of an excluded category";
    EXPECT_THAT(ids(Game::ContentManager::SelectObjectives(1, none, none, none, false)), ElementsAre(3));
    Game::ContentManager::SortByLevel(Game::ContentManager::Objectives());
    // Sorting keeps the order within a level: 2 moves behind 5, and 1, 3, 4 and 5 stay in
    // sequence.
    EXPECT_THAT(ids(Game::ContentManager::Objectives()), ElementsAre(1, 3, 4, 5, 2)) << "level 1 in pool order first";
}
} // namespace


namespace
{
// The statistic and the goal kind are set on the finished object, so a test can give the statistic
// by number and needs no name for it in the JSON. The name "a" with the id is what the reported
// achievement ids end in.
Ref<Game::ChallengeDefinition> Achievement(int32_t id, int32_t statistic, Game::GoalKind goalKind, int32_t target)
{
    Ref<Game::ChallengeDefinition> challenge = brisol::New<Game::ChallengeDefinition>(RecordOf(
        "{\"id\": " + std::to_string(id) + ", \"name\": \"a" + std::to_string(id) + "\", \"goals\": [{\"value\": " +
        std::to_string(id) + ", \"target\": " + std::to_string(target) + "}]}"));
    challenge->Goals->get_Item(0)->kind = static_cast<Game::StatIndex>(statistic);
    challenge->Goals->get_Item(0)->flag = goalKind;
    return challenge;
}

TEST_F(StateRegistryTest, StatisticsAdvanceTheAchievementsWatchingThemAndCompleteThoseAtTheirTarget)
{
    Ref<StateRecord> record = Start()->GetPlayerRecord();
    const Ref<Game::ContentManager::ChallengeList>& achievements = Game::ContentManager::Achievements();
    achievements->Clear();
    const Ref<Game::ChallengeDefinition> cumulative = Achievement(901, 5, Game::GoalKind::Cumulative, 1000);
    const Ref<Game::ChallengeDefinition> singleRun = Achievement(902, 5, Game::GoalKind::SingleRun, 50);
    const Ref<Game::ChallengeDefinition> elsewhere = Achievement(903, 6, Game::GoalKind::SingleRun, 1);
    cumulative->AchievementPoints = 10;
    for (const Ref<Game::ChallengeDefinition>& challenge : {cumulative, singleRun, elsewhere})
        achievements->Add(challenge);
    // The list was filled by hand and not loaded from text, so the index from statistic to
    // achievements has to be built here.
    Game::ContentManager::BuildAchievementIndex(record);
    // The 700 are in place before the run is reset and serve as the baseline. The run then brings
    // 40 + 259 = 299, which makes 999, one short of the target.
    cumulative->Goals->get_Item(0)->count = 700;
    StatTracker::ResetRun();

    StatTracker::AddStat(5, 40);
    StatTracker::AddStat(5, 259);
    EXPECT_EQ(cumulative->Goals->get_Item(0)->count, 999) << "the baseline plus the run";
    EXPECT_FALSE(record->AchievedRewards->Contains(901));
    // This one counts the run alone, and 299 is well past its target of 50.
    EXPECT_TRUE(record->AchievedRewards->Contains(902));
    StatTracker::AddStat(5, 1);
    EXPECT_TRUE(record->AchievedRewards->Contains(901)) << "completes at run value 300";
    EXPECT_TRUE(record->ClaimedRewards->Contains(901));
    ASSERT_FALSE(StatTracker::AchievementIds().empty());
    // The last five characters are compared, so whatever stands in front of the name is left open.
    EXPECT_EQ(StatTracker::AchievementIds().back().substr(StatTracker::AchievementIds().back().size() - 5), ".a901");
    // Completed achievements leave the index, but the list for the statistic stays and is empty,
    // not null.
    EXPECT_EQ(Game::ContentManager::AchievementsWatching(5)->get_Count(), 0);
    EXPECT_EQ(Game::ContentManager::AchievementsWatching(6)->get_Count(), 1);
    EXPECT_FALSE(record->AchievedRewards->Contains(903));

    // A later, smaller run value leaves the progress where it was.
    StatTracker::ResetRun();
    StatTracker::SetStat(6, 0);
    EXPECT_EQ(elsewhere->Goals->get_Item(0)->count, 0);
    StatTracker::SetStat(6, 3);
    // The run value is 3, but the progress stops at the target of 1.
    EXPECT_EQ(elsewhere->Goals->get_Item(0)->count, 1) << "never past the target";
    EXPECT_TRUE(record->AchievedRewards->Contains(903));
}

// Objectives of five categories, all for a new player, each done at 5.
constexpr char kObjectives[] = R"([
  {"id": 11, "category": "Category1", "level": "Level1", "environment": 0, "goals": [{"target": 5}]},
  {"id": 12, "category": "Category2", "level": "Level1", "environment": 0, "goals": [{"target": 5}]},
  {"id": 13, "category": "Category3", "level": "Level1", "environment": 0, "goals": [{"target": 5}]},
  {"id": 14, "category": "Category4", "level": "Level1", "environment": 0, "goals": [{"target": 5}]},
  {"id": 15, "category": "Category5", "level": "Level1", "environment": 0, "goals": [{"target": 5}]}
])";

// An empty slot is given as 0, so the positions in the result match the slots.
std::vector<int32_t> SlotIds(const Ref<StateRecord>& record)
{
    std::vector<int32_t> ids;
    for (int32_t slot = 0; slot < record->ChallengeSlots->get_Count(); ++slot)
    {
        const Ref<Game::ChallengeDefinition> held = record->ChallengeSlots->get_Item(slot);
        ids.push_back(held.IsNull() ? 0 : held->ChallengeId);
    }
    return ids;
}

TEST_F(StateRegistryTest, TheSlotsFillWithDistinctObjectivesAndACompleteOneJoinsTheCompletedOnce)
{
    Ref<StateRecord> player = Start()->GetPlayerRecord();
    // With no objective to choose from, the update has to leave the slots alone.
    Game::ContentManager::Objectives()->Clear();
    player->ChallengeSlots->Clear();
    player->UpdateChallengeSlots();
    EXPECT_TRUE(player->ChallengeSlots->get_Count() == 0) << "no objective list: the slots stay as they are";

    ASSERT_TRUE(Game::ContentManager::LoadChallengeText(Game::ContentManager::Objectives(), WrappedTable(kObjectives)));
    player->UpdateChallengeSlots();
    std::vector<int32_t> first = SlotIds(player);
    ASSERT_THAT(first, SizeIs(3));
    // Sorting brings equal ids together, and std::unique returns the end just when there were
    // none. Which three of the five are chosen is left open, so the checks ask for distinct ids
    // within 11 to 15.
    std::sort(first.begin(), first.end());
    EXPECT_EQ(std::unique(first.begin(), first.end()), first.end()) << "no objective in two slots";
    EXPECT_THAT(first, testing::Each(testing::AllOf(testing::Ge(11), testing::Le(15))));
    EXPECT_THAT(Values(player->CompletedObjectives), IsEmpty());

    // Slot 1 reaches its target; the others stay where they are.
    const std::vector<int32_t> before = SlotIds(player);
    player->ChallengeSlots->get_Item(1)->Goals->get_Item(0)->count = 5;
    EXPECT_TRUE(player->IsChallengeComplete(1));
    // Updated twice on purpose: the completed objective must not be added a second time, and the
    // replacement in slot 1 must stay.
    player->UpdateChallengeSlots();
    player->UpdateChallengeSlots();
    const std::vector<int32_t> after = SlotIds(player);
    EXPECT_THAT(Values(player->CompletedObjectives), ElementsAre(before[1]));
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[2], before[2]);
    EXPECT_NE(after[1], before[1]) << "a done objective is not offered again";
    EXPECT_NE(after[1], 0);
    EXPECT_NE(after[1], after[0]);
    EXPECT_NE(after[1], after[2]);

    // Two more done: two objectives are left for the three slots, and the
    // empty one is warned about and kept in place.
    m_Log.Take();
    // With the one from slot 1 this makes three of five completed. One of the other two is already
    // in slot 1, so a single objective is left for slots 0 and 2.
    player->ChallengeSlots->get_Item(0)->Goals->get_Item(0)->count = 5;
    player->ChallengeSlots->get_Item(2)->Goals->get_Item(0)->count = 5;
    player->UpdateChallengeSlots();
    EXPECT_THAT(Values(player->CompletedObjectives), SizeIs(3));
    const std::vector<int32_t> last = SlotIds(player);
    EXPECT_THAT(last, SizeIs(3));
    EXPECT_EQ(std::count(last.begin(), last.end(), 0), 1) << "of two left, one stays in slot 1, one fills slot 0";
    EXPECT_THAT(MessagesOfType(kLogTypeWarning), Contains(HasSubstr("slot")));
}

// The saved slots come back as the objectives they held, the achievements'
// progress is saved with the record and reaches the achievements again.
TEST_F(StateRegistryTest, SavedSlotsAndAchievementProgressAreReadBack)
{
    Ref<StateRegistry> registry = Start();
    Ref<StateRecord> player = registry->GetPlayerRecord();
    ASSERT_TRUE(Game::ContentManager::LoadChallengeText(Game::ContentManager::Objectives(), WrappedTable(kObjectives)));
    const auto loadAchievements = [] {
        return Game::ContentManager::LoadChallengeText(
            Game::ContentManager::Achievements(),
            WrappedTable("[{\"id\": 300, \"goals\": [{\"target\": 50}]}, {\"id\": 301, \"goals\": [{\"target\": 9}]}]"));
    };
    ASSERT_TRUE(loadAchievements());
    // The slots are emptied and filled again so that they hold objectives from the list just
    // loaded, which was not there when the registry started.
    player->ChallengeSlots->Clear();
    player->UpdateChallengeSlots();
    player->ChallengeSlots->get_Item(0)->Goals->get_Item(0)->count = 3;
    Game::ContentManager::Achievements()->get_Item(0)->Goals->get_Item(0)->count = 42;
    const std::vector<int32_t> slots = SlotIds(player);
    registry->Save();
    // Saving copies the achievements' counts into the record: 42 for the first, and a 0 for the
    // one never advanced.
    EXPECT_EQ(player->ObjectiveProgress->get_Item(300), 42);
    EXPECT_EQ(player->ObjectiveProgress->get_Item(301), 0);

    // The next run of the game, whose objective list is there when the save
    // is read (the shipped game's comes from its resources).
    OrvexEngine::Object::DestroyImmediate(Ref<OrvexEngine::Object>(m_Object.Get()));
    // Restart would wake the registry before the objectives are loaded, and the saved ids could
    // not be matched with them, so its steps are written out here.
    brisol::ResetClassStatics();
    LoadUpgrades();
    ASSERT_TRUE(Game::ContentManager::LoadChallengeText(Game::ContentManager::Objectives(), WrappedTable(kObjectives)));
    Ref<StateRecord> read = Start()->GetPlayerRecord();
    EXPECT_EQ(SlotIds(read), slots);
    EXPECT_EQ(read->ChallengeSlots->get_Item(0)->Goals->get_Item(0)->count, 3) << "with its progress";
    EXPECT_EQ(read->ObjectiveProgress->get_Item(300), 42);
    // The achievements are loaded after the record this time, and the load picks up the saved 42.
    ASSERT_TRUE(loadAchievements());
    EXPECT_EQ(Game::ContentManager::Achievements()->get_Item(0)->Goals->get_Item(0)->count, 42);
    // The argument is a position in the achievement list and not an id: 1 gives achievement 301,
    // and 2 is past the end.
    const Ref<Game::ChallengeDefinition> tracked = read->TrackAchievement(1);
    ASSERT_FALSE(tracked.IsNull());
    EXPECT_EQ(tracked->ChallengeId, 301);
    EXPECT_TRUE(read->TrackAchievement(2).IsNull());
}
} // namespace

namespace
{
// A saved slot with no goal to track, or naming an objective another slot
// already holds, comes back empty and is filled anew: the slots never hold
// one objective twice, and filling them never meets a slot with no goal.
TEST_F(StateRegistryTest, ASavedSlotWithoutGoalsOrRepeatingAnotherComesBackEmpty)
{
    ASSERT_TRUE(Game::ContentManager::LoadChallengeText(Game::ContentManager::Objectives(), WrappedTable(kObjectives)));
    // Slot 0 names 11 without goals, and slots 1 and 2 both name 12. The first to name 12 keeps
    // it, so the slots read as 0, 12, 0.
    WriteFile(InData(Game::kSaveFileA),
              SaveText(R"({"format": 8, "characters": [], "records": [{"version": 1, "id": 1, "challengeSlots": [
                 {"id": 11}, {"id": 12, "goals": [{"target": 5}]}, {"id": 12, "goals": [{"target": 5}]}]}]})"));
    Ref<StateRecord> player = Start()->GetPlayerRecord();
    EXPECT_THAT(SlotIds(player), ElementsAre(0, 12, 0));
    // The update fills the two empty slots and must not offer 12 again, since slot 1 already holds
    // it.
    player->UpdateChallengeSlots();
    std::vector<int32_t> ids = SlotIds(player);
    ASSERT_THAT(ids, SizeIs(3));
    EXPECT_EQ(ids[1], 12) << "the slot that read keeps its objective";
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::unique(ids.begin(), ids.end()), ids.end()) << "no objective in two slots";
    EXPECT_THAT(ids, testing::Each(testing::AllOf(testing::Ge(11), testing::Le(15))));
}
} // namespace
