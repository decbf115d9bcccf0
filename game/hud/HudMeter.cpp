/*
 * Moves a fill bar by jump or by tween and switches the effects that mark it as full. AnimateFill
 * hands the value to the tween library, which reports back to OnFillUpdate and OnFillComplete by
 * message name; the tween belongs to the bar's object, so SetFill and AnimateFill can stop it
 * there. The isFull flag outlives hidden effects: ShowFull and ClearFull set it, HideEffects and
 * RestoreEffects act on it.
 */
#include "game/hud/HudMeter.h"

#include "game/hud/MaterialPulse.h"
#include "game/hud/PowerUpIcon.h"
#include "game/services/GameAudio.h"
#include "platform/brisol/List.h"
#include "scriptapi/Object.h"
#include "scriptapi/Transform.h"
#include "toolkit/UITweener.h"
#include "tween/TweenLibrary.h"

namespace Game
{
namespace
{
using brisol::Ref;

bool Alive(const OrvexEngine::Object* object)
{
    return OrvexEngine::Object::op_Implicit(Ref<OrvexEngine::Object>(const_cast<OrvexEngine::Object*>(object)));
}

OrvexEngine::Color WithAlpha(OrvexEngine::Color color, float alpha)
{
    color.a = alpha;
    return color;
}

// The components on or below the root's active objects.
template <typename T>
Ref<brisol::List<Ref<T>>> Below(const Ref<OrvexEngine::GameObject>& root)
{
    const Ref<brisol::List<Ref<T>>> found = brisol::New<brisol::List<Ref<T>>>();
    root->GetComponentsInChildren<T>(false, found);
    return found;
}
} // namespace

BRISOL_REGISTER(HudMeter, "Bilm", "Game")
void HudMeter::Bind(brisol::ClassBuilder<HudMeter>& c)
{
    c.Field("effectsRoot", &HudMeter::effectsRoot);
    c.Field("baseWidget", &HudMeter::baseWidget);
    c.Field("highlightWidget", &HudMeter::highlightWidget);
    c.Field("fillSprite", &HudMeter::fillSprite);
    c.Field("idleColor", &HudMeter::idleColor);
    c.Field("animatingColor", &HudMeter::animatingColor);
    c.Field("particles", &HudMeter::particles);
    c.Field("isFull", &HudMeter::isFull);
    c.Method<&HudMeter::Awake>("Awake");
    c.Method<&HudMeter::SetFill>("SetFill");
    c.Method<&HudMeter::AnimateFill>("AnimateFill");
    c.Method<&HudMeter::ShowFull>("ShowFull");
    c.Method<&HudMeter::ClearFull>("ClearFull");
    c.Method<&HudMeter::HideEffects>("HideEffects");
    c.Method<&HudMeter::RestoreEffects>("RestoreEffects");
    c.Method<&HudMeter::RefreshIcon>("RefreshIcon");
    // These two handlers are bound under the same constants that AnimateFill gives the tween, so
    // the names sent and the names bound stay equal.
    c.Method<&HudMeter::OnFillUpdate>(kFillUpdateMessage);
    c.Method<&HudMeter::OnFillComplete>(kFillCompleteMessage);
    c.Method<&HudMeter::PlayEffects>("PlayEffects");
    c.Method<&HudMeter::ResetEffects>("ResetEffects");
}

void HudMeter::Awake()
{
    // Without a live root the particles field keeps what it held, and ShowFull tests it before
    // playing.
    if (Alive(effectsRoot.Get()))
        particles = effectsRoot->get_transform()->GetComponentInChildren<OrvexEngine::ParticleSystem>();
}

void HudMeter::SetFill(float amount)
{
    // The stop comes first, or a running tween would write its next value over this amount. As
    // that tween's completion will not come, the idle colour is put back here too.
    Tween::TweenLibrary::Stop(fillSprite->get_gameObject());
    fillSprite->set_fillAmount(amount);
    fillSprite->set_color(idleColor);
}

void HudMeter::AnimateFill(float duration, float target)
{
    const Ref<OrvexEngine::GameObject> bar = fillSprite->get_gameObject();
    Tween::TweenLibrary::Stop(bar);
    fillSprite->set_color(animatingColor);
    const Ref<OrvexEngine::GameObject> self = get_gameObject();
    // The tween runs on the bar, but its messages go to this meter's object, where the handlers
    // are. From a fill of 0.25 to a target of 1 in 2 seconds, the linear easing stands at 0.625
    // after one second.
    Tween::TweenLibrary::ValueTo(
        bar, Tween::TweenLibrary::Hash("from", fillSprite->get_fillAmount(), "to", target, "time", duration,
                                       "easetype", Tween::EaseType::Linear, "onupdate",
                                       brisol::NewStringFromUTF8(kFillUpdateMessage), "onupdatetarget", self,
                                       "oncomplete", brisol::NewStringFromUTF8(kFillCompleteMessage),
                                       "oncompletetarget", self));
}

void HudMeter::OnFillUpdate(float value)
{
    fillSprite->set_fillAmount(value);
}

void HudMeter::OnFillComplete()
{
    fillSprite->set_color(idleColor);
}

void HudMeter::ShowFull()
{
    isFull = true;
    // A call while already full, as RestoreEffects makes it, starts the effects over, sound
    // included.
    PlayEffects(get_gameObject());
    if (Alive(particles.Get()))
        particles->Play(true);
    if (const Ref<GameAudio> audio = GameAudio::get_Instance())
        audio->PlaySound(kFullSound, 1.0f, 1.0f);
}

void HudMeter::PlayEffects(Ref<OrvexEngine::GameObject> root)
{
    const auto widgets = Below<Toolkit::UIWidget>(root);
    for (int32_t i = 0; widgets && i < widgets->get_Count(); ++i)
    {
        const Ref<Toolkit::UIWidget> widget = widgets->get_Item(i);
        if (!Alive(widget.Get()))
            continue;
        // Just the alpha changes, so each widget keeps its own tint; this also raises a widget
        // that ResetEffects left at 0.
        widget->set_color(WithAlpha(widget->get_color(), 1.0f));
        // One pulse for the meter, started again for every widget as it
        // always was: the restart is what keeps the pulse in phase.
        const Ref<Toolkit::UITweener> pulse = root->GetComponentInChildren<Toolkit::UITweener>(false);
        pulse->easing = Toolkit::TweenEasing::EaseInOut;
        pulse->playback = Toolkit::TweenPlayback::PingPong;
        pulse->Play(true);
    }
    const auto pulses = Below<MaterialPulse>(root);
    for (int32_t i = 0; pulses && i < pulses->get_Count(); ++i)
        pulses->get_Item(i)->Begin();
}

void HudMeter::ClearFull()
{
    // With the flag down, a later RestoreEffects does nothing.
    isFull = false;
    ResetEffects(get_gameObject());
}

void HudMeter::ResetEffects(Ref<OrvexEngine::GameObject> root)
{
    const auto tweeners = Below<Toolkit::UITweener>(root);
    for (int32_t i = 0; tweeners && i < tweeners->get_Count(); ++i)
    {
        // The tweeners go off before the alphas below are written, since one still running could
        // overwrite the resting look: base at 1, highlight at 0.
        if (Alive(tweeners->get_Item(i).Get()))
            tweeners->get_Item(i)->set_enabled(false);
    }
    baseWidget->set_color(WithAlpha(baseWidget->get_color(), 1.0f));
    highlightWidget->set_color(WithAlpha(highlightWidget->get_color(), 0.0f));
    const Ref<MaterialPulse> pulse = root->GetComponentInChildren<MaterialPulse>(false);
    if (pulse)
        pulse->End();
}

void HudMeter::HideEffects()
{
    // The flag stays up, which is how RestoreEffects knows that the effects are due again.
    if (isFull)
        ResetEffects(get_gameObject());
}

void HudMeter::RestoreEffects()
{
    if (isFull)
        ShowFull();
}

void HudMeter::RefreshIcon()
{
    effectsRoot->GetComponent<PowerUpIcon>()->Refresh();
    // This recolours the bar even during an animation; the fill goes on, because OnFillUpdate
    // writes the amount alone.
    fillSprite->set_color(idleColor);
}
} // namespace Game
