// The run HUD's timed overlays: the run message (1 s in, 5 s shown, 1 s
// out), the notice (0.5 s in, 2 s held in scaled time, 0.5 s out) and the
// bar that fills as the runner covers the distance to the next environment.

#include "game/common/HudNames.h"
#include "game/data/LocalizationService.h"
#include "game/gameplay/Environment.h"
#include "game/gameplay/EnvironmentManager.h"
#include "game/gameplay/RunController.h"
#include "game/screens/RunHud.h"
#include "game/screens/TweenStart.h"
#include "game/services/GameAudio.h"
#include "platform/brisol/Dictionary.h"
#include "scriptapi/Object.h"
#include "scriptapi/YieldInstruction.h"
#include "toolkit/TweenAlpha.h"
#include "toolkit/UITools.h"
#include "tween/TweenLibrary.h"

namespace Game
{
namespace
{
using brisol::Ref;
using FinishedHandler = Toolkit::UITweenerFinishedHandler;
using OrvexEngine::Vector3;

constexpr int32_t kMessageSound = 39;
// Local height at which the bar rests out of use. HideProgress slides to it and ResetProgress
// snaps to it, so both must share the value; ShowProgress slides from there to 0.
constexpr float kParkedY = 120.0f;
// Provisional distance that ShowProgress assumes until SetProgressDistance supplies another one.
constexpr float kStartDistance = 1000.0f;

// The test goes through the engine object's own boolean conversion instead of comparing the
// pointer with null. The const_cast only satisfies that conversion's parameter type.
bool Alive(const brisol::Object* object)
{
    return OrvexEngine::Object::op_Implicit(Ref<OrvexEngine::Object>::FromObject(const_cast<brisol::Object*>(object)));
}

// Builds a new delegate on each call. Removal still works because delegates compare by target and
// method, so two built for the same HUD and handler are equal.
template <void (RunHud::*Handler)(Ref<Toolkit::UITweener>)>
Ref<FinishedHandler> HandlerOf(RunHud* hud)
{
    return brisol::MakeDelegate<FinishedHandler, Handler>(Ref<RunHud>(hud));
}

// Each handler runs once per start: it is added to the tween that Begin
// returned and takes itself off again when it runs.
template <void (RunHud::*Handler)(Ref<Toolkit::UITweener>)>
void Then(RunHud* hud, const Ref<Toolkit::UITweener>& tween)
{
    tween->finishedHandler = Ref<FinishedHandler>::FromObject(
        brisol::Delegate::Combine(tween->finishedHandler, HandlerOf<Handler>(hud)).Get());
}

// Counterpart of Then. A handler calls it first, before it starts the next tween, so that a tween
// component used again does not carry the old handler into the next stage.
template <void (RunHud::*Handler)(Ref<Toolkit::UITweener>)>
void Done(RunHud* hud, const Ref<Toolkit::UITweener>& tween)
{
    tween->finishedHandler = Ref<FinishedHandler>::FromObject(
        brisol::Delegate::Remove(tween->finishedHandler, HandlerOf<Handler>(hud)).Get());
}

// Does nothing when the object has no TweenAlpha yet, as may be the case before the first message.
void SetDelay(const Ref<OrvexEngine::GameObject>& object, float delay)
{
    if (const Ref<Toolkit::TweenAlpha> tween = object->GetComponent<Toolkit::TweenAlpha>())
        tween->startDelay = delay;
}
} // namespace

void RunHud::ShowMessage(Ref<brisol::String> text)
{
    if (!Alive(messageLabel.Get()))
        return;
    const Ref<OrvexEngine::GameObject> panel = messagePanel->get_gameObject();
    Toolkit::UITools::SetActive(panel, true);
    Toolkit::UITools::SetActive(messageLabel->get_gameObject(), true);
    Toolkit::UITools::SetActive(messageBackdrop, true);
    messageLabel->set_text(text);
    messagePanel->alpha = 0.0f;
    // OnMessageHeld leaves a delay of 3 s on the panel's TweenAlpha. Clearing it here keeps a
    // later message from waiting those 3 s before it fades in.
    SetDelay(panel, 0.0f);
    const Ref<Toolkit::TweenAlpha> fadeIn = Toolkit::TweenAlpha::Begin(panel, 1.0f, 1.0f);
    StartAfterDelay(fadeIn);
    Then<&RunHud::OnMessageShown>(this, fadeIn);
    if (const Ref<GameAudio> audio = GameAudio::get_Instance())
        audio->PlaySound(kMessageSound, 0.3f, 1.0f);
}

// A tween to an alpha barely below the shown one holds the message 2 s.
void RunHud::OnMessageShown(Tweener tween)
{
    Done<&RunHud::OnMessageShown>(this, tween);
    const Ref<Toolkit::TweenAlpha> hold = Toolkit::TweenAlpha::Begin(messagePanel->get_gameObject(), 2.0f, 0.98f);
    StartAfterDelay(hold);
    Then<&RunHud::OnMessageHeld>(this, hold);
}

void RunHud::OnMessageHeld(Tweener tween)
{
    Done<&RunHud::OnMessageHeld>(this, tween);
    const Ref<OrvexEngine::GameObject> panel = messagePanel->get_gameObject();
    // The 2 s hold tween plus this 3 s delay make up the 5 s for which the message stays readable.
    SetDelay(panel, 3.0f);
    const Ref<Toolkit::TweenAlpha> fadeOut = Toolkit::TweenAlpha::Begin(panel, 1.0f, 0.0f);
    StartAfterDelay(fadeOut);
    Then<&RunHud::OnMessageFaded>(this, fadeOut);
}

void RunHud::OnMessageFaded(Tweener tween)
{
    Done<&RunHud::OnMessageFaded>(this, tween);
    Toolkit::UITools::SetActive(messagePanel->get_gameObject(), false);
    Toolkit::UITools::SetActive(messageLabel->get_gameObject(), false);
    Toolkit::UITools::SetActive(messageBackdrop, false);
}

void RunHud::ShowNotice()
{
    noticePanel->alpha = 0.0f;
    noticePanel->get_gameObject()->SetActiveRecursively(true);
    Then<&RunHud::OnNoticeShown>(this, Toolkit::TweenAlpha::Begin(noticePanel->get_gameObject(), 0.5f, 1.0f));
}

void RunHud::OnNoticeShown(Tweener tween)
{
    Done<&RunHud::OnNoticeShown>(this, tween);
    StartCoroutine(NoticeHold());
}

Ref<brisol::IEnumerator> RunHud::NoticeHold()
{
    // The coroutine outlives the call that created it, so it holds its own reference to the HUD
    // across the wait instead of relying on the raw this pointer.
    const Ref<RunHud> self(this);
    co_yield brisol::New<OrvexEngine::WaitForSeconds>(2.0f);
    Toolkit::TweenAlpha::Begin(self->noticePanel->get_gameObject(), 0.5f, 0.0f);
}

void RunHud::ShowProgress(int32_t type)
{
    progressShown = true;
    progressPanel->get_gameObject()->SetActiveRecursively(true);
    // Types count from 1 and the icon table from 0, so type 3 reads entry 2. A type outside 1 to 4
    // keeps the icon already shown, while the name lookup below uses the type unshifted.
    if (type >= 1 && type <= 4)
        progressIcon->set_spriteName(brisol::NewStringFromUTF8(HudNames::kProgressIcons[type - 1]));
    const Ref<EnvironmentManager> environments = EnvironmentManager::Instance();
    Ref<EnvironmentDefinition> entry;
    if (environments && environments->definitionsByIndex)
        environments->definitionsByIndex->TryGetValue(type, entry);
    const Ref<LocalizationService> texts = LocalizationService::GetOrCreate();
    // If the definition, its name key or the text service is absent, the label keeps its previous
    // text.
    if (entry && entry->nameKey && texts)
        progressLabel->set_text(texts->Get(entry->nameKey));
    Tween::TweenLibrary::MoveTo(progressPanel->get_gameObject(),
                                Tween::TweenLibrary::Hash("y", 0.0f, "islocal", true, "time", 0.5f));
    progress = 0.0f;
    const Ref<GameController> controller = GameController::get_Instance();
    // Takes the current travel as the baseline, so the first Update counts only ground covered
    // since the bar was shown, not the whole run.
    lastTravelled = controller ? controller->rawTravel : 0.0f;
    remainingDistance = kStartDistance;
}

void RunHud::HideProgress()
{
    progressShown = false;
    // The panel stays active while it slides out. The tween runs on the panel but the completion
    // message must reach the HUD's object, hence the explicit target; the name sent has to match
    // OnProgressHidden.
    Tween::TweenLibrary::MoveTo(progressPanel->get_gameObject(),
                                Tween::TweenLibrary::Hash("y", kParkedY, "islocal", true, "time", 0.5f, "oncomplete",
                                                          brisol::NewStringFromUTF8(kProgressHiddenMessage),
                                                          "oncompletetarget", get_gameObject()));
}

void RunHud::OnProgressHidden()
{
    progressPanel->get_gameObject()->SetActiveRecursively(false);
}

// Changes only the distance left and keeps the fill. With the bar at 0.1 and a new distance of
// 450, covering 45 adds 0.9 * 45 / 450 = 0.09, giving 0.19, so the bar changes pace without
// jumping.
void RunHud::SetProgressDistance(float distance)
{
    remainingDistance = distance;
}

// Each frame moves the bar by the frame's share of what is left, so it is
// full exactly when the remaining distance is covered, whatever distance
// the track later reports. A distance already covered shows a full bar.
void RunHud::Update()
{
    if (!Alive(progressSlider.Get()) || !progressSlider->get_gameObject()->get_activeSelf())
        return;
    const Ref<GameController> controller = GameController::get_Instance();
    // Without a controller the travel counts as unchanged, so the covered distance is 0.
    const float travelled = controller ? controller->rawTravel : lastTravelled;
    const float covered = travelled - lastTravelled;
    // Also keeps the division away from zero. From 0 with 1000 left, covering 10 gives 0.01; the
    // next 10 adds 0.99 * 10 / 990 = 0.01, so the fill grows evenly.
    if (remainingDistance > 0.0f)
        progress += (1.0f - progress) * covered / remainingDistance;
    else
        progress = 1.0f;
    progressSlider->Set(progress, false);
    // Subtracted only after the fill is computed, because the share is measured against what was
    // left before this frame's movement.
    remainingDistance -= covered;
    lastTravelled = travelled;
}

// Puts the bar away at once, without the slide or its completion message. Travel baseline and
// distance are left alone, since ShowProgress sets them anew.
void RunHud::ResetProgress()
{
    progressSlider->Set(0.0f, false);
    progressPanel->get_transform()->set_localPosition(Vector3(0.0f, kParkedY, -200.0f));
    progressPanel->get_gameObject()->SetActiveRecursively(false);
}
} // namespace Game
