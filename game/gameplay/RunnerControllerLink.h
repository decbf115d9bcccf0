#pragma once

// The runner as the run controller sees it: the controller's runner link
// answered from a PlayerCharacter's own state. The runner keeps fields of
// the link's names (IsDead, IsFalling, ...), so it is adapted here rather
// than implementing the link itself.

#include "game/gameplay/RunControllerLinks.h"
#include "platform/brisol/Ref.h"

namespace Game
{
class PlayerCharacter;

class RunnerControllerLink final : public RunnerLink
{
public:
    // Null, or a runner destroyed since, answers as a runner that is not
    // there: the scene can destroy the runner while the controller lives.
    void SetRunner(PlayerCharacter* runner);
    PlayerCharacter* Runner() const;

    bool IsDead() override;
    bool IsFalling() override;
    bool IsStumbling() override;
    bool IsStopped() override;
    void ClearWaitingToStart() override;
    float PositionX() override;
    float PositionZ() override;
    float PreviousX() override;
    float PreviousZ() override;
    int32_t CurrentPieceId() override;
    bool CurrentPieceHoldsSpeed() override;
    float SectionProgress() override;
    float VelocityLength() override;
    float GetRunSpeed() override;
    bool IsBoosted() override;
    float BoostRemaining() override;
    void SetBoostRemaining(float length) override;
    float BoostTopSpeed() override;
    bool HasRaisedLimit() override;
    bool HasDistanceMultiplier() override;
    bool IsInControlledSection() override;
    bool IsFixedSpeed() override;
    int32_t SectionCount() override;
    int32_t RunGems() override;
    void AddPushUniform(float acceleration) override;
    OrvexEngine::Vector3 Forward() override;
    int32_t ScoreMultiplier() override;
    void AddScore(int32_t points) override;
    int32_t RunCoins() override;

private:
    brisol::Ref<PlayerCharacter> m_Runner;
};
} // namespace Game
