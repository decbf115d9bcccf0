// The run HUD's timed overlays and bars: the run message's timing, the
// environment bar's filling by distance, the nested hide of the bar, the
// item buttons' layout, and the power meter's fill animations.

#include "tests/game/gameplay/Frames/AllocationProbe.h"
#include "tests/game/screens/HudFrameFixture.h"
#include "game/gameplay/EnvironmentKeyBanner.h"
#include "game/gameplay/EnvironmentManager.h"
#include "toolkit/UITools.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class RunHudOverlayTest : public HudFrameTest
{
protected:
    // The distance is added before the frame runs, so the bar's value already reflects it when
    // this returns.
    void Travel(float distance)
    {
        controller->rawTravel += distance;
        Frame(kFrame);
    }

    float BarValue() { return hud->progressSlider->get_sliderValue(); }
};

TEST_F(RunHudOverlayTest, AMessageFadesInOverASecondAndIsGoneSevenSecondsAfterItWasShown)
{
    hud->ShowMessage(Text("Two hundred metres"));
    const Ref<GameObject> panel = hud->messagePanel->get_gameObject();
    EXPECT_TRUE(Active(panel));
    EXPECT_EQ(hud->messagePanel->alpha, 0.0f);

    Step(0.5);
    EXPECT_GT(hud->messagePanel->alpha, 0.2f);
    EXPECT_LT(hud->messagePanel->alpha, 0.8f);
    // The steps add up to 1.05 seconds here, just past the fade-in, then to 6.85 with the message
    // still up and 7.15 with it gone, which brackets the seven seconds.
    Step(0.55);
    EXPECT_NEAR(hud->messagePanel->alpha, 1.0f, 0.03f);
    Step(5.8);
    EXPECT_TRUE(Active(panel));
    Step(0.3);
    EXPECT_FALSE(Active(panel));
    EXPECT_FALSE(Active(hud->messageLabel->get_gameObject()));
    EXPECT_FALSE(Active(hud->messageBackdrop));
}

TEST_F(RunHudOverlayTest, ANewDistanceKeepsTheBarProportionalAndFillsItExactlyAtTheEnd)
{
    hud->ShowProgress(2);
    // A quarter of the bar for 250 units means that this bar was started with a distance of 1000.
    Travel(250.0f);
    EXPECT_FLOAT_EQ(BarValue(), 0.25f);

    // The new distance covers only the part still empty. From 0.25, the remaining 0.75 is spread
    // over 500 units, so 250 more add 0.375 and give 0.625, and the next 250 fill the bar.
    hud->SetProgressDistance(500.0f);
    Travel(250.0f);
    EXPECT_FLOAT_EQ(BarValue(), 0.625f);
    Travel(250.0f);
    EXPECT_FLOAT_EQ(BarValue(), 1.0f);
    // Covered and beyond, the bar stays full.
    Travel(40.0f);
    EXPECT_FLOAT_EQ(BarValue(), 1.0f);
    Travel(0.0f);
    EXPECT_FLOAT_EQ(BarValue(), 1.0f);
}

TEST_F(RunHudOverlayTest, AResetParksTheBarHiddenAndEmptyWhateverItShowed)
{
    hud->ShowProgress(1);
    Travel(600.0f);

    hud->ResetProgress();

    const Ref<GameObject> panel = hud->progressPanel->get_gameObject();
    EXPECT_FALSE(Active(panel));
    const Vector3 at = panel->get_transform()->get_localPosition();
    EXPECT_EQ(at.x, 0.0f);
    EXPECT_EQ(at.y, 120.0f);
    EXPECT_EQ(at.z, -200.0f);
    EXPECT_EQ(BarValue(), 0.0f);
}

TEST_F(RunHudOverlayTest, NestedHidesKeepTheBarHiddenUntilTheLastEndsAndAnUnmatchedEndIsNotClamped)
{
    // An end without a begin takes the count below zero, and it stays there. The test puts it back
    // to 0 by hand, since the nesting below relies on counting from there.
    hud->EndHide();
    EXPECT_EQ(hud->hideCount, -1);

    hud->hideCount = 0;
    hud->ShowProgress(1);
    hud->BeginHide();
    hud->BeginHide();
    // Two begins and one end leave the count at 1, so the bar must still be faded out half a
    // second later.
    hud->EndHide();
    Step(0.5);
    EXPECT_EQ(hud->progressPanel->GetComponent<Toolkit::UIPanelAlpha>()->alpha, 0.0f);
    hud->EndHide();
    Step(0.5);
    EXPECT_EQ(hud->progressPanel->GetComponent<Toolkit::UIPanelAlpha>()->alpha, 1.0f);
}

// The row holds a key banner per environment 1 to 4: a banner is offered
// for a playable environment other than the current one whose key the
// player holds.
class RunHudItemRowTest : public RunHudOverlayTest
{
protected:
    void SetUp() override
    {
        RunHudOverlayTest::SetUp();
        environments = Make("Environments")->AddComponent<Game::EnvironmentManager>();
        // Environment 0 is the current one and has no banner, which leaves 1 to 4 all open to
        // being offered.
        for (int32_t environment = 0; environment <= 4; ++environment)
        {
            const Ref<Game::EnvironmentDefinition> definition = brisol::New<Game::EnvironmentDefinition>();
            definition->index = environment;
            environments->availableByIndex->set_Item(environment, definition);
        }
        environments->current = environments->availableByIndex->get_Item(0);
        // The list is filled up to ten entries first, because SetKeys overwrites an existing entry
        // and does not add one.
        while (record->ConsumableCounts->get_Count() < 10)
            record->ConsumableCounts->Add(0);
        m_Log.Take();
    }

