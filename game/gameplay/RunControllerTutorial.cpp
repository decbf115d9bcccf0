#include "game/gameplay/RunController.h"

#include "game/common/EnginePresence.h"
#include "game/gameplay/Chaser.h"
#include "game/gameplay/RunnerState.h"
#include "game/track/TrackGenerator.h"
#include "game/track/TrackPiece.h"
#include "game/track/TrackPieceRunnerLink.h"
#include "scriptapi/PlayerPrefs.h"
#include "scriptapi/Time.h"

namespace Game
{
namespace
{
constexpr int32_t kLastStep = 8;
constexpr int32_t kPowerUpStep = 6;
constexpr int32_t kSkippedStep = 7;
constexpr int32_t kTravelStep = 4;
constexpr int32_t kFailedStepCause = -1;
constexpr float kFailedStepCharge = 200.0f;
constexpr float kCompletedDistance = 29.0f;
constexpr float kQuickRetry = 0.1f;
constexpr float kRetry = 1.1f;
constexpr int32_t kDone = 2;
// The tutorial's track after a failed step starts again from this piece,
// followed by the first tutorial piece (a retry of the very first step) or
// by two more of it.
constexpr int32_t kRetryStartPiece = 43;
constexpr int32_t kFirstTutorialPiece = 10;
// The tutorial's and the after-tutorial hint's state (2: done).
constexpr char kTutorialStateKey[] = "tutorial.state";
constexpr char kAfterTutorialStateKey[] = "tutorial.after";

void StoreDone(const char* key)
{
    OrvexEngine::PlayerPrefs::SetInt(brisol::NewStringFromUTF8(key), kDone);
    OrvexEngine::PlayerPrefs::Save();
}
} // namespace

void GameController::AdvanceTutorial()
{
    if (tutorialStep > kLastStep)
    {
        CompleteTutorial();
        return;
    }
    if (!tutorialStepReady)
        return;
    const int32_t done = tutorialStep++;
    if (done == kPowerUpStep)
    {
        if (!tutorialPowerUpUsed)
        {
            // The step is not done without the power-up: it is tried again,
            // with the meter charged for it.
            tutorialStep = done;
            if (PlayerCharacter* runner = runnerLink.Runner())
            {
                runner->Die(kFailedStepCause, 0.0f);
                runner->ChargePowerMeter(kFailedStepCharge);
            }
            return;
        }
        if (runTime > 0.2f)
            ++tutorialStep;
    }
    tutorialStepReady = false;
}

void GameController::CompleteTutorial()
{
    tutorial = false;
    tutorialStepReady = true;
    StoreDone(kTutorialStateKey);
    distance = kCompletedDistance;
    distanceSinceReset = 0.0f;
    set_DifficultyProgress(0.0f);
}

float GameController::TutorialFailureDelay()
{
    if (tutorialStep == kSkippedStep)
    {
        tutorialStep = kPowerUpStep;
        return kQuickRetry;
    }
    return tutorialStep == 1 ? kQuickRetry : kRetry;
}

void GameController::RetryTutorialStep()
{
    if (tutorialStep == kTravelStep)
        tutorialSecondTry = true;
    tutorialStep = tutorialCheckpoint = tutorialStep - 1;
}

void GameController::RetryTutorialAfterRunOver()
{
    if (!retryAfterRunOver)
        return;
    RetryTutorialStep();
    PlayerCharacter* runner = runnerLink.Runner();
    // Set-up clears the speed the runner died at, which the retry keeps.
    const float speed = runner != nullptr ? runner->SpeedAtDeath : 0.0f;
    if (runner != nullptr)
        runner->Setup();
    RemoveStartPiece();
    startPiece = SpawnPieceAtOrigin(kRetryStartPiece);
    const brisol::Ref<TrackGenerator> generator = TrackGenerator::Instance();
    const bool backAtTheStart = tutorialStep < 0;
    if (backAtTheStart)
        tutorialStep = tutorialCheckpoint = 0;
    if (IsPresent(startPiece) && IsPresent(generator))
    {
        if (backAtTheStart)
            generator->PlannedList->Add(kFirstTutorialPiece);
        else
        {
            generator->PlannedList->Add(kRetryStartPiece);
            generator->PlannedList->Add(kRetryStartPiece);
        }
        ExtendThroughPlanned(*generator);
    }
    if (runner != nullptr && IsPresent(startPiece))
    {
        runner->CurrentPiece = TrackPieceRunnerLink::Of(startPiece);
        if (runner->PlaceOnTrackStart())
        {
            runner->SetSpeed(speed);
            runner->IsDead = runner->IsStopped = false;
            runner->SetModelVisible(true);
            runner->ClearPush();
            runOverHandled = runOver = false;
            if (const brisol::Ref<Chaser> chaser = Chaser::get_Instance(); !chaser.IsNull())
                chaser->Prepare();
            runner->ResetPowerMeter();
        }
    }
    retryAfterRunOver = false;
}

bool GameController::TravelHintShown(float travel, bool secondTry)
{
    return secondTry ? travel > 725.0f && travel < 732.0f : travel > 698.0f && travel < 703.0f;
}

void GameController::FinishAfterTutorialHint()
{
    if (!afterTutorialHintActive)
        return;
    afterTutorialHintActive = false;
    StoreDone(kAfterTutorialStateKey);
}
} // namespace Game
