// The environment's voice cue speaks only during live play.

#include "tests/game/gameplay/Frames/RunnerFrameFixture.h"

#include "game/gameplay/EnvironmentVoiceCue.h"
#include "game/gameplay/RunController.h"

#include <gtest/gtest.h>

namespace
{
// Puts controller and runner into live play, then raises each blocking flag alone and lowers it
// again, so a failing case points at that flag.
TEST_F(RunnerFrameTest, TheVoiceCueSpeaksOnlyDuringLivePlay)
{
    brisol::Ref<Game::GameController> controller = Make("GameController")->AddComponent<Game::GameController>();
    brisol::Ref<Game::EnvironmentVoiceCue> cue = Make("Voice")->AddComponent<Game::EnvironmentVoiceCue>();
    Step();
    runner->IsWaitingToStart = false;
    runner->IsDead = false;
    EXPECT_TRUE(cue->IsLive());
    struct Case
    {
        const char* what;
        // Points into the controller or runner itself, so writing through it changes the state the
        // cue reads.
        bool* flag;
    };
    for (const Case c : {Case{"paused", &controller->paused}, Case{"run over", &controller->runOver},
                         Case{"resuming", &controller->resuming}, Case{"waiting", &runner->IsWaitingToStart},
                         Case{"dead", &runner->IsDead}})
    {
        *c.flag = true;
        EXPECT_FALSE(cue->IsLive()) << c.what;
        *c.flag = false;
    }
    // Every flag is down again here, so the call runs during live play.
    cue->OnVoiceCue();
}
} // namespace
