// A run of the game scene through bilm's shell, as the game runs it: the
// shell loads the game scene as the first scene, the test hands the run
// controller its doubles and starts the run as the menus' play action does
// (the UI manager's BeginRun); the runner then follows environment 1's
// track, the touch scheme's swipe turns it at the first junction, and
// clearing SnapsToGround lets it fall and ends the run. After it the message
// popup opens over the game. Marked frames are written as PNGs for a look.

#include "Classes/UI/InputScript.h"
#include "game/gameplay/Environment.h"
#include "game/gameplay/RunController.h"
#include "game/gameplay/RunnerState.h"
#include "game/objects/RunCameraRig.h"
#include "game/screens/MessagePopup.h"
#include "game/screens/RunHud.h"
#include "game/screens/UIManager.h"
#include "game/services/StateRegistry.h"
#include "game/track/TrackGenerator.h"
#include "game/track/TrackPiece.h"
#include "platform/brisol/Closure.h"
#include "scriptapi/Camera.h"
#include "scriptapi/Mathf.h"
#include "scriptapi/Transform.h"
#include "scriptlibs/pool/PoolManager.h"
#include "tests/game/gameplay/Frames/SceneRunSetUp.h"
#include "tests/support/GameScene.h"
#include "tests/support/ShotPicture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

namespace
{
using brisol::Ref;
using Game::GameController;
using Game::PlayerCharacter;
using Game::RunnerTrackPiece;

// Where the run camera stood in a frame: the intro window, how far its yaw
// lagged behind its target, and where the runner showed on the screen.
struct CameraFrame
{
    uint64_t frame;
    float runTime;
    bool intro;
    float yawLag;
    OrvexEngine::Vector3 runnerOnScreen;
};

// What the run looked like, frame by frame.
struct RunLog
{
    std::vector<CameraFrame> camera;
    bool sceneLoaded = false;
    bool started = false;
    int environment = -1;
    std::vector<int> pieceIds;    // every piece entered, in order
    size_t spawnedMost = 0;       // the track pool's spawned pieces at most
    uint64_t swipeFrame = 0;      // the swipe went in
    int junctionId = -1;          // the first junction, and the way it turns
    bool junctionTurnsLeft = false;
    std::vector<bool> turnsTaken; // the controller's turns, true for left
    bool turnTakenOnJunction = false;
    uint64_t fallFrame = 0;       // SnapsToGround cleared
    uint64_t deathFrame = 0;
    int deathCause = -1;
    int runState = -1;
    bool hudShown = false;        // the manager showed the run HUD
    bool popupShown = false;      // the message popup opened after the run
};

constexpr uint64_t kStartFrame = 12;
constexpr long kFrames = 1500;
constexpr size_t kPiecesBeforeTheFall = 24;
// The frames looked at: the intro glide, the first junction, the run, the fall.
struct Mark
{
    uint64_t frame;
    const char* label;
};
constexpr Mark kMarks[] = {{40, "start"}, {285, "turn"}, {700, "run"}, {1105, "fall"}, {1330, "popup"}};
// The message popup opens after the run's end and closes after its picture.
constexpr uint64_t kPopupFrame = 1320;
constexpr uint64_t kPopupCloseFrame = 1340;

class RunThroughShell : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_Shared = std::make_unique<Shared>();
        Shared& shared = *s_Shared;
        std::ofstream input(shared.folder / "input.txt");
        input << "# the frames looked at\n";
        for (const Mark& mark : kMarks)
            input << mark.frame << " screenshot " << mark.label << "\n";
        input.close();
        shared.run.bundle = ORVEX_BUILT_BUNDLE;
        shared.run.input = shared.folder / "input.txt";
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
        void Start();
        void SwipeTowardsTheFirstJunction(uint64_t frame, PlayerCharacter& runner);
        void ToggleMessagePopup(bool open);

        TemporaryFolder folder;
        TemporaryFolder home;
        ScopedEnvironmentVariable homeVariable{"ORVEX_HOME", home.Path().c_str()};
        ShellGameRun run;
        int status = -1;
        RunLog log;
        RecordingHud hud;
        RecordingUi ui;
        RegistryRecords records;
        std::vector<ScriptedInput> swipe;
        size_t swipeStep = 0;
    };
    static inline std::unique_ptr<Shared> s_Shared;
};

