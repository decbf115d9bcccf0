// The controller's piece-change handling against an unlucky order of scene
// events: a controller replaced by another, one destroyed by a listener
// heard before it in the same change.

#include "game/data/StatTracker.h"
#include "game/gameplay/RunController.h"
#include "game/gameplay/RunnerState.h"
#include "game/track/PieceTraits.h"
#include "scriptapi/Object.h"
#include "tests/game/data/Frames/GameFrameFixture.h"
#include "tests/game/gameplay/Frames/FixtureTrack.h"
#include "tests/game/gameplay/Frames/RunControllerDoubles.h"

#include <gtest/gtest.h>

namespace
{
using brisol::Ref;
using Game::GameController;
using Game::StatTracker;

constexpr int32_t kGapStatistic = 32;

class RunControllerPieceHostileTest : public GameFrameTest
{
protected:
    Ref<GameController> StartController(const char* name)
    {
        const Ref<GameController> controller = Make(name)->AddComponent<GameController>();
        controller->links = {&runner, &hud, &ui, &records};
        Frame(1.0 / 60.0);
        return controller;
    }

    static void Destroy(const Ref<GameController>& controller)
    {
        OrvexEngine::Object::DestroyImmediate(Ref<OrvexEngine::Object>(controller->get_gameObject().Get()));
    }

    // The runner leaves a gap piece for a plain one.
    static void PassAGap()
    {
        FixturePiece passed;
        passed.traits = {Game::kTraitJumpGap};
        FixturePiece entered;
        Game::RaisePieceChanged(&passed, &entered);
    }

    FakeRunner runner;
    RecordingHud hud;
    RecordingUi ui;
    FakeRecords records;
};

// A scene that brings its own controller while the last one is still up
// (the old one goes at the frame's end): a passed piece is the run's once,
// not once for each controller listening.
TEST_F(RunControllerPieceHostileTest, APieceIsCountedOnceWhileASecondControllerListens)
{
    const Ref<GameController> first = StartController("FirstController");
    const Ref<GameController> second = StartController("SecondController");
    StatTracker::ResetRun();

    PassAGap();
    EXPECT_EQ(StatTracker::GetRunStat(kGapStatistic), 1);

    Destroy(second);
    Destroy(first);
}

// The scene's calls out of their order: a Start called again subscribes no
// second time; a controller destroyed before its Start leaves nothing
// listening.
TEST_F(RunControllerPieceHostileTest, StartAndDestroyOutOfOrderLeaveOneListenerAtMost)
{
    const struct
    {
        const char* what;
        bool startedAgain;
        bool destroyedBeforeStart;
        int32_t counted;
    } cases[] = {
        {"started twice", true, false, 1},
        {"destroyed before its start", false, true, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const Ref<GameController> controller = Make("GameController")->AddComponent<GameController>();
        controller->links = {&runner, &hud, &ui, &records};
        if (c.destroyedBeforeStart)
            Destroy(controller);
        Frame(1.0 / 60.0);
        if (c.startedAgain)
            controller->Start();
        StatTracker::ResetRun();

        PassAGap();
        EXPECT_EQ(StatTracker::GetRunStat(kGapStatistic), c.counted);
        if (!c.destroyedBeforeStart)
            Destroy(controller);
    }
}

// A listener heard first that takes the controller down: the controller
// already copied into the change's chain hears nothing of it.
TEST_F(RunControllerPieceHostileTest, AControllerDestroyedEarlierInTheSameChangeCountsNothing)
{
    Ref<GameController> controller;
    const int listener = Game::PlayerCharacter::AddPieceChanged(
        [&controller](Game::RunnerTrackPiece*, Game::RunnerTrackPiece*)
        {
            if (controller)
                Destroy(controller);
        });
    controller = StartController("GameController");
    StatTracker::ResetRun();

    PassAGap();
    EXPECT_EQ(StatTracker::GetRunStat(kGapStatistic), 0);
    Game::PlayerCharacter::RemovePieceChanged(listener);
}
} // namespace
