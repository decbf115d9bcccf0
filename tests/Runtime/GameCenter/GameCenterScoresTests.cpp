/*
 * Checks leaderboard loads, top scores, score reports and the service's own views. The script side
 * holds a leaderboard object whose native record comes with a load and goes with
 * GcLeaderboardDispose(). Answers are tied to that record, so disposing of it or loading again
 * silences a request still on its way. Several tests therefore act between the request and
 * Settle(), when the completions have not yet run.
 */
#include "tests/Runtime/GameCenter/GameCenterFixture.h"

#include "Runtime/GameCenter/GameCenterLeaderboards.h"
#include "platform/brisol/Object.h"

#include <gmock/gmock.h>

namespace
{
using testing::ElementsAre;
using testing::IsEmpty;

// Provides one titled board with three scores. The local player G:1 is first, G:2 second and G:3
// third.
class GameCenterScoreTest : public GameCenterTest
{
protected:
    void SetUp() override
    {
        GameCenterTest::SetUp();
        Control("leaderboard", "bilm.best Best");
        Control("player", "G:2 1 Ann");
        // 2^33 + 5 for the local player.
        Control("score", "bilm.best G:1 8589934597");
        Control("score", "bilm.best G:2 3000000000");
        // G:3 is given a score but no player entry, a difference the user lookup test depends on.
        Control("score", "bilm.best G:3 7");
        SignIn();
    }

