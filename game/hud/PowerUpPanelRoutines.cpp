// The power-up panel's animations. Moving steps run on the real-time clock,
// so they go on while the game's time scale changes; the fixed waits are
// scaled and stand still at time scale 0. Overlapping runs of one effect
// tell each other apart by the panel's sequence counters.

#include "game/common/HudNames.h"
#include "game/data/LocalizationService.h"
#include "game/gameplay/RunController.h"
#include "game/gameplay/RunnerState.h"
#include "game/hud/HudFadeRegistry.h"
#include "game/hud/PanelButtonInfo.h"
#include "game/hud/PowerUpPanel.h"
#include "game/hud/RefArrays.h"
#include "game/objects/RealTimeClock.h"
#include "game/objects/RunMessagePopup.h"
#include "game/screens/RunHud.h"
#include "game/screens/UIManager.h"
#include "scriptapi/Collider.h"
#include "scriptapi/Material.h"
#include "scriptapi/Mathf.h"
#include "scriptapi/Object.h"
#include "scriptapi/ParticleSystem.h"
#include "scriptapi/YieldInstruction.h"
#include "toolkit/UIPanelAlpha.h"

#include <cmath>
#include <string>

namespace Game
{
namespace
{
using brisol::Ref;
using OrvexEngine::Color;
using OrvexEngine::GameObject;
using OrvexEngine::Mathf;
using OrvexEngine::Vector3;

// Rates here are in progress units per real second: at 3 a slide from 0 to 1 takes a third of a
// second, and a lift at 5 takes 0.2 s.
constexpr float kSlideRate = 3.0f;
constexpr float kItemColumnX = 150.0f;
constexpr float kUpgradeColumnX = -150.0f;
constexpr float kSlideOutWait = 6.0f;
constexpr float kNoticeEnd = 4.5f;
constexpr float kLiftRate = 5.0f;
// Compared with squared distances, so it means within 0.00001 units of the target.
constexpr float kArrived = 1e-10f;

// A reference can be non-null while its engine object is already destroyed; the engine's own
// conversion tells the two apart, which a plain null test does not.
bool Alive(const brisol::Object* object)
{
    return OrvexEngine::Object::op_Implicit(Ref<OrvexEngine::Object>::FromObject(const_cast<brisol::Object*>(object)));
}

Ref<brisol::Object> Wait(float seconds)
{
    return brisol::New<OrvexEngine::WaitForSeconds>(seconds);
}

void SetPanelAlpha(OrvexEngine::MonoBehaviour& panel, float alpha)
{
    if (const Ref<Toolkit::UIPanelAlpha> group = panel.GetComponent<Toolkit::UIPanelAlpha>())
        group->alpha = alpha;
}

// Run message popups 0 and 1 step aside for a notice; a scene without one
// (or with one destroyed) skips it rather than stopping the notice midway.
void EachMessagePopup(void (RunMessagePopup::*step)())
{
    for (int32_t id = 0; id < 2; ++id)
    {
        const Ref<RunMessagePopup> popup = RunMessagePopup::Find(id);
        if (Alive(popup.Get()))
            (popup.Get()->*step)();
    }
}

void RunHudHide(bool begin)
{
    const Ref<UIManager> manager = *UIManager::Instance;
    if (!manager || !Alive(manager->runHud.Get()))
        return;
    if (begin)
        manager->runHud->BeginHide();
    else
        manager->runHud->EndHide();
}

// A missing controller or runner counts as not interrupted, so a notice can still play without
// them.
bool NoticeInterrupted()
{
    const Ref<GameController> controller = GameController::get_Instance();
    const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
    return (controller && controller->get_IsPaused()) || (runner && (runner->get_IsDead() || runner->IsStopped));
}

void SetRendererShown(const Ref<OrvexEngine::Transform>& transform, bool shown)
{
    if (!Alive(transform.Get()))
        return;
    if (const Ref<OrvexEngine::Renderer> renderer = transform->GetComponent<OrvexEngine::Renderer>())
        renderer->set_enabled(shown);
}
} // namespace

// Membership in the column's list is the state that counts: it is changed before the first yield,
// and a slide the other way sees the change and stops.
Ref<brisol::IEnumerator> PowerUpPanel::SlideButton(Ref<GameObject> button, bool show, bool itemColumn, int32_t count)
{
    // The coroutine outlives this call, so it holds its own reference to the panel across the
    // yields.
    const Ref<PowerUpPanel> self(this);
    if (show && itemColumn && count < 1)
    {
        button->SetActiveRecursively(false);
        co_return;
    }
    SetPanelAlpha(*self, 1.0f);
    const Ref<ButtonList> column = itemColumn ? self->shownItemButtons : self->shownUpgradeButtons;
    const bool isGemCounter = button.Get() == self->gemCounter.Get();
    // A button already in the wanted state needs no second slide. The gem counter passes
    // regardless, so its label is written again.
    if (column->Contains(button) == show && !isGemCounter)
        co_return;
    if (show)
        column->Add(button);
    else
        column->Remove(button);
    const Ref<OrvexEngine::Transform> transform = button->get_transform();
    float targetY = transform->get_localPosition().y;
    if (show)
    {
        if (const Ref<Toolkit::UITextLabel> label = button->GetComponentInChildren<Toolkit::UITextLabel>(false))
            label->set_text(brisol::NewStringFromUTF8(std::to_string(count).c_str()));
        // The count already includes this button, so the first item button sits at y -500, the
        // second at -400; upgrade buttons sit 100 lower, starting at -600. A button sliding out
        // keeps its current height.
        targetY = static_cast<float>(column->get_Count()) * 100.0f - 600.0f - (itemColumn ? 0.0f : 100.0f);
    }
    if (const Ref<OrvexEngine::Collider> collider = button->GetComponent<OrvexEngine::Collider>())
        collider->set_enabled(show);
    float t = show ? 0.0f : 1.0f;
    const float target = show ? 1.0f : 0.0f;
    const float baseX = itemColumn ? kItemColumnX : kUpgradeColumnX;
    // MoveTowards lands exactly on the target, so the float comparison does end the loop.
    while (t != target && column->Contains(button) == show)
    {
        t = Mathf::MoveTowards(t, target, kSlideRate * RealTimeClock::GetDeltaTime());
        const float z = transform->get_localPosition().z;
        // The x offset is the column's base at t = 0 and zero at t = 1, with a small overshoot
        // between. For the item column it is 150 at the start, 18.75 at t = 0.5, crosses zero at t
        // = 2/3 and reaches -6.25 at t = 5/6 before settling.
        transform->set_localPosition(Vector3(baseX * (1.0f - t) * (1.0f - 1.5f * t), targetY, z));
        co_yield nullptr;
    }
    if (show)
        co_return;
    co_yield Wait(kSlideOutWait);
    // A button shown again while it slid out, or while it waited, stays.
    if (!column->Contains(button))
        button->SetActive(false);
}

// Runs in three stages: hide the other HUD parts and close the gap in the column, fly the object
// to the target while it scales, then lift it away and put everything back. Interruption only cuts
// the flight short, so the restoring steps at the end still run.
Ref<brisol::IEnumerator> PowerUpPanel::PlayNotice(Ref<GameObject> object, NoticeMode mode, Ref<brisol::String> textKey)
{
    const Ref<PowerUpPanel> self(this);
    const int32_t id = ++*noticeSequence;
    self->noticeWidget = object->GetComponentInChildren<Toolkit::UIWidget>(false);
    *noticePlaying = true;
    EachMessagePopup(&RunMessagePopup::BeginHide);
    HudFadeRegistry::BeginHideAll();
    RunHudHide(true);
    ++self->m_NoticeHides;
    self->StartCoroutine(self->MoveNoticeLabel(true));
    // Counts on StartCoroutine having run MoveNoticeLabel up to its first yield, where it has
    // taken its number. The end of the notice compares against it.
    const int32_t labelMove = *labelMoveSequence;
    const Ref<OrvexEngine::Transform> transform = object->get_transform();
    const Vector3 home = transform->get_localPosition();
    const Ref<ButtonList> column = mode == NoticeMode::Upgrade ? self->shownUpgradeButtons
                                   : mode == NoticeMode::Item  ? self->shownItemButtons
                                                               : nullptr;
    if (column)
    {
        // Later entries sit higher, so walking from the end moves only the buttons above the used
        // one. With A, B, C listed and B used, C slides down, B is removed and A stays.
        for (int32_t i = column->get_Count() - 1; i >= 0; --i)
        {
            const Ref<GameObject> entry = column->get_Item(i);
            if (entry.Get() == object.Get())
            {
                column->RemoveAt(i);
                break;
            }
            self->StartCoroutine(SlideDown(entry));
        }
    }
    // Without this the button could be pressed again while it flies.
    if (const Ref<OrvexEngine::Collider> collider = object->GetComponent<OrvexEngine::Collider>())
        collider->set_enabled(false);
    // The number the fade-in below will take. When the effects level is too low FadeGlow takes
    // none, so the later comparisons fail and no fade-out is started either.
    const int32_t glowId = self->glowSequence + 1;
    const Color color = mode == NoticeMode::Upgrade ? Color(0.0f, 1.0f, 0.0f, 1.0f) : Color(1.0f, 1.0f, 1.0f, 1.0f);
    self->StartCoroutine(self->FadeGlow(true, color, 0.25f));
    float p = 0.0f;
    const Vector3 baseScale = transform->get_localScale();
    const float moveSpeed = mode == NoticeMode::Hint ? 7.0f : 3.75f;
    if (const Ref<LocalizationService> texts = LocalizationService::GetOrCreate(); texts && textKey)
        self->noticeLabel->set_text(texts->Get(textKey));
    const Ref<OrvexEngine::Transform> pointer = self->noticePointer;
    const Vector3 pointerOffset(-0.1f, -0.1f, 0.0f);
    if (mode == NoticeMode::Upgrade && Alive(pointer.Get()))
        pointer->set_position(self->gemCounter->get_transform()->get_position());
    // Progress runs at 3 per second up to 4.5, so an undisturbed flight and hold last 1.5 s of
    // real time.
    while (p < kNoticeEnd)
    {
        const Vector3 target = self->noticeTarget->get_position();
        const bool arrived = (transform->get_position() - target).get_sqrMagnitude() < kArrived;
        // A notice overtaken by a newer one still finishes its flight and leaves on arrival,
        // skipping the rest of its hold.
        if (NoticeInterrupted() || (id != *noticeSequence && arrived))
            break;
        const float dt = RealTimeClock::GetDeltaTime();
        p = Mathf::MoveTowards(p, kNoticeEnd, 3.0f * dt);
        // Shrinks to 0.75 at p = 0.5, is back to 1 at p = 1, where both formulas agree, then grows
        // slowly to about 1.28 at p = 4.5.
        const float factor = p < 1.0f ? p * p - p + 1.0f : 0.75f + 0.25f * std::sqrt(p);
        transform->set_localScale(baseScale * factor);
        transform->set_position(Vector3::MoveTowards(transform->get_position(), target, dt * moveSpeed));
        if (mode == NoticeMode::Upgrade && p > 1.0f && Alive(pointer.Get()))
        {
            SetRendererShown(pointer, true);
            pointer->set_position(Vector3::MoveTowards(pointer->get_position(), target + pointerOffset, dt * moveSpeed));
            pointer->RotateAround(Vector3(0.0f, 1.0f, 0.0f), 5.0f * dt);
        }
        // Starting the fade-out advances glowSequence, so this happens once although the test runs
        // each frame. A newer glow also makes it fail and is left alone.
        if (p > 1.5f && self->glowSequence == glowId)
            self->StartCoroutine(self->FadeGlow(false, color, 0.0f));
        co_yield nullptr;
    }
    // Covers a flight broken off before the fade-out above was due; otherwise the glow would stay
    // lit.
    if (p <= 1.5f && self->glowSequence == glowId)
        self->StartCoroutine(self->FadeGlow(false, color, 0.0f));
    float q = 1.0f;
    const Vector3 liftStart = transform->get_position();
    while (q > 0.0f)
    {
        // This equals 3q - 2q², so the object first dips by 0.125 at q = 0.75, is level again at q
        // = 0.5 and ends about one unit up.
        const float f = q + 2.0f * (q - q * q);
        transform->set_position(liftStart + Vector3(0.0f, 1.0f, 0.0f) * (1.0f - f));
        if (mode == NoticeMode::Upgrade && Alive(pointer.Get()))
        {
            SetRendererShown(pointer, true);
            pointer->set_position(transform->get_position() + pointerOffset);
            pointer->RotateAround(Vector3(0.0f, 1.0f, 0.0f), 5.0f * RealTimeClock::GetDeltaTime());
        }
        q -= kLiftRate * RealTimeClock::GetDeltaTime();
        co_yield nullptr;
    }
    SetRendererShown(pointer, false);
    // If a newer notice has moved the label since, it is that notice's to send back.
    if (*labelMoveSequence == labelMove)
        self->StartCoroutine(self->MoveNoticeLabel(false));
    transform->set_localScale(baseScale);
    // Parks the button 150 units outward on its own column's side, the distance a slide-in starts
    // from; a hint returns to where it was.
    const float hiddenX = mode == NoticeMode::Upgrade ? home.x - 150.0f : mode == NoticeMode::Item ? home.x + 150.0f : home.x;
    transform->set_localPosition(Vector3(hiddenX, home.y, home.z));
    object->SetActive(false);
    self->EndNoticeHide();
    *noticePlaying = false;
    // An older notice must not hide the overlay a newer one may be showing.
    if (id == *noticeSequence)
        self->HideHintOverlays();
}

// Once per notice: at its end, or when the panel goes down before it.
void PowerUpPanel::EndNoticeHide()
{
    // The panel's teardown may already have ended this hide; a second end would unbalance the
    // begin and end calls.
    if (m_NoticeHides <= 0)
        return;
    --m_NoticeHides;
    EachMessagePopup(&RunMessagePopup::EndHide);
    HudFadeRegistry::EndHideAll();
    RunHudHide(false);
}

Ref<brisol::IEnumerator> PowerUpPanel::FadeGlow(bool fadeIn, Color color, float delay)
{
    const Ref<PowerUpPanel> self(this);
    const Ref<GameController> controller = GameController::get_Instance();
    // Leaves before taking a number, which PlayNotice relies on to tell that no glow was started.
    if (!controller || controller->EffectsLevel() < 3)
        co_return;
    // Taken before the delay, so a newer fade also cancels one that is still waiting.
    const int32_t id = ++self->glowSequence;
    co_yield RealTimeClock::WaitRealSeconds(delay);
    if (self->glowSequence != id)
        co_return;
    for (const Ref<OrvexEngine::Renderer>& glow : {self->glowA, self->glowB})
    {
        const Ref<OrvexEngine::ParticleSystem> particles = glow->GetComponent<OrvexEngine::ParticleSystem>();
        if (!particles)
            continue;
        if (fadeIn)
            particles->Play();
        else
            particles->Stop();
    }
    float v = fadeIn ? 0.0f : 1.0f;
    const float end = fadeIn ? 1.0f : 0.0f;
    const float rate = fadeIn ? 2.0f : 4.0f;
    const Ref<brisol::String> tint = brisol::NewStringFromUTF8(HudNames::kGlowTintProperty);
    while (v != end && self->glowSequence == id)
    {
        v = Mathf::MoveTowards(v, end, rate * RealTimeClock::GetDeltaTime());
        // The square root makes the glow rise quickly at first; opacity peaks at 0.25 and is
        // already 0.125 at v = 0.25.
        const Color shown(color.r, color.g, color.b, 0.25f * std::sqrt(v));
        self->glowA->get_material()->SetColor(tint, shown);
        self->glowB->get_material()->SetColor(tint, shown);
        co_yield nullptr;
    }
}

Ref<brisol::IEnumerator> PowerUpPanel::SlideDown(Ref<GameObject> object)
{
    const Ref<OrvexEngine::Transform> transform = object->get_transform();
    float moved = 0.0f;
    while (moved < 100.0f)
    {
        // Each step covers part of the distance left to 120, not 100, so the slide slows down yet
        // still passes 100 and ends. With 0.02 s frames the first steps are 12 and 10.8 units.
        const float step = (120.0f - moved) * RealTimeClock::GetDeltaTime() * 5.0f;
        transform->set_localPosition(transform->get_localPosition() - Vector3(0.0f, step, 0.0f));
        moved += step;
        co_yield nullptr;
    }
}

Ref<brisol::IEnumerator> PowerUpPanel::MoveNoticeLabel(bool raised)
{
    const Ref<PowerUpPanel> self(this);
    const int32_t id = ++*labelMoveSequence;
    // Raised is the lower local height, y 100; the resting place is y 300.
    const Vector3 target = raised ? Vector3(0.0f, 100.0f, -5.0f) : Vector3(0.0f, 300.0f, -5.0f);
    const Ref<OrvexEngine::Transform> transform = self->noticeLabel->get_transform();
    // A newer move takes the next number and ends this one, so two moves never pull the label in
    // opposite directions.
    while (id == *labelMoveSequence)
    {
        const Vector3 at = transform->get_localPosition();
        if ((at - target).get_sqrMagnitude() < kArrived)
            co_return;
        transform->set_localPosition(Vector3::Lerp(at, target, 10.0f * RealTimeClock::GetDeltaTime()));
        co_yield nullptr;
    }
}

Ref<brisol::IEnumerator> PowerUpPanel::BlinkGemCounter()
{
    const Ref<PowerUpPanel> self(this);
    const Ref<Toolkit::UIWidget> widget = self->gemCounter->GetComponentInChildren<Toolkit::UIWidget>(false);
    float elapsed = 0.0f;
    while (widget && elapsed < 10.0f)
    {
        elapsed += RealTimeClock::GetDeltaTime();
        // Opacity swings between 0.5 and 1 once a second, for ten seconds.
        widget->set_color(Color(0.5f, 0.5f, 0.5f, 0.5f + Mathf::PingPong(elapsed, 0.5f)));
        co_yield nullptr;
    }
}

Ref<brisol::IEnumerator> PowerUpPanel::PulsePanel()
{
    const Ref<PowerUpPanel> self(this);
    SetPanelAlpha(*self, 1.0f);
    co_yield Wait(5.0f);
    float elapsed = 0.0f;
    while (elapsed < 2.0f)
    {
        elapsed += RealTimeClock::GetDeltaTime();
        // The 0.85 offset starts the swing at full opacity, so there is no jump after the wait; it
        // then dips to 0.15 and back about every 0.34 s. It stops near 0.8, and the next
        // SlideButton that gets past its count test sets 1 again.
        SetPanelAlpha(*self, 0.15f + Mathf::PingPong(5.0f * elapsed + 0.85f, 0.85f));
        co_yield nullptr;
    }
}

Ref<brisol::IEnumerator> PowerUpPanel::DelayedRefresh()
{
    const Ref<PowerUpPanel> self(this);
    co_yield Wait(7.0f);
    self->RefreshPanels();
}

Ref<brisol::IEnumerator> PowerUpPanel::RippleFlags(bool value)
{
    const Ref<PowerUpPanel> self(this);
    co_yield Wait(0.1f);
    // Maps one running index onto three arrays: 0 to 4 are upgrade buttons, 5 to 9 item buttons,
    // 10 to 16 hint overlays.
    const auto controls = [&](int32_t index) -> Ref<GameObject> {
        if (index < kSlotCount)
            return RefArrays::At(self->upgradeButtons, index);
        if (index < 2 * kSlotCount)
            return RefArrays::At(self->itemButtons, index - kSlotCount);
        return RefArrays::At(self->hintOverlays, index - 2 * kSlotCount);
    };
    constexpr int32_t kControls = 2 * kSlotCount + kHintCount;
    for (int32_t pass = 0; pass < 2; ++pass)
    {
        for (int32_t i = 0; i < kControls; ++i)
        {
            const Ref<GameObject> control = controls(i);
            if (Alive(control.Get()))
            {
                if (const Ref<RippleSwitch> ripple = control->GetComponent<RippleSwitch>())
                    ripple->set_rippleFlag(value);
            }
            // A missing control still takes its 0.1 s, keeping the rhythm even. Only the very last
            // one has no wait, so the whole ripple lasts about 3.4 s of scaled time.
            if (pass == 0 || i < kControls - 1)
                co_yield Wait(0.1f);
        }
        // The second pass sets the opposite value, so the flags end up as the reverse of the value
        // passed in.
        value = !value;
    }
}
} // namespace Game
