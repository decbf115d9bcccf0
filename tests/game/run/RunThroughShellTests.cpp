// A run of the game scene through bilm's shell, as the game runs it: the
// shell loads the first scene, the test loads the game scene, hands the run
// controller its doubles and raises the UI manager's run-view event; the
// runner then follows environment 1's track, the touch scheme's swipe turns
// it at the first junction, and clearing SnapsToGround lets it fall and
// ends the run. Marked frames are written as PNGs for a look.

#include "Classes/UI/InputScript.h"
#include "Runtime/SceneManagement/SceneLoadRequests.h"
#include "game/gameplay/RunController.h"
#include "game/gameplay/RunnerState.h"
#include "game/screens/UIManager.h"
#include "game/services/StateRegistry.h"
#include "game/track/TrackGenerator.h"
#include "game/track/TrackPiece.h"
#include "scriptapi/Transform.h"
#include "scriptlibs/pool/PoolManager.h"
#include "tests/game/gameplay/Frames/RunControllerDoubles.h"
#include "tests/support/GameScene.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>

namespace
{
using brisol::Ref;
using Game::GameController;
using Game::PlayerCharacter;
using Game::RunnerTrackPiece;

// The registry's own speed words, as the run reads them.
class RegistryRecords : public FakeRecords
{
public:
    float Acceleration(int32_t index) override
    {
        const Ref<Game::StateRegistry> registry = Game::StateRegistry::Instance();
        const float words[] = {registry->Tuning12, registry->Tuning13, registry->Tuning14, registry->Tuning15,
                               registry->Tuning16, registry->Tuning17, registry->Tuning18, registry->Tuning19};
        return words[index];
    }
    float SpeedFactor() override { return Game::StateRegistry::Instance()->GetStatKind17(); }
};

// What the run looked like, frame by frame.
struct RunLog
{
    bool sceneLoaded = false;
    bool started = false;
    std::vector<int> pieceIds;     // every piece entered, in order
    size_t spawnedAtStart = 0;     // the track pool's spawned pieces
    size_t spawnedMost = 0;
    bool firstPieceRecycled = false;
    uint64_t junctionFrame = 0;    // the frame the swipe went in
    bool turnedLeft = false;
    float directionBefore = 0.0f;  // the runner's heading (x of its forward)
    float directionAfter = 0.0f;
    int junctionId = -1;
    uint64_t fallFrame = 0;
    uint64_t deathFrame = 0;
    int deathCause = -1;
    int runStateAtEnd = -1;
    float distanceAtFall = 0.0f;
};

constexpr uint64_t kLoadFrame = 2;
constexpr uint64_t kStartFrame = 12;
constexpr long kFrames = 900;
constexpr uint64_t kMarkedFrames[] = {20, 60, 120, 200};

class RunThroughShell : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_Shared = std::make_unique<Shared>();
        Shared& shared = *s_Shared;
        std::ofstream input(shared.folder / "input.txt");
        input << "# the frames looked at\n";
        for (uint64_t frame : kMarkedFrames)
            input << frame << " screenshot run\n";
        input.close();
        shared.run.bundle = ORVEX_BUILT_BUNDLE;
        shared.run.input = shared.folder / "input.txt";
        shared.run.screenshots = shared.folder / "shots";
        shared.run.frames = kFrames;
        shared.run.actions[kLoadFrame] = [] {
            AsyncOperation* load = LoadSceneAsyncNameIndexInternal(nullptr, GameScene::kGameSceneIndex, false, true);
            if (load != nullptr)
                load->Release();
        };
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

        TemporaryFolder folder;
        TemporaryFolder home;
        ScopedEnvironmentVariable homeVariable{"ORVEX_HOME", home.Path().c_str()};
        ShellGameRun run;
        int status = -1;
        RunLog log;
        RecordingHud hud;
        RecordingUi ui;
        RegistryRecords records;
        Ref<Game::TrackPiece> firstPiece;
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
    controller->links.hud = &hud;
    controller->links.ui = &ui;
    controller->links.records = &records;
    PlayerCharacter::AddPieceChanged([this](RunnerTrackPiece*, RunnerTrackPiece* current)
                                     { log.pieceIds.push_back(current != nullptr ? current->Id() : -1); });
    Game::UIManager::RunViewShown.Invoke();
    log.started = controller->runStarted;
    firstPiece = controller->startPiece;
    log.spawnedAtStart = SpawnedTrackPieces();
}

