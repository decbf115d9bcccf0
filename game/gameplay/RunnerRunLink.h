#pragma once

// What the runner and the camera rig ask of the run controller: its run
// state, the run's start piece and detail budgets, and the few calls they
// make back. The run controller implements it and hands itself to the
// runner and the rig when it prepares a run.

#include "platform/brisol/Ref.h"

namespace OrvexEngine
{
class Transform;
}

namespace Game
{
class RunnerTrackPiece;

class RunnerRunLink
{
public:
    virtual ~RunnerRunLink() = default;

    virtual bool get_paused() = 0;
    virtual bool get_tutorial() = 0;
    virtual RunnerTrackPiece* get_startPiece() = 0;
    virtual int get_detailCountA() = 0;
    virtual int get_detailCountB() = 0;
    virtual int GetDeviceTier() = 0;
    virtual float get_distance() = 0;
    virtual float get_runTime() = 0;
    // The camera follows the runner only while this is set.
    virtual bool get_cameraFollow() = 0;
    // Where the environment's start prefab hangs; the screen overlay the
    // runner fades is found among its children. Null without one.
    virtual brisol::Ref<OrvexEngine::Transform> get_startAreaParent() = 0;

    virtual void EndPowerUp() = 0;
    virtual void AddStumble() = 0;
    virtual void ResetChaserGap() = 0;
    // The run HUD's controls and the run-over panel's cause.
    virtual void HideControls() = 0;
    virtual void SetRunOverCause(int cause) = 0;
    // A boost was taken during the tutorial.
    virtual void MarkTutorialBoostUsed() = 0;
    // The power meter is full: the selected character's power-up is ready.
    virtual void ReadyPowerUp() = 0;
    // A hit in a fixed-speed section ends the after-tutorial hint.
    virtual void FinishAfterTutorialHint() = 0;
};
} // namespace Game
