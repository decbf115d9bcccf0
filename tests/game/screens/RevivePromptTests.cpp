// The revive prompt after a death: paying from the balance and the run's
// gems, one revive per prompt, the pause screen when the player cannot pay,
// the bar's end into the game-over screen or the prize board, and the gems
// given back when no piece ahead can take the runner.

#include "game/screens/UIManager.h"
#include "scriptapi/Object.h"
#include "tests/game/gameplay/Frames/FixtureTrack.h"
#include "tests/game/screens/HudFrameFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{
class RevivePromptTest : public HudFrameTest
{
protected:
    void Die(bool pieceAhead = true)
    {
        StartRun();
        // The piece a revive walks from: two points 2 apart along +z, or
        // none.
        piece.points = {OrvexEngine::Vector3(0.0f, 0.0f, 10.0f), OrvexEngine::Vector3(0.0f, 0.0f, 12.0f)};
        runner->CurrentPiece = pieceAhead ? &piece : nullptr;
        controller->reviveBaseCost = 5;
        runner->IsDead = true;
        controller->runOver = true;
        controller->runOverHandled = true;
        prompt()->Open(1.0f);
    }

    Ref<Game::RevivePrompt> prompt() { return hud->revivePrompt; }
    FixturePiece piece;
    float Bar() { return prompt()->countdown->GetComponent<Toolkit::UISlider>()->get_sliderValue(); }
};

TEST_F(RevivePromptTest, ARevivePaysFromTheBalanceThenTheRunsGemsAndResumesThroughTheCountdown)
{
    record->Gems = 3;
    runner->RunGems = 4;
    Die();

    prompt()->OnReviveButton();
    prompt()->OnReviveButton();

    EXPECT_EQ(record->Gems, 0);
    EXPECT_EQ(runner->RunGems, 2);
    EXPECT_EQ(controller->reviveBaseCost, 10);
    EXPECT_EQ(runner->CurrentPiece, &piece);
    EXPECT_EQ(runner->get_transform()->get_position(), OrvexEngine::Vector3(0.0f, 0.0f, 11.0f))
        << "midway between the piece's first two points";
    EXPECT_FALSE(runner->IsDead);
    EXPECT_FALSE(controller->runOver);
    EXPECT_FALSE(Active(prompt()->panel->get_gameObject()));
    EXPECT_TRUE(controller->resuming);
    Step(4.0);
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_FALSE(controller->paused);
}

TEST_F(RevivePromptTest, APlayerWhoCannotPayGetsThePauseScreenWhoseBackKeyReopensAFullBar)
{
    record->Gems = 1;
    runner->RunGems = 2;
    Die();
    Step(1.0);

    prompt()->OnReviveButton();

    ASSERT_TRUE(Active(pauseScreen->get_gameObject()));
    EXPECT_EQ(pauseScreen->mode, 0);
    EXPECT_TRUE(pauseScreen->fromRevivePrompt);
    EXPECT_EQ(record->Gems, 1);
    *Game::UIManager::backKeyHandled = false;
    pauseScreen->OnBackKey();
    EXPECT_FALSE(Active(pauseScreen->get_gameObject()));
    EXPECT_FLOAT_EQ(Bar(), 1.0f);
    EXPECT_FALSE(prompt()->closing);
}

TEST_F(RevivePromptTest, APlayerWhoCannotPayWithNoPauseScreenToGoToKeepsThePromptAndItsBar)
{
    record->Gems = 1;
    runner->RunGems = 2;
    OrvexEngine::Object::DestroyImmediate(Ref<OrvexEngine::Object>(pauseScreen->get_gameObject().Get()));
    Die();

    prompt()->OnReviveButton();
    EXPECT_FALSE(prompt()->closing);
    Step(5.5);

    EXPECT_THAT(gameOver->calls, testing::Contains("Show"));
    EXPECT_EQ(record->Gems, 1);
    EXPECT_EQ(runner->RunGems, 2);
}

TEST_F(RevivePromptTest, TheBarsEndLeadsToTheGameOverScreenOrWithAFreePickToThePrizeBoard)
{
    struct Case
    {
        int32_t picks;
        bool gameOverShown;
    };
    for (const Case c : {Case{0, true}, Case{2, false}})
    {
        SCOPED_TRACE(c.picks);
        record->freePicks = c.picks;
        gameOver->calls.clear();
        prizeBoard->shownWithPicks.clear();
        hud->Show();
        Die();

        Step(5.5);

        EXPECT_FALSE(Active(hud->get_gameObject()));
        if (c.gameOverShown)
        {
            EXPECT_THAT(gameOver->calls, testing::ElementsAre("Show", "ShowLevelPage"));
            EXPECT_TRUE(prizeBoard->shownWithPicks.empty());
        }
        else
        {
            EXPECT_TRUE(gameOver->calls.empty());
            EXPECT_THAT(prizeBoard->shownWithPicks, testing::ElementsAre(2));
            // Deactivated, not hidden: the pause menu is not hidden again.
            EXPECT_EQ(prompt()->get_gameObject()->get_activeSelf(), true);
        }
    }
}

// A reward the ad reports late, or a tap that lands once the bar has ended
// the run, must not bring the runner back under the end screen, whose run's
// coins are already in the balance.
TEST_F(RevivePromptTest, ARewardOrATapAfterTheBarEndedTheRunRevivesNothing)
{
    record->Gems = 10;
    Die();
    Step(5.5);
    ASSERT_THAT(gameOver->calls, testing::Contains("Show"));
    const OrvexEngine::Vector3 whereItDied = runner->get_transform()->get_position();

    prompt()->OnVideoRewarded();
    prompt()->OnReviveButton();

    EXPECT_EQ(runner->get_transform()->get_position(), whereItDied) << "not placed back on the track";
    EXPECT_TRUE(runner->IsDead);
    EXPECT_TRUE(controller->runOver);
    EXPECT_EQ(record->Gems, 10);
    EXPECT_FALSE(prompt()->freeRevive);
}

TEST_F(RevivePromptTest, ARevivesGemsGoBackWhenNoPieceAheadCanTakeTheRunner)
{
    record->Gems = 3;
    runner->RunGems = 4;
    Die(false);

    prompt()->OnReviveButton();

    EXPECT_EQ(record->Gems, 3);
    EXPECT_EQ(runner->RunGems, 4);
    EXPECT_THAT(gameOver->calls, testing::Contains("Show"));
    EXPECT_THAT(MessagesOfType(kLogTypeWarning), testing::Contains(testing::HasSubstr("gems go back")));
}

TEST_F(RevivePromptTest, ARunEndWithoutACacheSaverWarnsAndStillShowsTheEndScreenWithTheCoins)
{
    runner->RunCoins = 40;
    const int32_t coins = record->Coins;
    Die();

    hud->EndRun();

    EXPECT_EQ(record->Coins, coins + 40);
    EXPECT_THAT(gameOver->calls, testing::ElementsAre("Show", "ShowLevelPage"));
    EXPECT_THAT(MessagesOfType(kLogTypeWarning), testing::Contains(testing::HasSubstr("cache saver")));
}
} // namespace
