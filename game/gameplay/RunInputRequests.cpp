// The run controller's use of its active control scheme: the scheme's
// steering becomes the runner's lateral input, its requests become runner
// actions when the runner can take them, and junction pieces turn the runner
// the way the player asked (or by themselves while it is boosted).

#include "game/gameplay/RunController.h"
#include "game/gameplay/RunnerState.h"
#include "game/gameplay/SteeringInput.h"
#include "scriptapi/Mathf.h"
#include "scriptapi/Random.h"
#include "scriptapi/Time.h"

namespace Game
{
namespace
{
constexpr float kSteeringFollowRate = 5.0f;
constexpr float kRecentTurnSeconds = 0.25f;
// The animation groups during which the runner takes no turn.
constexpr int kSectionHoldGroup = 17;
constexpr int kSectionExitGroup = 31;
} // namespace

void GameController::UpdateSteering()
{
    PlayerCharacter* runner = runnerLink.Runner();
    if (!activeInput || runner == nullptr)
        return;
    const float steering = activeInput->GetSteering(warmup);
    if (runner->IsStumbling || runner->PendingStumble)
        runner->LateralInput = steering;
    else
        runner->LateralInput = OrvexEngine::Mathf::Lerp(runner->LateralInput, steering,
                                                        OrvexEngine::Time::get_deltaTime() * kSteeringFollowRate);
}

void GameController::HandleInputRequests(float dt)
{
    PlayerCharacter* runner = runnerLink.Runner();
    if (!activeInput || runner == nullptr)
        return;
    SteeringInput& input = *activeInput;
    if (input.recentTurn)
    {
        input.recentTurnTime += dt;
        if (input.recentTurnTime > kRecentTurnSeconds)
        {
            input.recentTurn = false;
            input.recentTurnTime = 0.0f;
        }
    }
    // A request the runner cannot take yet waits for its own time-out.
    if (input.jumpRequest && !runner->IsDead && runner->Jump(0.0f))
    {
        input.jumpRequest = false;
        input.jumpRequestTime = 0.0f;
    }
    if (input.slideRequest && !runner->IsDead && runner->Slide(false))
    {
        input.slideRequest = false;
        input.slideRequestTime = 0.0f;
    }
    HandleJunctionTurn(input, *runner);
}

void GameController::HandleJunctionTurn(SteeringInput& input, PlayerCharacter& runner)
{
    RunnerTrackPiece* piece = runner.CurrentPiece;
    if (runner.IsDead || piece == nullptr || !piece->IsTurnPiece())
        return;
    const bool turnedHere = lastTurnPiece == piece;
    if (!runner.IsBoosted || turnedHere)
    {
        if (runner.IsGroupPlaying(kSectionHoldGroup) || runner.IsGroupPlaying(kSectionExitGroup))
            return;
        if (input.turnLeftRequest && piece->IsLeftTurn())
            TakeTurn(input, runner, true);
        else if (input.turnRightRequest && piece->IsRightTurn())
            TakeTurn(input, runner, false);
        return;
    }
    if (piece->IsTwoWayTurn())
        TakeTurn(input, runner, OrvexEngine::Random::Range(0, 2) == 0);
    else if (piece->IsLeftTurn())
        TakeTurn(input, runner, true);
    else if (piece->IsRightTurn())
        TakeTurn(input, runner, false);
}

void GameController::TakeTurn(SteeringInput& input, PlayerCharacter& runner, bool left)
{
    if (left)
        runner.TurnLeft();
    else
        runner.TurnRight();
    input.recentTurn = true;
    input.recentTurnTime = 0.0f;
    input.turnLeftRequest = input.turnRightRequest = false;
    input.turnRequestTime = 0.0f;
    lastTurnPiece = runner.CurrentPiece;
}
} // namespace Game