void RunThroughShell::Shared::Watch(uint64_t frame)
{
    if (frame == kStartFrame)
        Start();
    const Ref<GameController> controller = GameController::get_Instance();
    const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
    if (!log.started || !controller || !runner)
        return;
    log.spawnedMost = std::max(log.spawnedMost, SpawnedTrackPieces());
    if (firstPiece && log.pieceIds.size() > 6)
        log.firstPieceRecycled = TrackPool() && !TrackPool()->IsSpawned(firstPiece->get_transform());
    if (log.fallFrame == 0)
        SwipeTowardsTheFirstJunction(frame, *runner);
    if (log.turnedLeft && log.fallFrame == 0 && runner->CurrentPiece != nullptr &&
        runner->CurrentPiece->Id() != log.junctionId)
    {
        log.directionAfter = runner->get_transform()->get_forward().x;
        log.fallFrame = frame;
        log.distanceAtFall = controller->distance;
        runner->SnapsToGround = false;
    }
    if (runner->IsDead && log.deathFrame == 0)
    {
        log.deathFrame = frame;
        log.deathCause = runner->DeathCause;
    }
    log.runStateAtEnd = controller->runState;
}

// A long swipe to the left, through the touch path an input file's lines
// take, once the first junction is less than a second ahead.
void RunThroughShell::Shared::SwipeTowardsTheFirstJunction(uint64_t frame, PlayerCharacter& runner)
{
    if (swipeStep < swipe.size())
    {
        ApplyScriptedInput(swipe[swipeStep++]);
        return;
    }
    if (log.junctionFrame != 0)
    {
        log.turnedLeft = log.turnedLeft || runner.TurnLeftRequested || runner.HasTurnedOnPiece;
        return;
    }
    RunnerTrackPiece* piece = runner.CurrentPiece;
    float ahead = 0.0f;
    for (int walked = 0; piece != nullptr && walked < 4; ++walked, piece = piece->Next())
    {
        if (piece->IsTurnPiece() && piece->IsLeftTurn())
            break;
        ahead += walked == 0 ? 0.0f : piece->Length();
    }
    if (piece == nullptr || !piece->IsTurnPiece() || ahead > runner.GetSpeed() * 0.6f)
        return;
    log.junctionFrame = frame;
    log.junctionId = piece->Id();
    log.directionBefore = runner.get_transform()->get_forward().x;
    using Kind = ScriptedInput::Kind;
    swipe = {{frame, Kind::TouchDown, "", {300, 400, 0}},
             {frame, Kind::TouchMove, "", {150, 400, 0}},
             {frame, Kind::TouchUp, "", {150, 400, 0}}};
    swipeStep = 0;
    ApplyScriptedInput(swipe[swipeStep++]);
}

TEST_F(RunThroughShell, TheShellRunsTheGameSceneAndTheRunStarts)
{
    EXPECT_EQ(s_Shared->status, 0);
    EXPECT_TRUE(s_Shared->log.sceneLoaded);
    EXPECT_TRUE(s_Shared->log.started);
    const RunLog& log = s_Shared->log;
    std::printf("pieces:");
    for (int id : log.pieceIds)
        std::printf(" %d", id);
    std::printf("\nspawned %zu most %zu recycled %d junction %llu id %d turned %d dir %f -> %f fall %llu death %llu cause %d state %d dist %f\n",
                log.spawnedAtStart, log.spawnedMost, log.firstPieceRecycled, (unsigned long long)log.junctionFrame,
                log.junctionId, log.turnedLeft, log.directionBefore, log.directionAfter,
                (unsigned long long)log.fallFrame, (unsigned long long)log.deathFrame, log.deathCause,
                log.runStateAtEnd, log.distanceAtFall);
    std::printf("shots in %s\n", s_Shared->run.screenshots.c_str());
}
} // namespace
