#pragma once

// SteeringInput: the base of the runner's control schemes. A scheme raises
// short-lived requests (up: jump, down: slide, steps to a side: turns) that
// the run controller turns into runner actions; each request is dropped when
// it is not taken in time. Its per-frame tick also turns the scheme's tilt
// into a steering value.

#include "game/gameplay/SteeringTarget.h"
#include "scriptapi/MonoBehaviour.h"

namespace Game
{
class SteeringInput : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(SteeringInput, OrvexEngine::MonoBehaviour)

public:
    // The preference the options screen writes too when no scheme is loaded.
    static constexpr char kSensitivityKey[] = "SteeringSensitivity";

    void ctor();
    void Awake();
    // The player's sensitivity from the preferences.
    void Start();

    // Called once by the run controller that takes the scheme; nothing in
    // the base.
    virtual void Init(SteeringTarget*) {}
    // The scheme's tilt or key axis; none in the base.
    virtual float ReadAxis() { return 0.0f; }
    // Tilt steering in [-1, 1] (0 while the intro holds the runner still;
    // the runner's own steering while it stumbles), then the ageing of the
    // requests by the frame's time.
    virtual float GetSteering(bool intro);

    // Raising a turn request also plays the runner's turn animation.
    void set_TurnLeftRequest(bool value);
    void set_TurnRightRequest(bool value);

    float get_Sensitivity() const { return sensitivity; }
    // Also stored in the preferences, so the next run starts with it.
    void set_Sensitivity(float value);
    // Clears every request, flag and timer.
    void ResetRequests();
    // The last steering value before clamping.
    static float LastSteer();
    // Raises the step request of that side; with `start`, also starts the
    // runner's step one lane over.
    void StepLeft(bool start);
    void StepRight(bool start);
    float TiltFactor() const;

    // Not owned: the run controller outlives its schemes.
    SteeringTarget* target = nullptr;

    float sensitivity = 0.5f;
    float factorB = 1.0f;
    float tiltFactorPhone = 20.0f;
    float tiltFactorPad = 30.0f;
    bool turnLeftRequest = false;
    bool turnRightRequest = false;
    float turnRequestTime = 0.0f;
    bool jumpRequest = false;
    float jumpRequestTime = 0.0f;
    bool slideRequest = false;
    float slideRequestTime = 0.0f;
    float sideStepTimer = 0.0f;
    // Set when a turn was taken; the run controller clears it 0.25 s later.
    bool recentTurn = false;
    float recentTurnTime = 0.0f;

private:
    void AgeRequests(float dt);
};
} // namespace Game
