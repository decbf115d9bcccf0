// The run HUD of the game scene, played through bilm's shell: two unsteered
// runs on a track whose first junction's wall ends them. During the first
// the counters, the power meter and the pause button show, and a marked
// frame pictures the pause button's fill where the button stands; its death
// opens the revive prompt, whose 5 s bar ends the run into the game-over
// screen. The second starts with a free pick on the player's record and its
// bar's end leads to the prize board instead. The end screens are the
// recording ones the HUD's own tests use; everything else is the scene's.

#include "game/gameplay/RunController.h"
#include "game/gameplay/RunnerState.h"
#include "game/hud/HudMeter.h"
#include "game/hud/PowerUpPanel.h"
#include "game/objects/HudCounters.h"
#include "game/screens/MessagePopup.h"
#include "game/screens/RevivePrompt.h"
#include "game/screens/RunHud.h"
#include "game/screens/UIManager.h"
#include "game/services/StateRegistry.h"
#include "game/track/TrackGenerator.h"
#include "scriptapi/Camera.h"
#include "scriptapi/Screen.h"
#include "scriptapi/Transform.h"
#include "tests/game/gameplay/Frames/SceneRunSetUp.h"
#include "tests/support/GameScene.h"
#include "tests/support/HudDoubles.h"
#include "tests/support/SceneObjects.h"
#include "tests/support/ShotPicture.h"
#include "toolkit/UISlider.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace
{
using brisol::Ref;
using Game::GameController;
using Game::PlayerCharacter;

constexpr uint64_t kStartFrame = 12;
// A frame of the first run, before its first junction: the HUD is looked at
// and the frame is written.
constexpr uint64_t kShotFrame = 150;
constexpr long kFrames = 3000;
// Six plain pieces and a left turn (environment 1's 9, 0 and 7).
constexpr int32_t kPlannedPieces[] = {9, 0, 9, 0, 9, 0, 7};
// Frames from one run's end screen to the next run's start.
constexpr uint64_t kNextRunDelay = 30;

using SceneObjects::ActiveInHierarchy;
using SceneObjects::Alive;

template <typename Part>
bool Shown(const Ref<Part>& part)
{
    return Alive(Ref<OrvexEngine::Object>(part.Get())) && ActiveInHierarchy(part->get_gameObject());
}

// What one run's end looked like.
struct RunEnd
{
    uint64_t deathFrame = 0;
    uint64_t promptFrame = 0; // the revive prompt's panel came up
    float barAtOpen = -1.0f;
    uint64_t endFrame = 0; // an end screen was shown
    float barAtEnd = -1.0f;
    bool hudActiveAtEnd = true;
    bool promptActiveAtEnd = false;
    std::vector<std::string> gameOverCalls;
    std::vector<int32_t> prizeBoardPicks;
};

struct HudLog
{
    bool started = false;
    // At the looked-at frame.
    bool hudShown = false;
    bool countersShown = false;
    bool meterShown = false;
    bool pauseButtonShown = false;
    bool panelShown = false;
    OrvexEngine::Vector3 pauseOnScreen; // pixels, y up
    int screenWidth = 0;
    int screenHeight = 0;
    RunEnd first;
    RunEnd second;
};

class RunHudScene : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_Shared = std::make_unique<Shared>();
        Shared& shared = *s_Shared;
        std::ofstream input(shared.folder / "input.txt");
        input << kShotFrame << " screenshot run\n";
        input.close();
        shared.run.input = shared.folder / "input.txt";
        shared.run.bundle = ORVEX_BUILT_BUNDLE;
        shared.run.screenshots = shared.folder / "shots";
        shared.run.frames = kFrames;
        for (uint64_t frame = kStartFrame; frame <= static_cast<uint64_t>(kFrames); ++frame)
            shared.run.actions[frame] = [frame] { s_Shared->Watch(frame); };
        shared.status = shared.run.Run();
    }
    static void TearDownTestSuite() { s_Shared.reset(); }

    struct Shared
    {
        void Watch(uint64_t frame);
        void StartRun(bool freePick);
        void LookAtHud();
        void WatchEnd(uint64_t frame, RunEnd& end);

        TemporaryFolder folder;
        TemporaryFolder home;
        ScopedEnvironmentVariable homeVariable{"ORVEX_HOME", home.Path().c_str()};
        ShellGameRun run;
        int status = -1;
        HudLog log;
        RegistryRecords records;
        Ref<HudDoubles::RecordingGameOverScreen> gameOver;
        Ref<HudDoubles::RecordingPrizeBoard> prizeBoard;
        bool secondRun = false;
    };
    static inline std::unique_ptr<Shared> s_Shared;
};

