// A run's start logs the player and decides on the tutorial, and the
// tutorial's track carries the runner from step to step to its end: the run
// controller over environment 1's real pieces, the runner's place given
// piece by piece.

#include "tests/game/track/PieceChainFixture.h"

#include "game/data/GameConfig.h"
#include "game/gameplay/RunController.h"
#include "game/objects/RunMessagePopup.h"
#include "platform/foundation/Clock.h"
#include "tests/game/gameplay/Frames/RecordingTutorialHud.h"
#include "scriptapi/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
using Game::GameController;
using Game::TrackPiece;

class TutorialRunTest : public PieceChainTest
{
protected:
    void SetUp() override
    {
        PieceChainTest::SetUp();
        BuildWithModels(1);
        UseEnvironment(1);
        Registry();
        m_Controller->links.tutorialHud = &hud;
        hud.controller = m_Controller.Get();
        ForgetTutorialState();
    }

    void TearDown() override
    {
        ForgetTutorialState();
        PieceChainTest::TearDown();
    }

    // A new player: the preferences outlive a test.
    static void ForgetTutorialState()
    {
        OrvexEngine::PlayerPrefs::DeleteKey(brisol::NewStringFromUTF8(GameController::kTutorialStateKey));
    }

    static void StoreTutorialState(int32_t state)
    {
        OrvexEngine::PlayerPrefs::SetInt(brisol::NewStringFromUTF8(GameController::kTutorialStateKey), state);
    }

    // The runner on each piece of the track in turn, a few frames on each,
    // the track grown ahead of it, until the step is reached; the step it
    // was at on each piece.
    std::vector<int32_t> RunThroughPieces(int pieces, int32_t untilStep = 99)
    {
        std::vector<int32_t> steps;
        brisol::Ref<TrackPiece> piece = m_Controller->startPiece;
        for (int i = 0; i < pieces && m_Controller->tutorial && Exists(piece); ++i)
        {
            brisol::Ref<TrackPiece> last = piece;
            for (int ahead = 0; ahead < 4; ++ahead)
            {
                while (Exists(last->Next))
                    last = last->Next;
                last->ExtendTrack(false, m_Generator->PlannedList, 0);
            }
            for (int frame = 0; frame < 3; ++frame)
            {
                m_Controller->TutorialUpdateOn(piece.Get());
                hud.EndFrame();
            }
            steps.push_back(m_Controller->tutorialStep);
            if (m_Controller->tutorialStep >= untilStep)
                break;
            piece = piece->Next;
        }
        return steps;
    }

    RecordingTutorialHud hud;
};

// A new player's first run in environment 1 is the tutorial; a player who
// has done it or switched it off in the options (the same setting, 2), or a
// run in another environment, runs an ordinary one. Unset, the setting is
// the configuration's.
TEST_F(TutorialRunTest, ANewPlayersRunInTheFirstEnvironmentIsTheTutorial)
{
    struct Case
    {
        int32_t storedState; // -1: none stored
        int32_t configured;  // -1: not configured
        int32_t environment;
        bool tutorial;
    };
    for (const Case c : {Case{-1, -1, 1, true}, Case{2, -1, 1, false}, Case{-1, -1, 2, false}, Case{0, -1, 1, true},
                         Case{1, -1, 1, true}, Case{-1, 2, 1, false}, Case{-1, 1, 1, true}, Case{1, 2, 1, true}})
    {
        ForgetTutorialState();
        if (c.storedState >= 0)
            StoreTutorialState(c.storedState);
        if (c.configured >= 0)
            Game::GameConfig::SetInt(GameController::kTutorialConfigKey, c.configured, 2);
        UseEnvironment(c.environment);
        m_Controller->DecideTutorial();
        EXPECT_EQ(m_Controller->tutorial, c.tutorial)
            << c.storedState << " configured " << c.configured << " in environment " << c.environment;
        Game::GameConfig::Sources empty;
        empty.baseText = "";
        empty.jsonAssetText = "{}";
        Game::GameConfig::LoadFrom(empty);
    }
}

