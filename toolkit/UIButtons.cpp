#include "toolkit/UIButtons.h"

#include "platform/brisol/Array.h"
#include "platform/brisol/StringFunctions.h"
#include "scriptapi/Input.h"
#include "toolkit/ToolkitLiterals.h"
#include "toolkit/TweenScale.h"
#include "toolkit/UICamera.h"

BRISOL_REGISTER_ENUM(Toolkit::ButtonTrigger, "Bilm", "", "ButtonTrigger")
{
    c.Value("Click", Toolkit::ButtonTrigger::Click);
    c.Value("HoverIn", Toolkit::ButtonTrigger::HoverIn);
    c.Value("HoverOut", Toolkit::ButtonTrigger::HoverOut);
    c.Value("Press", Toolkit::ButtonTrigger::Press);
    c.Value("Release", Toolkit::ButtonTrigger::Release);
    c.Value("DoubleClick", Toolkit::ButtonTrigger::DoubleClick);
}

namespace Toolkit
{

using brisol::Ref;
using OrvexEngine::GameObject;
using OrvexEngine::Vector3;

namespace
{

constexpr int32_t kKeyTab = 9;
constexpr int32_t kKeyUp = 273;
constexpr int32_t kKeyDown = 274;
constexpr int32_t kKeyRight = 275;
constexpr int32_t kKeyLeft = 276;
constexpr int32_t kKeyRightShift = 303;
constexpr int32_t kKeyLeftShift = 304;

void Select(const Ref<UIButtonKeys>& link)
{
    UICamera::set_selectedObject(link->get_gameObject());
}

} // namespace

BRISOL_REGISTER(UIButtonScale, "Bilm", "")
void UIButtonScale::Bind(brisol::ClassBuilder<UIButtonScale>& c)
{
    c.Field("tweenTarget", &UIButtonScale::tweenTarget);
    c.Field("hover", &UIButtonScale::hover);
    c.Field("pressed", &UIButtonScale::pressed);
    c.Field("duration", &UIButtonScale::duration);
    c.Field("restScale", &UIButtonScale::restScale);
    c.Field("initialized", &UIButtonScale::initialized);
    c.Field("started", &UIButtonScale::started);
    c.Field("highlighted", &UIButtonScale::highlighted);
    c.Method<&UIButtonScale::Start>("Start");
    c.Method<&UIButtonScale::OnEnable>("OnEnable");
    c.Method<&UIButtonScale::OnDisable>("OnDisable");
    c.Method<&UIButtonScale::OnPress>(Literals::kOnPress);
    c.Method<&UIButtonScale::OnHover>(Literals::kOnHover);
}

void UIButtonScale::ctor()
{
    hover = Vector3(1.1f, 1.1f, 1.1f);
    pressed = Vector3(1.05f, 1.05f, 1.05f);
    duration = 0.2f;
}

void UIButtonScale::Start()
{
    started = true;
}

void UIButtonScale::OnEnable()
{
    // A button enabled again while it was hovered shows its true state.
    if (started && highlighted)
        OnHover(UICamera::IsHighlighted(get_gameObject()));
}

void UIButtonScale::OnDisable()
{
    if (!tweenTarget)
        return;
    if (Ref<TweenScale> tween = tweenTarget->get_gameObject()->GetComponent<TweenScale>())
    {
        tween->set_scale(restScale);
        tween->set_enabled(false);
    }
}

void UIButtonScale::Init()
{
    initialized = true;
    if (!tweenTarget)
        tweenTarget = get_transform();
    restScale = tweenTarget->get_localScale();
}

void UIButtonScale::TweenTo(Vector3 scale)
{
    Ref<TweenScale> tween = TweenScale::Begin(tweenTarget->get_gameObject(), duration, scale);
    tween->easing = TweenEasing::EaseInOut;
}

void UIButtonScale::OnPress(bool isPressed)
{
    if (!get_enabled())
        return;
    if (!initialized)
        Init();
    if (isPressed)
        TweenTo(Vector3::Scale(restScale, pressed));
    else
        TweenTo(UICamera::IsHighlighted(get_gameObject()) ? Vector3::Scale(restScale, hover) : restScale);
}

void UIButtonScale::OnHover(bool isOver)
{
    if (!get_enabled())
        return;
    if (!initialized)
        Init();
    TweenTo(isOver ? Vector3::Scale(restScale, hover) : restScale);
    highlighted = isOver;
}

BRISOL_REGISTER(UIButtonMessage, "Bilm", "")
void UIButtonMessage::Bind(brisol::ClassBuilder<UIButtonMessage>& c)
{
    c.Field("target", &UIButtonMessage::target);
    c.Field("functionName", &UIButtonMessage::functionName);
    c.Field("trigger", &UIButtonMessage::trigger);
    c.Field("includeChildren", &UIButtonMessage::includeChildren);
    c.Field("started", &UIButtonMessage::started);
    c.Field("highlighted", &UIButtonMessage::highlighted);
    c.Method<&UIButtonMessage::Start>("Start");
    c.Method<&UIButtonMessage::OnEnable>("OnEnable");
    c.Method<&UIButtonMessage::OnHover>(Literals::kOnHover);
    c.Method<&UIButtonMessage::OnPress>(Literals::kOnPress);
    c.Method<&UIButtonMessage::OnClick>(Literals::kOnClick);
    c.Method<&UIButtonMessage::OnDoubleClick>(Literals::kOnDoubleClick);
}

void UIButtonMessage::Start()
{
    started = true;
}

void UIButtonMessage::OnEnable()
{
    if (started && highlighted)
        OnHover(UICamera::IsHighlighted(get_gameObject()));
}

void UIButtonMessage::OnHover(bool isOver)
{
    if (!get_enabled())
        return;
    if ((isOver && trigger == ButtonTrigger::HoverIn) || (!isOver && trigger == ButtonTrigger::HoverOut))
        Send();
    highlighted = isOver;
}

void UIButtonMessage::OnPress(bool isPressed)
{
    if (!get_enabled())
        return;
    if ((isPressed && trigger == ButtonTrigger::Press) || (!isPressed && trigger == ButtonTrigger::Release))
        Send();
}

void UIButtonMessage::OnClick()
{
    if (get_enabled() && trigger == ButtonTrigger::Click)
        Send();
}

void UIButtonMessage::OnDoubleClick()
{
    if (get_enabled() && trigger == ButtonTrigger::DoubleClick)
        Send();
}

void UIButtonMessage::Send()
{
    if (brisol::IsNullOrEmpty(functionName.Get()))
        return;
    if (!target)
        target = get_gameObject();
    if (!includeChildren)
    {
        target->SendMessage(functionName, get_gameObject(), OrvexEngine::SendMessageOptions::DontRequireReceiver);
        return;
    }
    // Every object of the hierarchy carries a transform, so each active one
    // hears the message once.
    Ref<brisol::Array> transforms = target->GetComponentsInChildren<OrvexEngine::Transform>();
    for (size_t index = 0; !transforms.IsNull() && index < transforms->GetLength(); ++index)
        if (Ref<OrvexEngine::Transform> transform =
                Ref<OrvexEngine::Transform>::FromObject(transforms->GetObject(index).Get()))
            transform->get_gameObject()->SendMessage(functionName, get_gameObject(),
                                                     OrvexEngine::SendMessageOptions::DontRequireReceiver);
}

BRISOL_REGISTER(UIButtonKeys, "Bilm", "")
void UIButtonKeys::Bind(brisol::ClassBuilder<UIButtonKeys>& c)
{
    c.Field("startsSelected", &UIButtonKeys::startsSelected);
    c.Field("selectOnClick", &UIButtonKeys::selectOnClick);
    c.Field("selectOnUp", &UIButtonKeys::selectOnUp);
    c.Field("selectOnDown", &UIButtonKeys::selectOnDown);
    c.Field("selectOnLeft", &UIButtonKeys::selectOnLeft);
    c.Field("selectOnRight", &UIButtonKeys::selectOnRight);
    c.Method<&UIButtonKeys::Start>("Start");
    c.Method<&UIButtonKeys::OnKey>(Literals::kOnKey);
    c.Method<&UIButtonKeys::OnClick>(Literals::kOnClick);
}

void UIButtonKeys::Start()
{
    if (!startsSelected)
        return;
    Ref<GameObject> selection = UICamera::get_selectedObject();
    if (!selection || !selection->get_active())
        UICamera::set_selectedObject(get_gameObject());
}

void UIButtonKeys::OnKey(int32_t key)
{
    if (!get_enabled() || !get_gameObject()->get_active())
        return;
    Ref<UIButtonKeys> link;
    switch (key)
    {
    case kKeyUp:
        link = selectOnUp;
        break;
    case kKeyDown:
        link = selectOnDown;
        break;
    case kKeyRight:
        link = selectOnRight;
        break;
    case kKeyLeft:
        link = selectOnLeft;
        break;
    case kKeyTab:
    {
        const bool shift = OrvexEngine::Input::GetKeyInt(kKeyLeftShift) || OrvexEngine::Input::GetKeyInt(kKeyRightShift);
        const Ref<UIButtonKeys> order[4] = {shift ? selectOnLeft : selectOnRight, shift ? selectOnUp : selectOnDown,
                                            shift ? selectOnDown : selectOnUp, shift ? selectOnRight : selectOnLeft};
        for (const Ref<UIButtonKeys>& candidate : order)
            if (candidate)
            {
                link = candidate;
                break;
            }
        break;
    }
    default:
        return;
    }
    if (link)
        Select(link);
}

void UIButtonKeys::OnClick()
{
    if (get_enabled() && selectOnClick)
        Select(selectOnClick);
}

} // namespace Toolkit
