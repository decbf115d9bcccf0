// What the run controller asks of the run HUD's power-up panel at each
// moment of a run, an ordinary one and the tutorial: the run controller over
// environment 1's real pieces, the panel a recording link.

#include "tests/game/track/PieceChainFixture.h"

#include "game/gameplay/RunController.h"
#include "scriptapi/PlayerPrefs.h"
#include "tests/game/gameplay/Frames/RecordingPanel.h"
#include "tests/game/gameplay/Frames/RunControllerDoubles.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using Game::GameController;
using Calls = std::vector<std::string>;

class RunControllerPanelTest : public PieceChainTest
{
protected:
    void SetUp() override
    {
        PieceChainTest::SetUp();
        BuildWithModels(1);
        UseEnvironment(1);
        Registry();
        m_Controller->links.panel = &panel;
        // The registry's records would want a character the empty player
        // record lacks.
        m_Controller->links.records = &records;
        // Both introductions done: the buttons take touches from the start.
        m_Controller->upgradeOfferDone = m_Controller->itemOfferDone = true;
        StoreTutorialState(-1);
    }

    void TearDown() override
    {
        StoreTutorialState(-1);
        PieceChainTest::TearDown();
    }

    // -1 forgets it: a new player, whose first run is the tutorial.
    static void StoreTutorialState(int32_t state)
    {
        const brisol::Ref<brisol::String> key = brisol::NewStringFromUTF8(GameController::kTutorialStateKey);
        if (state < 0)
            OrvexEngine::PlayerPrefs::DeleteKey(key);
        else
            OrvexEngine::PlayerPrefs::SetInt(key, state);
    }

    // What the panel is asked during one step of the run.
    Calls During(const std::function<void()>& step)
    {
        panel.calls.clear();
        step();
        return panel.calls;
    }

    void StartRun()
    {
        m_Controller->PrepareRun();
        m_Controller->StartRun();
    }

    // Frames of a quarter second until the resume countdown lets play go on.
    void FinishCountdown()
    {
        for (int frames = 0; frames < 100 && m_Controller->resuming; ++frames)
            Frame(0.25);
        ASSERT_FALSE(m_Controller->resuming);
    }

    RecordingPanel panel;
    FakeRecords records;
};

TEST_F(RunControllerPanelTest, EachMomentOfARunAsksThePanelForItsPart)
{
    struct Moment
    {
        const char* name;
        std::function<void()> step;
        Calls ordinary;
        Calls tutorial;
    };
    GameController& controller = *m_Controller;
    const Moment moments[] = {
        {"prepare", [&] { controller.PrepareRun(); }, {"reset used bits"}, {"reset used bits"}},
        {"start",
         [&] { controller.StartRun(); },
         {"show", "touchable", "hide hints", "restart slide-out"},
         {"slide out", "hide hints"}},
        {"pause", [&] { controller.Pause(); }, {"untouchable"}, {"untouchable"}},
        {"resume", [&] { controller.Resume(); }, {}, {}},
        {"countdown's end", [&] { FinishCountdown(); }, {"touchable"}, {"touchable"}},
        // The tutorial's end of a run lays its step again, the panel as it is.
        {"end", [&] { controller.EndRun(); }, {"slide out"}, {}},
    };
    for (const bool tutorial : {false, true})
    {
        StoreTutorialState(tutorial ? -1 : 2);
        m_Controller->runStarted = false;
        for (const Moment& moment : moments)
        {
            SCOPED_TRACE(std::string(tutorial ? "tutorial " : "ordinary ") + moment.name);
            EXPECT_EQ(During(moment.step), tutorial ? moment.tutorial : moment.ordinary);
        }
        EXPECT_EQ(m_Controller->tutorial, tutorial);
    }
}

// A column's introduction offers its own button alone: until it is done the
// run starts with no button touchable. A column with nothing to introduce
// waits for no introduction.
TEST_F(RunControllerPanelTest, TheButtonsStartUntouchableWhileAnIntroductionIsDue)
{
    StoreTutorialState(2);
    struct Case
    {
        const char* name;
        bool upgradeDone, itemDone, hasUpgrade, hasItem, touchable;
    };
    const Case cases[] = {
        {"both done", true, true, true, true, true},
        {"upgrades to introduce", false, true, true, true, false},
        {"items to introduce", true, false, true, true, false},
        {"both to introduce", false, false, true, true, false},
        {"no upgrade owned to introduce", false, true, false, true, true},
        {"no item held to introduce", true, false, true, false, true},
        {"nothing owned or held", false, false, false, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Controller->upgradeOfferDone = c.upgradeDone;
        m_Controller->itemOfferDone = c.itemDone;
        panel.hasUpgrade = c.hasUpgrade;
        panel.hasItem = c.hasItem;
        m_Controller->runStarted = false;
        const Calls calls = During([&] { StartRun(); });
        EXPECT_EQ(calls, (Calls{"reset used bits", "show", c.touchable ? "touchable" : "untouchable",
                                "hide hints", "restart slide-out"}));
    }
}
} // namespace