// Every run's start, the tutorial's too, names the player record's id.
TEST_F(TutorialRunTest, EachRunsStartLogsThePlayersId)
{
    m_Log.Take();
    for (int run = 0; run < 2; ++run)
    {
        m_Controller->runStarted = false;
        m_Controller->StartRun();
    }
    const std::string expected =
        "Analytics event RunStart player=" + std::to_string(Registry().GetPlayerRecord()->Id);
    std::vector<std::string> starts;
    for (const std::string& message : MessagesOfType(kLogTypeLog))
        if (message.rfind("Analytics event RunStart", 0) == 0)
            starts.push_back(message);
    EXPECT_EQ(starts, (std::vector<std::string>{expected, expected}));
}

// A run's end reports the seconds since its own start, not since the last
// run's end: time in the menus between runs does not count.
TEST_F(TutorialRunTest, EachRunsEndReportsTheSecondsSinceItsStart)
{
    StoreTutorialState(2);
    m_Log.Take();
    for (const double seconds : {12.0, 3.0})
    {
        m_Controller->runStarted = false;
        m_Controller->StartRun();
        foundation::AdvanceVirtualClock(seconds);
        m_Controller->EndRun();
        foundation::AdvanceVirtualClock(5.0);
    }
    std::vector<std::string> reports;
    for (const std::string& message : MessagesOfType(kLogTypeLog))
        if (message.find(" timer=run ") != std::string::npos)
            reports.push_back(message.substr(message.find(" seconds=")));
    EXPECT_EQ(reports, (std::vector<std::string>{" seconds=12", " seconds=3"}));
}

// The run's messages (milestones, forks) keep away from the tutorial's
// prompts: silenced for a tutorial run, back for an ordinary one and as soon
// as the tutorial ends.
TEST_F(TutorialRunTest, RunMessagesAreSilencedForTheTutorialAndBackAfterIt)
{
    const struct
    {
        bool tutorialDone;
        int32_t environment;
        bool messages;
    } cases[] = {{false, 1, false}, {true, 1, true}, {false, 2, true}, {false, 1, false}};
    for (const auto& c : cases)
    {
        ForgetTutorialState();
        if (c.tutorialDone)
            StoreTutorialState(2);
        UseEnvironment(c.environment);
        Game::RunMessagePopup::set_MessagesEnabled(!c.messages);
        m_Controller->runStarted = false;
        m_Controller->StartRun();
        EXPECT_EQ(Game::RunMessagePopup::get_MessagesEnabled(), c.messages)
            << c.tutorialDone << " in environment " << c.environment;
    }
    ASSERT_TRUE(m_Controller->tutorial);
    m_Controller->CompleteTutorial();
    EXPECT_TRUE(Game::RunMessagePopup::get_MessagesEnabled());
}