Ref<ScriptLibs::SpawnPool> TrackPool()
{
    Ref<ScriptLibs::SpawnPool> pool;
    (*ScriptLibs::PoolManager::Pools)->TryGetValue(brisol::NewStringFromUTF8("Track"), pool);
    return pool;
}

size_t SpawnedTrackPieces()
{
    const Ref<ScriptLibs::SpawnPool> pool = TrackPool();
    return pool ? static_cast<size_t>(pool->get_Spawned()->get_Count()) : 0;
}

void RunThroughShell::Shared::Start()
{
    const Ref<GameController> controller = GameController::get_Instance();
    if (!controller)
        return;
    log.sceneLoaded = true;
    // What the environments' set-up gives a run before the first one, which
    // the scene does not carry yet: environment 1 as the current one, its
    // piece models in the model pool.
    PrepareFirstSceneRun();
    controller->links.hud = &hud;
    controller->links.ui = &ui;
    controller->links.records = &records;
    PlayerCharacter::AddPieceChanged([this](RunnerTrackPiece*, RunnerTrackPiece* current)
                                     { log.pieceIds.push_back(current != nullptr ? current->Id() : -1); });
    GameController::add_TurnTaken(brisol::MakeClosure<Game::TurnTakenHandler>(
        [](Shared* shared, bool left)
        {
            shared->log.turnsTaken.push_back(left);
            const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
            shared->log.turnTakenOnJunction = shared->log.turnTakenOnJunction ||
                                              (runner && runner->CurrentPiece != nullptr &&
                                               runner->CurrentPiece->Id() == shared->log.junctionId);
        },
        this));
    const Ref<Game::UIManager> manager = *Game::UIManager::Instance;
    // A new player's launch greets with the message popup: the run starts
    // once it is closed, as a player's tap would.
    if (manager && manager->messagePopup && manager->messagePopup->get_gameObject()->get_activeSelf())
        manager->messagePopup->Close();
    if (manager)
        manager->BeginRun();
    log.hudShown = manager && manager->runHud && manager->runHud->get_gameObject()->get_activeSelf();
    log.started = controller->runStarted;
    log.environment = Game::TrackGenerator::GetCurrentEnvironment();

}

void RunThroughShell::Shared::Watch(uint64_t frame)
{
    if (frame == kStartFrame)
        Start();
    if (frame == kPopupFrame || frame == kPopupCloseFrame)
        ToggleMessagePopup(frame == kPopupFrame);
    const Ref<GameController> controller = GameController::get_Instance();
    const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
    if (!log.started || !controller || !runner)
        return;
    // The obstacles of the track would end an unsteered run early: the
    // runner is kept protected, which lets them pass and keeps it on the
    // path round the junctions it is not swiped at.
    runner->HasProtection = true;
    log.spawnedMost = std::max(log.spawnedMost, SpawnedTrackPieces());
    if (const Ref<Game::RunCameraRig> rig = Game::RunCameraRig::get_Instance())
    {
        const Ref<OrvexEngine::Camera> camera = rig->GetComponent<OrvexEngine::Camera>();
        const float lag = std::fabs(OrvexEngine::Mathf::DeltaAngle(rig->yaw, rig->targetYaw));
        log.camera.push_back({frame, controller->runTime, rig->get_IntroRunning(), lag,
                              camera->WorldToViewportPoint(runner->get_transform()->get_position())});
    }
    if (log.fallFrame == 0)
        SwipeTowardsTheFirstJunction(frame, *runner);
    // Well past the junction, the ground is taken away.
    if (!log.turnsTaken.empty() && log.fallFrame == 0 && log.pieceIds.size() >= kPiecesBeforeTheFall)
    {
        log.fallFrame = frame;
        runner->SnapsToGround = false;
    }
    if (runner->IsDead && log.deathFrame == 0)
    {
        log.deathFrame = frame;
        log.deathCause = runner->DeathCause;
    }
    log.runState = controller->runState;
}

void RunThroughShell::Shared::ToggleMessagePopup(bool open)
{
    const Ref<Game::UIManager> manager = *Game::UIManager::Instance;
    if (!manager || !manager->messagePopup)
        return;
    if (!open)
    {
        manager->messagePopup->Close();
        return;
    }
    // The run's end has opened the HUD's revive prompt: the popup is drawn
    // over it.
    manager->messagePopup->Show(brisol::NewStringFromUTF8("ui.quit.message"),
                                brisol::NewStringFromUTF8("ui.dialog.yes"), 0, nullptr);
    log.popupShown = manager->messagePopup->get_gameObject()->get_activeSelf();
}