// The end screens become the recording ones, then a run starts as the
// screens start one; the second run's player record holds a free pick.
void RunHudScene::Shared::StartRun(bool freePick)
{
    const Ref<GameController> controller = GameController::get_Instance();
    const Ref<Game::UIManager> manager = *Game::UIManager::Instance;
    if (!Alive(controller) || !Alive(manager))
        return;
    if (!freePick)
    {
        brisol::RegisterClasses<HudDoubles::RecordingGameOverScreen, HudDoubles::RecordingPrizeBoard>();
        PrepareFirstSceneRun();
        controller->links.records = &records;
        const auto part = [](const char* name)
        { return brisol::New<OrvexEngine::GameObject>(brisol::NewStringFromUTF8(name)); };
        gameOver = part("GameOver")->AddComponent<HudDoubles::RecordingGameOverScreen>();
        prizeBoard = part("PrizeBoard")->AddComponent<HudDoubles::RecordingPrizeBoard>();
        manager->screen4 = Ref<Game::GameOverScreen>(gameOver.Get());
        manager->screen12 = Ref<Game::PrizePickScreen>(prizeBoard.Get());
    }
    else
    {
        Game::StateRegistry::Instance()->GetPlayerRecord()->TokenCount = 1;
    }
    if (const Ref<Game::TrackGenerator> generator = Game::TrackGenerator::Instance())
        for (const int32_t id : kPlannedPieces)
            generator->PlannedList->Add(id);
    // A new player's launch greets with the message popup: the run starts
    // once it is closed, as a player's tap would.
    if (manager->messagePopup && manager->messagePopup->get_gameObject()->get_activeSelf())
        manager->messagePopup->Close();
    manager->BeginRun();
    log.started = log.started || controller->runStarted;
}

void RunHudScene::Shared::LookAtHud()
{
    const Ref<Game::UIManager> manager = *Game::UIManager::Instance;
    const Ref<Game::RunHud> hud = manager->runHud;
    if (!Alive(hud))
        return;
    log.hudShown = Shown(hud);
    log.countersShown = Shown(hud->counters) && Shown(hud->counters->ScoreLabel);
    log.meterShown = Shown(hud->meter);
    log.pauseButtonShown = Alive(hud->pauseButton) && ActiveInHierarchy(hud->pauseButton);
    log.panelShown = Shown(hud->powerUpPanel);
    if (Alive(manager->uiCamera) && Alive(hud->pauseButton))
        log.pauseOnScreen = manager->uiCamera->WorldToScreenPoint(hud->pauseButton->get_transform()->get_position());
    log.screenWidth = OrvexEngine::Screen::get_width();
    log.screenHeight = OrvexEngine::Screen::get_height();
}

void RunHudScene::Shared::WatchEnd(uint64_t frame, RunEnd& end)
{
    const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
    const Ref<Game::RunHud> hud = (*Game::UIManager::Instance)->runHud;
    if (end.deathFrame == 0 && Alive(runner) && runner->IsDead)
        end.deathFrame = frame;
    const Ref<Game::RevivePrompt> prompt = hud->revivePrompt;
    if (end.deathFrame != 0 && end.promptFrame == 0 && Alive(prompt->panel) &&
        prompt->panel->get_gameObject()->get_activeSelf())
    {
        end.promptFrame = frame;
        end.barAtOpen = prompt->countdown->GetComponent<Toolkit::UISlider>()->get_sliderValue();
    }
    const bool ended = !gameOver->calls.empty() || !prizeBoard->shownWithPicks.empty();
    if (end.promptFrame != 0 && end.endFrame == 0 && ended)
    {
        end.endFrame = frame;
        end.barAtEnd = prompt->countdown->GetComponent<Toolkit::UISlider>()->get_sliderValue();
        end.hudActiveAtEnd = hud->get_gameObject()->get_activeSelf();
        end.promptActiveAtEnd = prompt->get_gameObject()->get_activeSelf();
        end.gameOverCalls = gameOver->calls;
        end.prizeBoardPicks = prizeBoard->shownWithPicks;
    }
}

