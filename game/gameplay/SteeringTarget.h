#pragma once

// What the control schemes ask of the run they steer: the run controller's
// states, the runner's current piece and lane step, the power-up and the
// HUD. The run controller implements it; a scheme without one ignores input.

namespace Game
{
class SteeringTarget
{
public:
    virtual ~SteeringTarget() = default;

    virtual bool IsPaused() = 0;
    virtual bool IsInputBlocked() = 0;
    virtual bool IsRunOver() = 0;
    // Ends the camera rig's scripted animation when it is playing one.
    virtual void StopCameraAnimation() = 0;
    virtual void TryActivatePowerUp() = 0;

    virtual bool HasCurrentPiece() = 0;
    // The current piece's next turn or fork is within the warning distance
    // of the runner.
    virtual bool IsNearNextTurn() = 0;
    // The runner's current piece is a steering section (piece 8).
    virtual bool IsOnSteeringSection() = 0;
    virtual bool IsLaneChangeBlocked() = 0;
    // Starts the runner's step one lane to the side (-1 left, +1 right).
    virtual void StartStep(int side) = 0;
    virtual void StepFollowUp(float delay, bool flag) = 0;
    virtual float GetStepTimer() = 0;
    virtual float GetStepInterval() = 0;

    // Debug keys.
    virtual void AddGems(int amount) = 0;
    virtual void AddRunCoins(int amount) = 0;
    virtual void ChargePowerMeter(int amount) = 0;
    virtual void ShowTrackSign(const char* text) = 0;
    virtual void PopIndicator() = 0;
    virtual void ShowMessage(const char* text) = 0;
    virtual void IncrementPickupCounters() = 0;
};
} // namespace Game
