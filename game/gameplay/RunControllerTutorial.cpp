#include "game/gameplay/RunController.h"

#include "game/common/EnginePresence.h"
#include "game/common/RunTextKeys.h"
#include "game/data/LocalizationService.h"
#include "game/gameplay/RunTuning.h"
#include "game/gameplay/Chaser.h"
#include "game/gameplay/RunnerState.h"
#include "game/objects/RunMessagePopup.h"
#include "game/track/TrackGenerator.h"
#include "game/track/TrackPiece.h"
#include "game/track/TrackPieceRunnerLink.h"
#include "platform/brisol/New.h"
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
constexpr float kFailedStepCharge = 200.0f;
constexpr float kCompletedDistance = 29.0f;
constexpr float kQuickRetry = 0.1f;
constexpr float kRetry = 1.1f;
// A step done shows the praise only this long after the last failure; the
// end's caption only after this much of the run.
constexpr float kPraiseAfterFailure = 4.0f;
constexpr float kDoneCaptionAfter = 3.0f;
constexpr float kSkipAfter = 0.2f;
using RunTextKeys::kDoneKey;
using RunTextKeys::kPraiseKey;
constexpr int32_t kDone = 2;
// The tutorial's track after a failed step starts again from this piece,
// followed by the first tutorial piece (a retry of the very first step) or
// by two more of it.
constexpr int32_t kRetryStartPiece = 43;
constexpr int32_t kFirstTutorialPiece = 10;

brisol::Ref<TrackGenerator::IdList> PlannedIds(TrackGenerator& generator)
{
    if (generator.PlannedList.IsNull())
        generator.PlannedList = brisol::New<TrackGenerator::IdList>();
    return generator.PlannedList;
}

void StoreDone(const char* key)
{
    OrvexEngine::PlayerPrefs::SetInt(brisol::NewStringFromUTF8(key), kDone);
    OrvexEngine::PlayerPrefs::Save();
}
} // namespace

void GameController::AdvanceTutorial()
{
    const bool captionShown = links.tutorialHud != nullptr && links.tutorialHud->IsCaptionShown();
    if (tutorialStep > kLastStep && !captionShown)
    {
        CompleteTutorial();
        return;
    }
    if (!tutorialStepReady)
        return;
    const int32_t done = tutorialStep++;
    const bool praised = OrvexEngine::Time::get_time() - lastFailTime > kPraiseAfterFailure;
    switch (done)
    {
    case -1:
        if (const brisol::Ref<TrackGenerator> generator = TrackGenerator::Instance(); IsPresent(generator))
            PlannedIds(*generator)->Add(kFirstTutorialPiece);
        break;
    case 1:
    case 2:
    case 3:
    case 5:
        if (praised)
            ShowTutorialCaption(kPraiseKey);
        break;
    case kPowerUpStep:
        if (!tutorialPowerUpUsed)
        {
            // The step is not done without the power-up: it is tried again,
            // with the meter charged for it.
            tutorialStep = done;
            if (PlayerCharacter* runner = runnerLink.Runner())
            {
                runner->Die(kTutorialFailCause, 0.0f);
                runner->ChargePowerMeter(kFailedStepCharge);
            }
            return;
        }
        if (runTime > kSkipAfter)
        {
            ShowTutorialCaption(kPraiseKey);
            ++tutorialStep;
        }
        break;
    default:
        break;
    }
    tutorialPromptShown = false;
    tutorialStepReady = false;
}

void GameController::CompleteTutorial()
{
    tutorial = false;
    RunMessagePopup::set_MessagesEnabled(true);
    tutorialPromptShown = false;
    tutorialStepReady = true;
    tutorialSearchPiece = nullptr;
    StoreDone(kTutorialStateKey);
    distance = kCompletedDistance;
    distanceSinceReset = 0.0f;
    set_DifficultyProgress(0.0f);
    if (const brisol::Ref<RunTuning> tuning = RunTuning::get_instance())
        tuning->RingsEnabled = true;
    if (const brisol::Ref<TrackGenerator> generator = TrackGenerator::Instance(); IsPresent(generator))
        generator->TurnsEnabled = generator->HazardsEnabled = true;
    if (runTime > kDoneCaptionAfter)
        ShowTutorialCaption(kDoneKey);
    StartCoroutine(AfterTutorialHintDelay());
}

void GameController::ShowTutorialCaption(const char* key)
{
    if (links.tutorialHud == nullptr)
        return;
    const brisol::Ref<brisol::String> name = brisol::NewStringFromUTF8(key);
    const brisol::Ref<LocalizationService> texts = LocalizationService::GetOrCreate();
    const brisol::Ref<brisol::String> text = texts ? texts->Get(name) : name;
    links.tutorialHud->ShowCaption(text ? text->ToUTF8() : std::string(key));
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
    // The skipped step moves on nowhere: a failure after the power-up step
    // stays past it, with nothing left to try again but the run-up to the
    // tutorial's end. Taking the power-up step up again would ask for a
    // power-up once more, and its prompt charge the meter for free.
    if (tutorialStep == kSkippedStep)
        tutorialStep = tutorialCheckpoint = kLastStep;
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
    // The track lays the failed step's pieces again after the start pieces.
    tutorialLaidStep = tutorialStep + 1;
    if (backAtTheStart)
    {
        tutorialStep = tutorialCheckpoint = tutorialLaidStep = 0;
        tutorialPromptShown = false;
    }
    if (IsPresent(startPiece) && IsPresent(generator))
    {
        if (backAtTheStart)
            PlannedIds(*generator)->Add(kFirstTutorialPiece);
        else
        {
            PlannedIds(*generator)->Add(kRetryStartPiece);
            PlannedIds(*generator)->Add(kRetryStartPiece);
        }
        ExtendThroughPlanned(*generator);
        MarkTutorialStart();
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

// The start piece and the tutorial's first piece after it belong to the
// first step: only the piece that ends a step's pieces is left unmarked, so
// the step moves on there and nowhere before.
void GameController::MarkTutorialStart()
{
    if (!IsPresent(startPiece))
        return;
    startPiece->TutorialMarked = true;
    if (IsPresent(startPiece->Next) && startPiece->Next->PieceId == kFirstTutorialPiece)
        startPiece->Next->TutorialMarked = true;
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
    ShowTutorialCaption(RunTextKeys::kAfterTutorialDoneKey);
}
} // namespace Game
