#pragma once

// What the run controller asks of the parts of a run it does not own: the
// runner, the run HUD, the UI manager and the run records. Each part
// implements its side; a link left null is a part the scene does not have,
// and the controller skips what it would have done there.

#include "scriptapi/Vector3.h"

#include <cstdint>
#include <string>

namespace Game
{
class RunnerLink
{
public:
    virtual ~RunnerLink() = default;

    virtual bool IsDead() = 0;
    virtual bool IsFalling() = 0;
    virtual bool IsStopped() = 0;
    virtual bool IsStumbling() = 0;
    virtual void ClearWaitingToStart() = 0;
    // Ground position (x, z) now and as the runner recorded it last frame.
    virtual float PositionX() = 0;
    virtual float PositionZ() = 0;
    virtual float PreviousX() = 0;
    virtual float PreviousZ() = 0;
    // -1 while the runner has no current piece.
    virtual int32_t CurrentPieceId() = 0;
    virtual bool CurrentPieceHoldsSpeed() = 0;
    // Path node index over the current piece's point count.
    virtual float SectionProgress() = 0;

    virtual float VelocityLength() = 0;
    virtual float GetRunSpeed() = 0;
    virtual bool IsBoosted() = 0;
    virtual float BoostRemaining() = 0;
    virtual void SetBoostRemaining(float length) = 0;
    virtual float BoostTopSpeed() = 0;
    virtual bool HasRaisedLimit() = 0;
    virtual bool HasDistanceMultiplier() = 0;
    virtual bool IsInControlledSection() = 0;
    virtual bool IsFixedSpeed() = 0;
    // Controlled-speed sections passed in this run.
    virtual int32_t SectionCount() = 0;
    virtual int32_t RunGems() = 0;
    // The speed controller's acceleration, applied under the runner's limit.
    virtual void AddPushUniform(float acceleration) = 0;

    virtual OrvexEngine::Vector3 Forward() = 0;
    virtual int32_t ScoreMultiplier() = 0;
    virtual void AddScore(int32_t points) = 0;
    virtual int32_t RunCoins() = 0;
};

class RunHudLink
{
public:
    virtual ~RunHudLink() = default;

    virtual void ShowDistance(int32_t distance) = 0;
    virtual void ShowRunCoins(int32_t coins) = 0;
    // The pause hides the run-time objects; the countdown's end shows them.
    virtual void HideRunObjects() = 0;
    virtual void ShowPauseButton() = 0;
    // Values above 3 hide the countdown.
    virtual void ShowCountdown(int32_t value) = 0;
    virtual void RestoreRunUi() = 0;
    // Runs and clears the callback the HUD holds for the end of a countdown.
    virtual void RunConfirmCallback() = 0;
    virtual bool IsPauseMenuOpen() = 0;
    // The HUD's pause action, which pauses the controller in turn.
    virtual void TriggerPause() = 0;
    // The item row offered for the run that starts.
    virtual void RefreshItemButtons() = 0;
    // Some pieces take the power-up button away while the runner is on them.
    virtual void SetPowerUpButtonAvailable(bool available) = 0;
};

class RunUiLink
{
public:
    virtual ~RunUiLink() = default;

    virtual void SetInRunBehaviour(bool enabled) = 0;
    virtual void ShowRevivePrompt(int32_t runCounter) = 0;
};

class RunRecordsLink
{
public:
    virtual ~RunRecordsLink() = default;

