// The run HUD's power-up panel: what a run start slides in, spending gems on
// upgrades and using items, the usage bits and their statistics, the notice
// of a used button and the slides of its column, and the slow-motion offer
// that teaches the panel.

#include "game/common/HudNames.h"
#include "game/data/StatTracker.h"
#include "game/hud/HudFadeRegistry.h"
#include "game/services/UpgradeDefinition.h"
#include "scriptapi/PlayerPrefs.h"
#include "tests/game/screens/HudFrameFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include <string>

namespace
{
class PowerUpPanelTest : public HudFrameTest
{
protected:
    void SetUp() override
    {
        HudFrameTest::SetUp();
        std::string rows = "[";
        for (int32_t id = 0; id < 5; ++id)
            rows += std::string(id ? "," : "") + "{\"id\": " + std::to_string(id) + ", \"name\": \"upgrade" +
                    std::to_string(id) + "\", \"price\": 1, \"stat\": \"Kind21\", \"currency\": \"Gems\"}";
        ASSERT_TRUE(Game::UpgradeDefinition::LoadFromText(WrappedTable(rows + "]")));
        while (record->UpgradeLevels->get_Count() < 5)
            record->UpgradeLevels->Add(0);
        panel = hud->powerUpPanel;
        // No introduction pins a button in these runs.
        controller->upgradeOfferDone = true;
        controller->itemOfferDone = true;
    }

    void Own(int32_t upgrade) { record->UpgradeLevels->set_Item(upgrade, 1); }
    void Hold(int32_t item, int32_t count) { record->ConsumableCounts->set_Item(item, count); }
    Ref<GameObject> Upgrade(int32_t slot) { return Game::RefArrays::At(panel->upgradeButtons, slot); }
    Ref<GameObject> Item(int32_t slot) { return Game::RefArrays::At(panel->itemButtons, slot); }
    float Y(const Ref<GameObject>& object) { return object->get_transform()->get_localPosition().y; }

