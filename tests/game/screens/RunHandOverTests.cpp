/*
 * Checks how play leads from the hub to the run view, either straight away or by way of an
 * interstitial. With no completed runs the view opens at once; with three, BeginRun asks the ad
 * provider first and the run waits for a dismissal, a failure or the end of the wait. The provider
 * here only counts requests, so each test decides which answer comes and when, and a small
 * component counts how often the run view was announced. The fixture builds the screens, wakes
 * them and shows the hub and status bar before a test sets the completed runs and calls BeginRun.
 */
#include "game/screens/HubScreen.h"
#include "game/screens/RunHud.h"
#include "game/screens/StatusBar.h"
#include "game/services/AdManager.h"
#include "game/services/StateRegistry.h"
#include "tests/game/screens/ScreensFrameFixture.h"
#include "tests/support/ScriptedAdProvider.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

namespace
{
using Game::UIManager;

// A provider with an interstitial unit for every placement that never
// answers by itself; the test raises its events.
class SilentProvider final : public ScriptedAdProvider
{
public:
    // The count lives in the fixture and is held by reference, so a test reads it without asking
    // the provider.
    explicit SilentProvider(int& requests) : m_Requests(requests) {}

    // An id for any placement means a missing unit is never why no ad was requested.
    std::optional<std::string> GetAdUnitId(int32_t) override { return std::string("unit"); }
    void RequestInterstitial(const std::string&, const std::string&) override { ++m_Requests; }

private:
    int& m_Requests;
};

// Counts the run view's showings, as the run controller follows them.
class RunViewCounter : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(RunViewCounter, OrvexEngine::MonoBehaviour)

public:
    // Adding the component does not subscribe it; until this is called, the count stays at 0.
    void Follow()
    {
        UIManager::add_RunViewShown(
            brisol::MakeDelegate<Game::RunEventHandler, &RunViewCounter::OnRunViewShown>(
                brisol::Ref<RunViewCounter>(this)));
    }
    void OnRunViewShown() { ++shown; }

    int shown = 0;
};

BRISOL_REGISTER_NAMED(RunViewCounter, "Bilm", "ScreenTests", "RunViewCounter")
void RunViewCounter::Bind(brisol::ClassBuilder<RunViewCounter>& c)
{
    c.Method<&RunViewCounter::OnRunViewShown>("OnRunViewShown");
}

class RunHandOverTest : public ScreensFrameTest
{
protected:
    void SetUp() override
    {
        brisol::RegisterClasses<RunViewCounter>();
        ScreensFrameTest::SetUp();
        // The next line hands ownership to the ad manager. The raw pointer is kept only to raise
        // the provider's events and is good for as long as the manager keeps the provider.
        m_Provider = new SilentProvider(m_Requests);
        m_Ads = &Game::AdManager::CreateInstance(std::unique_ptr<Game::IAdProvider>(m_Provider));
        m_Registry = Make("State")->AddComponent<Game::StateRegistry>();
        m_Bar = AddPart<Game::StatusBar>("Bar");
        m_Hub = AddPart<Game::HubScreen>("Hub");
        m_Hud = AddPart<Game::RunHud>("Hud");
        m_Counter = Make("Controller")->AddComponent<RunViewCounter>();
        m_Counter->Follow();
        Wake(true);
        // Hub and bar start out shown, so finding them inactive later proves that the hand-over
        // hid them.
        m_Hub->Show();
        m_Bar->Show();
        // The player's record reads its tables (none here) on first use.
        m_Registry->GetPlayerRecord();
        // Drops what setup logged, so a test's list of warnings holds only its own.
        m_Log.Take();
    }

    void PlayedRuns(int32_t runs) { m_Registry->GetPlayerRecord()->RunsCompleted = runs; }