    // The registry's count of ended runs; answers the new value.
    virtual int32_t AddRunCounter() = 0;
    // The ended runs counted since they were last taken for a report;
    // taking them starts that count again from 0.
    virtual int32_t TakeUnreportedRuns() = 0;
    // The environment-and-character key the run's analytics events carry;
    // empty in a scene without a current environment.
    virtual std::string EnvironmentCharacterKey() = 0;
    // The run statistics (distance, pickups, run-over distances); `unset`
    // answers for one not recorded yet. Each run starts them from nothing,
    // the player's lifetime values going on.
    virtual void ResetRunStatistics() = 0;
    virtual void AddStatistic(int32_t kind, float amount) = 0;
    virtual float GetStatistic(int32_t kind, float unset) = 0;
    virtual void SetStatistic(int32_t kind, float value) = 0;
    // The registry's upgrade-driven statistic kinds over their base values.
    virtual float GetRegistryStat(int32_t kind, float base) = 0;
    virtual void SetRandomSeed(int32_t seed) = 0;
    virtual int32_t GetRunCount() = 0;
    virtual void SetRunCount(int32_t count) = 0;
    virtual void RefreshAccount() = 0;
    // The eight acceleration words and the speed factor of the registry.
    virtual float Acceleration(int32_t index) = 0;
    virtual float SpeedFactor() = 0;
};

// What the tutorial shows on the run HUD: one prompt a step, which the
// controller fades in and out itself, the action hints for the pieces
// ahead, and the caption the steps wait for.
class TutorialHudLink
{
public:
    virtual ~TutorialHudLink() = default;

    // The step's prompt, shown at alpha 0; false for a step that has none.
    virtual bool ShowStepPrompt(int32_t step) = 0;
    virtual float PromptAlpha() = 0;
    virtual void SetPromptAlpha(float alpha) = 0;
    virtual bool IsPromptActive() = 0;
    virtual void SetPromptActive(bool active) = 0;
    // Hints 1 to 5: the action a coming piece asks for.
    virtual void ShowActionHint(int32_t hint) = 0;
    // The prompts of the hint after the tutorial, shown at alpha 0: its
    // own, and step 5's prompt in the form for the first junction.
    virtual bool ShowAfterTutorialPrompt() = 0;
    virtual bool ShowJunctionPrompt() = 0;
    // The power-up panel's introduction of its upgrade column, or of its
    // item column: the run held still on the panel's button.
    virtual void ShowPanelIntroduction(bool items) = 0;
    // The message band with a text, pointed the given degrees about z.
    virtual void ShowTurnMessage(const std::string& text, float arrowDegrees) = 0;
    // The caption that praises a step done or tells the tutorial's end.
    virtual void ShowCaption(const std::string& text) = 0;
    virtual bool IsCaptionShown() = 0;
};

// The run HUD's power-up panel: its two columns of buttons slide in at a
// run's start and out again at its end, take no touches while the run is
// paused, and keep the run's usage bits until the next run is prepared.
class RunPanelLink
{
public:
    virtual ~RunPanelLink() = default;

    // The buttons of what the player owns and holds slide in, to slide out
    // again by themselves 7 s later.
    virtual void ShowPanelForRun() = 0;
    // Both columns slide out; a button pinned for an introduction stays.
    virtual void SlidePanelOut() = 0;
    // The 7 s until the columns slide out by themselves start again now.
    virtual void RestartPanelSlideOut() = 0;
    virtual void HidePanelHints() = 0;
    virtual void SetPanelButtonsTouchable(bool touchable) = 0;
    virtual void ResetPanelUsedBits() = 0;
    // Whether a column has a button its introduction would point at: an
    // owned upgrade, a held item.
    virtual bool PanelHasUpgrade() = 0;
    virtual bool PanelHasItem() = 0;
};

// The camera rig, which the resume countdown puts back behind the runner.
class RunCameraLink
{
public:
    virtual ~RunCameraLink() = default;

    virtual OrvexEngine::Vector3 GetPosition() = 0;
    virtual OrvexEngine::Vector3 GetPivot() = 0;
    virtual void SetPosition(const OrvexEngine::Vector3& position) = 0;
};

struct RunControllerLinks
{
    RunnerLink* runner = nullptr;
    RunHudLink* hud = nullptr;
    RunUiLink* ui = nullptr;
    RunRecordsLink* records = nullptr;
    RunCameraLink* camera = nullptr;
    TutorialHudLink* tutorialHud = nullptr;
    RunPanelLink* panel = nullptr;
};
} // namespace Game
