// Pausing and resuming a run through the HUD, with the run controller's own
// resume countdown on the stepped clock, and the in-run question whose
// accepted action waits for the countdown's end.

#include "game/screens/UIManager.h"
#include "tests/game/screens/HudFrameFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Counts the question's accepted action.
class ActionCounter : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(ActionCounter, OrvexEngine::MonoBehaviour)

public:
    void Act() { ++runs; }
    int runs = 0;
};

BRISOL_REGISTER_NAMED(ActionCounter, "Bilm", "HudTests", "ActionCounter")
void ActionCounter::Bind(brisol::ClassBuilder<ActionCounter>& c)
{
    c.Method<&ActionCounter::Act>("Act");
}

class RunHudPauseTest : public HudFrameTest
{
protected:
    void SetUp() override
    {
        // The class is registered before the fixture's own setup and before AddComponent asks for
        // it below.
        brisol::RegisterClasses<ActionCounter>();
        HudFrameTest::SetUp();
        counter = Make("Counter")->AddComponent<ActionCounter>();
    }

    Ref<Game::RunHudConfirmHandler> Action()
    {
        // The delegates made here share the one counter, so its runs add up whichever of them the
        // HUD has stored.
        return brisol::MakeDelegate<Game::RunHudConfirmHandler, &ActionCounter::Act>(counter);
    }

    bool RunUiShrunk()
    {
        // True only when all three pieces are at zero width, so a false answer means that at least
        // one of them still shows, not that all do.
        return hud->hintRoot->get_localScale().x == 0.0f &&
               hud->powerUpPanel->get_transform()->get_localScale().x == 0.0f &&
               Game::RefArrays::At(hud->itemButtons, 0)->get_transform()->get_localScale().x == 0.0f;
    }

    // The countdown digit of each frame until the run goes on: "" while
    // hidden, else the digit.
    std::vector<std::string> CountdownUntilRunning(double limit)
    {
        std::vector<std::string> shown;
        // Gives up after limit stepped seconds without failing, so callers must check afterwards
        // that the run really goes on.
        for (double t = 0.0; t < limit && controller->paused; t += kFrame)
        {
            Frame(kFrame);
            // Read after the frame, so the frame that ends the pause is recorded too. A digit that
            // stays up for many frames is stored once, since only a change from the last entry is
            // added.
            const bool visible = Active(hud->countdownLabel->get_gameObject());
            const std::string digit = visible ? hud->countdownLabel->get_text()->ToUTF8() : "";
            if (shown.empty() || shown.back() != digit)
                shown.push_back(digit);
        }
        return shown;
    }

    Ref<ActionCounter> counter;
};

TEST_F(RunHudPauseTest, APauseInARunStopsTimeShowsTheMenuAndShrinksTheRunUi)
{
    StartRun();

    hud->Pause();

    EXPECT_TRUE(controller->paused);
    EXPECT_EQ(TimeScale(), 0.0f);
    EXPECT_TRUE(Active(hud->pauseMenu->panel));
    EXPECT_FALSE(Active(hud->pauseButton));
    EXPECT_TRUE(RunUiShrunk());
    EXPECT_TRUE(hud->IsPauseMenuOpen());
}

TEST_F(RunHudPauseTest, APauseOutsideARunningRunChangesNothing)
{
    struct Case
    {
        const char* name;
        bool started, over, stopped, dead, paused;
    };
    const Case cases[] = {
        {"before the start", false, false, false, false, false}, {"run over", true, true, false, false, false},
        {"runner stopped", true, false, true, false, false},     {"runner dead", true, false, false, true, false},
        {"already paused", true, false, false, false, true},
    };
    // Each case sets all five flags, so nothing carries over from the case before it.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        controller->runStarted = c.started;
        controller->runOver = c.over;
        controller->paused = c.paused;
        runner->IsStopped = c.stopped;
        runner->IsDead = c.dead;

        hud->Pause();

        EXPECT_TRUE(Active(hud->pauseButton));
        // The already paused case sets only the controller's flag and leaves time running, so a
        // scale still at 1 shows that the call did nothing there either.
        EXPECT_EQ(TimeScale(), 1.0f);
        EXPECT_FALSE(Active(hud->pauseMenu->panel));
        EXPECT_FALSE(RunUiShrunk());
    }
}

