// The revive prompt after a death: paying from the balance and the run's
// gems, one revive per prompt, the pause screen when the player cannot pay,
// the bar's end into the game-over screen or the prize board, and the gems
// given back when no piece ahead can take the runner.

#include "game/data/ChallengeCache.h"
#include "game/data/ContentManager.h"
#include "game/data/ServiceRegistry.h"
#include "game/data/ShopCatalog.h"
#include "game/data/ShopOfferCache.h"
#include "game/hud/CacheSaver.h"
#include "game/screens/UIManager.h"
#include "game/services/StateRegistry.h"
#include "scriptapi/Object.h"
#include "tests/game/gameplay/Frames/FixtureTrack.h"
#include "tests/game/screens/HudFrameFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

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
        record->TokenCount = c.picks;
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

// Tokens collected on the track are the free picks the run's end opens the
// prize board with; those collected also count against the track's limit.
TEST_F(RevivePromptTest, TokensPickedUpInTheRunOpenThePrizeBoardWithThem)
{
    record->TokenCount = 0;
    record->UnsavedValue = 0;
    record->IncrementPickupCounters();
    record->IncrementPickupCounters();
    EXPECT_EQ(record->GetTokenCount(), 2);
    EXPECT_EQ(record->UnsavedValue, 2);
    Die();

    hud->EndRun();

    EXPECT_TRUE(gameOver->calls.empty());
    EXPECT_THAT(prizeBoard->shownWithPicks, testing::ElementsAre(2));
}

// The best run coins follow the runner's count of the run: coins that reach
// the balance from elsewhere never raise them.
TEST_F(RevivePromptTest, TheBestRunCoinsFollowTheRunsCountAndNeverTheBalance)
{
    const Ref<Game::StateRegistry> registry = Game::StateRegistry::Instance();
    record->BestRunCoins = 30;
    runner->RunCoins = 20;
    registry->NewBestRunCoins = false;
    struct Case
    {
        const char* name;
        int32_t amount;
        bool toRun;
        int32_t runCoins;
        int32_t best;
        bool newBest;
    };
    const Case cases[] = {
        {"a store credit", 500, false, 20, 30, false},
        {"a prize for the run", 5, true, 25, 30, false},
        {"the run passes its best", 10, true, 35, 35, true},
        {"a paid pick", -200, true, -165, 35, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const int32_t balance = record->Coins;
        EXPECT_EQ(registry->AddCoins(c.amount, c.toRun), c.runCoins);
        EXPECT_EQ(record->Coins, balance + c.amount);
        EXPECT_EQ(runner->RunCoins, c.runCoins);
        EXPECT_EQ(record->BestRunCoins, c.best);
        EXPECT_EQ(registry->NewBestRunCoins, c.newBest);
    }

    // The run's end adds the run's coins to the balance, not to the run.
    runner->RunCoins = 60;
    Die();
    hud->EndRun();
    EXPECT_EQ(runner->RunCoins, 60);
    EXPECT_EQ(record->BestRunCoins, 60);
}

// With the game's services the run's end writes both download caches, and
// opens on the challenge page while a downloaded challenge's reward waits
// in the player record.
TEST_F(RevivePromptTest, ARunEndWithTheServicesWritesBothDownloadCachesAndPicksTheFirstPage)
{
    const Ref<GameObject> services = Make("Services");
    const Ref<Game::ChallengeCache> cache = services->AddComponent<Game::ChallengeCache>();
    const Ref<Game::ContentManager> content = services->AddComponent<Game::ContentManager>();
    const Ref<Game::ShopCatalog> shop = services->AddComponent<Game::ShopCatalog>();
    const Ref<Game::CacheSaver> saver = services->AddComponent<Game::CacheSaver>();
    const std::pair<const char*, Ref<brisol::Object>> registered[] = {
        {"Game.ContentManager", Ref<brisol::Object>(content.Get())},
        {"Game.ShopCatalog", Ref<brisol::Object>(shop.Get())},
        {"Game.CacheSaver", Ref<brisol::Object>(saver.Get())}};
    for (const auto& [name, service] : registered)
        Game::ServiceRegistry::Register(name, service);
    const Ref<Game::ChallengeDefinition> downloaded = brisol::New<Game::ChallengeDefinition>(Ref<Game::JsonObject>());
    downloaded->ChallengeId = 77;
    cache->MainChallenges->Add(downloaded);
    struct Case
    {
        bool rewardWaits;
        const char* page;
    };
    for (const Case c : {Case{false, "ShowLevelPage"}, Case{true, "ShowChallengePage"}})
    {
        SCOPED_TRACE(c.page);
        record->ClaimedRewards->Clear();
        if (c.rewardWaits)
            record->ClaimedRewards->Add(77);
        for (const std::string& path : {Game::ChallengeCache::FilePath(), Game::ShopOfferCache::FilePath()})
            std::filesystem::remove(path);
        gameOver->calls.clear();
        hud->Show();
        Die();
        m_Log.Take();

        hud->EndRun();

        EXPECT_TRUE(std::filesystem::exists(Game::ChallengeCache::FilePath()));
        EXPECT_TRUE(std::filesystem::exists(Game::ShopOfferCache::FilePath()));
        EXPECT_THAT(MessagesOfType(kLogTypeWarning), testing::Not(testing::Contains(testing::HasSubstr("cache saver"))));
        EXPECT_THAT(gameOver->calls, testing::ElementsAre("Show", c.page));
    }
    // The other tests of this program find no service of this scene.
    for (const auto& [name, service] : registered)
        Game::ServiceRegistry::Register(name, nullptr);
    for (const std::string& path : {Game::ChallengeCache::FilePath(), Game::ShopOfferCache::FilePath()})
        std::filesystem::remove(path);
}
} // namespace
