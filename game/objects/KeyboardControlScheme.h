#pragma once

// KeyboardControlScheme: playing with a keyboard. Arrows or WASD give the
// same requests and lane steps as swipes, P activates the power-up, X and Z
// steer in place of the device tilt, and the debug keys change the time
// scale, hand out gems, coins and power and show HUD test texts.

#include "game/gameplay/SteeringInput.h"

namespace Game
{
class KeyboardControlScheme : public SteeringInput
{
    BRISOL_CLASS(KeyboardControlScheme, SteeringInput)

public:
    void ctor();

    void Awake();
    float ReadAxis() override { return Steering; }
    float GetSteering(bool intro) override;
    void UpdateSteering();

    static brisol::Ref<KeyboardControlScheme> GetCurrent();

    // Analogue steering in [-1, 1].
    float Steering = 0.0f;
    // Units per second back towards 0 while no steering key is held.
    float ReturnSpeed = 100.0f;
    // Units per second a held steering key moves `Steering`.
    float SteerSpeed = 1.0f;

private:
    float RunKeys(float result);
    float StepSideways(bool right, float result);
    void DebugKeys();
};
} // namespace Game
