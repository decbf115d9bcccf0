/*
 * Fades all widgets below an object by one alpha value and switches colliders, buttons and child
 * objects to suit. Start records each widget's own alpha, and Update calls ApplyAlpha when the
 * value changes. The level field remembers the current stage, 2 for opaque, 1 for fading and 0 for
 * hidden, so switching happens at the change of stage and not on each step of the fade.
 */
#include "toolkit/UIPanelAlpha.h"

#include "platform/brisol/New.h"
#include "toolkit/UITools.h"

#include <algorithm>

namespace Toolkit
{

using brisol::Ref;

BRISOL_REGISTER(UIPanelAlpha, "Bilm", "")
void UIPanelAlpha::Bind(brisol::ClassBuilder<UIPanelAlpha>& c)
{
    c.Field("alpha", &UIPanelAlpha::alpha);
    c.Field("colliders", &UIPanelAlpha::colliders);
    c.Field("widgets", &UIPanelAlpha::widgets);
    c.Field("baseAlphas", &UIPanelAlpha::baseAlphas);
    c.Field("lastAlpha", &UIPanelAlpha::lastAlpha);
    c.Field("level", &UIPanelAlpha::level);
    c.Field("deactivateWhenHidden", &UIPanelAlpha::deactivateWhenHidden);
    c.Field("enableCollidersWhenOpaque", &UIPanelAlpha::enableCollidersWhenOpaque);
    c.Field("disableCollidersWhenFading", &UIPanelAlpha::disableCollidersWhenFading);
    c.Field("switchedButtons", &UIPanelAlpha::switchedButtons);
    c.Method<&UIPanelAlpha::Start>("Start");
    c.Method<&UIPanelAlpha::Update>("Update");
}

void UIPanelAlpha::ctor()
{
    alpha = 1.0f;
    lastAlpha = 1.0f;
    level = 2;
    deactivateWhenHidden = true;
    enableCollidersWhenOpaque = true;
    disableCollidersWhenFading = true;
}

// Inactive children are included, so parts hidden at the start still fade in later. With no
// widgets, the component turns itself off.
void UIPanelAlpha::Start()
{
    colliders = GetComponentsInChildren<OrvexEngine::Collider>(true);
    widgets = GetComponentsInChildren<UIWidget>(true);
    const size_t count = widgets.IsNull() ? 0 : widgets->GetLength();
    if (count == 0)
    {
        set_enabled(false);
        return;
    }
    // Shares its indexes with widgets, so neither array may be reordered or resized alone.
    baseAlphas = brisol::NewArray(brisol::ClassOf<float>(), count);
    for (size_t index = 0; index < count; ++index)
        baseAlphas->At<float>(index) =
            Ref<UIWidget>::FromObject(widgets->GetObject(index).Get())->get_alpha();
    lastAlpha = std::clamp(alpha, 0.0f, 1.0f);
    level = lastAlpha > 0.99f ? 2 : (lastAlpha >= 0.01f ? 1 : 0);
    ApplyAlpha();
}

void UIPanelAlpha::Update()
{
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    // An exact comparison works because lastAlpha is a copy of an already clamped value.
    if (alpha == lastAlpha)
        return;
    lastAlpha = alpha;
    ApplyAlpha();
}

void UIPanelAlpha::SetColliders(bool enabled)
{
    for (size_t index = 0; !colliders.IsNull() && index < colliders->GetLength(); ++index)
        if (Ref<OrvexEngine::Collider> collider =
                Ref<OrvexEngine::Collider>::FromObject(colliders->GetObject(index).Get()))
            collider->set_enabled(enabled);
}

void UIPanelAlpha::SetChildrenActive(bool active)
{
    Ref<OrvexEngine::Transform> transform = get_transform();
    const int32_t children = transform->get_childCount();
    for (int32_t index = 0; index < children; ++index)
        UITools::SetActive(transform->GetChild(index)->get_gameObject(), active);
}

// Records the buttons it turns off, taking active and enabled ones alone, so that SwitchButtonsOn
// can restore just those.
void UIPanelAlpha::SwitchButtonsOff()
{
    switchedButtons = brisol::New<brisol::List<Ref<UIButtonMessage>>>();
    Ref<brisol::Array> buttons = GetComponentsInChildren<UIButtonMessage>(false);
    for (size_t index = 0; !buttons.IsNull() && index < buttons->GetLength(); ++index)
    {
        Ref<UIButtonMessage> button = Ref<UIButtonMessage>::FromObject(buttons->GetObject(index).Get());
        if (!button || !button->get_enabled())
            continue;
        button->set_enabled(false);
        switchedButtons->Add(button);
    }
}

// Only the buttons this fader switched off: one that was off before the
// fade stays off.
void UIPanelAlpha::SwitchButtonsOn()
{
    for (int32_t index = 0; switchedButtons && index < switchedButtons->get_Count(); ++index)
        if (Ref<UIButtonMessage> button = switchedButtons->get_Item(index))
            button->set_enabled(true);
    switchedButtons = nullptr;
}

void UIPanelAlpha::ApplyAlpha()
{
    for (size_t index = 0; !widgets.IsNull() && index < widgets->GetLength(); ++index)
    {
        Ref<UIWidget> widget = Ref<UIWidget>::FromObject(widgets->GetObject(index).Get());
        if (!widget)
            continue;
        OrvexEngine::Color color = widget->get_color();
        // The fade scales the recorded alpha: a widget at 0.8 shows 0.4 at half fade and returns
        // to 0.8 at full.
        color.a = alpha * baseAlphas->At<float>(index);
        widget->set_color(color);
    }
    // Leaving a resting stage comes first and arriving at one follows below, so a jump from 1 to 0
    // passes through both in one call: buttons and colliders go off, then the children are
    // deactivated.
    if (level == 2 && alpha < 0.99f)
    {
        SwitchButtonsOff();
        if (disableCollidersWhenFading)
            SetColliders(false);
        level = 1;
    }
    else if (level == 0)
    {
        // Children must be active again before a fade-in can show. The buttons stay off until the
        // fade is complete.
        SetChildrenActive(true);
        if (disableCollidersWhenFading)
            SetColliders(false);
        level = 1;
    }
    else if (level == 2)
        return;
    if (alpha < 0.01f)
    {
        if (deactivateWhenHidden)
            SetChildrenActive(false);
        level = 0;
    }
    else if (alpha > 0.99f)
    {
        if (enableCollidersWhenOpaque)
            SetColliders(true);
        // The list from the fade-out is kept through the hidden stage and used up here.
        SwitchButtonsOn();
        level = 2;
    }
}

} // namespace Toolkit
