// A run's start decides on the tutorial, and the tutorial's track carries
// the runner from step to step to its end: the run controller over
// environment 1's real pieces, the runner's place given piece by piece.

#include "tests/game/track/PieceChainFixture.h"

#include "game/gameplay/RunController.h"
#include "scriptapi/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
using Game::GameController;
using Game::TrackPiece;

// What the tutorial shows: the prompts, which the test sees faded at once,
// the hints, and the captions, gone at once too, which as on the HUD lets
// the step move on.
class RecordingTutorialHud : public Game::TutorialHudLink
{
public:
    bool ShowStepPrompt(int32_t step) override
    {
        prompts.push_back(step);
        return true;
    }
    float PromptAlpha() override { return 0.0f; }
    void SetPromptAlpha(float) override {}
    bool IsPromptActive() override { return false; }
    void SetPromptActive(bool) override {}
    void ShowActionHint(int32_t hint) override { hints.push_back(hint); }
    void ShowCaption(const std::string&) override
    {
        ++captions;
        captionUp = true;
    }
    // The frame after, the caption has gone.
    void EndFrame()
    {
        if (captionUp && controller != nullptr)
            controller->tutorialStepReady = true;
        captionUp = false;
    }
    bool IsCaptionShown() override { return false; }

    GameController* controller = nullptr;
    bool captionUp = false;
    std::vector<int32_t> prompts;
    std::vector<int32_t> hints;
    int captions = 0;
};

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
    }

    static void StoreTutorialState(int32_t state)
    {
        OrvexEngine::PlayerPrefs::SetInt(brisol::NewStringFromUTF8(GameController::kTutorialStateKey), state);
    }

    // The runner on each piece of the track in turn, a few frames on each,
    // the track grown ahead of it; the step it was at on each piece.
    std::vector<int32_t> RunThroughPieces(int pieces)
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
            piece = piece->Next;
        }
        return steps;
    }

    RecordingTutorialHud hud;
};

// A new player's first run in environment 1 is the tutorial; a player who
// has done it, or a run in another environment, runs an ordinary one.
TEST_F(TutorialRunTest, ANewPlayersRunInTheFirstEnvironmentIsTheTutorial)
{
    struct Case
    {
        int32_t storedState; // -1: none stored
        int32_t environment;
        bool tutorial;
    };
    for (const Case c : {Case{-1, 1, true}, Case{2, 1, false}, Case{-1, 2, false}, Case{0, 1, true}})
    {
        OrvexEngine::PlayerPrefs::DeleteKey(brisol::NewStringFromUTF8(GameController::kTutorialStateKey));
        if (c.storedState >= 0)
            StoreTutorialState(c.storedState);
        UseEnvironment(c.environment);
        m_Controller->DecideTutorial();
        EXPECT_EQ(m_Controller->tutorial, c.tutorial) << c.storedState << " in environment " << c.environment;
    }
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
} // namespace