    // The returned reference keeps the script object alive while tests pass its plain pointer to
    // the leaderboard functions.
    static brisol::Ref<GameCenterDoubles::GcLeaderboard> NewLeaderboard()
    {
        return brisol::New<GameCenterDoubles::GcLeaderboard>();
    }
};

TEST_F(GameCenterScoreTest, ScoreRecordsCarryTheValueAsItsLowAndHighWords)
{
    GameCenterLoadTopScore("bilm.best");
    // The value is 2 * 4294967296 + 5, so the low word is 5 and the high word 2. The whole value,
    // the player and the rank follow.
    EXPECT_THAT(Settle(), ElementsAre("ScoreLoaderCallbackWrapper([bilm.best|5|2|8589934597|G:1|1])"));

    auto board = NewLeaderboard();
    // Asks for up to five scores from rank 2, and only ranks 2 and 3 exist. The local score comes
    // separately although rank 1 lies outside the range, and the maximum range still counts all
    // three scores. For G:2 the low word is 3000000000 - 4294967296 = -1294967296 when read as
    // signed.
    GcLeaderboardLoadScores(board.Get(), "bilm.best", 2, 5, 0, 2);
    // 3,000,000,000 fits the low word only as its unsigned bits.
    EXPECT_THAT(Settle(), ElementsAre("SetScores([bilm.best|-1294967296|0|3000000000|G:2|2; bilm.best|7|0|7|G:3|3])",
                                      "SetLocalScore(bilm.best|5|2|8589934597|G:1|1)", "SetMaxRange(3)",
                                      "SetTitle(Best)", "LeaderboardCallbackWrapper(1)"));
    GcLeaderboardDispose(board.Get());
}

TEST_F(GameCenterScoreTest, ABoardWithoutScoresOrTitleAnswersEmpty)
{
    GameCenterLoadTopScore("bilm.none");
    EXPECT_THAT(Settle(), ElementsAre("ScoreLoaderCallbackWrapper([])"));

    auto board = NewLeaderboard();
    GcLeaderboardLoadScores(board.Get(), "bilm.none", 1, 10, 0, 2);
    // An unknown board counts as a successful load, hence the 1. SetLocalScore is not called at
    // all, while the scores, range and title are set to empty values.
    EXPECT_THAT(Settle(), ElementsAre("SetScores([])", "SetMaxRange(0)", "SetTitle()",
                                      "LeaderboardCallbackWrapper(1)"));
    GcLeaderboardDispose(board.Get());
}

TEST_F(GameCenterScoreTest, AFailedLoadLogsAndAnswersZeroOrAnEmptyTopScore)
{
    Control("fail", "retrieve offline");
    auto board = NewLeaderboard();
    GcLeaderboardLoadScores(board.Get(), "bilm.best", 1, 10, 0, 2);
    // A failed load sets nothing on the leaderboard. Only the 0 tells the script.
    EXPECT_THAT(Settle(), ElementsAre("LeaderboardCallbackWrapper(0)"));
    GameCenterLoadTopScore("bilm.best");
    EXPECT_THAT(Settle(), ElementsAre("ScoreLoaderCallbackWrapper([])"));
    EXPECT_THAT(m_Log, testing::Contains(testing::HasSubstr("Failed to load scores offline")));
    GcLeaderboardDispose(board.Get());
}

TEST_F(GameCenterScoreTest, LoadingHoldsFromTheLoadToItsCompletionAndNeverWithoutARecord)
{
    auto board = NewLeaderboard();
    EXPECT_FALSE(GcLeaderboardLoading(board.Get())) << "never loaded";
    GcLeaderboardLoadScores(board.Get(), "bilm.best", 1, 10, 0, 2);
    // True as soon as the call returns, before any completion has run.
    EXPECT_TRUE(GcLeaderboardLoading(board.Get()));
    Settle();
    EXPECT_FALSE(GcLeaderboardLoading(board.Get()));
    GcLeaderboardLoadScores(board.Get(), "bilm.best", 1, 10, 0, 2);
    // Disposes of the record while its load is still under way. The handle is cleared at once, and
    // loading then reads as false because there is no record to ask.
    GcLeaderboardDispose(board.Get());
    EXPECT_EQ(board->m_NativeHandle, nullptr);
    EXPECT_FALSE(GcLeaderboardLoading(board.Get()));
    EXPECT_THAT(Settle(), IsEmpty()) << "a disposed leaderboard is not answered";
    // A second dispose finds the handle already null and leaves it so.
    GcLeaderboardDispose(board.Get());
    EXPECT_EQ(board->m_NativeHandle, nullptr);
}

TEST_F(GameCenterScoreTest, ASecondLoadReplacesTheFirstWhoseLateAnswersAreDropped)
{
    auto board = NewLeaderboard();
    GcLeaderboardLoadScores(board.Get(), "bilm.best", 1, 1, 0, 2);
    // Asks for the one score at rank 3, where the first load asked for rank 1. A single set of
    // answers arrives, and it holds G:3, so nothing of the first load reaches the script.
    GcLeaderboardLoadScores(board.Get(), "bilm.best", 3, 1, 0, 2);
    EXPECT_THAT(Settle(), ElementsAre("SetScores([bilm.best|7|0|7|G:3|3])",
                                      "SetLocalScore(bilm.best|5|2|8589934597|G:1|1)", "SetMaxRange(3)",
                                      "SetTitle(Best)", "LeaderboardCallbackWrapper(1)"));
    GcLeaderboardDispose(board.Get());
}

TEST_F(GameCenterScoreTest, UsersAreLookedUpFirstWhereThePlatformCanAndTheLoadWaitsForThem)
{
    const struct
    {
        const char* name;
        bool lookup;
        // Ranks count within the players asked for: G:2 is 1 here but 2 on the whole board.
        const char* scores;
    } cases[] = {
        // G:3 has a score but the service does not know the player.
        {"looked up", true, "SetScores([bilm.best|-1294967296|0|3000000000|G:2|1])"},
        {"by ids", false, "SetScores([bilm.best|-1294967296|0|3000000000|G:2|1; bilm.best|7|0|7|G:3|2])"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Decides whether the layer can turn ids into players first. With the lookup G:3 drops
        // out, and by ids alone its score is kept.
        Control("selector", std::string("loadPlayersForIdentifiers:withCompletionHandler: ") + (c.lookup ? "1" : "0"));
        auto board = NewLeaderboard();
        GcLeaderboardLoadScoresWithUsers(board.Get(), "bilm.best", 2, {"G:2", "G:3"});
        const std::vector<std::string> calls = Settle();
        // A fatal check, because front() and back() must not be called on an empty vector.
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.front(), c.scores);
        EXPECT_EQ(calls.back(), "LeaderboardCallbackWrapper(1)");
        GcLeaderboardDispose(board.Get());
    }
}

TEST_F(GameCenterScoreTest, ALeaderboardDisposedWhileItsUsersAreLookedUpStartsNoLoad)
{
    auto board = NewLeaderboard();
    GcLeaderboardLoadScoresWithUsers(board.Get(), "bilm.best", 2, {"G:2"});
    // The lookup has not been answered yet. When its completion runs, the record is gone, so no
    // score load begins and no callback follows.
    GcLeaderboardDispose(board.Get());
    EXPECT_THAT(Settle(), IsEmpty());
}

TEST_F(GameCenterScoreTest, AReportedScoreIsAnsweredThroughTheQueue)
{
    GameCenterReportScore(8589934597, "bilm.best");
    Drain();
    EXPECT_THAT(Calls(), IsEmpty());
    Frames(1);
    EXPECT_THAT(Calls(), ElementsAre("ScoreCallbackWrapper(1)"));
    ASSERT_FALSE(gamecentre::ReportedScores().empty());
    // The value is wider than 32 bits and reaches the service whole.
    EXPECT_EQ(gamecentre::ReportedScores().back().value, 8589934597);

    Control("logout", "");
    // After the logout the report is still answered, with 0, so the script is not left waiting.
    GameCenterReportScore(1, "bilm.best");
    EXPECT_THAT(Settle(), ElementsAre("ScoreCallbackWrapper(0)"));
}

TEST_F(GameCenterScoreTest, TheServiceViewsTakeFocusOneAtATimeUntilClosed)
{
    GameCenterShowAchievementsUI();
    // A second request while the view is open neither opens another nor adds to the modal count.
    GameCenterShowAchievementsUI();
    EXPECT_EQ(foundation::GetOpenModalCount(), 1);
    Control("close", "");
    Drain();
    EXPECT_EQ(foundation::GetOpenModalCount(), 0);
    GameCenterShowLeaderboardUI("bilm.best", 0);
    // Ignored because the leaderboards view is already open. Four requests in this test thus
    // present two views.
    GameCenterShowLeaderboardUI({}, 2);
    EXPECT_THAT(gamecentre::kit::PresentedViews(), ElementsAre("view 1", "view 0"))
        << "any identifier opens the same leaderboards page";
    Control("close", "");
    Drain();
    EXPECT_EQ(foundation::GetOpenModalCount(), 0);
}
} // namespace