    void SetKeys(int32_t environment, int32_t count)
    {
        record->ConsumableCounts->set_Item(Game::EnvironmentKeyBanner::KeyItemFor(environment), count);
    }

    // The x of each banner the row shows, in row order.
    std::vector<float> Shown()
    {
        // Hidden banners are skipped, so the length of the result is the number shown and an empty
        // one means that the row offers nothing.
        std::vector<float> shown;
        for (int32_t i = 0; i < 4; ++i)
        {
            const Ref<Game::EnvironmentKeyBanner> button = Game::RefArrays::At(hud->itemButtons, i);
            if (Active(button->get_gameObject()))
                shown.push_back(button->get_transform()->get_localPosition().x);
        }
        return shown;
    }

    Ref<Game::EnvironmentManager> environments;
};

TEST_F(RunHudItemRowTest, BannersWithKeysAreCentredAndFourOrNoneShowNothing)
{
    struct Case
    {
        int32_t owned;
        std::vector<float> xs;
    };
    // Neighbours stand 140 apart around x = 0: two banners sit 70 to either side, three at -140, 0
    // and 140. Holding all four keys shows none, the same as holding no key.
    const Case cases[] = {
        {0, {}}, {1, {0.0f}}, {2, {-70.0f, 70.0f}}, {3, {-140.0f, 0.0f, 140.0f}}, {4, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.owned);
        hud->HideItemButtons();
        // Keys beyond the owned number are set to 0, which also clears those left by the case
        // before.
        for (int32_t environment = 1; environment <= 4; ++environment)
            SetKeys(environment, environment <= c.owned ? 1 : 0);

        hud->RefreshItemButtons();

        EXPECT_EQ(Shown(), c.xs);
    }
}

TEST_F(RunHudItemRowTest, NoBannerForTheCurrentAnUnplayableEnvironmentOrABoostedRunner)
{
    for (int32_t environment = 1; environment <= 4; ++environment)
        SetKeys(environment, 1);
    // All four keys are held, which alone would show nothing. Making 1 the current environment and
    // removing 4 leaves two banners, hence the positions of a pair.
    environments->current = environments->availableByIndex->get_Item(1);
    environments->availableByIndex->Remove(4);
    hud->RefreshItemButtons();
    EXPECT_EQ(Shown(), (std::vector<float>{-70.0f, 70.0f})) << "environments 2 and 3 only";

    // The two banners from above are hidden first, so that an empty row shows what the refresh
    // decided for the boosted runner.
    hud->HideItemButtons();
    runner->HasDistanceMultiplier = true;
    hud->RefreshItemButtons();
    EXPECT_TRUE(Shown().empty()) << "a runner bound for another environment is offered no key";
}

TEST_F(RunHudOverlayTest, AFillDuringAnotherStartsWhereTheBarStandsAndOnlyTheLastEndRestoresTheIdleColour)
{
    const Ref<Game::HudMeter> meter = hud->meter;
    meter->SetFill(1.0f);
    // The first argument is the time in seconds and the second the fill to reach, so after half a
    // second the bar stands near the middle on its way from full to empty.
    meter->AnimateFill(1.0f, 0.0f);
    Step(0.5);
    const float halfway = meter->fillSprite->get_fillAmount();
    ASSERT_GT(halfway, 0.3f);
    ASSERT_LT(halfway, 0.7f);

    meter->AnimateFill(1.0f, 1.0f);
    Frame(kFrame);
    // The tolerance allows for the one frame the new fill has already run; a restart from either
    // end would miss it by far.
    EXPECT_NEAR(meter->fillSprite->get_fillAmount(), halfway, 0.05f);
    EXPECT_EQ(meter->fillSprite->get_color(), meter->animatingColor);
    // By now 1.1 seconds have passed since the first fill began, so its time is up while the
    // second is still running. The first one's end must not bring the idle colour back early.
    Step(0.6);
    EXPECT_EQ(meter->fillSprite->get_color(), meter->animatingColor);
    Step(0.6);
    EXPECT_FLOAT_EQ(meter->fillSprite->get_fillAmount(), 1.0f);
    EXPECT_EQ(meter->fillSprite->get_color(), meter->idleColor);
}

TEST_F(RunHudOverlayTest, TheBarsFrameAndTheSwitchedOffReadoutTakeNoMemory)
{
    hud->ShowProgress(3);
    // One ordinary frame runs before the measurement, so work done only on first use is not
    // counted.
    Travel(10.0f);

    EXPECT_FALSE(TakesMemory([&] {
        // The distance is changed and Update called directly, which keeps the rest of a frame out
        // of the measurement.
        controller->rawTravel += 5.0f;
        hud->Update();
    }));
    EXPECT_FALSE(TakesMemory([&] { hud->SetDebugReadout(1234); }));
}
} // namespace
