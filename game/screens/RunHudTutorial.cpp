// The run HUD's tutorial overlays: one hint panel at a time, the swipe
// hand, the caption that pops in and out and the pulsing pointer with its
// ring, which the item offer borrows. The pointer's chain ignores the time
// scale, so it pulses while an offer holds the game still.

#include "game/common/HudNames.h"
#include "game/data/LocalizationService.h"
#include "game/gameplay/RunController.h"
#include "game/gameplay/RunnerState.h"
#include "game/hud/PowerUpPanel.h"
#include "game/screens/RunHud.h"
#include "game/screens/TweenStart.h"
#include "game/screens/UIManager.h"
#include "game/services/GameAudio.h"
#include "scriptapi/Collider.h"
#include "scriptapi/Object.h"
#include "scriptapi/Quaternion.h"
#include "toolkit/TweenAlpha.h"
#include "toolkit/TweenColor.h"
#include "toolkit/TweenPosition.h"
#include "toolkit/TweenScale.h"
#include "toolkit/UITools.h"
#include "tween/TweenLibrary.h"

namespace Game
{
namespace
{
using brisol::Ref;
using FinishedHandler = Toolkit::UITweenerFinishedHandler;
using OrvexEngine::Color;
using OrvexEngine::Quaternion;
using OrvexEngine::Vector3;
using Tween::TweenLibrary;

constexpr int32_t kCaptionSound = 7;

Ref<brisol::String> Text(const char* text)
{
    return brisol::NewStringFromUTF8(text);
}

// The colour comes in by value, so a widget changes only when the result goes back through
// set_color.
Color WithAlpha(Color color, float alpha)
{
    color.a = alpha;
    return color;
}

// The button may be null, because an offer clears the pinned button it does not point at. A button
// without a collider is passed over as well.
void EnableCollider(const Ref<OrvexEngine::GameObject>& button)
{
    if (!button)
        return;
    if (const Ref<OrvexEngine::Collider> collider = button->GetComponent<OrvexEngine::Collider>())
        collider->set_enabled(true);
}

// With no controller the answer is false, so callers take their outside-a-tutorial path: the
// pointer is left as it is and a finished caption clears the hint root.
bool InTutorial()
{
    const Ref<GameController> controller = GameController::get_Instance();
    return controller && controller->get_IsTutorial();
}
} // namespace

// ---- hint panels ----

Ref<Toolkit::UIPanelAlpha> RunHud::ShowHintPanel(const Ref<Toolkit::UIPanelAlpha>& panel, bool panelToo)
{
    // The root goes off before the wanted panel comes on, so a hint left from an earlier call does
    // not stay up beside the new one. The root's own object is switched back on last. The result
    // is null when the panel object carries no UIPanelAlpha, and the prompt methods below test for
    // that.
    Toolkit::UITools::SetActive(hintRoot->get_gameObject(), false);
    if (panelToo)
        Toolkit::UITools::SetActive(panel->get_gameObject(), true);
    hintRoot->get_gameObject()->SetActive(true);
    return panel->get_gameObject()->GetComponent<Toolkit::UIPanelAlpha>();
}

Ref<Toolkit::UIPanelAlpha> RunHud::ShowHint1() { return ShowHintPanel(hintPanel1, true); }
// Passing false leaves this panel's own active state to others; the root is still cycled and the
// alpha component is still returned.
Ref<Toolkit::UIPanelAlpha> RunHud::ShowHint2() { return ShowHintPanel(hintPanel2, false); }
Ref<Toolkit::UIPanelAlpha> RunHud::ShowHint3() { return ShowHintPanel(hintPanel3, true); }
Ref<Toolkit::UIPanelAlpha> RunHud::ShowHint6() { return ShowHintPanel(hintPanel6, true); }
Ref<Toolkit::UIPanelAlpha> RunHud::ShowHint7() { return ShowHintPanel(hintPanel7, true); }
Ref<Toolkit::UIPanelAlpha> RunHud::ShowHint8() { return ShowHintPanel(hintPanel8, true); }
Ref<Toolkit::UIPanelAlpha> RunHud::ShowHint9() { return ShowHintPanel(hintPanel9, true); }

// Selector 1 takes the first text and any other value the second: the junction prompt passes 1,
// tutorial step 5 passes 0.
Ref<Toolkit::UIPanelAlpha> RunHud::ShowHint4(int32_t selector)
{
    const Ref<Toolkit::UIPanelAlpha> shown = ShowHintPanel(hintPanel4, true);
    const Ref<LocalizationService> texts = LocalizationService::GetOrCreate();
    const Ref<brisol::String> key = Text(selector == 1 ? HudNames::kHint4KeyA : HudNames::kHint4KeyB);
    // Without the localization service the raw key is shown instead of a text.
    hintLabel->set_text(texts ? texts->Get(key) : key);
    // The arrow is set to -20 degrees first so that the tween swings it evenly, from -20 to 20 in
    // half a second and back again, over and over. Unlike the pointer's tweens, this one does not
    // ask to ignore the time scale.
    hintArrow->set_localRotation(Quaternion::Euler(0.0f, 0.0f, -20.0f));
    TweenLibrary::RotateTo(hintArrow->get_gameObject(),
                           TweenLibrary::Hash("z", 20.0f, "islocal", true, "time", 0.5f, "easetype",
                                              Tween::EaseType::ExpoInOut, "looptype", Tween::LoopType::PingPong));
    return shown;
}

Ref<Toolkit::UIPanelAlpha> RunHud::ShowHint5()
{
    const Ref<Toolkit::UIPanelAlpha> shown = ShowHintPanel(hintPanel5, true);
    ShowMeterHint();
    return shown;
}

// Runs two things side by side: a short timer that fills the power meter and the pointer that
// draws the eye to it. With no hint target neither starts, though ShowHint5 still shows its panel.
void RunHud::ShowMeterHint()
{
    if (!meterHintTarget)
        return;
    Toolkit::UITools::SetActive(meterHintTarget->get_gameObject(), true);
    const Ref<OrvexEngine::GameObject> panel = hintPanel5->get_gameObject();
    // A scale tween to the scale it has serves as a 0.25 s timer.
    const Ref<Toolkit::TweenScale> timer =
        Toolkit::TweenScale::Begin(panel, 0.25f, panel->get_transform()->get_localScale());
    // Combine keeps any handlers the tween already has, so this one has to take itself off again
    // when it runs.
    timer->finishedHandler = Ref<FinishedHandler>::FromObject(
        brisol::Delegate::Combine(timer->finishedHandler,
                                  brisol::MakeDelegate<FinishedHandler, &RunHud::OnMeterHintReady>(Ref<RunHud>(this)))
            .Get());
    ShowMeterPointer();
}

// Fires 0.25 s after the meter hint appears and charges the runner's meter. The handler is removed
// even when there is no runner; left in place, it would charge the meter again whenever the same
// tween finished.
void RunHud::OnMeterHintReady(Tweener tween)
{
    if (const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance())
        runner->ChargePowerMeter(1000.0f);
    tween->finishedHandler = Ref<FinishedHandler>::FromObject(
        brisol::Delegate::Remove(tween->finishedHandler,
                                 brisol::MakeDelegate<FinishedHandler, &RunHud::OnMeterHintReady>(Ref<RunHud>(this)))
            .Get());
}

// ---- the pointer ----

void RunHud::ShowMeterPointer()
{
    // The flag stays set from the first showing until EndPointer clears it in a tutorial, so
    // repeated calls in between do not restart the fade or add a second pulse chain.
    if (pointerShown)
        return;
    pointerShown = true;
    const Ref<OrvexEngine::GameObject> panel = offerPanel->get_gameObject();
    // The panel goes off through the toolkit call and comes back through its own object, after
    // which the pointer and its ring are switched on by name. The offer's text and button share
    // this panel and are not wanted here.
    Toolkit::UITools::SetActive(panel, false);
    panel->SetActive(true);
    // The panel is moved far to the side before the pointer and ring are placed. Those two are set
    // in world space afterwards, so the shift cannot carry them along; placing them first could.
    panel->get_transform()->set_localPosition(Vector3(2000.0f, 0.0f, 0.0f));
    pointer->get_gameObject()->SetActive(true);
    pointer->get_transform()->set_localRotation(Quaternion::Euler(0.0f, 0.0f, 50.0f));
    pointer->get_transform()->set_position(Vector3(0.1f, -0.1f, 0.1f));
    pointerRing->SetActive(true);
    // The ring starts invisible and gets its alpha from OnRingUpdate once the pulse begins.
    pointerRingWidget->set_color(WithAlpha(pointerRingWidget->get_color(), 0.0f));
    // The ring sits 0.1 further along z than the pointer: the pointer is at z 0.1, the ring at
    // 0.2.
    pointerRing->get_transform()->set_position(pointer->get_transform()->get_position() +
                                               Vector3(0.0f, 0.0f, 1.0f) * 0.1f);
    panel->SetActive(true);
    const Ref<Toolkit::TweenAlpha> fade = Toolkit::TweenAlpha::Begin(panel, 0.6f, 1.0f);
    fade->finishedHandler = Ref<FinishedHandler>::FromObject(
        brisol::Delegate::Combine(fade->finishedHandler,
                                  brisol::MakeDelegate<FinishedHandler, &RunHud::OnPointerShown>(Ref<RunHud>(this)))
            .Get());
}

// The pulse waits for the 0.6 s fade to finish. The handler removes itself so that a later fade on
// the same tween, such as the one in EndPointer, does not start the pulse again.
void RunHud::OnPointerShown(Tweener tween)
{
    tween->finishedHandler = Ref<FinishedHandler>::FromObject(
        brisol::Delegate::Remove(tween->finishedHandler,
                                 brisol::MakeDelegate<FinishedHandler, &RunHud::OnPointerShown>(Ref<RunHud>(this)))
            .Get());
    StartPointerPulse();
}

// Starts the chain PulsePointer, PulsePointerBack, PulseRing, OnRingUpdate and back to
// PulsePointer. One round takes 0.05 + 0.05 + 0.3 = 0.4 s of real time.
void RunHud::StartPointerPulse()
{
    // BeginOffer turns all the panel's button colliders off; here the one being pointed at becomes
    // touchable again, and using it is what ends the offer.
    if (offerActive && powerUpPanel)
        EnableCollider(offerSecond ? powerUpPanel->pinnedItemButton : powerUpPanel->pinnedUpgradeButton);
    pointerRing->get_transform()->set_localScale(Vector3(1.0f, 1.0f, 1.0f));
    pulseCount = 0;
    PulsePointer();
}

void RunHud::PulsePointer()
{
    // Counting starts at 0, so without an offer the calls numbered 1 and 2 each run a full pulse
    // and call 3 ends the chain. While an offer is active the count climbs on and the pulse
    // repeats; once Resume clears offerActive, the next call stops it.
    ++pulseCount;
    if (pulseCount > 2 && !offerActive)
    {
        EndPointer();
        return;
    }
    // The target is worked out from the stored pointerScale, not from the current scale, so sizes
    // do not build up over many rounds: 1.4 times the stored scale here, about 0.71 times in the
    // way back.
    TweenLibrary::ScaleTo(pointer->get_gameObject(),
                          TweenLibrary::Hash("scale", pointerScale * 1.4f, "time", 0.05f, "ignoretimescale", true,
                                             "easetype", Tween::EaseType::ExpoOut, "oncomplete",
                                             Text(kPulseBackMessage), "oncompletetarget", get_gameObject()));
}

void RunHud::PulsePointerBack()
{
    TweenLibrary::ScaleTo(pointer->get_gameObject(),
                          TweenLibrary::Hash("scale", pointerScale / 1.4f, "time", 0.05f, "ignoretimescale", true,
                                             "easetype", Tween::EaseType::ExpoIn, "oncomplete",
                                             Text(kPulseRingMessage), "oncompletetarget", get_gameObject()));
}

// The value tween runs on the ring but reports to the HUD, which is where OnRingUpdate lives.
void RunHud::PulseRing()
{
    TweenLibrary::ValueTo(pointerRing, TweenLibrary::Hash("from", 0.0f, "to", 1.0f, "time", 0.3f, "ignoretimescale",
                                                          true, "onupdate", Text(kRingUpdateMessage),
                                                          "onupdatetarget", get_gameObject()));
}

void RunHud::OnRingUpdate(float value)
{
    // The ring grows while it fades: value 0 gives scale 10 at full alpha, 0.5 gives scale 85 at
    // half alpha, and 1 gives scale 160 at alpha 0.
    pointerRing->get_transform()->set_localScale(Vector3(1.0f, 1.0f, 1.0f) * (value * 150.0f + 10.0f));
    pointerRingWidget->set_color(WithAlpha(pointerRingWidget->get_color(), 1.0f - value));
    // The last update of the ring's tween drives the next round; there is no separate completion
    // message, so the chain would stop here if the value did not reach 1.
    if (value >= 1.0f)
        PulsePointer();
}

// Outside a tutorial the pointer stays where and how it is.
void RunHud::EndPointer()
{
    if (!InTutorial())
        return;
    // Clearing the flag lets a later ShowMeterPointer run again. The panel is faded out but stays
    // active.
    pointerShown = false;
    pointerRing->SetActive(false);
    Toolkit::TweenAlpha::Begin(offerPanel->get_gameObject(), 0.6f, 0.0f);
}

// ---- the swipe hand and the caption ----

void RunHud::ShowSwipe(const Vector3& start, float angle, bool horizontal, float end, bool secondClip)
{
    // A swipe still under way wins: a new request is dropped, with its sound, until the move tween
    // is no longer enabled.
    if (swipeMove && swipeMove->get_enabled())
        return;
    tutorialTextRoot->SetActive(true);
    Toolkit::UITools::SetActive(swipeHand->get_gameObject(), true);
    swipeHand->set_localPosition(start);
    swipeHand->set_localRotation(Quaternion::Euler(0.0f, 0.0f, angle));
    const Vector3 at = swipeHand->get_localPosition();
    // The end value replaces one coordinate and keeps the other. The left swipe goes from x 0 to
    // -900 at a fixed y; the down swipe goes from y 100 to -900 at a fixed x.
    const Vector3 target = horizontal ? Vector3(end, at.y, at.z) : Vector3(at.x, end, at.z);
    swipeMove = Toolkit::TweenPosition::Begin(swipeHand->get_gameObject(), 1.0f, target);
    // The previous swipe left the hand transparent, so it is made opaque before the next fade
    // begins. On the first swipe there is no fade tween yet.
    if (swipeFade)
        swipeFade->set_color(Color(1.0f, 1.0f, 1.0f, 1.0f));
    swipeFade = Toolkit::TweenColor::Begin(swipeHand->get_gameObject(), 0.5f, Color(1.0f, 1.0f, 1.0f, 0.0f));
    // The hand stays opaque for the first half of its 1 s move and fades over the second half, so
    // it vanishes as it arrives.
    swipeFade->startDelay = 0.5f;
    StartAfterDelay(Ref<Toolkit::UITweener>(swipeFade.Get()));
    const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
    const Ref<GameAudio> audio = GameAudio::get_Instance();
    // Just the left swipe asks for the second clip; right, up and down share the other one.
    if (runner && audio)
        audio->PlaySound(secondClip ? runner->SoundSet.leftTurn : runner->SoundSet.rightTurn, 1.0f, 1.0f);
}

void RunHud::ShowSwipeLeft() { ShowSwipe(Vector3(0.0f, 0.0f, 0.0f), 90.0f, true, -900.0f, true); }
void RunHud::ShowSwipeRight() { ShowSwipe(Vector3(0.0f, 0.0f, 0.0f), -90.0f, true, 900.0f, false); }
void RunHud::ShowSwipeUp() { ShowSwipe(Vector3(0.0f, 0.0f, 0.0f), 0.0f, false, 900.0f, false); }
void RunHud::ShowSwipeDown() { ShowSwipe(Vector3(0.0f, 100.0f, 0.0f), 180.0f, false, -900.0f, false); }

// Layouts 0 and 2 slide the caption from y 400 to 250, over 1 s and 2 s; layout 1 holds it at the
// centre for 1 s. Any other value leaves the label where it was last placed and uses 1 s. The
// growth from scale 20 to 80 takes 1 s in each case.
void RunHud::ShowTutorialText(Ref<brisol::String> text, int32_t layout)
{
    if (!tutorialLabel)
        return;
    tutorialTextRoot->SetActive(true);
    const Ref<OrvexEngine::GameObject> label = tutorialLabel->get_gameObject();
    Toolkit::UITools::SetActive(label, true);
    tutorialLabel->set_text(text);
    label->get_transform()->set_localScale(Vector3(20.0f, 20.0f, 20.0f));
    TweenLibrary::ScaleTo(label, Vector3(80.0f, 80.0f, 80.0f), 1.0f);
    float lasts = 1.0f;
    if (layout >= 0 && layout <= 2)
    {
        const Vector3 from = layout == 1 ? Vector3(0.0f, 0.0f, 0.0f) : Vector3(0.0f, 400.0f, 0.0f);
        const Vector3 to = layout == 1 ? Vector3(0.0f, 0.0f, 0.0f) : Vector3(0.0f, 250.0f, 0.0f);
        lasts = layout == 2 ? 2.0f : 1.0f;
        label->get_transform()->set_localPosition(from);
        TweenLibrary::MoveTo(label, TweenLibrary::Hash("position", to, "islocal", true, "time", lasts));
    }
    tutorialLabel->set_color(WithAlpha(tutorialLabel->get_color(), 1.0f));
    // This tween serves as the caption's clock. It waits as long as the slide and then runs for
    // the same time again, so layout 2 is up for 2 + 2 = 4 s and the others for 2 s.
    TweenLibrary::ValueTo(label, TweenLibrary::Hash("from", 1.0f, "to", 0.0f, "time", lasts, "delay", lasts,
                                                    "onupdate", Text(kTutorialTextUpdateMessage), "onupdatetarget",
                                                    get_gameObject()));
    if (const Ref<GameAudio> audio = GameAudio::get_Instance())
        audio->PlaySound(kCaptionSound, 1.0f, 1.0f);
}

void RunHud::OnTutorialTextUpdate(float value)
{
    // Values above 0 change nothing; the caption goes in one step when the clock reaches 0.
    if (value > 0.0f)
        return;
    tutorialLabel->get_gameObject()->SetActive(false);
    const Ref<GameController> controller = GameController::get_Instance();
    // Marks the step ready now that the caption is down, in a tutorial or not.
    if (controller)
        controller->tutorialStepReady = true;
    // After the tutorial the hints go with the caption. They are reached through the UI manager's
    // run HUD, and nothing is hidden if either is absent.
    if (!InTutorial())
    {
        const Ref<UIManager> manager = *UIManager::Instance;
        if (manager && manager->runHud)
            manager->runHud->hintRoot->get_gameObject()->SetActiveRecursively(false);
    }
}

void RunHud::OnMeterButton()
{
    const Ref<GameController> controller = GameController::get_Instance();
    // The power-up is tried both in and out of a tutorial, provided the button is available.
    if (controller && powerUpButtonAvailable)
        controller->TryActivatePowerUp();
    if (!InTutorial())
        return;
    // The meter hint is hidden by its alpha and its object stays active. The step is marked ready
    // whether or not the power-up was activated.
    if (const Ref<Toolkit::UIPanelAlpha> alpha = hintPanel5->get_gameObject()->GetComponent<Toolkit::UIPanelAlpha>())
        alpha->alpha = 0.0f;
    if (controller)
        controller->tutorialStepReady = true;
}

// ---- what the tutorial shows ----

bool RunHud::ShowStepPrompt(int32_t step)
{
    // Steps do not follow the hint numbers: step 0 shows hint 2 and step 1 shows hint 9. Step 6
    // does more than show a panel, since ShowHint5 also starts the meter timer and the pointer. A
    // step outside 0 to 6 returns false and leaves the previous prompt in tutorialPrompt.
    switch (step)
    {
    case 0:
        tutorialPrompt = ShowHint2();
        break;
    case 1:
        tutorialPrompt = ShowHint9();
        break;
    case 2:
        tutorialPrompt = ShowHint1();
        break;
    case 3:
        tutorialPrompt = ShowHint3();
        break;
    case 4:
        tutorialPrompt = ShowHint6();
        break;
    case 5:
        tutorialPrompt = ShowHint4(0);
        break;
    case 6:
        tutorialPrompt = ShowHint5();
        break;
    default:
        return false;
    }
    if (!tutorialPrompt)
        return false;
    // The prompt is active but starts invisible; whoever asked for it brings it in through
    // SetPromptAlpha.
    tutorialPrompt->alpha = 0.0f;
    return true;
}

bool RunHud::ShowAfterTutorialPrompt()
{
    tutorialPrompt = ShowHint8();
    if (!tutorialPrompt)
        return false;
    tutorialPrompt->alpha = 0.0f;
    return true;
}

bool RunHud::ShowJunctionPrompt()
{
    constexpr int32_t kJunctionForm = 1;
    tutorialPrompt = ShowHint4(kJunctionForm);
    if (!tutorialPrompt)
        return false;
    tutorialPrompt->alpha = 0.0f;
    return true;
}

void RunHud::ShowTurnMessage(const std::string& text, float arrowDegrees)
{
    // Without a backdrop the turn is skipped and the message is still shown.
    if (messageBackdrop)
        messageBackdrop->get_transform()->set_localRotation(Quaternion::Euler(0.0f, 0.0f, arrowDegrees));
    ShowMessage(Text(text.c_str()));
}

// No prompt reads as alpha 0, the same as one fully faded out.
float RunHud::PromptAlpha()
{
    return tutorialPrompt ? tutorialPrompt->alpha : 0.0f;
}

void RunHud::SetPromptAlpha(float alpha)
{
    if (tutorialPrompt)
        tutorialPrompt->alpha = alpha;
}

// This reads the prompt object's own flag, not its alpha, so a prompt at alpha 0 still counts as
// active.
bool RunHud::IsPromptActive()
{
    return tutorialPrompt && tutorialPrompt->get_gameObject()->get_activeSelf();
}

void RunHud::SetPromptActive(bool active)
{
    if (tutorialPrompt)
        tutorialPrompt->get_gameObject()->SetActive(active);
}

// Hints 1 to 4 are the swipes up, left, right and down. Hint 5 shows the pointer alone, without
// the panel or the meter charge that ShowHint5 brings. Other numbers do nothing.
void RunHud::ShowActionHint(int32_t hint)
{
    switch (hint)
    {
    case 1:
        ShowSwipeUp();
        break;
    case 2:
        ShowSwipeLeft();
        break;
    case 3:
        ShowSwipeRight();
        break;
    case 4:
        ShowSwipeDown();
        break;
    case 5:
        ShowMeterPointer();
        break;
    default:
        break;
    }
}

void RunHud::ShowCaption(const std::string& text)
{
    // Layout 2 is the longest one, 4 s in all, which gives time to read the text.
    constexpr int32_t kRisingLayout = 2;
    ShowTutorialText(Text(text.c_str()), kRisingLayout);
}

// Turns false when OnTutorialTextUpdate or HideTutorialOverlays switches the label off; a HUD
// without a label reports no caption.
bool RunHud::IsCaptionShown()
{
    return tutorialLabel && tutorialLabel->get_gameObject()->get_activeSelf();
}

// The HUD's show activates everything under it, the caption too: a caption
// left up would hold every tutorial step back, so it goes with the rest and
// only a caption shown during the run brings it back.
void RunHud::HideTutorialOverlays()
{
    Toolkit::UITools::SetActive(swipeHand->get_gameObject(), false);
    Toolkit::UITools::SetActive(hintRoot->get_gameObject(), false);
    if (tutorialLabel)
        tutorialLabel->get_gameObject()->SetActive(false);
}
} // namespace Game
