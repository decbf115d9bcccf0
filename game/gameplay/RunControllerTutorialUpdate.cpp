// The tutorial frame by frame: whether a run is the tutorial at all, the
// step's prompt faded in and out over the road, and, once it has gone, the
// hints for the actions the pieces just ahead ask for.

#include "game/gameplay/RunController.h"

#include "game/common/EnginePresence.h"
#include "game/data/GameConfig.h"
#include "game/gameplay/EnvironmentManager.h"
#include "game/gameplay/RunnerState.h"
#include "game/gameplay/RunTuning.h"
#include "game/objects/RunMessagePopup.h"
#include "game/services/StateRegistry.h"
#include "game/track/RunQueries.h"
#include "game/track/TrackGenerator.h"
#include "game/track/TrackPiece.h"
#include "game/track/TrackPieceRunnerLink.h"
#include "scriptapi/PlayerPrefs.h"
#include "scriptapi/Time.h"

#include <algorithm>

namespace Game
{
namespace
{
constexpr int32_t kDone = 2;
constexpr int32_t kTutorialEnvironment = 1;
constexpr int32_t kSkippedStep = 7;
constexpr int32_t kTravelStep = 4;
constexpr int32_t kStageFlagStep = 5;
constexpr float kFirstPromptDelay = 2.0f;
constexpr float kTravelStart = 681.0f;
// The prompt's fade, in seconds after its delay: in from 0.15 to 1.0, held
// until 1.5, then out.
constexpr float kPromptInFrom = 0.15f;
constexpr float kPromptHeldFrom = 1.0f;
constexpr float kPromptOutFrom = 1.5f;
constexpr float kPromptInRate = 8.0f;
constexpr float kPromptOutRate = 4.0f;

// A search for a piece ahead: within this length, of this definition id.
struct Search
{
    float length;
    int32_t id;
};

TrackPiece* CurrentPieceOf(PlayerCharacter* runner)
{
    return runner != nullptr ? TrackPieceRunnerLink::PieceOf(runner->CurrentPiece) : nullptr;
}
} // namespace

void GameController::DecideTutorial()
{
    tutorialPowerUpUsed = tutorialBoostUsed = false;
    tutorial = true;
    // The options' tutorial switch, which the tutorial's end also turns
    // off: 2 is off, anything else on; unset, the configuration decides.
    const int32_t configured = GameConfig::GetInt(kTutorialConfigKey, 0);
    if (OrvexEngine::PlayerPrefs::GetInt(brisol::NewStringFromUTF8(kTutorialStateKey), configured) == kDone)
        tutorial = false;
    const brisol::Ref<TrackGenerator> generator = TrackGenerator::Instance();
    if (IsPresent(generator) && IsPresent(generator->ScriptedSource))
        tutorial = false;
    // Without environments nor the player's records no environment is
    // current, so none is the tutorial's.
    const bool environmentKnown = IsPresent(EnvironmentManager::Instance()) || IsPresent(StateRegistry::Instance());
    if (!environmentKnown || TrackGenerator::GetCurrentEnvironment() != kTutorialEnvironment)
    {
        tutorial = false;
        return;
    }
    if (!tutorial)
        return;
    // The tutorial's prompts have the screen to themselves.
    RunMessagePopup::set_MessagesEnabled(false);
    OrvexEngine::Time::set_timeScale(1.0f);
    tutorialStep = -1;
    tutorialLaidStep = 0;
    tutorialPieceCount = 0;
    tutorialCheckpoint = 0;
    tutorialTravel = 0.0f;
    tutorialSecondTry = false;
    tutorialPromptShown = false;
    tutorialSearchPiece = nullptr;
}

void GameController::TutorialUpdate()
{
    TutorialUpdateOn(CurrentPieceOf(runnerLink.Runner()));
}

void GameController::TutorialUpdateOn(TrackPiece* piece)
{
    if (warmup || piece == nullptr)
        return;
    if (!piece->TutorialMarked)
    {
        if (tutorialStep != kSkippedStep)
            AdvanceTutorial();
        return;
    }
    TutorialHudLink* hud = links.tutorialHud;
    if (hud != nullptr && hud->IsCaptionShown())
        return;
    if (!tutorialPromptShown)
    {
        ShowStepPrompt();
        return;
    }
    if (hud != nullptr && hud->IsPromptActive())
        return;
    ShowActionHints(runnerLink.Runner());
}

void GameController::ShowStepPrompt()
{
    promptDelay = tutorialStep == 0 ? kFirstPromptDelay : 0.0f;
    if (tutorialStep == kTravelStep)
        tutorialTravel = kTravelStart;
    if (tutorialStep == kStageFlagStep)
        if (const brisol::Ref<RunTuning> tuning = RunTuning::get_instance())
            tuning->RingsEnabled = true;
    if (TutorialHudLink* hud = links.tutorialHud; hud != nullptr && hud->ShowStepPrompt(tutorialStep))
    {
        hud->SetPromptAlpha(0.0f);
        tutorialPromptShown = true;
    }
    promptTime = 0.0f;
    tutorialStepReady = true;
}

void GameController::ShowActionHints(PlayerCharacter* runner)
{
    TutorialHudLink* hud = links.tutorialHud;
    const auto hint = [hud](int32_t which) {
        if (hud != nullptr)
            hud->ShowActionHint(which);
    };
    // The first of the searches that finds its piece, each going on from
    // where the last search stopped.
    const auto found = [this](std::initializer_list<Search> searches) {
        for (const Search& search : searches)
            if (SearchAhead(search.length, search.id) != nullptr)
                return true;
        return false;
    };
    switch (tutorialStep)
    {
    case 0:
        if (found({{5.0f, 49}, {5.0f, 89}, {5.0f, 85}}))
            hint(1);
        break;
    case 1:
        if (found({{14.0f, 86}}))
        {
            hint(1);
            tutorialSearchPiece = nullptr;
            // Past the boost without taking it, the step is failed.
            if (found({{15.0f, 45}}) && !tutorialBoostUsed && runner != nullptr)
                runner->Die(kTutorialFailCause, 0.0f);
        }
        break;
    case 2:
        if (!found({{5.0f, 45}}))
            hint(3);
        else if (found({{5.0f, 44}}))
            hint(2);
        break;
    case 3:
        if (found({{5.0f, 46}, {5.0f, 43}, {5.0f, 62}}))
            hint(4);
        break;
    case kTravelStep:
        if (runner != nullptr)
            tutorialTravel += runner->Velocity.get_magnitude() * OrvexEngine::Time::get_deltaTime();
        if (TravelHintShown(tutorialTravel, tutorialSecondTry))
            hint(4);
        break;
    case 6:
        if (found({{5.0f, 81}}))
            hint(5);
        break;
    default:
        break;
    }
}

TrackPiece* GameController::SearchAhead(float length, int32_t id)
{
    TrackPiece* from = IsPresent(tutorialSearchPiece) ? tutorialSearchPiece.Get() : CurrentPieceOf(runnerLink.Runner());
    TrackPiece* hit = nullptr;
    float passed = 0.0f;
    for (TrackPiece* piece = from != nullptr && IsPresent(from->Next) ? from->Next.Get() : nullptr;
         piece != nullptr && passed <= length; piece = IsPresent(piece->Next) ? piece->Next.Get() : nullptr)
    {
        if (piece->PieceId == id)
        {
            hit = piece;
            break;
        }
        passed += piece->Length;
    }
    tutorialSearchPiece = brisol::Ref<TrackPiece>(hit);
    return hit;
}

void GameController::FadeTutorialPrompt()
{
    TutorialHudLink* hud = links.tutorialHud;
    if (warmup || !(tutorial || afterTutorialHintActive) || !tutorialPromptShown || hud == nullptr)
        return;
    const float dt = OrvexEngine::Time::get_smoothDeltaTime();
    promptTime += dt;
    const float since = promptTime - promptDelay;
    if (since > kPromptInFrom && since < kPromptHeldFrom)
    {
        hud->SetPromptActive(true);
        hud->SetPromptAlpha(std::min(1.0f, hud->PromptAlpha() + kPromptInRate * dt));
    }
    else if (since >= kPromptOutFrom)
    {
        const float alpha = hud->PromptAlpha() - kPromptOutRate * dt;
        if (alpha < 0.0f)
            hud->SetPromptActive(false);
        else
            hud->SetPromptAlpha(alpha);
    }
}
} // namespace Game
