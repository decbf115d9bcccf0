#include "game/gameplay/RunnerControllerLink.h"

#include "game/gameplay/RunnerState.h"
#include "scriptapi/Transform.h"

namespace Game
{
namespace
{
OrvexEngine::Vector3 GroundPosition(PlayerCharacter* runner)
{
    return runner ? runner->get_CachedTransform()->get_position() : OrvexEngine::Vector3();
}
} // namespace

bool RunnerControllerLink::IsDead()
{
    return m_Runner && m_Runner->IsDead;
}

bool RunnerControllerLink::IsFalling()
{
    return m_Runner && m_Runner->IsFalling;
}

bool RunnerControllerLink::IsStopped()
{
    return m_Runner && m_Runner->IsStopped;
}

void RunnerControllerLink::ClearWaitingToStart()
{
    if (m_Runner)
        m_Runner->IsWaitingToStart = false;
}

float RunnerControllerLink::PositionX()
{
    return GroundPosition(m_Runner).x;
}

float RunnerControllerLink::PositionZ()
{
    return GroundPosition(m_Runner).z;
}

float RunnerControllerLink::PreviousX()
{
    return m_Runner ? m_Runner->LastPosition.x : 0.0f;
}

float RunnerControllerLink::PreviousZ()
{
    return m_Runner ? m_Runner->LastPosition.z : 0.0f;
}

int32_t RunnerControllerLink::CurrentPieceId()
{
    return m_Runner && m_Runner->CurrentPiece ? m_Runner->CurrentPiece->Id() : -1;
}

// No piece holds the speed until the controlled sections exist.
bool RunnerControllerLink::CurrentPieceHoldsSpeed()
{
    return false;
}

float RunnerControllerLink::SectionProgress()
{
    if (!m_Runner || !m_Runner->CurrentPiece)
        return 0.0f;
    const size_t count = m_Runner->CurrentPiece->PathPoints().size();
    return count == 0 ? 0.0f : static_cast<float>(m_Runner->PathNodeIndex) / static_cast<float>(count);
}

float RunnerControllerLink::VelocityLength()
{
    return m_Runner ? m_Runner->GetSpeed() : 0.0f;
}

float RunnerControllerLink::GetRunSpeed()
{
    return m_Runner ? m_Runner->GetRunSpeed() : 0.0f;
}

bool RunnerControllerLink::IsBoosted()
{
    return m_Runner && m_Runner->IsBoosted;
}

float RunnerControllerLink::BoostRemaining()
{
    return m_Runner ? m_Runner->GetBoostRemaining() : 0.0f;
}

// The runner keeps no boost length yet: there is nothing to shorten.
void RunnerControllerLink::SetBoostRemaining(float)
{
}

float RunnerControllerLink::BoostTopSpeed()
{
    return m_Runner ? m_Runner->GetRunSpeed() : 0.0f;
}

bool RunnerControllerLink::HasRaisedLimit()
{
    return m_Runner && m_Runner->raisedLimit;
}

bool RunnerControllerLink::HasDistanceMultiplier()
{
    return m_Runner && m_Runner->HasDistanceMultiplier;
}

bool RunnerControllerLink::IsInControlledSection()
{
    return false;
}

bool RunnerControllerLink::IsFixedSpeed()
{
    return m_Runner && m_Runner->IsFixedSpeed;
}

int32_t RunnerControllerLink::SectionCount()
{
    return 0;
}

int32_t RunnerControllerLink::RunGems()
{
    return m_Runner ? m_Runner->RunGems : 0;
}

void RunnerControllerLink::AddPushUniform(float acceleration)
{
    if (m_Runner)
        m_Runner->AddPushUniform(acceleration);
}

OrvexEngine::Vector3 RunnerControllerLink::Forward()
{
    return m_Runner ? m_Runner->get_CachedTransform()->get_forward() : OrvexEngine::Vector3(0.0f, 0.0f, 1.0f);
}

int32_t RunnerControllerLink::ScoreMultiplier()
{
    return m_Runner ? m_Runner->scoreMultiplier : 1;
}

// The controller has already applied the score multiplier.
void RunnerControllerLink::AddScore(int32_t points)
{
    if (m_Runner)
        m_Runner->AddScore(points, true);
}

int32_t RunnerControllerLink::RunCoins()
{
    return m_Runner ? m_Runner->RunCoins : 0;
}
} // namespace Game