void RunHudScene::Shared::Watch(uint64_t frame)
{
    if (frame == kStartFrame)
        StartRun(false);
    if (!log.started || !gameOver)
        return;
    if (frame == kShotFrame)
        LookAtHud();
    if (!secondRun)
    {
        WatchEnd(frame, log.first);
        if (log.first.endFrame != 0 && frame == log.first.endFrame + kNextRunDelay)
        {
            gameOver->calls.clear();
            secondRun = true;
            StartRun(true);
        }
        return;
    }
    WatchEnd(frame, log.second);
}

TEST_F(RunHudScene, TheRunShowsTheCountersTheMeterThePauseButtonAndThePowerUpPanel)
{
    const HudLog& log = s_Shared->log;
    ASSERT_EQ(s_Shared->status, 0);
    ASSERT_TRUE(log.started);
    EXPECT_TRUE(log.hudShown);
    EXPECT_TRUE(log.countersShown);
    EXPECT_TRUE(log.meterShown);
    EXPECT_TRUE(log.pauseButtonShown);
    EXPECT_TRUE(log.panelShown);
}

// The pause button stands in the top right corner, and the written frame
// shows its near-white fill around the point the UI camera puts it at.
TEST_F(RunHudScene, TheMarkedFramePicturesThePauseButtonsFillAtItsPlace)
{
    const HudLog& log = s_Shared->log;
    ASSERT_TRUE(log.pauseButtonShown);
    const Picture picture = ReadPicture(s_Shared->run.screenshots + "/frame-00150-run.png");
    ASSERT_GT(picture.width, 0);
    ASSERT_GT(log.screenWidth, 0);
    const double scale = static_cast<double>(picture.width) / log.screenWidth;
    const int x = static_cast<int>(log.pauseOnScreen.x * scale);
    const int y = static_cast<int>((log.screenHeight - log.pauseOnScreen.y) * scale);
    EXPECT_GT(x, picture.width * 3 / 4);
    EXPECT_LT(y, picture.height / 6);
    ASSERT_TRUE(x >= 2 && y >= 2 && x + 2 < picture.width && y + 2 < picture.height);
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
        {
            const uint8_t* pixel = picture.Pixel(x + dx, y + dy);
            for (int channel = 0; channel < 3; ++channel)
                EXPECT_GE(pixel[channel], 200) << "at " << x + dx << ", " << y + dy << " channel " << channel;
        }
}

TEST_F(RunHudScene, TheDeathOpensTheRevivePromptWhoseBarEndsTheRunIntoTheGameOverScreen)
{
    const RunEnd& end = s_Shared->log.first;
    ASSERT_NE(end.deathFrame, 0u) << "the runner went on";
    ASSERT_NE(end.promptFrame, 0u) << "no revive prompt";
    EXPECT_FLOAT_EQ(end.barAtOpen, 1.0f);
    ASSERT_NE(end.endFrame, 0u) << "the bar never ended the run";
    EXPECT_LE(end.barAtEnd, 0.0f) << "the run ended before the bar ran out";
    EXPECT_THAT(end.gameOverCalls, testing::ElementsAre("Show", "ShowLevelPage"));
    EXPECT_TRUE(end.prizeBoardPicks.empty());
    EXPECT_FALSE(end.hudActiveAtEnd);
}

TEST_F(RunHudScene, WithAFreePickTheBarsEndLeadsToThePrizeBoardWithTheHudDeactivatedNotHidden)
{
    const RunEnd& end = s_Shared->log.second;
    ASSERT_NE(end.deathFrame, 0u) << "the second run did not end";
    ASSERT_NE(end.endFrame, 0u) << "the second run's bar never ended it";
    EXPECT_LE(end.barAtEnd, 0.0f) << "the run ended before the bar ran out";
    EXPECT_THAT(end.prizeBoardPicks, testing::ElementsAre(1));
    EXPECT_TRUE(end.gameOverCalls.empty());
    EXPECT_FALSE(end.hudActiveAtEnd);
    EXPECT_TRUE(end.promptActiveAtEnd) << "hiding would have deactivated the prompt";
}
} // namespace