// The tutorial run starts on its own first pieces, both counted with the
// first step; the step moves on only where a step's pieces end, each step
// showing its prompt once, and after the power-up step the tutorial ends
// for good with the distance set to 29.
TEST_F(TutorialRunTest, TheStepsAdvanceAlongTheTutorialsPiecesAndTheTutorialEnds)
{
    m_Controller->StartRun();
    ASSERT_TRUE(m_Controller->tutorial);
    ASSERT_TRUE(Exists(m_Controller->startPiece));
    ASSERT_TRUE(Exists(m_Controller->startPiece->Next));
    EXPECT_EQ(m_Controller->startPiece->Next->PieceId, 10);
    EXPECT_TRUE(m_Controller->startPiece->TutorialMarked);
    EXPECT_TRUE(m_Controller->startPiece->Next->TutorialMarked);
    EXPECT_EQ(m_Controller->tutorialStep, 0);

    m_Controller->warmup = false;
    m_Controller->runTime = 10.0f;
    m_Controller->tutorialPowerUpUsed = true;
    m_Controller->distance = 500.0f;
    const std::vector<int32_t> steps = RunThroughPieces(400);

    // Steps 0 to 6 in order, each over several pieces; step 7 is skipped.
    std::vector<int32_t> order;
    for (const int32_t step : steps)
        if (order.empty() || order.back() != step)
            order.push_back(step);
    ASSERT_GE(order.size(), 7u);
    EXPECT_EQ(std::vector<int32_t>(order.begin(), order.begin() + 7), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(std::count(steps.begin(), steps.end(), 7), 0);
    EXPECT_GT(std::count(steps.begin(), steps.end(), 3), 1) << "a step lasts over its pieces";
    EXPECT_EQ(hud.prompts, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6}));

    EXPECT_FALSE(m_Controller->tutorial);
    EXPECT_EQ(m_Controller->distance, 29.0f);
    EXPECT_EQ(OrvexEngine::PlayerPrefs::GetInt(brisol::NewStringFromUTF8(GameController::kTutorialStateKey), 0), 2);
    // The next run is an ordinary one.
    m_Controller->runStarted = false;
    m_Controller->StartRun();
    EXPECT_FALSE(m_Controller->tutorial);
}
// A failed step is taken up again on a track built afresh: its start
// pieces, then the failed step's own pieces, with the step before it
// moving on to the failed one where the start pieces end.
TEST_F(TutorialRunTest, AFailedStepLaysItsPiecesAgainAfterTheStartPieces)
{
    m_Controller->StartRun();
    m_Controller->warmup = false;
    m_Controller->runTime = 10.0f;
    RunThroughPieces(100, 3);
    ASSERT_EQ(m_Controller->tutorialStep, 3);
    // The runner fails on the first piece of step 3 (sequence 54, 5, 0, 50, 0).
    m_Controller->tutorialStep = 3;
    m_Controller->retryAfterRunOver = true;
    m_Controller->EndRun();
    EXPECT_EQ(m_Controller->tutorialStep, 2);

    const std::vector<int32_t> steps = RunThroughPieces(4);
    std::vector<int32_t> ids;
    for (brisol::Ref<TrackPiece> piece = m_Controller->startPiece; Exists(piece) && ids.size() < 4; piece = piece->Next)
        ids.push_back(piece->PieceId);
    EXPECT_EQ(ids, (std::vector<int32_t>{43, 43, 43, 54}));
    EXPECT_EQ(steps, (std::vector<int32_t>{2, 2, 3, 3}));
}

// A death after the power-up step, while its praise is up, does not take
// the tutorial back to the skipped step, where no piece moves it on: the run
// goes on to the tutorial's end, without asking for the power-up again.
TEST_F(TutorialRunTest, ADeathAfterThePowerUpStepStillEndsTheTutorial)
{
    m_Controller->StartRun();
    m_Controller->warmup = false;
    m_Controller->runTime = 10.0f;
    // Without a power-up the tutorial waits at step 6 past its pieces.
    RunThroughPieces(400);
    ASSERT_EQ(m_Controller->tutorialStep, 6);
    brisol::Ref<TrackPiece> past = m_Controller->startPiece;
    while (Exists(past) && past->TutorialMarked)
        past = past->Next;
    ASSERT_TRUE(Exists(past));
    m_Controller->tutorialPowerUpUsed = true;
    m_Controller->TutorialUpdateOn(past.Get());
    ASSERT_EQ(m_Controller->tutorialStep, 8);
    // The runner dies while the step's praise is up.
    m_Controller->TutorialFailureDelay();
    m_Controller->retryAfterRunOver = true;
    m_Controller->EndRun();
    hud.prompts.clear();

    RunThroughPieces(40);
    EXPECT_FALSE(m_Controller->tutorial) << "waiting at step " << m_Controller->tutorialStep;
    EXPECT_EQ(std::count(hud.prompts.begin(), hud.prompts.end(), 6), 0);
    EXPECT_EQ(OrvexEngine::PlayerPrefs::GetInt(brisol::NewStringFromUTF8(GameController::kTutorialStateKey), 0), 2);
}
} // namespace