TEST_F(RunHudPauseTest, TheBackKeyWhileAnOfferHoldsTimeStillPausesNothing)
{
    StartRun();
    // Time is stopped without the controller being paused, the state an offer leaves. The handled
    // flag is cleared next, so that the check below can only pass through this key press.
    OrvexEngine::Time::set_timeScale(0.0f);
    *Game::UIManager::backKeyHandled = false;

    hud->OnBackKey();

    // The key counts as used even though no menu opens.
    EXPECT_TRUE(*Game::UIManager::backKeyHandled);
    EXPECT_FALSE(controller->paused);
    EXPECT_FALSE(Active(hud->pauseMenu->panel));
}

TEST_F(RunHudPauseTest, UnpauseCountsThreeTwoOneOnRealTimeThenRunsTheStoredActionOnce)
{
    StartRun();
    // Enough gems for the accepted action to be kept; the next test has none and loses it.
    record->Gems = 2;
    hud->ShowConfirmDialog(Action());
    EXPECT_EQ(TimeScale(), 0.0f);

    dialog->OnConfirmButton();
    const std::vector<std::string> shown = CountdownUntilRunning(5.0);

    // The first entry is the hidden label before the count starts, the last the label hidden again
    // once the run goes on.
    EXPECT_EQ(shown, (std::vector<std::string>{"", "3", "2", "1", ""}));
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_EQ(counter->runs, 1);
    EXPECT_FALSE(RunUiShrunk());
    EXPECT_TRUE(Active(hud->pauseButton));
    // A further second of running must not call the action again.
    Step(1.0);
    EXPECT_EQ(counter->runs, 1);
}

TEST_F(RunHudPauseTest, TheQuestionAcceptedWithoutGemsDropsItsAction)
{
    StartRun();
    record->Gems = 0;
    hud->ShowConfirmDialog(Action());

    dialog->OnConfirmButton();
    // The digits do not matter here. The run still resumes without gems, and it has to, as the
    // action could only run at the countdown's end.
    CountdownUntilRunning(5.0);

    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_EQ(counter->runs, 0);
}

TEST_F(RunHudPauseTest, ADeclinedQuestionKeepsItsActionForTheResumeFromThePauseScreen)
{
    StartRun();
    record->Gems = 1;
    hud->ShowConfirmDialog(Action());

    // Declining leads to the pause screen with time still stopped, not back into the run.
    dialog->OnCancelButton();

    ASSERT_TRUE(Active(pauseScreen->get_gameObject()));
    EXPECT_EQ(pauseScreen->mode, 0);
    EXPECT_EQ(TimeScale(), 0.0f);
    *Game::UIManager::backKeyHandled = false;
    // The back key closes the pause screen and starts the countdown, at whose end the action kept
    // from the declined question runs.
    pauseScreen->OnBackKey();
    EXPECT_FALSE(Active(pauseScreen->get_gameObject()));
    CountdownUntilRunning(5.0);
    EXPECT_EQ(counter->runs, 1);
}

TEST_F(RunHudPauseTest, TheCountdownDigitShowsZeroToThreeAndHidesEverythingElse)
{
    struct Case
    {
        int32_t n;
        bool shown;
    };
    // -1 and 4 lie just outside the two ends of the range, and INT32_MIN as far below it as the
    // type allows.
    for (const Case c : {Case{-1, false}, Case{0, true}, Case{3, true}, Case{4, false}, Case{INT32_MIN, false}})
    {
        SCOPED_TRACE(c.n);
        hud->ShowCountdown(c.n);
        EXPECT_EQ(Active(hud->countdownLabel->get_gameObject()), c.shown);
        // The text is compared only for a visible label; what a hidden one holds is left open.
        if (c.shown)
        {
            EXPECT_EQ(hud->countdownLabel->get_text()->ToUTF8(), std::to_string(c.n));
        }
    }
}
} // namespace