    void ExpectRunView()
    {
        EXPECT_FALSE(m_Bar->inMenus);
        EXPECT_FALSE(m_Hub->get_gameObject()->get_activeSelf());
        EXPECT_FALSE(m_Bar->get_gameObject()->get_activeSelf());
        EXPECT_TRUE(m_Hud->get_gameObject()->get_activeSelf());
        // Clearing depth alone leaves the run's picture visible behind the interface.
        EXPECT_EQ(m_Manager->uiCamera->get_clearFlags(), OrvexEngine::CameraClearFlags::Depth);
    }

    int m_Requests = 0;
    SilentProvider* m_Provider = nullptr;
    Game::AdManager* m_Ads = nullptr;
    Ref<Game::StateRegistry> m_Registry;
    Ref<Game::StatusBar> m_Bar;
    Ref<Game::HubScreen> m_Hub;
    Ref<Game::RunHud> m_Hud;
    Ref<RunViewCounter> m_Counter;
};

TEST_F(RunHandOverTest, TheFirstRunGoesStraightToTheRunView)
{
    PlayedRuns(0);
    // Starts from the solid background, so the depth-only clearing checked below has to come from
    // the hand-over.
    m_Manager->SetSolidBackground(true);

    m_Manager->BeginRun();

    ExpectRunView();
    EXPECT_EQ(m_Counter->shown, 1);
    EXPECT_EQ(m_Requests, 0);
    // With the run HUD up, play does nothing more.
    m_Manager->BeginRun();
    EXPECT_EQ(m_Counter->shown, 1);
}

TEST_F(RunHandOverTest, AnAdThatNeverAnswersStartsTheRunOnceAfterTheWait)
{
    PlayedRuns(3);

    m_Manager->BeginRun();
    // A second press during the wait must neither ask for another ad nor start the run.
    m_Manager->BeginRun();
    EXPECT_EQ(m_Requests, 1);
    EXPECT_EQ(m_Counter->shown, 0);
    // 70 frames of 0.1 seconds make 7 seconds, enough to outlast the wait.
    for (int i = 0; i < 70; ++i)
        Frame(0.1);

    ExpectRunView();
    EXPECT_EQ(m_Counter->shown, 1);
    EXPECT_THAT(MessagesOfType(kLogTypeWarning), testing::ElementsAre(testing::HasSubstr("did not answer")));
    // A later interstitial of no run's asking starts nothing.
    ScriptedAdProvider::Raise(m_Provider->InterstitialDismissed, "late");
    ScriptedAdProvider::Raise(m_Provider->InterstitialFailed, "later");
    EXPECT_EQ(m_Counter->shown, 1);
}

TEST_F(RunHandOverTest, AManagerDestroyedWhileWaitingHearsNoLaterAnswer)
{
    PlayedRuns(3);
    // Counted before BeginRun, as the baseline that the number of listeners must return to once
    // the manager is destroyed.
    const int before = ScriptedAdProvider::Count(m_Provider->InterstitialDismissed);
    m_Manager->BeginRun();

    OrvexEngine::Object::DestroyImmediate(Ref<OrvexEngine::Object>(m_Root.Get()));
    ScriptedAdProvider::Raise(m_Provider->InterstitialDismissed, "late");

    EXPECT_EQ(m_Counter->shown, 0);
    EXPECT_EQ(ScriptedAdProvider::Count(m_Provider->InterstitialDismissed), before);
}

TEST_F(RunHandOverTest, TheAdsFirstAnswerStartsTheRunAndEndsTheWait)
{
    PlayedRuns(3);

    m_Manager->BeginRun();
    ScriptedAdProvider::Raise(m_Provider->InterstitialDismissed, "done");
    ScriptedAdProvider::Raise(m_Provider->InterstitialFailed, "late");
    // Runs past the whole wait, to show that the answer ended it: no second showing and no
    // warning.
    for (int i = 0; i < 70; ++i)
        Frame(0.1);

    ExpectRunView();
    EXPECT_EQ(m_Counter->shown, 1);
    EXPECT_THAT(MessagesOfType(kLogTypeWarning), testing::IsEmpty());
}
} // namespace