// A long swipe the way the first junction turns, through the touch path an
// input file's lines take, once the junction is less than a second ahead.
void RunThroughShell::Shared::SwipeTowardsTheFirstJunction(uint64_t frame, PlayerCharacter& runner)
{
    if (swipeStep < swipe.size())
    {
        ApplyScriptedInput(swipe[swipeStep++]);
        return;
    }
    if (log.swipeFrame != 0)
        return;
    RunnerTrackPiece* piece = runner.CurrentPiece;
    float ahead = 0.0f;
    for (int walked = 0; piece != nullptr && walked < 4 && !piece->IsTurnPiece(); ++walked)
    {
        ahead += piece->Length();
        piece = piece->Next();
    }
    if (piece == nullptr || !piece->IsTurnPiece() || ahead > runner.GetSpeed() * 0.8f)
        return;
    log.swipeFrame = frame;
    log.junctionId = piece->Id();
    log.junctionTurnsLeft = piece->IsLeftTurn();
    const double to = log.junctionTurnsLeft ? 100 : 280;
    using Kind = ScriptedInput::Kind;
    swipe = {{frame, Kind::TouchDown, "", {190, 400, 0}},
             {frame, Kind::TouchMove, "", {to, 400, 0}},
             {frame, Kind::TouchUp, "", {to, 400, 0}}};
    swipeStep = 0;
    ApplyScriptedInput(swipe[swipeStep++]);
}

TEST_F(RunThroughShell, TheShellRunsTheGameSceneAndItsRunStarts)
{
    EXPECT_EQ(s_Shared->status, 0);
    EXPECT_TRUE(s_Shared->log.sceneLoaded);
    EXPECT_TRUE(s_Shared->log.started);
    EXPECT_TRUE(s_Shared->log.hudShown);
    EXPECT_TRUE(s_Shared->ui.inRun);
}

// The runner leaves the start piece for environment 1's first piece and
// goes on over the pieces the track spawns ahead of it; passed pieces go
// back to their pool once no camera draws them, so fewer are ever spawned at
// once than the runner crosses.
TEST_F(RunThroughShell, TheRunnerFollowsEnvironmentOnesTrackAsItSpawns)
{
    const RunLog& log = s_Shared->log;
    EXPECT_EQ(log.environment, 1);
    ASSERT_GE(log.pieceIds.size(), 2u);
    EXPECT_EQ(log.pieceIds[0], 10) << "the start piece";
    EXPECT_EQ(log.pieceIds[1], 6) << "environment 1's first piece";
    EXPECT_GE(log.pieceIds.size(), kPiecesBeforeTheFall);
    EXPECT_GT(log.spawnedMost, 2u) << "the track spawns ahead of the runner";
    EXPECT_LT(log.spawnedMost, log.pieceIds.size()) << "passed pieces go back to their pool";
}

// The swipe towards the first junction is the scheme's turn request; the
// controller takes the turn on the junction piece, once, the way asked.
TEST_F(RunThroughShell, ASwipeTurnsTheRunnerAtTheFirstJunction)
{
    const RunLog& log = s_Shared->log;
    ASSERT_NE(log.swipeFrame, 0u) << "no junction came";
    ASSERT_EQ(log.turnsTaken.size(), 1u);
    EXPECT_EQ(log.turnsTaken[0], log.junctionTurnsLeft);
    EXPECT_TRUE(log.turnTakenOnJunction);
}

// Without the ground the runner falls; half a second below the path ends
// its life (cause 0) and a tenth later the run: run state 2, the run
// counted by the records, the revive prompt shown once with that count.
TEST_F(RunThroughShell, WithoutTheGroundTheRunnerFallsAndTheRunEndsAndIsCounted)
{
    const RunLog& log = s_Shared->log;
    ASSERT_NE(log.fallFrame, 0u);
    ASSERT_NE(log.deathFrame, 0u);
    EXPECT_EQ(log.deathCause, 0);
    // At 30 frames a second: over half a second, and not much more.
    EXPECT_GE(log.deathFrame - log.fallFrame, 15u);
    EXPECT_LE(log.deathFrame - log.fallFrame, 25u);
    EXPECT_EQ(log.runState, 2);
    EXPECT_EQ(s_Shared->records.runCounter, 1);
    EXPECT_EQ(s_Shared->ui.revivePrompts, std::vector<int32_t>{1});
}

