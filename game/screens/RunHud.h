#pragma once

// RunHud: the screen of a run. It shows the counters, the power meter, the
// pause button and menu, the resume countdown and the item buttons, pauses
// and resumes the run, asks the in-run question and ends the run into the
// game-over screen or the prize board. Its timed overlays (messages, the
// notice, the environment bar: RunHudMessages.cpp), the tutorial hints and
// pointer (RunHudTutorial.cpp) and the slow-motion item offer
// (RunHudOffer.cpp) are methods of the same class.

#include "game/gameplay/RunControllerLinks.h"
#include "game/screens/GameScreen.h"
#include "platform/brisol/Array.h"
#include "platform/brisol/Delegate.h"
#include "platform/brisol/Enumerator.h"
#include "scriptapi/Behaviour.h"
#include "scriptapi/ParticleSystem.h"
#include "scriptapi/Transform.h"
#include "scriptapi/Vector3.h"
#include "toolkit/TweenColor.h"
#include "toolkit/TweenPosition.h"
#include "toolkit/UIPanelAlpha.h"
#include "toolkit/UISlider.h"
#include "toolkit/UISprite.h"
#include "toolkit/UITextLabel.h"
#include "toolkit/UITweener.h"
#include "toolkit/UIWidget.h"

namespace Game
{
class HudMeter;
class HudCounters;
class PauseMenu;
class RevivePrompt;
class PowerUpPanel;
class EnvironmentKeyBanner;

// The action the in-run question keeps for the end of the resume countdown.
class RunHudConfirmHandler : public brisol::DelegateType<void>
{
    BRISOL_CLASS(RunHudConfirmHandler, brisol::MulticastDelegate)
};

class RunHud : public GameScreen,
               public RunHudLink,
               public RunUiLink,
               public TutorialHudLink,
               public RunPanelLink
{
    BRISOL_CLASS(RunHud, GameScreen)

public:
    using ConfirmHandler = RunHudConfirmHandler;
    using Vector3 = OrvexEngine::Vector3;
    using Tweener = brisol::Ref<Toolkit::UITweener>;

    static constexpr const char* kReleaseMemoryRoutine = "ReleaseMemory";
    static constexpr const char* kProgressHiddenMessage = "OnProgressHidden";
    static constexpr const char* kTimeScaleUpdateMessage = "OnTimeScaleUpdate";
    static constexpr const char* kTutorialTextUpdateMessage = "OnTutorialTextUpdate";
    static constexpr const char* kPointerPulseMessage = "StartPointerPulse";
    static constexpr const char* kPulseBackMessage = "PulsePointerBack";
    static constexpr const char* kPulseRingMessage = "PulseRing";
    static constexpr const char* kRingUpdateMessage = "OnRingUpdate";
    // The revive prompt's draining bar ends the run by this message.
    static constexpr const char* kReviveTimeoutMessage = "OnReviveTimeout";

    void ctor();
    void Start();
    void OnDestroy();
    void Show() override;
    void Hide() override;
    void ResetRunView();
    void ShrinkRunUi();
    void RestoreRunUi() override;
    void OnBackKey();
    void Pause();
    void Unpause();
    void ShowCountdown(int32_t n) override;
    void HidePauseButton();
    void ShowPauseButton() override;
    void ShowConfirmDialog(brisol::Ref<ConfirmHandler> callback);
    void ShowQuitDialog();
    void OnConfirmAccepted();
    void OnConfirmDeclined();
    void QuitToMenu();
    void UnsubscribeQuitDialog();
    void EndRun();
    void OnReviveTimeout(Tweener) { EndRun(); }
    void SetDebugReadout(int32_t value);
    void ClearDebugText();
    void RefreshItemButtons() override;
    // A tap on the meter's button activates nothing while it is unavailable.
    void SetPowerUpButtonAvailable(bool available) override { powerUpButtonAvailable = available; }
    void HideItemButtons();
    void EmitCoinSparkle();
    void BeginHide();
    void EndHide();
    void EnableAuxiliary();
    brisol::Ref<brisol::IEnumerator> ReleaseMemory();

    // Messages, the notice and the environment bar (RunHudMessages.cpp).
    void ShowMessage(brisol::Ref<brisol::String> text);
    void OnMessageShown(Tweener tween);
    void OnMessageHeld(Tweener tween);
    void OnMessageFaded(Tweener tween);
    void ShowNotice();
    void OnNoticeShown(Tweener tween);
    brisol::Ref<brisol::IEnumerator> NoticeHold();
    void ShowProgress(int32_t type);
    void HideProgress();
    void OnProgressHidden();
    void SetProgressDistance(float distance);
    void ResetProgress();
    void Update();

    // Tutorial hints, the swipe hand, the caption and the pointer
    // (RunHudTutorial.cpp).
    brisol::Ref<Toolkit::UIPanelAlpha> ShowHint1();
    brisol::Ref<Toolkit::UIPanelAlpha> ShowHint2();
    brisol::Ref<Toolkit::UIPanelAlpha> ShowHint3();
    brisol::Ref<Toolkit::UIPanelAlpha> ShowHint4(int32_t selector);
    brisol::Ref<Toolkit::UIPanelAlpha> ShowHint5();
    brisol::Ref<Toolkit::UIPanelAlpha> ShowHint6();
    brisol::Ref<Toolkit::UIPanelAlpha> ShowHint7();
    brisol::Ref<Toolkit::UIPanelAlpha> ShowHint8();
    brisol::Ref<Toolkit::UIPanelAlpha> ShowHint9();
    void ShowMeterHint();
    void OnMeterHintReady(Tweener tween);
    void ShowMeterPointer();
    void OnPointerShown(Tweener tween);
    void StartPointerPulse();
    void PulsePointer();
    void PulsePointerBack();
    void PulseRing();
    void OnRingUpdate(float value);
    void EndPointer();
    void ShowSwipeLeft();
    void ShowSwipeRight();
    void ShowSwipeUp();
    void ShowSwipeDown();
    void ShowTutorialText(brisol::Ref<brisol::String> text, int32_t layout);
    void OnTutorialTextUpdate(float value);
    void OnMeterButton();
    void HideTutorialOverlays();

    // TutorialHudLink: the step prompts are the hint panels, the action
    // hints the swipe hand and the meter's pointer, the caption the
    // tutorial text.
    bool ShowStepPrompt(int32_t step) override;
    float PromptAlpha() override;
    void SetPromptAlpha(float alpha) override;
    bool IsPromptActive() override;
    void SetPromptActive(bool active) override;
    void ShowActionHint(int32_t hint) override;
    // The hint after the tutorial: its own panel, then hint 4's junction
    // form.
    bool ShowAfterTutorialPrompt() override;
    bool ShowJunctionPrompt() override;
    void ShowPanelIntroduction(bool items) override { BeginOffer(items); }
    // The message's backdrop is its arrow, turned to the side named.
    void ShowTurnMessage(const std::string& text, float arrowDegrees) override;
    void ShowCaption(const std::string& text) override;
    bool IsCaptionShown() override;
    // The prompt the tutorial shows now; null before its first.
    brisol::Ref<Toolkit::UIPanelAlpha> tutorialPrompt;

    // The slow-motion item offer (RunHudOffer.cpp).
    void BeginOffer(bool second);
    void OnOfferTap();
    void Resume();
    void OnTimeScaleUpdate(float value);
    void OnOfferHidden(Tweener tween);
    void SetOfferText(brisol::Ref<brisol::String> text);
    void DropOffer();

    // What the run's objects ask by name.
    brisol::Ref<HudCounters> get_Counters();
    brisol::Ref<OrvexEngine::ParticleSystem> get_CoinParticles() { return hudParticles; }
    void EmitCoinParticle() { EmitCoinSparkle(); }
    brisol::Ref<OrvexEngine::Camera> get_HudCamera() { return uiCamera; }

    // RunHudLink: what the run controller asks of the HUD.
    void ShowDistance(int32_t distance) override { SetDebugReadout(distance); }
    void ShowRunCoins(int32_t coins) override;
    void HideRunObjects() override { ShrinkRunUi(); }
    void RunConfirmCallback() override;
    bool IsPauseMenuOpen() override;
    void TriggerPause() override { Pause(); }

    // RunPanelLink: the power-up panel the HUD holds, passed over while the
    // HUD's prefab lacks it (RunHudPanel.cpp).
    void ShowPanelForRun() override;
    void SlidePanelOut() override;
    void RestartPanelSlideOut() override;
    void HidePanelHints() override;
    void SetPanelButtonsTouchable(bool touchable) override;
    void ResetPanelUsedBits() override;
    bool PanelHasUpgrade() override;
    bool PanelHasItem() override;

    // RunUiLink: the runner's death opens the revive prompt with a full bar;
    // the run's start and end switch the in-run behaviour.
    void SetInRunBehaviour(bool enabled) override;
    void ShowRevivePrompt(int32_t runCounter) override;

    brisol::Ref<Toolkit::UITextLabel> debugLabel;
    brisol::Ref<Toolkit::UITextLabel> countdownLabel;
    brisol::Ref<OrvexEngine::GameObject> pauseButton;
    brisol::Ref<HudMeter> meter;
    brisol::Ref<HudCounters> counters;
    brisol::Ref<PauseMenu> pauseMenu;
    brisol::Ref<RevivePrompt> revivePrompt;
    brisol::Ref<PowerUpPanel> powerUpPanel;
    brisol::Ref<Toolkit::UIPanelAlpha> messagePanel;
    brisol::Ref<OrvexEngine::GameObject> messageBackdrop;
    brisol::Ref<Toolkit::UITextLabel> messageLabel;
    brisol::Ref<OrvexEngine::Behaviour> auxBehaviour;
    brisol::Ref<OrvexEngine::GameObject> tutorialTextRoot;
    brisol::Ref<OrvexEngine::Transform> swipeHand;
    brisol::Ref<Toolkit::UITextLabel> tutorialLabel;
    brisol::Ref<OrvexEngine::Transform> hintRoot;
    brisol::Ref<Toolkit::UIPanelAlpha> hintPanel1;
    brisol::Ref<Toolkit::UIPanelAlpha> hintPanel2;
    brisol::Ref<Toolkit::UIPanelAlpha> hintPanel3;
    brisol::Ref<Toolkit::UIPanelAlpha> hintPanel4;
    brisol::Ref<OrvexEngine::Transform> hintArrow;
    brisol::Ref<Toolkit::UIPanelAlpha> hintPanel5;
    brisol::Ref<Toolkit::UIPanelAlpha> hintPanel6;
    brisol::Ref<Toolkit::UIPanelAlpha> hintPanel7;
    brisol::Ref<Toolkit::UIPanelAlpha> hintPanel8;
    brisol::Ref<Toolkit::UIPanelAlpha> hintPanel9;
    brisol::Ref<Toolkit::UIPanelAlpha> offerPanel;
    brisol::Ref<Toolkit::UITextLabel> offerLabel;
    int32_t offerTapCount = 0;
    brisol::Ref<OrvexEngine::Component> offerButton;
    Vector3 offerButtonHome;
    brisol::Ref<Toolkit::UIWidget> pointer;
    Vector3 pointerScale;
    brisol::Ref<OrvexEngine::GameObject> pointerRing;
    brisol::Ref<Toolkit::UIWidget> pointerRingWidget;
    int32_t pulseCount = 0;
    brisol::Ref<OrvexEngine::Behaviour> offerGlow;
    brisol::Ref<OrvexEngine::Component> meterHintTarget;
    brisol::Ref<Toolkit::UITextLabel> hintLabel;
    brisol::Ref<Toolkit::UIPanelAlpha> noticePanel;
    brisol::Ref<brisol::ArrayOf<brisol::Ref<EnvironmentKeyBanner>>> itemButtons;
    brisol::Ref<OrvexEngine::Component> progressPanel;
    brisol::Ref<Toolkit::UISlider> progressSlider;
    brisol::Ref<Toolkit::UISprite> progressIcon;
    brisol::Ref<Toolkit::UITextLabel> progressLabel;
    bool pointerShown = false;
    bool debugEnabled = true;
    bool powerUpButtonAvailable = true;
    brisol::Ref<OrvexEngine::ParticleSystem> hudParticles;
    brisol::Ref<ConfirmHandler> confirmCallback;
    brisol::Ref<Toolkit::TweenPosition> swipeMove;
    brisol::Ref<Toolkit::TweenColor> swipeFade;
    int32_t hideCount = 0;
    bool progressShown = false;
    bool offerActive = false;
    bool offerSecond = false;
    Vector3 savedVelocity;
    float progress = 0.0f;
    float lastTravelled = 0.0f;
    float remainingDistance = 0.0f;

private:
    void SetRunUiScale(const Vector3& scale);
    void LinkController(bool linked);
    void LinkPrompt(bool linked);
    brisol::Ref<Toolkit::UIPanelAlpha> ShowHintPanel(const brisol::Ref<Toolkit::UIPanelAlpha>& panel, bool panelToo);
    void ShowSwipe(const Vector3& start, float angle, bool horizontal, float end, bool secondClip);
    void MovePointerTo(const brisol::Ref<OrvexEngine::GameObject>& target);
    void SubscribeConfirm();
    void UnsubscribeConfirm();
    void SaveCaches();
    bool m_Started = false;
};
} // namespace Game
