#include "game/common/LeaderboardIds.h"
#include "game/common/ScreenNames.h"
#include "game/data/ContentManager.h"
#include "game/gameplay/EnvironmentManager.h"
#include "game/services/AnalyticsFacade.h"
#include "scriptapi/PlayerPrefs.h"
#include "scriptapi/Random.h"
#include "tests/game/GameCentreStandIn.h"
#include "tests/game/screens/EndOfRunFixture.h"
#include "toolkit/UITextLabel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace
{
using Game::UIManager;
using testing::HasSubstr;

class RunResultsTest : public EndOfRunTest
{
protected:
    void SetUp() override
    {
        EndOfRunTest::SetUp();
        m_GameCentre.SignIn();
    }

    ScopedGameCentre m_GameCentre;

    // A player of that level: three completed objectives per level.
    void ReachLevel(int32_t level)
    {
        // Cleared first because a later case may ask for a lower level than the one before.
        m_Record->CompletedObjectives->Clear();
        // Level 1 adds nothing. With three entries to a level, level 4 adds indices 0 to 8, nine
        // in all.
        for (int32_t index = 0; index < (level - 1) * m_Record->EntriesPerLevel; ++index)
            m_Record->CompletedObjectives->Add(index);
        // A failed ASSERT leaves only this helper; the calling test goes on and reports its own
        // failures as well.
        ASSERT_EQ(m_Record->GetLevel(), level);
    }
};

TEST_F(RunResultsTest, RatiosReachTheirBestAtEqualityAndDivideByTenWithoutOne)
{
    struct Case
    {
        int32_t bestDistance, bestScore;
        float distance;
        int32_t score;
        float distanceRatio, scoreRatio;
        bool distanceBest, scoreBest;
    };
    // With no best the divisor is ten: 5 gives 0.5, and 12 would give 1.2 but is capped at 1. With
    // a best of 200, a distance of 50 gives 0.25. The first row beats a best of 0 and is still no
    // best, as the flag goes with a ratio that reaches 1.
    const Case cases[] = {
        {0, 0, 5.0f, 4, 0.5f, 0.4f, false, false},
        {0, 0, 12.0f, 10, 1.0f, 1.0f, true, true},
        {200, 1000, 200.0f, 1000, 1.0f, 1.0f, true, true},
        {200, 1000, 50.0f, 999, 0.25f, 0.999f, false, false},
    };
    for (const Case& c : cases)
    {
        m_Record->BestRunTally = c.bestDistance;
        m_Record->BestScore = c.bestScore;
        EndRun(c.distance, c.score);
        m_Summary->Show();
        // No frame has been stepped since Show, so the ratios and flags are worked out in the call
        // itself and not by the tally.
        EXPECT_FLOAT_EQ(m_Summary->distanceRatio, c.distanceRatio) << c.bestDistance << " " << c.distance;
        EXPECT_FLOAT_EQ(m_Summary->scoreRatio, c.scoreRatio) << c.bestScore << " " << c.score;
        EXPECT_EQ(m_Summary->distanceIsBest, c.distanceBest) << c.bestDistance << " " << c.distance;
        EXPECT_EQ(m_Summary->scoreIsBest, c.scoreBest) << c.bestScore << " " << c.score;
        // Stops the tally that Show began, which would otherwise still be under way when the next
        // case sets its own bests.
        m_Summary->StopAllTweens();
    }
}

TEST_F(RunResultsTest, ASkippedTallyRunsTenTimesFasterAndItsEndRestoresTheTimeScaleAndCommitsTheRun)
{
    m_Record->BestRunTally = 100;
    m_Record->BestScore = 50;
    EndRun(321.7f, 900);
    m_GameOver->Show();
    // Switched on by hand so that finding it off below proves the tap did it.
    m_Skip->set_enabled(true);
    // Tapped before the tally is shown, so the whole tally runs at the faster scale.
    m_GameOver->OnSkipTapped();
    EXPECT_EQ(OrvexEngine::Time::get_timeScale(), 10.0f);
    EXPECT_FALSE(m_Skip->get_enabled());
    m_Summary->Show();
    ASSERT_TRUE(FramesUntil([&] { return m_GameOver->resultsReady; }, 400));
    EXPECT_EQ(OrvexEngine::Time::get_timeScale(), 1.0f);
    EXPECT_EQ(m_Record->RunsCompleted, 1);
    // The fraction of 321.7 is dropped, not rounded up to 322. The report to the distance board
    // below carries the same whole number.
    EXPECT_EQ(m_Record->BestRunTally, 321);
    EXPECT_EQ(m_Record->BestScore, 900);
    const std::vector<gamecentre::ReportedScore> reported = gamecentre::ReportedScores();
    // Exactly two reports, the score before the distance; the checks by index rely on that order.
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_EQ(reported[0].leaderboard, Game::LeaderboardIds::kScoreBoardId);
    EXPECT_EQ(reported[0].value, 900);
    EXPECT_EQ(reported[1].leaderboard, Game::LeaderboardIds::kDistanceBoardId);
    EXPECT_EQ(reported[1].value, 321);
    // The buttons may come up some frames after the results are ready, so they are waited for
    // separately.
    EXPECT_TRUE(FramesUntil([&] { return ButtonsUp(); }));
}

// Shown again while its tally runs (skipped or not), the panel still ends
// the run once: a second commitment would count the run and its gems twice.
TEST_F(RunResultsTest, ATallyShownAgainWhileItRunsCommitsTheRunOnce)
{
    for (const bool skipped : {false, true})
    {
        // Both passes use the same record, so the count starts again from zero for each.
        m_Record->RunsCompleted = 0;
        EndRun(50.0f, 10);
        m_GameOver->Show();
        m_Summary->Show();
        if (skipped)
            m_GameOver->OnSkipTapped();
        // One short frame gets the tally moving, so that the second Show meets it halfway and not
        // at its start.
        Frame(0.05);
        m_Summary->Show();
        ASSERT_TRUE(FramesUntil([&] { return m_GameOver->resultsReady; }, 400));
        // Another 4 seconds of frames after the first commit, time for a second tally to end and
        // be counted if one were left running.
        for (int frame = 0; frame < 200; ++frame)
            Frame(0.02);
        EXPECT_EQ(m_Record->RunsCompleted, 1) << (skipped ? "skipped" : "not skipped");
        EXPECT_EQ(OrvexEngine::Time::get_timeScale(), 1.0f);
    }
}

TEST_F(RunResultsTest, AnAchievementTheServiceRefusesLeavesTheOthersReportedAndTheButtonsStillCome)
{
    const auto& pending = *Game::ContentManager::pendingAchievements;
    // The refused entry goes in first, so giving up at a refusal would leave the good one after it
    // unreported.
    pending->Add(Text(""));
    pending->Add(Text("bilm.ach.first"));
    m_Summary->Finish();
    // The service answers the empty identifier with a failure later; the
    // report after it still goes.
    EXPECT_EQ(gamecentre::ReportedPercent("bilm.ach.first"), 100.0f);
    EXPECT_EQ(gamecentre::ReportedPercent(""), -1.0f);
    // The refused entry leaves the list with the other; it is not kept for a later attempt.
    EXPECT_EQ(pending->get_Count(), 0);
    EXPECT_TRUE(m_GameOver->resultsReady);
    EXPECT_TRUE(FramesUntil([&] { return ButtonsUp(); }));
}

// Logged before the commit: the balances are the ones the run began with,
// the score the run's own, and each currency record two earned events.
TEST_F(RunResultsTest, TheRunsEndAndItsCurrencyChangesReachAnalyticsBeforeTheRunIsCommitted)
{
    m_Record->Coins = 120;
    m_Record->Gems = 7;
    m_Runner->AddScore(450, true);
    // The earned events name the environment and the character.
    m_Registry->Characters->Add(brisol::New<Game::CharacterDefinition>(0));
    Make("Environments")->AddComponent<Game::EnvironmentManager>()->current = brisol::New<Game::EnvironmentDefinition>();
    Game::AnalyticsFacade::ResetCurrencyRecords();
    // The events carry the differences: coins from 10 to 60 make the amount 50, gems from 1 to 3
    // the amount 2.
    Game::AnalyticsFacade::AddCurrencyRecord(10, 60, 1, 3);
    // The run's item slots: one used.
    Game::AnalyticsFacade::ClearSlotTexts();
    // Slots count from zero, so index 2 is logged as slot_c.
    Game::AnalyticsFacade::SetSlotText(2, "harbour");
    m_Log.Take();
    m_Summary->Finish();
    std::vector<std::string> events;
    for (const std::string& message : MessagesOfType(kLogTypeLog))
        events.push_back(message.substr(0, message.find('\n')));
    // A superset match lets other events be logged too and says nothing of their order.
    EXPECT_THAT(events, testing::IsSupersetOf({HasSubstr(" coins=120 gems=7 score=450"),
                                               HasSubstr(" item=coins amount=50 "), HasSubstr(" item=gems amount=2 "),
                                               HasSubstr(" choice=slot_c note=harbour@")}));
    // The two slots checks differ: the match above finds the filled slot, and this count shows
    // that no other slot was logged.
    EXPECT_EQ(std::count_if(events.begin(), events.end(),
                            [](const std::string& event) { return event.find(" choice=slot_") != std::string::npos; }),
              1);
    EXPECT_TRUE(MessagesOfType(kLogTypeWarning).empty());
    EXPECT_EQ(m_Record->RunsCompleted, 1);
    // The records are static, so they are emptied again for whatever runs next.
    Game::AnalyticsFacade::ResetCurrencyRecords();
    Game::AnalyticsFacade::ClearSlotTexts();
}

TEST_F(RunResultsTest, ALevelUpToAnEvenLevelStartsThePromptsAnOddOneDoesNotAndARefusedPauseOnlyStoresTheLevel)
{
    struct Case
    {
        int32_t stored, level;
        bool canPause, prompts;
    };
    // In turn: a rise to an even level, a rise to an odd one, an even level with no rise, and a
    // rise to an even level while the pause is refused.
    const Case cases[] = {
        {3, 4, true, true},
        {2, 3, true, false},
        {4, 4, true, false},
        {3, 4, false, false},
    };
    for (const Case& c : cases)
    {
        UIManager::promptCountKey = c.stored;
        ReachLevel(c.level);
        // An open popup refuses the pause.
        const Ref<brisol::Object> popup = Make("Popup");
        if (!c.canPause)
            m_Manager->AddBlocker(popup);
        // The count runs on from case to case, so only its increase belongs to this one.
        const int32_t starts = m_Manager->promptStartCount;
        m_Summary->Finish();
        m_Manager->RemoveBlocker(popup);
        EXPECT_EQ(m_Manager->promptStartCount - starts, c.prompts ? 1 : 0) << c.stored << " to " << c.level;
        // Holds in all four cases, the refused pause included: a rise is stored whether or not the
        // prompts start.
        EXPECT_EQ(*UIManager::promptCountKey, std::max(c.stored, c.level));
        if (c.level > c.stored)
        {
            // The default of -1 makes a key that was never written fail the check.
            EXPECT_EQ(OrvexEngine::PlayerPrefs::GetInt(Text(Game::ScreenNames::kPromptLevelKey), -1), c.level);
        }
    }
}

TEST_F(RunResultsTest, TipsAreOneToThirtyNineForEveryDraw)
{
    m_Summary->tipLabel = Page("Tip")->AddComponent<Toolkit::UITextLabel>();
    std::set<int> seen;
    for (int seed = 0; seed < 400; ++seed)
    {
        // Fixed seeds make the draws the same on each run of the test.
        OrvexEngine::Random::set_seed(seed);
        m_Summary->ShowTip(seed % 12);
        const std::string key = m_Summary->tipLabel->get_text()->ToUTF8();
        // Finding the prefix at position 0 means the key starts with it, so what follows can be
        // read as the number.
        ASSERT_EQ(key.rfind(Game::RunResultsPanel::kTipKeyPrefix, 0), 0u) << key;
        seen.insert(std::stoi(key.substr(std::string(Game::RunResultsPanel::kTipKeyPrefix).size())));
    }
    // The set is sorted, so its two ends show that 1 and 39 are both drawn and nothing lies
    // outside them.
    EXPECT_EQ(*seen.begin(), 1);
    EXPECT_EQ(*seen.rbegin(), 39);
}
} // namespace