// Only the frames the input file marks are written, under its label.
TEST_F(RunThroughShell, TheMarkedFramesAreWrittenAsPictures)
{
    std::set<std::string> written;
    for (const auto& entry : std::filesystem::directory_iterator(s_Shared->run.screenshots))
        written.insert(entry.path().filename().string());
    std::set<std::string> expected;
    for (const Mark& mark : kMarks)
    {
        char name[48];
        std::snprintf(name, sizeof(name), "frame-%05llu-%s.png", static_cast<unsigned long long>(mark.frame),
                      mark.label);
        expected.insert(name);
    }
    EXPECT_EQ(written, expected);
}
// The message popup's picture: its fill (the popup atlas's magenta) lies
// in the middle of the screen, and walking out from the fill's box in each
// of the four directions meets the frame's light edge before the picture's
// border: the fill is drawn inside its frame.
TEST_F(RunThroughShell, TheMessagePopupDrawsItsFillInsideItsFrame)
{
    ASSERT_TRUE(s_Shared->log.popupShown);
    const Picture picture = ReadPicture(s_Shared->run.screenshots + "/frame-01330-popup.png");
    ASSERT_GT(picture.width, 0);
    const auto near = [&](int x, int y, std::array<int, 3> colour)
    {
        const uint8_t* pixel = &picture.rgba[(static_cast<size_t>(y) * picture.width + x) * 4];
        for (int channel = 0; channel < 3; ++channel)
            if (std::abs(pixel[channel] - colour[channel]) > 12)
                return false;
        return true;
    };
    constexpr std::array<int, 3> kFill = {0xE0, 0x20, 0xE0};
    constexpr std::array<int, 3> kEdge = {0xF4, 0xE2, 0xA8};
    int left = picture.width, right = -1, top = picture.height, bottom = -1;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (near(x, y, kFill))
            {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_GE(right, left) << "no fill drawn";
    EXPECT_NEAR((left + right) / 2.0, picture.width / 2.0, picture.width * 0.05);
    EXPECT_NEAR((top + bottom) / 2.0, picture.height / 2.0, picture.height * 0.05);
    const int midX = (left + right) / 2;
    const int midY = (top + bottom) / 2;
    const auto edgeMet = [&](int x, int y, int dx, int dy)
    {
        for (; x >= 0 && y >= 0 && x < picture.width && y < picture.height; x += dx, y += dy)
            if (near(x, y, kEdge))
                return true;
        return false;
    };
    EXPECT_TRUE(edgeMet(left - 1, midY, -1, 0)) << "left";
    EXPECT_TRUE(edgeMet(right + 1, midY, 1, 0)) << "right";
    EXPECT_TRUE(edgeMet(midX, top - 1, 0, -1)) << "above";
    EXPECT_TRUE(edgeMet(midX, bottom + 1, 0, 1)) << "below";
}

// The first five seconds of the run are the camera's intro sweep; after it,
// wherever the camera has caught up with the runner's heading, the runner
// stands at one point of the screen, in its lower half.
TEST_F(RunThroughShell, TheCameraSweepsInThenHoldsTheRunnerAtOnePointOfTheScreen)
{
    const RunLog& log = s_Shared->log;
    size_t introFrames = 0;
    std::vector<OrvexEngine::Vector3> held;
    for (const CameraFrame& c : log.camera)
    {
        if (c.runTime > 0.1f && c.runTime < 4.9f)
        {
            EXPECT_TRUE(c.intro) << "frame " << c.frame;
            ++introFrames;
        }
        if (c.runTime > 5.5f && (log.fallFrame == 0 || c.frame < log.fallFrame) && c.yawLag < 0.5f)
            held.push_back(c.runnerOnScreen);
    }
    EXPECT_GT(introFrames, 100u);
    ASSERT_GT(held.size(), 100u);
    for (const OrvexEngine::Vector3& point : held)
    {
        EXPECT_NEAR(point.x, held.front().x, 0.03f);
        EXPECT_NEAR(point.y, held.front().y, 0.03f);
    }
    EXPECT_GT(held.front().y, 0.0f);
    EXPECT_LT(held.front().y, 0.5f) << "the runner shows in the screen's lower half";
}
} // namespace
