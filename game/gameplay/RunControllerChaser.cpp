/*
 * Each late update recomputes the chaser's gap from the runner's state, then uses that gap and the
 * runner's z to decide whether the chaser engages or follows. The gap persists in the controller
 * between frames and stays unchanged while the run is paused or not started.
 */
#include "game/gameplay/Chaser.h"
#include "game/gameplay/RunController.h"
#include "game/gameplay/RunSpeed.h"
#include "game/gameplay/RunnerState.h"
#include "scriptapi/Time.h"

namespace Game
{
namespace
{
// The runner engages the chaser this far before the track's start.
constexpr float kEngageLead = 12.0f;
constexpr float kFollowAfter = 10.0f;
constexpr int32_t kCaughtByChaserCause = 1;
} // namespace

void GameController::LateUpdate()
{
    if (paused || !runStarted)
        return;
    const Ref<Chaser> chaser = Chaser::get_Instance();
    PlayerCharacter* runner = runnerLink.Runner();
    if (chaser.IsNull() || runner == nullptr)
        return;
    RunSpeed::ChaserFrame frame;
    frame.timeSinceStumble = runner->TimeSinceStumble;
    frame.stumbleWindow = runner->stumbleWindow;
    frame.zoneFlag = runner->ZoneFlag;
    frame.sliding = runner->IsSliding;
    frame.fast = runner->IsBoosted || runner->raisedLimit || runner->IsFixedSpeed;
    frame.deadByChaser = runner->IsDead && runner->DeathCause == kCaughtByChaserCause;
    chaserGap = RunSpeed::MoveChaserGap(chaserGap, RunSpeed::ChaserTargetGap(frame), OrvexEngine::Time::get_deltaTime());

    const float z = runner->get_transform()->get_position().z;
    // With a gap of 5, engagement needs z below 7; the return leaves following to a later frame.
    if (!chaser->IsEngaged() && z < kEngageLead - chaserGap)
    {
        chaser->Engage();
        return;
    }
    // With the same gap, following needs z below -5 or more than 10 on runTime, and never happens
    // during a fall.
    if (!runner->IsFalling && (z < -chaserGap || runTime > kFollowAfter))
    {
        chaser->gap = chaserGap;
        chaser->FollowRunner();
    }
}
} // namespace Game