    Ref<Game::PowerUpPanel> panel;
};

TEST_F(PowerUpPanelTest, AnOwnerOfNoUpgradeGetsNoGemCounterAndAnEmptyBalanceBlinksForTenSeconds)
{
    panel->ShowForRun();
    EXPECT_FALSE(Active(panel->gemCounter));

    Own(2);
    record->Gems = 0;
    panel->ShowForRun();
    ASSERT_TRUE(Active(panel->gemCounter));
    const Ref<Toolkit::UIWidget> widget = panel->gemCounter->GetComponentInChildren<Toolkit::UIWidget>(false);
    Step(0.3);
    const float early = widget->get_color().a;
    Step(0.2);
    EXPECT_NE(widget->get_color().a, early);
    Step(10.0);
    const float settled = widget->get_color().a;
    Step(0.3);
    EXPECT_EQ(widget->get_color().a, settled);
}

TEST_F(PowerUpPanelTest, UpgradeSlotOneStaysOutAtTheStartAndSlidesInAfterItemZeroOrOneIsUsed)
{
    for (const int32_t used : {0, 1})
    {
        SCOPED_TRACE(used);
        Own(1);
        Hold(used, 2);
        panel->ShowForRun();
        EXPECT_FALSE(Active(Upgrade(1)));

        (used == 0 ? panel->OnItemButton0() : panel->OnItemButton1());

        EXPECT_TRUE(Active(Upgrade(1)));
        EXPECT_EQ(record->GetConsumableCount(used), 1);
        EXPECT_EQ(panel->usedMask & (32 | 64), 32 | 64);
        Step(8.0);
    }
}

TEST_F(PowerUpPanelTest, TheSameUpgradeTwiceInARunAsksTheQuestionTheSecondTime)
{
    Own(3);
    record->Gems = 5;
    panel->ShowForRun();

    panel->OnUpgradeButton3();
    EXPECT_EQ(record->Gems, 4);
    EXPECT_FALSE(Active(dialog->get_gameObject()));

    panel->OnUpgradeButton3();
    EXPECT_EQ(record->Gems, 4);
    EXPECT_TRUE(Active(dialog->get_gameObject()));
    EXPECT_FALSE(hud->confirmCallback.IsNull());
}

TEST_F(PowerUpPanelTest, TheFirstUpgradeOfARunSetsStatisticFortyTwoToTheDistanceAndLaterOnesDoNot)
{
    Own(0);
    Own(4);
    record->Gems = 5;
    panel->ShowForRun();
    controller->distance = 120.0f;
    panel->OnUpgradeButton0();
    controller->distance = 480.0f;
    panel->OnUpgradeButton4();

    EXPECT_EQ(Game::StatTracker::GetRunStat(42), 120);
}

TEST_F(PowerUpPanelTest, APowerUpBitAboveThePanelsRaisesOnlyTheEverStatisticAndOnlyOnce)
{
    const int32_t run = Game::StatTracker::GetRunStat(21);
    const int32_t ever = Game::StatTracker::GetRunStat(22);

    panel->MarkHintSeen(2048);
    panel->MarkHintSeen(2048);

    EXPECT_EQ(Game::StatTracker::GetRunStat(21), run);
    EXPECT_EQ(Game::StatTracker::GetRunStat(22), ever + 1);
    EXPECT_EQ(record->HintsSeen & 2048, 2048);
}

TEST_F(PowerUpPanelTest, UsingTheBottomOfThreeButtonsSlidesTheOtherTwoDownByAHundred)
{
    for (const int32_t item : {2, 3, 4})
        Hold(item, 1);
    panel->ShowForRun();
    Step(1.0);
    const float above = Y(Item(3));
    const float top = Y(Item(4));

    panel->OnItemButton2();
    Step(1.5);

    EXPECT_NEAR(Y(Item(3)), above - 100.0f, 1.5f);
    EXPECT_NEAR(Y(Item(4)), top - 100.0f, 1.5f);
}

// Under the revive prompt the panel is still on screen, but the run is over:
// a tap on it spends nothing and asks nothing.
TEST_F(PowerUpPanelTest, ButtonsTappedOnceTheRunIsOverKeepTheGemsAndItemsAndAskNothing)
{
    Own(2);
    Own(3);
    Hold(2, 1);
    record->Gems = 1;
    StartRun();
    panel->ShowForRun();
    runner->IsDead = true;
    controller->runOver = true;

    panel->OnUpgradeButton2();
    panel->OnUpgradeButton3();
    panel->OnItemButton2();

    EXPECT_EQ(record->Gems, 1);
    EXPECT_EQ(record->GetConsumableCount(2), 1);
    EXPECT_EQ(record->BoostedUpgrades->get_Count(), 0);
    EXPECT_FALSE(Active(dialog->get_gameObject()));
    EXPECT_FALSE(controller->paused);
}

TEST_F(PowerUpPanelTest, AnItemWithoutACatalogueEntryIsKeptAndLogged)
{
    while (record->ConsumableCounts->get_Count() < 10)
        record->ConsumableCounts->Add(0);
    panel->itemKinds->At<int32_t>(4) = 9;
    Hold(9, 1);

    panel->OnItemButton4();

    EXPECT_EQ(record->GetConsumableCount(9), 1);
    EXPECT_THAT(MessagesOfType(kLogTypeError), testing::Contains(testing::HasSubstr("item 9")));
}

TEST_F(PowerUpPanelTest, ANoticeEndsAndLetsGoWithoutAnyRunMessagePopupInTheScene)
{
    Hold(3, 1);
    panel->ShowForRun();
    Step(1.0);

    panel->OnItemButton3();
    EXPECT_TRUE(*Game::PowerUpPanel::noticePlaying);
    Step(3.0);

    EXPECT_FALSE(*Game::PowerUpPanel::noticePlaying);
    EXPECT_FALSE(Active(Item(3)));
    EXPECT_EQ(hud->hideCount, 0);
}

// The run may end, or be quit, while a used button's notice plays: the HUD
// goes down with the panel and the notice never reaches its end. The next
// run must not start with the HUD's faded parts and the bar held hidden.
TEST_F(PowerUpPanelTest, ANoticeCutOffByTheHudGoingDownLetsGoOfEverythingItHid)
{
    Hold(3, 1);
    panel->ShowForRun();
    Step(1.0);
    panel->OnItemButton3();
    Step(0.1);
    ASSERT_EQ(Game::HudFadeRegistry::get_ActiveCount(), 1);

    hud->Hide();
    hud->Show();
    Step(3.0);

    EXPECT_FALSE(*Game::PowerUpPanel::noticePlaying);
    EXPECT_EQ(Game::HudFadeRegistry::get_ActiveCount(), 0);
    EXPECT_EQ(hud->hideCount, 0);
}

TEST_F(PowerUpPanelTest, AButtonShownAgainDuringItsSlideOutWaitIsNotDeactivatedAfterIt)
{
    Hold(2, 1);
    panel->ShowForRun();
    panel->StopDelayedRefresh();
    Step(1.0);

    panel->ShowButton(Item(2), false, true, 1);
    Step(1.0);
    panel->ShowButton(Item(2), true, true, 1);
    Step(7.0);

    EXPECT_TRUE(Active(Item(2)));
    EXPECT_TRUE(panel->shownItemButtons->Contains(Item(2)));
}

// The offer's gem on a full gem balance holds it at the top of the range.
TEST_F(PowerUpPanelTest, TheUpgradeOffersGemOnAFullBalanceHoldsItAtTheTop)
{
    Own(2);
    record->Gems = std::numeric_limits<int32_t>::max();
    controller->upgradeOfferDone = false;
    StartRun();
    panel->ShowForRun();
    hud->BeginOffer(false);
    Step(0.6);
    hud->OnOfferTap();
    hud->OnOfferTap();
    ASSERT_EQ(hud->offerTapCount, 2);
    EXPECT_EQ(record->Gems, std::numeric_limits<int32_t>::max());
}

TEST_F(PowerUpPanelTest, TheUpgradeOfferStopsTimeTeachesInTwoTapsAndResumesToExactlyOne)
{
    Own(2);
    record->Gems = 0;
    controller->upgradeOfferDone = false;
    StartRun();
    panel->ShowForRun();
    ASSERT_EQ(panel->pinnedUpgradeButton.Get(), Upgrade(2).Get());

    hud->BeginOffer(false);
    Step(0.6);
    EXPECT_EQ(TimeScale(), 0.0f);
    EXPECT_EQ(panel->GetComponent<Toolkit::UIPanelAlpha>()->alpha, 1.0f);

    const std::string before = hud->offerLabel->get_text()->ToUTF8();
    hud->OnOfferTap();
    EXPECT_NE(hud->offerLabel->get_text()->ToUTF8(), before);
    EXPECT_EQ(record->Gems, 0);
    hud->OnOfferTap();
    EXPECT_EQ(record->Gems, 1);
    EXPECT_EQ(hud->offerTapCount, 2);
    hud->OnOfferTap();
    EXPECT_EQ(record->Gems, 1);

    panel->OnUpgradeButton2();
    Step(0.6);
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_EQ(panel->GetComponent<Toolkit::UIPanelAlpha>()->alpha, 1.0f);
    EXPECT_TRUE(controller->upgradeOfferDone);
    EXPECT_EQ(OrvexEngine::PlayerPrefs::GetInt(Text(Game::HudNames::kUpgradeOfferDonePreference)), 1);
    EXPECT_FALSE(hud->offerActive);
    hud->Resume();
    EXPECT_EQ(TimeScale(), 1.0f);
}
// The offer brings time back over half a real second; a pause within it
// must hold time at 0 until the countdown ends, not be ramped back to 1.
TEST_F(PowerUpPanelTest, APauseWhileTheOfferBringsTimeBackHoldsTimeStillUntilTheCountdownEnds)
{
    Own(2);
    controller->upgradeOfferDone = false;
    StartRun();
    panel->ShowForRun();
    hud->BeginOffer(false);
    Step(0.6);

    hud->Resume();
    Step(0.1);
    hud->Pause();
    ASSERT_TRUE(controller->paused);
    Step(0.6);
    EXPECT_EQ(TimeScale(), 0.0f);

    hud->Unpause();
    Step(4.0);
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_FALSE(controller->paused);
}
// The offer holds time at 0 until its button is used; a pause taken then
// would hand time back at the countdown's end with the offer still up.
TEST_F(PowerUpPanelTest, APauseWhileTheOfferHoldsTimeStillPausesNothing)
{
    Own(2);
    controller->upgradeOfferDone = false;
    StartRun();
    panel->ShowForRun();
    hud->BeginOffer(false);
    Step(0.6);

    hud->Pause();
    Step(4.0);

    EXPECT_FALSE(controller->paused);
    EXPECT_FALSE(hud->IsPauseMenuOpen());
    EXPECT_EQ(TimeScale(), 0.0f);
    EXPECT_TRUE(hud->offerActive);
}
// A death while the offer slows time: the bar still ends the run, and
// neither the end screen nor the next run is left at a time scale below 1.
TEST_F(PowerUpPanelTest, ARunEndedWhileTheOfferSlowsTimeGivesTimeBack)
{
    Own(2);
    controller->upgradeOfferDone = false;
    StartRun();
    panel->ShowForRun();
    hud->BeginOffer(false);
    Step(0.2);
    runner->IsDead = true;
    controller->runOver = true;
    controller->runOverHandled = true;
    hud->revivePrompt->Open(1.0f);

    Step(5.5);
    ASSERT_THAT(gameOver->calls, testing::Contains("Show"));
    EXPECT_EQ(TimeScale(), 1.0f);
    hud->Show();
    Step(1.0);
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_FALSE(hud->offerActive);
}
TEST_F(PowerUpPanelTest, ARevivalFromADeathInTheOffersSlowDownDropsTheOfferAndResumesAtFullSpeed)
{
    Own(2);
    controller->upgradeOfferDone = false;
    controller->reviveBaseCost = 1;
    record->Gems = 5;
    StartRun();
    panel->ShowForRun();
    hud->BeginOffer(false);
    Step(0.2);
    runner->IsDead = true;
    controller->runOver = true;
    controller->runOverHandled = true;
    hud->revivePrompt->Open(1.0f);

    hud->revivePrompt->OnReviveButton();
    Step(4.0);

    EXPECT_FALSE(hud->offerActive);
    EXPECT_FALSE(Active(hud->offerPanel->get_gameObject()));
    EXPECT_FALSE(controller->paused);
    EXPECT_EQ(TimeScale(), 1.0f);
    Step(1.0);
    EXPECT_EQ(TimeScale(), 1.0f);
}
} // namespace
