/*
 * Two boards rank the same entries, and these tests check who is listed, in what order, and what a
 * moved rank leaves in the player record and the badge store. A profile is placed in the remote
 * manager, Fill builds the entries from it, and a ranking sorts them in place. Fill therefore has
 * to follow each change of profile and come before the ranking. The stored rank carries over
 * between rankings, since each new rank is compared with it to choose an up or down mark.
 */
#include "game/common/ServerNames.h"
#include "game/data/ConfigModel.h"
#include "game/data/RemoteInitManager.h"
#include "game/data/ScoreBoard.h"
#include "game/data/StateRecord.h"
#include "game/services/StateRegistry.h"
#include "platform/foundation/Bundle.h"
#include "tests/game/GameCentreStandIn.h"
#include "tests/game/data/Frames/BadgeFrameFixture.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace
{
using brisol::Ref;
using Game::PlayerEntry;
using Game::ScoreBoard;

// scoreA feeds board A as the best score, and scoreB feeds board B as the best run tally.
struct Friend
{
    const char* name;
    int32_t scoreA;
    int32_t scoreB;
};

// The registry's services with a score board, a server profile for the
// player and the friends a test names, and a record whose ranks are unset.
// A ranking saves the record, which names the application's version.
class ScoreBoardTest : public BadgeFrameTest
{
protected:
    void SetUp() override
    {
        BadgeFrameTest::SetUp();
        // The version file and the process arguments are in place before the services start, so a
        // save made by a ranking can find the version.
        std::ofstream(m_Bundle.Path() + "/Info.txt") << "CFBundleVersion = 1.4.2\n";
        // The named string keeps the characters alive that the argument array points to.
        const std::string bundlePath = m_Bundle.Path();
        const char* arguments[] = {"test", "--bundle", bundlePath.c_str()};
        foundation::SetProcessArguments(3, arguments);
        StartServices();
        board = Make("Board")->AddComponent<ScoreBoard>();
        record = Game::StateRegistry::Instance()->GetPlayerRecord();
        // With bests of 0 the profile's scores decide. A stored rank of -1 means unset, so a first
        // ranking stores its rank without leaving a mark.
        record->BestScore = 0;
        record->BestRunTally = 0;
        record->BoardRankA = -1;
        record->BoardRankB = -1;
        m_Log.Take();
    }

    // Friends show only with a platform identity; the app id override gives one.
    void UseIdentity() { LoadConfigText(std::string(Game::kAppIdOverrideKey) + " = bilm-test\n"); }

    // The text becomes the base config, and an empty one gives no app id override.
    static void LoadConfigText(const std::string& text)
    {
        Game::GameConfig::Sources sources;
        sources.baseText = text;
        sources.jsonAssetText = "{}";
        Game::GameConfig::LoadFrom(sources);
    }

    // Friends are carried as the profile's distance messages. This only places the profile; the
    // board shows it after the next Fill.
    void SetProfile(int32_t bestScore, int32_t bestRunTally, const std::vector<Friend>& friends)
    {
        auto profile = brisol::New<Game::ConfigModel>(Ref<Game::JsonObject>());
        profile->AlternateId = Text("me");
        profile->PlatformPlayerId = Text("id-me");
        profile->BestScore = bestScore;
        profile->BestRunTally = bestRunTally;
        for (const Friend& each : friends)
        {
            auto entry = brisol::New<Game::DistanceMessageRecord>(Ref<Game::JsonObject>());
            entry->AlternateId = Text(each.name);
            entry->PlatformPlayerId = Text(std::string("id-") + each.name);
            entry->BestScore = each.scoreA;
            entry->BestRunTally = each.scoreB;
            profile->DistanceMessages->Add(entry);
        }
        Game::RemoteInitManager::get_Instance()->set_ServerProfile(profile);
    }

    // Fills the board with the player at `playerScore` on both boards among
    // friends scoring 100, 200, ... on both.
    void FillWithPlayerAt(int32_t playerScore, int32_t friendCount)
    {
        std::vector<Friend> friends;
        // There are seven names, so friendCount must not go above 7.
        static const char* names[] = {"ann", "bob", "cy", "dee", "eve", "fay", "gus"};
        for (int32_t index = 0; index < friendCount; ++index)
            friends.push_back({names[index], 100 * (index + 1), 100 * (index + 1)});
        SetProfile(playerScore, playerScore, friends);
        board->Fill();
    }

    // Keeps the list's own order, so one comparison checks both the sorting and the rank numbers.
    static std::vector<std::pair<std::string, int32_t>> NamesAndRanks(const Ref<ScoreBoard::EntryList>& list,
                                                                     bool boardA)
    {
        std::vector<std::pair<std::string, int32_t>> shown;
        for (const Ref<PlayerEntry>& entry : *list)
            shown.emplace_back(entry->name->ToUTF8(), boardA ? entry->rankA : entry->rankB);
        return shown;
    }

    // The arguments belong to the whole process and would otherwise go on naming this test's
    // temporary folder in later tests.
    void TearDown() override
    {
        const char* arguments[] = {"test"};
        foundation::SetProcessArguments(1, arguments);
        BadgeFrameTest::TearDown();
    }

    TemporaryFolder m_Bundle;
    Ref<ScoreBoard> board;
    Ref<Game::StateRecord> record;
};

using Ranked = std::vector<std::pair<std::string, int32_t>>;

TEST_F(ScoreBoardTest, ARankingAnswersTheTopEntriesAndRanksTheRestInPlace)
{
    UseIdentity();
    SetProfile(300, 50, {{"ann", 500, 40}, {"bob", 100, 90}, {"cy", 300, 10}, {"dee", 200, 70}});
    board->Fill();

    // The limit of 3 cuts the answer only: the board's own list is sorted in full and numbered
    // from 1 to 5.
    const Ref<ScoreBoard::EntryList> topA = board->RankBoardA(3, false);
    ASSERT_FALSE(topA.IsNull());
    // The player and cy tie at 300: the fill order (player first) decides.
    EXPECT_EQ(NamesAndRanks(topA, true), (Ranked{{"ann", 1}, {"me", 2}, {"cy", 3}}));
    EXPECT_EQ(NamesAndRanks(board->entries, true), (Ranked{{"ann", 1}, {"me", 2}, {"cy", 3}, {"dee", 4}, {"bob", 5}}));

    const Ref<ScoreBoard::EntryList> topB = board->RankBoardB(3, false);
    EXPECT_EQ(NamesAndRanks(topB, false), (Ranked{{"bob", 1}, {"dee", 2}, {"me", 3}}));
    EXPECT_EQ(NamesAndRanks(board->entries, false),
              (Ranked{{"bob", 1}, {"dee", 2}, {"me", 3}, {"ann", 4}, {"cy", 5}}));
    // Board B ranked anew; the A ranks stay as board A left them.
    EXPECT_EQ(board->entries->get_Item(0)->rankA, 5);

    EXPECT_EQ(record->BoardRankA, 2);
    EXPECT_EQ(record->BoardRankB, 3);
    EXPECT_EQ(ScoreBoard::GetStoredRank(1), 2);
    // Board number 1 reads the rank of A; these other numbers, even 0, all read that of B.
    for (const int32_t otherBoard : {2, 7, 0})
        EXPECT_EQ(ScoreBoard::GetStoredRank(otherBoard), 3) << otherBoard;
}

// A lower number is a better rank. With 4 stored, a player at 250 comes third, which leaves one up
// mark and stores 3. With the keep flag the mark is still left, but the stored rank stays.
TEST_F(ScoreBoardTest, ARankThatMovedLeavesOneMarkOfItsDirectionAndStoresTheRankUnlessKept)
{
    struct Case
    {
        const char* what;
        bool boardA;
        int32_t storedBefore;
        int32_t playerScore; // among friends at 100 to 400: 450 ranks 1, 250 ranks 3, 50 ranks 5
        bool keep;
        int32_t storedAfter;
        int32_t upMarks, downMarks;
    };
    const Case cases[] = {
        {"a first ranking on A stores its rank", true, -1, 250, false, 3, 0, 0},
        {"an unmoved rank on A", true, 3, 250, false, 3, 0, 0},
        {"4 to 3 on A is up", true, 4, 250, false, 3, 1, 0},
        {"1 to 5 on A is down", true, 1, 50, false, 5, 0, 1},
        {"a kept rank on A keeps the stored one", true, 4, 450, true, 4, 1, 0},
        {"a first ranking on B stores its rank", false, -1, 450, false, 1, 0, 0},
        {"2 to 1 on B is up", false, 2, 450, false, 1, 1, 0},
        {"3 to 5 on B, kept", false, 3, 50, true, 3, 0, 1},
    };
    UseIdentity();
    for (const Case& c : cases)
    {
        // The marks of both boards are removed, so the counts below belong to this case alone.
        store->RemoveMark(ScoreBoard::kMarkIdA);
        store->RemoveMark(ScoreBoard::kMarkIdB);
        (c.boardA ? record->BoardRankA : record->BoardRankB) = c.storedBefore;
        FillWithPlayerAt(c.playerScore, 4);
        // A limit of 99 is above the five entries, so the player is always among those returned.
        ASSERT_FALSE((c.boardA ? board->RankBoardA(99, c.keep) : board->RankBoardB(99, c.keep)).IsNull());
        EXPECT_EQ(ScoreBoard::GetStoredRank(c.boardA ? 1 : 2), c.storedAfter) << c.what;
        EXPECT_EQ(store->CountMarks(c.boardA ? ScoreBoard::kMarkUpA : ScoreBoard::kMarkUpB), c.upMarks) << c.what;
        EXPECT_EQ(store->CountMarks(c.boardA ? ScoreBoard::kMarkDownA : ScoreBoard::kMarkDownB), c.downMarks)
            << c.what;
        // The other board's marks are never touched.
        EXPECT_EQ(store->CountMarks(c.boardA ? ScoreBoard::kMarkUpB : ScoreBoard::kMarkUpA) +
                      store->CountMarks(c.boardA ? ScoreBoard::kMarkDownB : ScoreBoard::kMarkDownA),
                  0)
            << c.what;
    }
}

TEST_F(ScoreBoardTest, AMoveReplacesTheEarlierMarkOfTheBoard)
{
    UseIdentity();
    record->BoardRankA = 2;
    FillWithPlayerAt(50, 4);
    // Because this rank of 5 is not stored, the next ranking compares with 2 again and not with 5.
    board->RankBoardA(99, true); // 2 to 5, kept: down
    FillWithPlayerAt(450, 4);
    board->RankBoardA(99, false); // 2 to 1: up
    EXPECT_EQ(store->CountMarks(ScoreBoard::kMarkUpA), 1);
    // A board has a single mark id, so the up mark has taken the place of the down mark.
    EXPECT_EQ(store->CountMarks(ScoreBoard::kMarkDownA), 0);
    EXPECT_EQ(record->BoardRankA, 1);
}

// The player at 50 comes fifth and falls outside a limit of 3, so neither the stored rank nor the
// marks follow the move.
TEST_F(ScoreBoardTest, APlayerBelowTheTopOrAnEmptyBoardChangesNoStoredRank)
{
    UseIdentity();
    record->BoardRankA = 2;
    FillWithPlayerAt(50, 4);
    EXPECT_EQ(board->RankBoardA(3, false)->get_Count(), 3);
    EXPECT_EQ(record->BoardRankA, 2);
    EXPECT_EQ(store->CountMarks(ScoreBoard::kMarkDownA), 0);

    board->entries->Clear();
    // An empty board answers an empty list, unlike a board without a profile, which answers null.
    EXPECT_EQ(board->RankBoardA(3, false)->get_Count(), 0);
    EXPECT_EQ(record->BoardRankA, 2);
}

TEST_F(ScoreBoardTest, WithoutAProfileThereAreNoEntriesAndNoRankings)
{
    // Fill leaves the entries null when there is no profile, and both rankings must cope with
    // that.
    board->Fill();
    EXPECT_TRUE(board->entries.IsNull());
    EXPECT_TRUE(board->RankBoardA(99, false).IsNull());
    EXPECT_TRUE(board->RankBoardB(99, false).IsNull());
    EXPECT_EQ(record->BoardRankA, -1);
}

// Each best is chosen on its own: 700 from the record beats the profile's 500, while the profile's
// 90 beats the record's 20.
TEST_F(ScoreBoardTest, ThePlayerTakesTheBetterBestsAndFriendsComeOnlyWithAnIdentity)
{
    record->BestScore = 700;
    record->BestRunTally = 20;
    struct Case
    {
        const char* what;
        const char* config;
        bool gameCentre;
        bool signedIn;
        int32_t entries;
    };
    // One entry is the player alone, three include ann and bob. Game Centre being available is not
    // enough; a player has to be signed in.
    const Case cases[] = {
        {"no identity", "", false, false, 1},
        {"the app id override", "account.appId = x\n", false, false, 3},
        {"game centre without a player", "", true, false, 1},
        {"game centre with a player", "", true, true, 3},
    };
    ScopedGameCentre gameCentre;
    for (const Case& c : cases)
    {
        LoadConfigText(c.config);
        // Resets the sign-in state, so that no case inherits it from the one before.
        gamecentre::ResetStandIn();
        if (c.signedIn)
            gameCentre.SignIn();
        gameCentre.SetAvailable(c.gameCentre);
        SetProfile(500, 90, {{"ann", 1, 2}, {"bob", 3, 4}});
        board->Fill();
        ASSERT_EQ(board->entries->get_Count(), c.entries) << c.what;
        const Ref<PlayerEntry> player = board->entries->get_Item(0);
        EXPECT_TRUE(player->isPlayer) << c.what;
        EXPECT_EQ(player->scoreA, 700) << c.what;
        EXPECT_EQ(player->scoreB, 90) << c.what;
        EXPECT_EQ(player->pictureId->ToUTF8(), "id-me") << c.what;
    }
    // This reads the board as the last case left it, so that case has to be one that shows
    // friends.
    const Ref<PlayerEntry> bob = board->entries->get_Item(2);
    EXPECT_FALSE(bob->isPlayer);
    EXPECT_EQ(bob->name->ToUTF8(), "bob");
    EXPECT_EQ(bob->pictureId->ToUTF8(), "id-bob");
    EXPECT_EQ(bob->scoreA, 3);
    EXPECT_EQ(bob->scoreB, 4);
}
} // namespace
