// A run of the game scene through bilm's shell over two of environment 1's
// jump pieces (93), whose gap across the road gives way under a runner on
// the ground: the runner jumps the first gap as it nears it and runs on,
// then meets the second without a jump, falls and dies of the fall.

#include "game/common/HazardNames.h"
#include "game/gameplay/RunController.h"
#include "game/gameplay/RunnerState.h"
#include "game/screens/UIManager.h"
#include "game/track/TrackGenerator.h"
#include "game/track/TrackPiece.h"
#include "scriptapi/Transform.h"

#include "tests/game/gameplay/Frames/SceneRunSetUp.h"
#include "tests/support/GameScene.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using brisol::Ref;
using Game::GameController;
using Game::PlayerCharacter;

constexpr uint64_t kStartFrame = 12;
constexpr long kFrames = 1500;
constexpr int32_t kGapPiece = 93;
// Plain pieces, a gap, plain pieces again and a second gap.
constexpr int32_t kPlannedPieces[] = {9, 0, kGapPiece, 9, 0, kGapPiece};
// Where on the first gap piece the runner jumps: a few units before the
// gap, which lies across its middle (11 to 13 of its 24).
constexpr float kJumpAt = 8.5f;

struct GapLog
{
    bool started = false;
    int gapPiecesEntered = 0;
    bool jumped = false;
    bool jumpedAtGap = false;       // airborne while over the first gap
    bool passedFirstGap = false;    // on the piece after it, alive
    bool fellAtSecondGap = false;   // falling on the second gap piece
    uint64_t deathFrame = 0;
    int deathCause = -100;
    int deathLayer = -1;
    int deathPiece = -1;
    int gapPieceCountAtDeath = 0;
};

class GapRun : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_Shared = std::make_unique<Shared>();
        Shared& shared = *s_Shared;
        shared.run.bundle = ORVEX_BUILT_BUNDLE;
        shared.run.frames = kFrames;
        for (uint64_t frame = kStartFrame; frame <= static_cast<uint64_t>(kFrames); ++frame)
            shared.run.actions[frame] = [frame] { s_Shared->Watch(frame); };
        shared.status = shared.run.Run();
    }
    static void TearDownTestSuite() { s_Shared.reset(); }

    struct Shared
    {
        void Start();
        void Watch(uint64_t frame);

        TemporaryFolder home;
        ScopedEnvironmentVariable homeVariable{"ORVEX_HOME", home.Path().c_str()};
        LogCapture capture;
        ShellGameRun run;
        int status = -1;
        GapLog log;
        RecordingHud hud;
        RecordingUi ui;
        RegistryRecords records;
        Game::RunnerTrackPiece* lastPiece = nullptr;
    };
    static inline std::unique_ptr<Shared> s_Shared;
};

void GapRun::Shared::Start()
{
    const Ref<GameController> controller = GameController::get_Instance();
    if (!controller)
        return;
    PrepareFirstSceneRun();
    controller->links.hud = &hud;
    controller->links.ui = &ui;
    controller->links.records = &records;
    if (const Ref<Game::TrackGenerator> generator = Game::TrackGenerator::Instance())
        for (const int32_t id : kPlannedPieces)
            generator->PlannedList->Add(id);
    Game::UIManager::RunViewShown.Invoke();
    log.started = controller->runStarted;
}

void GapRun::Shared::Watch(uint64_t frame)
{
    if (frame == kStartFrame)
        Start();
    const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
    if (!log.started || !runner || log.deathFrame != 0)
        return;
    Game::RunnerTrackPiece* piece = runner->CurrentPiece;
    if (piece != lastPiece)
    {
        if (lastPiece != nullptr && lastPiece->Id() == kGapPiece && log.gapPiecesEntered == 1 && !runner->IsFalling)
            log.passedFirstGap = true;
        if (piece != nullptr && piece->Id() == kGapPiece)
            ++log.gapPiecesEntered;
        lastPiece = piece;
    }
    const Ref<Game::TrackPiece> track = runner->get_CurrentPiece();
    if (track && track->PieceId == kGapPiece && log.gapPiecesEntered == 1)
    {
        const float along =
            track->get_transform()->InverseTransformPoint(runner->get_transform()->get_position()).z;
        if (!log.jumped && along >= kJumpAt)
            log.jumped = runner->Jump(0.0f);
        if (along >= 11.0f && along <= 13.0f && runner->IsJumping)
            log.jumpedAtGap = true;
    }
    if (track && track->PieceId == kGapPiece && log.gapPiecesEntered == 2 && runner->IsFalling)
        log.fellAtSecondGap = true;
    if (runner->IsDead)
    {
        log.deathFrame = frame;
        log.deathCause = runner->DeathCause;
        log.deathLayer = runner->lastTriggerLayer;
        log.deathPiece = piece != nullptr ? piece->Id() : -1;
        log.gapPieceCountAtDeath = log.gapPiecesEntered;
    }
}

// Jumped a few units before it, the gap passes under the runner, who runs
// on to the next piece.
TEST_F(GapRun, AJumpCarriesTheRunnerOverTheGap)
{
    const GapLog& log = s_Shared->log;
    ASSERT_EQ(s_Shared->status, 0);
    ASSERT_TRUE(log.started);
    ASSERT_TRUE(log.jumped) << "the runner could not jump before the first gap";
    EXPECT_TRUE(log.jumpedAtGap);
    EXPECT_TRUE(log.passedFirstGap);
    EXPECT_GE(log.gapPieceCountAtDeath, 2) << "the run ended before the second gap";
}

// Met on the ground, the gap gives way: the runner falls through the road
// and dies of the fall (cause 0), the gap's layer the last it met.
TEST_F(GapRun, AnUnjumpedGapDropsTheRunnerToItsDeath)
{
    const GapLog& log = s_Shared->log;
    ASSERT_EQ(s_Shared->status, 0);
    ASSERT_NE(log.deathFrame, 0u) << "the runner went on";
    EXPECT_TRUE(log.fellAtSecondGap);
    EXPECT_EQ(log.deathCause, 0);
    EXPECT_EQ(log.deathLayer, Game::kGapLayerA.number);
    EXPECT_EQ(log.gapPieceCountAtDeath, 2);
}
} // namespace
