#pragma once

// RunCameraRig: the camera of a run. Each frame it places the look target
// (the base's pivot) on the runner, orbits behind it with smoothed yaw,
// pitch and distance, rides the current piece's camera rail where it has
// one, sweeps in from where it stood during the run's first five seconds and
// drives on by itself for a moment after a boost starts. Its per-frame
// update replaces the base's follow; the base's shake and position record
// stay.

#include "game/data/GameLogger.h"
#include "game/gameplay/CameraRig.h"
#include "platform/brisol/Enumerator.h"

namespace Game
{
class RunCameraRig : public CameraRig
{
    BRISOL_CLASS(RunCameraRig, CameraRig)

public:
    // The rig's mode: 1 after start, 2 while following the runner.
    static constexpr int32_t kIdle = 1;
    static constexpr int32_t kFollowing = 2;
    static constexpr float kIntroSeconds = 5.0f;

    static Ref<RunCameraRig> get_Instance();
    static GameLogger& Logger();

    void Start();
    void LateUpdate() override { LateTick(); }
    void LateTick();
    void ResetForRun();
    void ApplyPreset();
    void StartDriving();
    void StopDrivingSoon();
    Ref<brisol::IEnumerator> StopDrivingAfterDelay();
    bool get_IntroRunning() const { return IntroRunning; }
    void EndFollow();
    void OnDrawGizmos();

    void PlaceLookTarget();
    void UpdateAngles();
    void UpdateLayoutOffset();

    int32_t State = 0;
    float DefaultHeight = 0.0f;
    float DefaultBackDistance = 0.0f;
    float DefaultTargetHeight = 0.0f;
    float DefaultPitchBase = 1.0f;
    // Used while the runner is at fixed speed.
    float FixedTargetHeight = 0.0f;
    float FixedPitchBase = 1.0f;
    float FixedBackDistance = 0.0f;
    float FixedHeight = 0.0f;
    float FixedSideOffset = 0.0f;
    float FixedDistanceSpeed = 3.0f;
    bool Driving = false;
    float DriveSpeed = 0.0f;
    bool IntroRunning = false;
    float IntroProgress = 0.0f;
    Vector3 IntroStart;
    bool IntroStarted = false;
    Vector3 LayoutOffset;

private:
    // True when the rail placed the camera this frame.
    bool RideRail();
    // The look target, distance, yaw and pitch one smoothing step on, and
    // the offset they give.
    void SmoothOrbit();
    void Follow();
    void SweepIntro(float dt);
};
} // namespace Game
