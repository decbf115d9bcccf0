#include "game/gameplay/RunController.h"

#include "game/common/EnginePresence.h"
#include "game/gameplay/CameraRig.h"
#include "game/gameplay/Chaser.h"
#include "game/gameplay/RunnerState.h"
#include "game/gameplay/SteeringInput.h"
#include "game/track/PieceTraits.h"
#include "scriptapi/Mathf.h"
#include "scriptapi/Random.h"
#include "scriptapi/Time.h"
#include "scriptapi/Transform.h"

#include <cmath>

// The run controller's side of the active control scheme: the steering value
// handed to the runner each frame, the jump and slide requests turned into
// runner actions, and the turns taken at junction pieces.
namespace Game
{
namespace
{
constexpr float kSteeringFollowRate = 5.0f;
// The scheme's recent-turn flag lasts this long.
constexpr float kRecentTurnSeconds = 0.25f;
constexpr int kBlockingGroupA = 17;
constexpr int kBlockingGroupB = 31;

bool IsJunction(const RunnerTrackPiece& piece)
{
    return piece.IsLeftTurn() || piece.IsRightTurn() || piece.IsTwoWayTurn();
}

bool HasGap(const RunnerTrackPiece* piece)
{
    return piece != nullptr && piece->HasTrait(kTraitJumpGap);
}

// A jump over a gap (on this piece or the next) has the chaser leap too,
// once it has covered the distance to the runner's path point at the
// runner's speed. A runner without speed gives no time to wait: the chaser
// leaps at once rather than being armed for ever.
void LeapAfterTheRunner(const PlayerCharacter& runner)
{
    const RunnerTrackPiece* piece = runner.CurrentPiece;
    if (!HasGap(piece) && (piece == nullptr || !HasGap(piece->Next())))
        return;
    const brisol::Ref<Chaser> chaser = Chaser::get_Instance();
    if (!IsPresent(chaser))
        return;
    const OrvexEngine::Vector3 at = chaser->get_transform()->get_position();
    const float distance = std::hypot(runner.PathPoint.x - at.x, runner.PathPoint.y - at.y);
    const float speed = runner.Velocity.get_magnitude();
    chaser->StartLeap(speed > 0.0f ? distance / speed : 0.0f);
}
} // namespace

void GameController::UpdateSteering()
{
    PlayerCharacter* runner = runnerLink.Runner();
    if (!activeInput || runner == nullptr)
        return;
    const brisol::Ref<CameraRig> rig = CameraRig::get_Instance();
    const bool holdStill = warmup || (rig && rig->get_Animating());
    const float steering = activeInput->GetSteering(holdStill);
    runner->PreviousLateralInput = runner->LateralInput;
    if (runner->IsStumbling || runner->PendingStumble)
        runner->LateralInput = steering;
    else
        runner->LateralInput = OrvexEngine::Mathf::Lerp(runner->LateralInput, steering,
                                                        OrvexEngine::Time::get_deltaTime() * kSteeringFollowRate);
}

void GameController::HandleInputRequests()
{
    if (!activeInput)
        return;
    SteeringInput& input = *activeInput;
    if (input.recentTurn)
    {
        input.recentTurnTime += OrvexEngine::Time::get_deltaTime();
        if (input.recentTurnTime > kRecentTurnSeconds)
        {
            input.recentTurn = false;
            input.recentTurnTime = 0.0f;
        }
    }
    PlayerCharacter* runner = runnerLink.Runner();
    if (runner == nullptr)
        return;
    // A refused request stays until the scheme drops it.
    if (input.jumpRequest && !runner->IsDead && runner->Jump(0.0f))
    {
        LeapAfterTheRunner(*runner);
        input.jumpRequest = false;
        input.jumpRequestTime = 0.0f;
    }
    if (input.slideRequest && !runner->IsDead && runner->Slide(false))
    {
        input.slideRequest = false;
        input.slideRequestTime = 0.0f;
    }
    TakeJunctionTurn(*runner, input);
}

void GameController::TakeJunctionTurn(PlayerCharacter& runner, SteeringInput& input)
{
    RunnerTrackPiece* piece = runner.CurrentPiece;
    if (runner.IsDead || piece == nullptr || (!IsJunction(*piece) && !runner.IsFixedSpeed))
        return;
    const bool blocked = runner.IsGroupPlaying(kBlockingGroupA) || runner.IsGroupPlaying(kBlockingGroupB);
    int direction = 0;
    if (!runner.IsBoosted || lastTurnPiece == piece)
    {
        if (input.turnLeftRequest && piece->IsLeftTurn() && !blocked)
            direction = -1;
        else if (input.turnRightRequest && piece->IsRightTurn() && !blocked)
            direction = 1;
    }
    else if (piece->IsTwoWayTurn())
    {
        direction = OrvexEngine::Random::Range(0, 2) == 0 ? -1 : 1;
    }
    else
    {
        direction = piece->IsLeftTurn() ? -1 : (piece->IsRightTurn() ? 1 : 0);
    }
    if (direction == 0)
        return;
    if (direction < 0)
        runner.TurnLeft();
    else
        runner.TurnRight();
    input.recentTurn = true;
    input.recentTurnTime = 0.0f;
    input.turnLeftRequest = input.turnRightRequest = false;
    lastTurnPiece = piece;
    TurnTaken.Invoke(direction < 0);
}
} // namespace Game
