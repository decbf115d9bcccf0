/*
 * Gives the run controller access to the runner without having to check whether there is one. The
 * methods fetch it through Runner(), and without a runner the queries return a neutral value and
 * the commands do nothing. The neutral values are chosen so that the caller's arithmetic still
 * works, such as 1 for the score multiplier.
 */
#include "game/gameplay/RunnerControllerLink.h"

#include "game/common/EnginePresence.h"
#include "game/gameplay/RunnerState.h"
#include "scriptapi/Transform.h"

namespace Game
{
namespace
{
// Falls back to the zero vector, so both position queries read 0 without a runner.
OrvexEngine::Vector3 GroundPosition(PlayerCharacter* runner)
{
    return runner ? runner->get_CachedTransform()->get_position() : OrvexEngine::Vector3();
}
} // namespace

void RunnerControllerLink::SetRunner(PlayerCharacter* runner)
{
    // Passing null empties the link, and the queries then give their neutral values.
    m_Runner = brisol::Ref<PlayerCharacter>(runner);
}

PlayerCharacter* RunnerControllerLink::Runner() const
{
    // Presence is tested again on each call, so callers should fetch the runner anew rather than
    // keep the pointer.
    return IsPresent(m_Runner) ? m_Runner.Get() : nullptr;
}

bool RunnerControllerLink::IsDead()
{
    PlayerCharacter* runner = Runner();
    return runner && runner->IsDead;
}

bool RunnerControllerLink::IsStumbling()
{
    const PlayerCharacter* runner = Runner();
    return runner && runner->IsStumbling;
}

bool RunnerControllerLink::IsFalling()
{
    PlayerCharacter* runner = Runner();
    return runner && runner->IsFalling;
}

bool RunnerControllerLink::IsStopped()
{
    PlayerCharacter* runner = Runner();
    return runner && runner->IsStopped;
}

void RunnerControllerLink::ClearWaitingToStart()
{
    PlayerCharacter* runner = Runner();
    if (runner)
        runner->IsWaitingToStart = false;
}

float RunnerControllerLink::PositionX()
{
    return GroundPosition(Runner()).x;
}

float RunnerControllerLink::PositionZ()
{
    return GroundPosition(Runner()).z;
}

float RunnerControllerLink::PreviousX()
{
    PlayerCharacter* runner = Runner();
    // Falls back to 0 just as PositionX does, so without a runner the difference between the two
    // is 0 and no movement is seen.
    return runner ? runner->LastPosition.x : 0.0f;
}

float RunnerControllerLink::PreviousZ()
{
    PlayerCharacter* runner = Runner();
    return runner ? runner->LastPosition.z : 0.0f;
}

int32_t RunnerControllerLink::CurrentPieceId()
{
    PlayerCharacter* runner = Runner();
    // -1 stands for both no runner and a runner that is on no piece.
    return runner && runner->CurrentPiece ? runner->CurrentPiece->Id() : -1;
}

// No piece holds the speed until the controlled sections exist.
bool RunnerControllerLink::CurrentPieceHoldsSpeed()
{
    return false;
}

float RunnerControllerLink::SectionProgress()
{
    PlayerCharacter* runner = Runner();
    if (!runner || !runner->CurrentPiece)
        return 0.0f;
    // Counts the main path's nodes, even while the piece uses its alternate path.
    const size_t count = runner->CurrentPiece->PathPoints().size();
    // Node 5 of 20 gives 0.25. The casts keep the division from being cut to a whole number, and
    // an empty path gives 0 instead of dividing by zero. A node index of -1 gives a value just
    // below 0.
    return count == 0 ? 0.0f : static_cast<float>(runner->PathNodeIndex) / static_cast<float>(count);
}

float RunnerControllerLink::VelocityLength()
{
    PlayerCharacter* runner = Runner();
    return runner ? runner->GetSpeed() : 0.0f;
}

float RunnerControllerLink::GetRunSpeed()
{
    PlayerCharacter* runner = Runner();
    return runner ? runner->GetRunSpeed() : 0.0f;
}

bool RunnerControllerLink::IsBoosted()
{
    PlayerCharacter* runner = Runner();
    return runner && runner->IsBoosted;
}

float RunnerControllerLink::BoostRemaining()
{
    PlayerCharacter* runner = Runner();
    return runner ? runner->GetBoostRemaining() : 0.0f;
}

void RunnerControllerLink::SetBoostRemaining(float length)
{
    PlayerCharacter* runner = Runner();
    // Without a runner the new length is dropped, not kept for a later one.
    if (runner)
        runner->SetBoostTime(length);
}

float RunnerControllerLink::BoostTopSpeed()
{
    PlayerCharacter* runner = Runner();
    // The same figure as GetRunSpeed: the run speed serves as the boost's top speed.
    return runner ? runner->GetRunSpeed() : 0.0f;
}

bool RunnerControllerLink::HasRaisedLimit()
{
    PlayerCharacter* runner = Runner();
    return runner && runner->raisedLimit;
}

bool RunnerControllerLink::HasDistanceMultiplier()
{
    PlayerCharacter* runner = Runner();
    return runner && runner->HasDistanceMultiplier;
}

bool RunnerControllerLink::IsInControlledSection()
{
    // Constant, so callers take their ordinary path.
    return false;
}

bool RunnerControllerLink::IsFixedSpeed()
{
    PlayerCharacter* runner = Runner();
    return runner && runner->IsFixedSpeed;
}

int32_t RunnerControllerLink::SectionCount()
{
    PlayerCharacter* runner = Runner();
    return runner ? runner->sectionCounter : 0;
}

int32_t RunnerControllerLink::RunGems()
{
    PlayerCharacter* runner = Runner();
    return runner ? runner->RunGems : 0;
}

void RunnerControllerLink::AddPushUniform(float acceleration)
{
    PlayerCharacter* runner = Runner();
    if (runner)
        runner->AddPushUniform(acceleration);
}

OrvexEngine::Vector3 RunnerControllerLink::Forward()
{
    PlayerCharacter* runner = Runner();
    // The fallback is a unit vector along z, not zero, so callers can still use it as a direction.
    return runner ? runner->get_CachedTransform()->get_forward() : OrvexEngine::Vector3(0.0f, 0.0f, 1.0f);
}

int32_t RunnerControllerLink::ScoreMultiplier()
{
    PlayerCharacter* runner = Runner();
    // 1 leaves a score unchanged when multiplied; 0 would wipe it out.
    return runner ? runner->scoreMultiplier : 1;
}

// The controller has already applied the score multiplier.
void RunnerControllerLink::AddScore(int32_t points)
{
    PlayerCharacter* runner = Runner();
    if (runner)
        runner->AddScore(points, true);
}

int32_t RunnerControllerLink::RunCoins()
{
    PlayerCharacter* runner = Runner();
    return runner ? runner->RunCoins : 0;
}
} // namespace Game
