// The hints a player meets once around the tutorial: the hint that follows
// the tutorial's end to the first junction, the power-up panel's two
// introductions and the turn hint at the first environment fork.

#include "game/gameplay/RunController.h"

#include "game/common/EnginePresence.h"
#include "game/common/HudNames.h"
#include "game/common/RunTextKeys.h"
#include "game/data/LocalizationService.h"
#include "game/gameplay/CameraRig.h"
#include "game/gameplay/RunnerState.h"
#include "game/hud/PowerUpPanel.h"
#include "game/track/TrackMarker.h"
#include "game/track/TrackPiece.h"
#include "game/track/TrackPieceRunnerLink.h"
#include "platform/brisol/New.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/PlayerPrefs.h"
#include "scriptapi/YieldInstruction.h"

namespace Game
{
namespace
{
constexpr int32_t kDone = 2;
constexpr float kAfterTutorialHintDelay = 2.5f;
// The after-tutorial hint points at the junction ahead (hint 2) and waits
// this long before its second prompt.
constexpr float kJunctionLookAhead = 8.0f;
constexpr int32_t kJunctionPieceId = 68;
constexpr int32_t kJunctionHint = 2;
constexpr float kJunctionPromptDelay = 2.0f;
// The panel's introductions wait for the run to be under way.
constexpr float kIntroductionDistance = 5.0f;
// The turn hint looks this far ahead for the environment fork.
constexpr float kForkLookAhead = 46.0f;
constexpr int32_t kForkPieceId = 55;
constexpr float kTurnArrowDegrees = 90.0f;

bool HintDone(const char* key, int32_t done)
{
    return OrvexEngine::PlayerPrefs::GetInt(brisol::NewStringFromUTF8(key), 0) == done;
}

std::string Localised(const char* key)
{
    const brisol::Ref<brisol::String> name = brisol::NewStringFromUTF8(key);
    const brisol::Ref<LocalizationService> texts = LocalizationService::GetOrCreate();
    const brisol::Ref<brisol::String> text = texts ? texts->Get(name) : name;
    return text ? text->ToUTF8() : std::string(key);
}

bool IsActive(const brisol::Ref<OrvexEngine::GameObject>& object)
{
    return IsPresent(object) && object->get_activeSelf();
}

// The panel that shows the introductions, when it is on screen with the
// column's button it would point at.
PowerUpPanel* PanelShowing(bool items)
{
    const brisol::Ref<PowerUpPanel> panel = PowerUpPanel::get_Instance();
    if (!IsPresent(panel) || !IsActive(panel->get_gameObject()))
        return nullptr;
    return IsActive(items ? panel->pinnedItemButton : panel->pinnedUpgradeButton) ? panel.Get() : nullptr;
}

bool CameraInTransition()
{
    const brisol::Ref<CameraRig> rig = CameraRig::get_Instance();
    return IsPresent(rig) && rig->get_Animating();
}
} // namespace

void GameController::UpdateOneTimeHints()
{
    if (afterTutorialHintActive)
        AfterTutorialLookAhead();
    CheckHintA();
    CheckHintB();
    if (!tutorial && turnHintArmed)
        CheckTurnHint();
}

brisol::Ref<brisol::IEnumerator> GameController::AfterTutorialHintDelay()
{
    co_yield brisol::New<OrvexEngine::WaitForSeconds>(kAfterTutorialHintDelay);
    ShowAfterTutorialHint();
}

void GameController::ShowAfterTutorialHint()
{
    // The turn hint has the road to itself; a prompt still up keeps its
    // place.
    if (HintDone(kAfterTutorialStateKey, kDone) || afterTutorialHintActive || turnHintArmed ||
        tutorialPromptShown)
        return;
    afterTutorialHintActive = true;
    promptDelay = 0.0f;
    if (TutorialHudLink* hud = links.tutorialHud; hud != nullptr && hud->ShowAfterTutorialPrompt())
    {
        hud->SetPromptAlpha(0.0f);
        tutorialPromptShown = true;
    }
    promptTime = 0.0f;
    tutorialStepReady = true;
}

void GameController::AfterTutorialLookAhead()
{
    TutorialHudLink* hud = links.tutorialHud;
    if (SearchAhead(kJunctionLookAhead, kJunctionPieceId) != nullptr && hud != nullptr)
        hud->ShowActionHint(kJunctionHint);
    PlayerCharacter* runner = runnerLink.Runner();
    TrackPiece* piece = runner != nullptr ? TrackPieceRunnerLink::PieceOf(runner->CurrentPiece) : nullptr;
    if (piece != nullptr && piece->HasAnyOfThreeTraits() && !afterTutorialHintArmed)
    {
        afterTutorialHintArmed = true;
        ShowAfterTutorialPrompt2();
    }
}

void GameController::ShowAfterTutorialPrompt2()
{
    promptDelay = kJunctionPromptDelay;
    if (TutorialHudLink* hud = links.tutorialHud; hud != nullptr && hud->ShowJunctionPrompt())
    {
        hud->SetPromptAlpha(0.0f);
        tutorialPromptShown = true;
    }
    promptTime = 0.0f;
    tutorialStepReady = true;
}

void GameController::CheckHintA()
{
    if (upgradeOfferDone || upgradeOfferStarted || tutorial || distance < kIntroductionDistance ||
        CameraInTransition() || PanelShowing(false) == nullptr)
        return;
    upgradeOfferStarted = true;
    if (links.tutorialHud != nullptr)
        links.tutorialHud->ShowPanelIntroduction(false);
}

// The item column waits for a run in which the upgrade column had not
// just been introduced.
void GameController::CheckHintB()
{
    if (itemOfferDone || itemOfferStarted || upgradeOfferStarted || tutorial ||
        distance < kIntroductionDistance || CameraInTransition() || PanelShowing(true) == nullptr)
        return;
    itemOfferStarted = true;
    if (links.tutorialHud != nullptr)
        links.tutorialHud->ShowPanelIntroduction(true);
}

void GameController::CheckTurnHint()
{
    PlayerCharacter* runner = runnerLink.Runner();
    if ((runner != nullptr && runner->IsFixedSpeed) || turnHintPending != 1)
        return;
    TrackPiece* fork = SearchAhead(kForkLookAhead, kForkPieceId);
    if (fork == nullptr)
        return;
    turnHintPending = 0;
    OrvexEngine::PlayerPrefs::SetInt(brisol::NewStringFromUTF8(kTurnHintKey), 0);
    turnHintArmed = false;
    const brisol::Ref<TrackMarker> marker = fork->get_gameObject()->GetComponentInChildren<TrackMarker>();
    if (!IsPresent(marker) || links.tutorialHud == nullptr)
        return;
    links.tutorialHud->ShowTurnMessage(Localised(RunTextKeys::kTurnHintKey),
                                       marker->get_Flag() ? kTurnArrowDegrees : -kTurnArrowDegrees);
}

// The one-time hints' state kept for good, read as the scene starts.
void GameController::ReadOneTimeHints()
{
    turnHintPending = OrvexEngine::PlayerPrefs::GetInt(brisol::NewStringFromUTF8(kTurnHintKey), 1);
    upgradeOfferDone = HintDone(HudNames::kUpgradeOfferDonePreference, 1);
    itemOfferDone = HintDone(HudNames::kItemOfferDonePreference, 1);
}
} // namespace Game
