/*
 * Runs the in-run HUD: showing and hiding it, pausing and resuming, the confirm and quit
 * questions, the end of the run, and small displays such as the countdown and the item row. The
 * run controller reaches it through link pointers set in Start and Show and taken back in
 * OnDestroy. Pause and Unpause change the HUD's own parts and announce the change through
 * UIManager's run events. The two questions share ConfirmDialog's events, so each answer must
 * unsubscribe its own handlers. EndRun banks the coins and then picks the next screen by the
 * player's free picks.
 */
#include "game/screens/RunHud.h"

#include "game/common/HudNames.h"
#include "game/hud/RefArrays.h"
#include "game/common/ScreenNames.h"
#include "game/data/GameConfig.h"
#include "game/data/ServiceRegistry.h"
#include "game/gameplay/EnvironmentManager.h"
#include "game/gameplay/RunController.h"
#include "game/gameplay/RunnerState.h"
#include "game/gameplay/EnvironmentKeyBanner.h"
#include "game/hud/CacheSaver.h"
#include "game/hud/HudMeter.h"
#include "game/hud/PowerUpPanel.h"
#include "game/objects/HudCounters.h"
#include "game/screens/ConfirmDialog.h"
#include "game/screens/GameOverScreen.h"
#include "game/screens/HubScreen.h"
#include "game/hud/MissionPanel.h"
#include "game/screens/PauseMenu.h"
#include "game/screens/PrizePickScreen.h"
#include "game/screens/RevivePrompt.h"
#include "game/screens/StatusBar.h"
#include "game/screens/UIManager.h"
#include "game/services/AnalyticsFacade.h"
#include "game/services/GameAudio.h"
#include "game/services/StateRegistry.h"
#include "platform/brisol/GC.h"
#include "platform/brisol/List.h"
#include "platform/brisol/NumberFormat.h"
#include "scriptapi/Material.h"
#include "scriptapi/Object.h"
#include "scriptapi/Renderer.h"
#include "scriptapi/Resources.h"
#include "scriptapi/Time.h"
#include "toolkit/TweenAlpha.h"
#include "toolkit/UITools.h"
#include "tween/TweenLibrary.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Game
{
namespace
{
using brisol::Ref;
using OrvexEngine::GameObject;
using OrvexEngine::Vector3;

bool Alive(const brisol::Object* object)
{
    return OrvexEngine::Object::op_Implicit(Ref<OrvexEngine::Object>::FromObject(const_cast<brisol::Object*>(object)));
}

Ref<brisol::String> Text(const char* text)
{
    return brisol::NewStringFromUTF8(text);
}

Ref<UIManager> Manager()
{
    return *UIManager::Instance;
}

// Switches only the renderer, so a hidden particle system is not stopped or cleared here and can
// be shown again as it is.
void SetParticlesShown(const Ref<OrvexEngine::ParticleSystem>& particles, bool shown)
{
    if (!Alive(particles.Get()))
        return;
    if (const Ref<OrvexEngine::Renderer> renderer = particles->GetComponent<OrvexEngine::Renderer>())
        renderer->set_enabled(shown);
}

// Null when there is no registry; callers must test the result.
Ref<StateRecord> PlayerRecord()
{
    const Ref<StateRegistry> registry = StateRegistry::Instance();
    return registry ? registry->GetPlayerRecord() : nullptr;
}

} // namespace

BRISOL_REGISTER(RunHudConfirmHandler, "Bilm", "Game")
void RunHudConfirmHandler::Bind(brisol::ClassBuilder<RunHudConfirmHandler>&) {}

BRISOL_REGISTER(RunHud, "Bilm", "Game")
void RunHud::Bind(brisol::ClassBuilder<RunHud>& c)
{
    c.Field("debugLabel", &RunHud::debugLabel);
    c.Field("countdownLabel", &RunHud::countdownLabel);
    c.Field("pauseButton", &RunHud::pauseButton);
    c.Field("meter", &RunHud::meter);
    c.Field("counters", &RunHud::counters);
    c.Field("pauseMenu", &RunHud::pauseMenu);
    c.Field("revivePrompt", &RunHud::revivePrompt);
    c.Field("powerUpPanel", &RunHud::powerUpPanel);
    c.Field("messagePanel", &RunHud::messagePanel);
    c.Field("messageBackdrop", &RunHud::messageBackdrop);
    c.Field("messageLabel", &RunHud::messageLabel);
    c.Field("auxBehaviour", &RunHud::auxBehaviour);
    c.Field("tutorialTextRoot", &RunHud::tutorialTextRoot);
    c.Field("swipeHand", &RunHud::swipeHand);
    c.Field("tutorialLabel", &RunHud::tutorialLabel);
    c.Field("hintRoot", &RunHud::hintRoot);
    c.Field("hintPanel1", &RunHud::hintPanel1);
    c.Field("hintPanel2", &RunHud::hintPanel2);
    c.Field("hintPanel3", &RunHud::hintPanel3);
    c.Field("hintPanel4", &RunHud::hintPanel4);
    c.Field("hintArrow", &RunHud::hintArrow);
    c.Field("hintPanel5", &RunHud::hintPanel5);
    c.Field("hintPanel6", &RunHud::hintPanel6);
    c.Field("hintPanel7", &RunHud::hintPanel7);
    c.Field("hintPanel8", &RunHud::hintPanel8);
    c.Field("hintPanel9", &RunHud::hintPanel9);
    c.Field("offerPanel", &RunHud::offerPanel);
    c.Field("offerLabel", &RunHud::offerLabel);
    c.Field("offerTapCount", &RunHud::offerTapCount);
    c.Field("offerButton", &RunHud::offerButton);
    c.Field("offerButtonHome", &RunHud::offerButtonHome);
    c.Field("pointer", &RunHud::pointer);
    c.Field("pointerScale", &RunHud::pointerScale);
    c.Field("pointerRing", &RunHud::pointerRing);
    c.Field("pointerRingWidget", &RunHud::pointerRingWidget);
    c.Field("pulseCount", &RunHud::pulseCount);
    c.Field("offerGlow", &RunHud::offerGlow);
    c.Field("meterHintTarget", &RunHud::meterHintTarget);
    c.Field("hintLabel", &RunHud::hintLabel);
    c.Field("noticePanel", &RunHud::noticePanel);
    c.Field("itemButtons", &RunHud::itemButtons);
    c.Field("progressPanel", &RunHud::progressPanel);
    c.Field("progressSlider", &RunHud::progressSlider);
    c.Field("progressIcon", &RunHud::progressIcon);
    c.Field("progressLabel", &RunHud::progressLabel);
    c.Field("pointerShown", &RunHud::pointerShown);
    c.Field("debugEnabled", &RunHud::debugEnabled);
    c.Field("hudParticles", &RunHud::hudParticles);
    c.Field("confirmCallback", &RunHud::confirmCallback);
    c.Field("swipeMove", &RunHud::swipeMove);
    c.Field("swipeFade", &RunHud::swipeFade);
    c.Field("hideCount", &RunHud::hideCount);
    c.Field("progressShown", &RunHud::progressShown);
    c.Field("offerActive", &RunHud::offerActive);
    c.Field("offerSecond", &RunHud::offerSecond);
    c.Field("savedVelocity", &RunHud::savedVelocity);
    c.Field("progress", &RunHud::progress);
    c.Field("lastTravelled", &RunHud::lastTravelled);
    c.Field("remainingDistance", &RunHud::remainingDistance);
    c.Method<&RunHud::Start>("Start");
    c.Method<&RunHud::OnDestroy>("OnDestroy");
    c.Method<&RunHud::Update>("Update");
    c.Method<&RunHud::OnBackKey>(ScreenNames::kBackKeyMessage);
    c.Method<&RunHud::Pause>("Pause");
    c.Method<&RunHud::Unpause>("Unpause");
    c.Method<&RunHud::ShowCountdown>("ShowCountdown");
    c.Method<&RunHud::HidePauseButton>("HidePauseButton");
    c.Method<&RunHud::ShowPauseButton>("ShowPauseButton");
    c.Method<&RunHud::ShowConfirmDialog>("ShowConfirmDialog");
    c.Method<&RunHud::ShowQuitDialog>("ShowQuitDialog");
    c.Method<&RunHud::OnConfirmAccepted>("OnConfirmAccepted");
    c.Method<&RunHud::OnConfirmDeclined>("OnConfirmDeclined");
    c.Method<&RunHud::QuitToMenu>("QuitToMenu");
    c.Method<&RunHud::UnsubscribeQuitDialog>("UnsubscribeQuitDialog");
    c.Method<&RunHud::EndRun>("EndRun");
    // The name must be the constant RevivePrompt::Open gives its bar, or the bar's end would not
    // find this method.
    c.Method<&RunHud::OnReviveTimeout>(kReviveTimeoutMessage);
    c.Method<&RunHud::SetDebugReadout>("SetDebugReadout");
    c.Method<&RunHud::ClearDebugText>("ClearDebugText");
    c.Method<&RunHud::RefreshItemButtons>("RefreshItemButtons");
    c.Method<&RunHud::HideItemButtons>("HideItemButtons");
    c.Method<&RunHud::EmitCoinSparkle>("EmitCoinSparkle");
    c.Method<&RunHud::BeginHide>("BeginHide");
    c.Method<&RunHud::EndHide>("EndHide");
    c.Method<&RunHud::EnableAuxiliary>("EnableAuxiliary");
    // Pause starts this coroutine by the same constant, so both sides change together.
    c.Method<&RunHud::ReleaseMemory>(kReleaseMemoryRoutine);
    c.Method<&RunHud::ShowMessage>("ShowMessage");
    c.Method<&RunHud::OnMessageShown>("OnMessageShown");
    c.Method<&RunHud::OnMessageHeld>("OnMessageHeld");
    c.Method<&RunHud::OnMessageFaded>("OnMessageFaded");
    c.Method<&RunHud::ShowNotice>("ShowNotice");
    c.Method<&RunHud::OnNoticeShown>("OnNoticeShown");
    c.Method<&RunHud::ShowProgress>("ShowProgress");
    c.Method<&RunHud::HideProgress>("HideProgress");
    c.Method<&RunHud::OnProgressHidden>(kProgressHiddenMessage);
    c.Method<&RunHud::SetProgressDistance>("SetProgressDistance");
    c.Method<&RunHud::ResetProgress>("ResetProgress");
    c.Method<&RunHud::ShowHint1>("ShowHint1");
    c.Method<&RunHud::ShowHint2>("ShowHint2");
    c.Method<&RunHud::ShowHint3>("ShowHint3");
    c.Method<&RunHud::ShowHint4>("ShowHint4");
    c.Method<&RunHud::ShowHint5>("ShowHint5");
    c.Method<&RunHud::ShowHint6>("ShowHint6");
    c.Method<&RunHud::ShowHint7>("ShowHint7");
    c.Method<&RunHud::ShowHint8>("ShowHint8");
    c.Method<&RunHud::ShowHint9>("ShowHint9");
    c.Method<&RunHud::ShowMeterHint>("ShowMeterHint");
    c.Method<&RunHud::OnMeterHintReady>("OnMeterHintReady");
    c.Method<&RunHud::ShowMeterPointer>("ShowMeterPointer");
    c.Method<&RunHud::OnPointerShown>("OnPointerShown");
    c.Method<&RunHud::StartPointerPulse>(kPointerPulseMessage);
    c.Method<&RunHud::PulsePointer>("PulsePointer");
    c.Method<&RunHud::PulsePointerBack>(kPulseBackMessage);
    c.Method<&RunHud::PulseRing>(kPulseRingMessage);
    c.Method<&RunHud::OnRingUpdate>(kRingUpdateMessage);
    c.Method<&RunHud::EndPointer>("EndPointer");
    c.Method<&RunHud::ShowSwipeLeft>("ShowSwipeLeft");
    c.Method<&RunHud::ShowSwipeRight>("ShowSwipeRight");
    c.Method<&RunHud::ShowSwipeUp>("ShowSwipeUp");
    c.Method<&RunHud::ShowSwipeDown>("ShowSwipeDown");
    c.Method<&RunHud::ShowTutorialText>("ShowTutorialText");
    c.Method<&RunHud::OnTutorialTextUpdate>(kTutorialTextUpdateMessage);
    c.Method<&RunHud::OnMeterButton>("OnMeterButton");
    c.Method<&RunHud::HideTutorialOverlays>("HideTutorialOverlays");
    c.Method<&RunHud::BeginOffer>("BeginOffer");
    c.Method<&RunHud::OnOfferTap>("OnOfferTap");
    c.Method<&RunHud::Resume>("Resume");
    c.Method<&RunHud::OnTimeScaleUpdate>(kTimeScaleUpdateMessage);
    c.Method<&RunHud::OnOfferHidden>("OnOfferHidden");
    c.Method<&RunHud::SetOfferText>("SetOfferText");
    c.Method<&RunHud::get_Counters>("get_Counters");
    c.Method<&RunHud::get_CoinParticles>("get_CoinParticles");
    c.Method<&RunHud::EmitCoinParticle>("EmitCoinParticle");
    c.Method<&RunHud::get_HudCamera>("get_HudCamera");
}

void RunHud::ctor()
{
    debugEnabled = true;
}

// ---- lifecycle ----

void RunHud::Start()
{
    m_Started = true;
    if (Alive(offerButton.Get()))
        offerButtonHome = offerButton->get_transform()->get_localPosition();
    if (Alive(pointer.Get()))
    {
        pointerScale = pointer->get_transform()->get_localScale();
        // The pointer draws above the panel it points into.
        const Ref<OrvexEngine::Material> shared = pointer->get_material();
        if (shared)
        {
            // The pointer gets a material of its own, so that raising the queue by 30, say from
            // 3000 to 3030, does not move everything else drawn with the shared one.
            const Ref<OrvexEngine::Material> own = brisol::New<OrvexEngine::Material>(shared->get_shader());
            pointer->set_material(own);
            own->set_renderQueue(shared->get_renderQueue() + 30);
        }
    }
    if (debugLabel)
        debugLabel->set_text(Text(""));
    LinkController(true);
    LinkPrompt(true);
}

void RunHud::OnDestroy()
{
    // The offer's ramp goes down with the HUD: time would stay where it
    // left it, slowed or still, for whatever runs next.
    if (offerActive || Tween::TweenLibrary::Count(get_gameObject(), Text("value")) > 0)
        DropOffer();
    // The controller holds plain pointers to this HUD, which must not outlast it.
    LinkController(false);
    LinkPrompt(false);
    // ConfirmDialog's events are static and outlive the HUD, so both pairs of handlers are removed
    // here even if no question is open.
    UnsubscribeConfirm();
    UnsubscribeQuitDialog();
}

// The run controller reaches the HUD of the scene through its HUD link.
void RunHud::LinkController(bool linked)
{
    const Ref<GameController> controller = GameController::get_Instance();
    if (!controller)
        return;
    // The three links are different base types of the same object, so each pointer is converted on
    // its own and compared with its own link below.
    RunHudLink* self = this;
    TutorialHudLink* tutorialSelf = this;
    RunPanelLink* panelSelf = this;
    if (linked)
    {
        controller->links.hud = self;
        controller->links.tutorialHud = tutorialSelf;
        controller->links.panel = panelSelf;
        return;
    }
    // Only a link that still points here is cleared; another HUD that has linked itself since
    // keeps its links.
    if (controller->links.hud == self)
        controller->links.hud = nullptr;
    if (controller->links.tutorialHud == tutorialSelf)
        controller->links.tutorialHud = nullptr;
    if (controller->links.panel == panelSelf)
        controller->links.panel = nullptr;
}

// The revive prompt the HUD holds is the controller's UI link for as long as
// the HUD lives, unless the controller was handed one of its own before.
void RunHud::LinkPrompt(bool linked)
{
    const Ref<GameController> controller = GameController::get_Instance();
    if (!controller)
        return;
    RunUiLink* self = this;
    if (linked && controller->links.ui == nullptr)
        controller->links.ui = self;
    else if (controller->links.ui == self)
        controller->links.ui = nullptr;
}

// Passes over a missing behaviour, so callers need no test.
void RunHud::SetInRunBehaviour(bool enabled)
{
    if (Alive(auxBehaviour.Get()))
        auxBehaviour->set_enabled(enabled);
}

// Opens the prompt with the same start value as a reopened one; without a prompt nothing happens.
void RunHud::ShowRevivePrompt(int32_t)
{
    if (Alive(revivePrompt.Get()))
        revivePrompt->Open(RevivePrompt::kReopenValue);
}

void RunHud::Show()
{
    if (debugLabel)
        debugLabel->set_text(Text(""));
    Toolkit::UITools::SetActive(get_gameObject(), true);
    // The object is made active first, then its parts are put back to the start of a run.
    ResetRunView();
    const Ref<UIManager> manager = Manager();
    if (manager && Alive(manager->statusBar.Get()))
    {
        // The order matters: the old current screen has to be saved before the HUD takes its
        // place.
        manager->statusBar->previousScreen = manager->statusBar->currentScreen;
        manager->statusBar->currentScreen = Ref<GameScreen>(manager->runHud.Get());
    }
    SetParticlesShown(hudParticles, true);
    // Repeated on each show: a controller that was absent at Start, or that has since been linked
    // to another HUD, gets this one's links now.
    LinkController(true);
}

void RunHud::Hide()
{
    if (Alive(pauseMenu.Get()))
        pauseMenu->Hide();
    if (Alive(counters.Get()))
        counters->ResetCounters();
    Toolkit::UITools::SetActive(get_gameObject(), false);
}

// A HUD whose prefab lacks a part still shows: the missing part is passed over.
void RunHud::ResetRunView()
{
    if (Alive(countdownLabel.Get()))
        countdownLabel->get_gameObject()->SetActiveRecursively(false);
    if (Alive(revivePrompt.Get()))
        revivePrompt->HidePanel();
    if (Alive(counters.Get()))
        counters->ResetCounters();
    if (Alive(meter.Get()))
        meter->RefreshIcon();
    if (Alive(pauseMenu.Get()))
        pauseMenu->Hide();
    if (Alive(swipeHand.Get()) && Alive(hintRoot.Get()))
        HideTutorialOverlays();
    if (Alive(progressPanel.Get()) && Alive(progressSlider.Get()))
        ResetProgress();
    // Undoes a shrink left by a pause that ended in quitting, so the next run starts with its UI
    // visible.
    RestoreRunUi();
    HideItemButtons();
}

void RunHud::SetRunUiScale(const Vector3& scale)
{
    if (Alive(hintRoot.Get()))
        hintRoot->set_localScale(scale);
    if (Alive(powerUpPanel.Get()))
        powerUpPanel->get_transform()->set_localScale(scale);
    // Each entry is used without a test, so the array must hold no empty places.
    for (int32_t i = 0; i < RefArrays::Length(itemButtons); ++i)
        RefArrays::At(itemButtons, i)->get_transform()->set_localScale(scale);
}

// Scale 0, not deactivation: the run UI's components keep running unseen.
void RunHud::ShrinkRunUi()
{
    SetRunUiScale(Vector3(0.0f, 0.0f, 0.0f));
}

void RunHud::RestoreRunUi()
{
    SetRunUiScale(Vector3(1.0f, 1.0f, 1.0f));
}

// ---- pause and resume ----

void RunHud::OnBackKey()
{
    // One key press is acted on once: whoever handles it first sets the flag, and here it is set
    // even if neither branch below applies.
    if (*UIManager::backKeyHandled)
        return;
    *UIManager::backKeyHandled = true;
    // With the button active and time moving, the key pauses. Otherwise it resumes, but only while
    // the pause menu shows its optional button; with that button inactive the key does nothing.
    if (pauseButton->get_activeSelf() && OrvexEngine::Time::get_timeScale() != 0.0f)
        Pause();
    else if (pauseMenu->optionalButton && pauseMenu->optionalButton->get_activeSelf())
        Unpause();
}

// Puts the running HUD away and announces the pause; it does not set the time scale itself. Each
// test below must pass first, so calling it on an ended or already paused run, or with a dead
// runner, changes nothing.
void RunHud::Pause()
{
    const Ref<GameController> controller = GameController::get_Instance();
    const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
    if (!controller || !controller->get_IsRunStarted() || controller->get_IsRunOver())
        return;
    if (!runner || runner->IsStopped || runner->get_IsDead() || controller->get_IsPaused())
        return;
    // The offer holds time still until its button is used: a pause then
    // would give time back at its countdown's end with the offer still up.
    if (offerActive)
        return;
    pauseButton->SetActive(false);
    meter->HideEffects();
    pauseMenu->Show();
    SetParticlesShown(hudParticles, false);
    ShrinkRunUi();
    // Raised after the HUD's own parts have changed, so listeners find the menu shown and the run
    // UI shrunk.
    UIManager::RaiseRunPaused();
    if (const Ref<GameAudio> audio = GameAudio::get_Instance())
    {
        audio->StopAll(true);
        audio->StopRunLoop();
    }
    // The unused assets go one frame later, from the coroutine pass: a safe
    // point for the full collection, and never while a protection runs.
    if (!runner->HasProtection)
        StartCoroutine(Text(kReleaseMemoryRoutine));
}

Ref<brisol::IEnumerator> RunHud::ReleaseMemory()
{
    co_yield nullptr;
    OrvexEngine::Resources::UnloadUnusedAssets();
    brisol::GC::Collect();
}

// Reverses Pause's changes to the particles, the meter and the menu, then tells the listeners. The
// pause button and the run UI's scale have calls of their own, ShowPauseButton and RestoreRunUi.
void RunHud::Unpause()
{
    SetParticlesShown(hudParticles, true);
    meter->RestoreEffects();
    pauseMenu->Hide();
    UIManager::RaiseRunResumed();
}

void RunHud::ShowCountdown(int32_t n)
{
    // One unsigned test: a negative value is a large one and hides.
    if (static_cast<uint32_t>(n) <= 3u)
    {
        // 0 counts as a number to show: 3, 2, 1 and 0 are written out, while 4 or -1 takes the
        // path below and puts the label away.
        countdownLabel->get_gameObject()->SetActiveRecursively(true);
        countdownLabel->set_text(Text(std::to_string(n).c_str()));
        meter->HideEffects();
        return;
    }
    countdownLabel->get_gameObject()->SetActiveRecursively(false);
    // Pairs with the HideEffects above, so a countdown has to finish with a value outside 0 to 3
    // for the meter's effects to return.
    meter->RestoreEffects();
}

void RunHud::HidePauseButton()
{
    Toolkit::UITools::SetActive(pauseButton, false);
}

void RunHud::ShowPauseButton()
{
    Toolkit::UITools::SetActive(pauseButton, true);
}

// Runs the stored callback once at most: it is taken out of the field before it is invoked, so a
// callback that asks a new question does not have the new callback wiped afterwards.
void RunHud::RunConfirmCallback()
{
    const Ref<ConfirmHandler> callback = confirmCallback;
    confirmCallback = nullptr;
    if (callback)
        callback->Invoke();
}

bool RunHud::IsPauseMenuOpen()
{
    // The order of the tests matters, as panel is read through pauseMenu.
    return Alive(pauseMenu.Get()) && Alive(pauseMenu->panel.Get()) && pauseMenu->panel->get_activeSelf();
}

void RunHud::ShowRunCoins(int32_t coins)
{
    if (Alive(counters.Get()))
        counters->set_Coins(coins);
}

Ref<HudCounters> RunHud::get_Counters()
{
    return counters;
}

// ---- the in-run question ----

void RunHud::SubscribeConfirm()
{
    // Both answers are subscribed together, and each handler removes both, so one question gives
    // one answer.
    const Ref<RunHud> self(this);
    ConfirmDialog::add_Confirmed(brisol::MakeDelegate<ConfirmDialog::ResultHandler, &RunHud::OnConfirmAccepted>(self));
    ConfirmDialog::add_Cancelled(brisol::MakeDelegate<ConfirmDialog::ResultHandler, &RunHud::OnConfirmDeclined>(self));
}

void RunHud::UnsubscribeConfirm()
{
    const Ref<RunHud> self(this);
    // The delegates are made anew, so they must name the same object and methods as in
    // SubscribeConfirm for the removal to find them.
    ConfirmDialog::remove_Confirmed(
        brisol::MakeDelegate<ConfirmDialog::ResultHandler, &RunHud::OnConfirmAccepted>(self));
    ConfirmDialog::remove_Cancelled(
        brisol::MakeDelegate<ConfirmDialog::ResultHandler, &RunHud::OnConfirmDeclined>(self));
}

// The question pauses the run until it is answered: with no dialog to ask
// it nothing would answer, so nothing is asked and the run goes on.
void RunHud::ShowConfirmDialog(Ref<ConfirmHandler> callback)
{
    const Ref<UIManager> manager = Manager();
    if (!manager || !Alive(manager->confirmDialog.Get()))
        return;
    // Only stored here; RunConfirmCallback is what runs it. A later question replaces it.
    confirmCallback = callback;
    pauseButton->SetActive(false);
    meter->HideEffects();
    ShrinkRunUi();
    UIManager::RaiseRunPaused();
    // Subscribed before the dialog is shown, so no answer can come before there is a handler.
    SubscribeConfirm();
    manager->confirmDialog->Show(Text(HudNames::kUpgradeQuestionKey), Text(ScreenNames::kDialogYesKey),
                                   Text(ScreenNames::kDialogNoKey));
}

void RunHud::OnConfirmAccepted()
{
    UnsubscribeConfirm();
    const Ref<StateRecord> record = PlayerRecord();
    // A yes with no record or no gems only resumes the run: the callback is dropped so that it
    // cannot run later.
    if (!record || record->Gems <= 0)
        Manager()->runHud->confirmCallback = nullptr;
    Unpause();
}

void RunHud::OnConfirmDeclined()
{
    UnsubscribeConfirm();
    // The run is not resumed here: a no leads on to the pause screen, and the callback stays
    // stored.
    Manager()->ShowPauseScreen(0, false);
}

void RunHud::ShowQuitDialog()
{
    // The switch counts as on where the configuration has no value.
    if (!GameConfig::GetBool(HudNames::kQuitQuestionSwitch, true))
        return;
    const Ref<RunHud> self(this);
    ConfirmDialog::add_Confirmed(brisol::MakeDelegate<ConfirmDialog::ResultHandler, &RunHud::QuitToMenu>(self));
    // A no needs no work but the removal, so the unsubscribe method is itself the handler.
    ConfirmDialog::add_Cancelled(
        brisol::MakeDelegate<ConfirmDialog::ResultHandler, &RunHud::UnsubscribeQuitDialog>(self));
    Manager()->confirmDialog->Show(Text(HudNames::kQuitQuestionKey), Text(ScreenNames::kDialogYesKey),
                                   Text(ScreenNames::kDialogNoKey));
}

void RunHud::UnsubscribeQuitDialog()
{
    const Ref<RunHud> self(this);
    ConfirmDialog::remove_Confirmed(brisol::MakeDelegate<ConfirmDialog::ResultHandler, &RunHud::QuitToMenu>(self));
    ConfirmDialog::remove_Cancelled(
        brisol::MakeDelegate<ConfirmDialog::ResultHandler, &RunHud::UnsubscribeQuitDialog>(self));
}

// Leaves the run for the menus: the controller and runner are reset, the menu screens come up, and
// only then does the HUD go.
void RunHud::QuitToMenu()
{
    AnalyticsFacade::LogTriple(HudNames::kQuitEventA, HudNames::kQuitEventB, HudNames::kQuitEventC);
    // Removed at once: left in place, the next yes to any ConfirmDialog question would also quit
    // the run.
    UnsubscribeQuitDialog();
    const Ref<UIManager> manager = Manager();
    manager->SetSolidBackground(true);
    if (const Ref<GameController> controller = GameController::get_Instance())
        controller->ResetToMenuView();
    if (const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance())
        runner->Setup();
    // A paused or slowed run leaves the time scale below 1, and the menus would inherit it.
    OrvexEngine::Time::set_timeScale(1.0f);
    manager->statusBar->inMenus = true;
    manager->hubScreen->Show();
    manager->statusBar->Show();
    Hide();
}

// ---- the end of the run ----

void RunHud::EndRun()
{
    // A revive under way owns the run, so a call to end it is ignored. Revive clears closing
    // before it asks for the end itself.
    if (revivePrompt->closing)
        return;
    // An offer may be holding time slowed or still, so it goes before the next screen appears.
    DropOffer();
    MissionPanel::MarkPending();
    const Ref<GameAudio> audio = GameAudio::get_Instance();
    if (audio)
    {
        audio->StopAll(true);
        audio->FadeMusic(0.0f, 0.0f);
    }
    SaveCaches();
    meter->AnimateFill(0.01f, 0.0f);
    const Ref<StateRegistry> registry = StateRegistry::Instance();
    const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
    // The coins are added before either screen is shown, so both ways out below include them;
    // without a runner 0 is added.
    registry->AddCoins(runner ? runner->RunCoins : 0, false);
    const Ref<StateRecord> record = registry->GetPlayerRecord();
    const Ref<UIManager> manager = Manager();
    const int32_t freePicks = record->GetTokenCount();
    // With 0 tokens the game over screen comes up at its first page; with 2, screen12 is shown
    // with freePicks set to 2.
    if (freePicks < 1)
    {
        const Ref<GameOverScreen> gameOver = manager->screen4;
        gameOver->Show();
        gameOver->ShowFirstPage();
        manager->SetSolidBackground(true);
        Hide();
        return;
    }
    // Deactivated directly rather than through Hide, so the counters are not reset on this path.
    get_gameObject()->SetActive(false);
    // Set before Show, so that the screen has the count when it opens.
    manager->screen12->freePicks = freePicks;
    manager->screen12->Show();
}

// A registry without its cache saver warns and ends the run all the same:
// the coins and the end screen matter more than the caches.
void RunHud::SaveCaches()
{
    const Ref<CacheSaver> saver = ServiceRegistry::Find<CacheSaver>();
    if (!saver)
    {
        logger->Warning(HudNames::kCacheSaverMissing);
        return;
    }
    saver->SaveAll();
}

// ---- the run's small pieces ----

void RunHud::SetDebugReadout(int32_t value)
{
    // Two switches must agree: the HUD's own flag, and the configuration, which is off unless set.
    if (!debugEnabled || !GameConfig::GetBool(HudNames::kDebugReadoutSwitch, false))
        return;
    const Ref<GameController> controller = GameController::get_Instance();
    const float speed = controller ? controller->speed : 0.0f;
    const std::string text = std::string(HudNames::kDebugPrefix) + std::to_string(value) +
                             HudNames::kDebugSeparator + brisol::FormatFloat(speed, "");
    debugLabel->set_text(Text(text.c_str()));
}

void RunHud::ClearDebugText()
{
    // Later SetDebugReadout calls return early on this flag; the label is emptied only where the
    // configuration let it be written.
    debugEnabled = false;
    if (GameConfig::GetBool(HudNames::kDebugReadoutSwitch, false))
        debugLabel->set_text(Text(""));
}

// The item row offers the player's keys of the other environments that can
// be played now; a boosted runner, or one already bound for another
// environment, is offered none.
void RunHud::RefreshItemButtons()
{
    const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
    const Ref<StateRecord> record = PlayerRecord();
    const Ref<EnvironmentManager> environments = EnvironmentManager::Instance();
    // -1 stands in when there is no environment manager, so no button numbered from 0 up is ruled
    // out as the current one.
    const int32_t environment = environments ? environments->GetCurrentEnvironmentNumber() : -1;
    std::vector<Ref<EnvironmentKeyBanner>> eligible;
    for (int32_t i = 0; i < RefArrays::Length(itemButtons); ++i)
    {
        const Ref<EnvironmentKeyBanner> button = RefArrays::At(itemButtons, i);
        if (!button->IsEnvironmentAvailable() || button->environment == environment)
            continue;
        // The runner's state is the same for every button, so a boosted runner leaves the list
        // empty and nothing is shown. Without a runner this test is passed over.
        if (runner && (runner->get_IsBoosted() || runner->get_HasDistanceMultiplier()))
            continue;
        // At least one key must be held; without a player record no button qualifies.
        if (record && record->GetConsumableCount(EnvironmentKeyBanner::KeyItemFor(button->environment)) > 0)
            eligible.push_back(button);
    }
    static constexpr int32_t kOne[] = {0};
    static constexpr int32_t kTwo[] = {-70, 70};
    static constexpr int32_t kThree[] = {-140, 0, 140};
    // The places lie 140 apart around 0: one button at 0, two at -70 and 70, three at -140, 0 and
    // 140. kThree is also the fallback for other sizes, but the test below returns before it is
    // indexed.
    const int32_t* places = eligible.size() == 1 ? kOne : eligible.size() == 2 ? kTwo : kThree;
    // Four or more have no places, so none is shown then, not the first three.
    if (eligible.empty() || eligible.size() > 3)
        return;
    // Buttons keep the array's order, so the first eligible one takes the lowest place.
    for (size_t i = 0; i < eligible.size(); ++i)
        eligible[i]->Show(places[i]);
}

// At once, without the slide out: the row is put away between runs.
void RunHud::HideItemButtons()
{
    for (int32_t i = 0; i < RefArrays::Length(itemButtons); ++i)
        RefArrays::At(itemButtons, i)->OnHidden();
}

void RunHud::EmitCoinSparkle()
{
    if (Alive(hudParticles.Get()))
        hudParticles->Emit(1);
}

// The hide count is not clamped: an unmatched end drives it below 0, and the
// next begin fades out while a later end fades in at once.
void RunHud::BeginHide()
{
    // Hides nest: every begin fades the panel towards 0 over a quarter of a second, and it comes
    // back only when the last hide has ended.
    ++hideCount;
    if (Alive(progressPanel.Get()))
        Toolkit::TweenAlpha::Begin(progressPanel->get_gameObject(), 0.25f, 0.0f);
}

void RunHud::EndHide()
{
    // before is the count ahead of the decrease. After two begins the first end sees 2 and leaves
    // the panel hidden; the second sees 1 and fades it in.
    const int32_t before = hideCount--;
    if (before <= 1 && Alive(progressPanel.Get()))
        Toolkit::TweenAlpha::Begin(progressPanel->get_gameObject(), 0.25f, 1.0f);
}

void RunHud::EnableAuxiliary()
{
    // The warnings name the object before it is switched on, so the log shows which one it was;
    // auxBehaviour must be set.
    logger->Warning(HudNames::kAuxiliaryWarning);
    logger->Warning(auxBehaviour->get_gameObject()->get_name()->ToUTF8());
    auxBehaviour->set_enabled(true);
}
} // namespace Game
