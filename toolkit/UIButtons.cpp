#include "toolkit/UIButtons.h"

#include "platform/brisol/Array.h"
#include "platform/brisol/StringFunctions.h"
#include "scriptapi/Collider.h"
#include "scriptapi/Debug.h"
#include "scriptapi/Input.h"
#include "scriptapi/Light.h"
#include "scriptapi/Material.h"
#include "scriptapi/Renderer.h"
#include "toolkit/ToolkitLiterals.h"
#include "toolkit/TweenColor.h"
#include "toolkit/TweenPosition.h"
#include "toolkit/TweenRotation.h"
#include "toolkit/TweenScale.h"
#include "toolkit/UICamera.h"
#include "toolkit/UITools.h"
#include "toolkit/UIWidget.h"

BRISOL_REGISTER_ENUM(Toolkit::ButtonTrigger, "Bilm", "", "ButtonTrigger")
{
    c.Value("Click", Toolkit::ButtonTrigger::Click);
    c.Value("HoverIn", Toolkit::ButtonTrigger::HoverIn);
    c.Value("HoverOut", Toolkit::ButtonTrigger::HoverOut);
    c.Value("Press", Toolkit::ButtonTrigger::Press);
    c.Value("Release", Toolkit::ButtonTrigger::Release);
    c.Value("DoubleClick", Toolkit::ButtonTrigger::DoubleClick);
}

BRISOL_REGISTER_ENUM(Toolkit::PlayTrigger, "Bilm", "", "PlayTrigger")
{
    c.Value("Click", Toolkit::PlayTrigger::Click);
    c.Value("Hover", Toolkit::PlayTrigger::Hover);
    c.Value("Press", Toolkit::PlayTrigger::Press);
    c.Value("HoverIn", Toolkit::PlayTrigger::HoverIn);
    c.Value("HoverOut", Toolkit::PlayTrigger::HoverOut);
    c.Value("PressDown", Toolkit::PlayTrigger::PressDown);
    c.Value("PressUp", Toolkit::PlayTrigger::PressUp);
    c.Value("Activate", Toolkit::PlayTrigger::Activate);
    c.Value("ActivateOn", Toolkit::PlayTrigger::ActivateOn);
    c.Value("ActivateOff", Toolkit::PlayTrigger::ActivateOff);
    c.Value("DoubleClick", Toolkit::PlayTrigger::DoubleClick);
    c.Value("Select", Toolkit::PlayTrigger::Select);
    c.Value("SelectOn", Toolkit::PlayTrigger::SelectOn);
    c.Value("SelectOff", Toolkit::PlayTrigger::SelectOff);
}

namespace Toolkit
{

using brisol::Ref;
using OrvexEngine::Color;
using OrvexEngine::GameObject;
using OrvexEngine::Quaternion;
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
constexpr float kEnableFadeSeconds = 0.15f;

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

BRISOL_REGISTER(UIButtonColor, "Bilm", "")
void UIButtonColor::Bind(brisol::ClassBuilder<UIButtonColor>& c)
{
    c.Field("tweenTarget", &UIButtonColor::tweenTarget);
    c.Field("hover", &UIButtonColor::hover);
    c.Field("pressed", &UIButtonColor::pressed);
    c.Field("duration", &UIButtonColor::duration);
    c.Field("restColor", &UIButtonColor::restColor);
    c.Field("initialized", &UIButtonColor::initialized);
    c.Field("started", &UIButtonColor::started);
    c.Field("highlighted", &UIButtonColor::highlighted);
    c.Method<&UIButtonColor::Start>("Start");
    c.Method<&UIButtonColor::OnEnable>("OnEnable");
    c.Method<&UIButtonColor::OnDisable>("OnDisable");
    c.Method<&UIButtonColor::OnPress>(Literals::kOnPress);
    c.Method<&UIButtonColor::OnHover>(Literals::kOnHover);
}

void UIButtonColor::ctor()
{
    hover = Color(0.6f, 1.0f, 0.2f, 1.0f);
    pressed = Color(0.5f, 0.5f, 0.5f, 1.0f);
    duration = 0.2f;
}

Color UIButtonColor::get_defaultColor()
{
    if (!initialized)
        Init();
    return restColor;
}

void UIButtonColor::set_defaultColor(Color value)
{
    if (!initialized)
        Init();
    restColor = value;
}

void UIButtonColor::Start()
{
    started = true;
}

void UIButtonColor::OnEnable()
{
    EnableColor();
}

void UIButtonColor::EnableColor()
{
    if (started && highlighted)
        HoverColor(UICamera::IsHighlighted(get_gameObject()));
}

void UIButtonColor::OnDisable()
{
    if (!tweenTarget)
        return;
    if (Ref<TweenColor> tween = tweenTarget->GetComponent<TweenColor>())
    {
        tween->set_color(restColor);
        tween->set_enabled(false);
    }
}

void UIButtonColor::Init()
{
    initialized = true;
    if (!tweenTarget)
        tweenTarget = get_gameObject();
    if (Ref<UIWidget> widget = tweenTarget->GetComponent<UIWidget>())
    {
        restColor = widget->get_color();
        return;
    }
    if (Ref<OrvexEngine::Renderer> renderer = tweenTarget->GetComponent<OrvexEngine::Renderer>())
    {
        restColor = renderer->get_material()->get_color();
        return;
    }
    if (Ref<OrvexEngine::Light> light = tweenTarget->GetComponent<OrvexEngine::Light>())
    {
        restColor = light->get_color();
        return;
    }
    tweenTarget = nullptr;
    OrvexEngine::Debug::LogWarning(
        brisol::Concat(UITools::GetHierarchy(get_gameObject()).Get(),
                       brisol::NewStringFromUTF8(Literals::kNothingToColorText).Get()),
        Ref<UIButtonColor>(this));
    set_enabled(false);
}

void UIButtonColor::OnPress(bool isPressed)
{
    PressColor(isPressed);
}

void UIButtonColor::OnHover(bool isOver)
{
    HoverColor(isOver);
}

void UIButtonColor::PressColor(bool isPressed)
{
    if (!initialized)
        Init();
    if (!get_enabled() || !tweenTarget)
        return;
    const Color to = isPressed ? pressed : (UICamera::IsHighlighted(get_gameObject()) ? hover : restColor);
    TweenColor::Begin(tweenTarget, duration, to);
}

void UIButtonColor::HoverColor(bool isOver)
{
    if (!get_enabled())
        return;
    if (!initialized)
        Init();
    if (!tweenTarget)
        return;
    TweenColor::Begin(tweenTarget, duration, isOver ? hover : restColor);
    highlighted = isOver;
}

BRISOL_REGISTER(UIPushButton, "Bilm", "")
void UIPushButton::Bind(brisol::ClassBuilder<UIPushButton>& c)
{
    c.Field("disabledColor", &UIPushButton::disabledColor);
}

void UIPushButton::ctor()
{
    disabledColor = Color(0.5f, 0.5f, 0.5f, 1.0f);
}

bool UIPushButton::get_isEnabled()
{
    Ref<OrvexEngine::Collider> collider = GetComponent<OrvexEngine::Collider>();
    return collider && collider->get_enabled();
}

void UIPushButton::set_isEnabled(bool value)
{
    Ref<OrvexEngine::Collider> collider = GetComponent<OrvexEngine::Collider>();
    if (!collider || collider->get_enabled() == value)
        return;
    collider->set_enabled(value);
    UpdateColor(value, false);
}

void UIPushButton::OnEnable()
{
    if (get_isEnabled())
        EnableColor();
    else
        UpdateColor(false, true);
}

void UIPushButton::OnPress(bool isPressed)
{
    if (get_isEnabled())
        PressColor(isPressed);
}

void UIPushButton::OnHover(bool isOver)
{
    if (get_isEnabled())
        HoverColor(isOver);
}

void UIPushButton::UpdateColor(bool shouldBeEnabled, bool immediate)
{
    if (!initialized)
        Init();
    if (!tweenTarget)
        return;
    Ref<TweenColor> tween =
        TweenColor::Begin(tweenTarget, kEnableFadeSeconds, shouldBeEnabled ? restColor : disabledColor);
    if (immediate)
    {
        tween->set_color(tween->to);
        tween->set_enabled(false);
    }
}

BRISOL_REGISTER(UIButtonOffset, "Bilm", "")
void UIButtonOffset::Bind(brisol::ClassBuilder<UIButtonOffset>& c)
{
    c.Field("tweenTarget", &UIButtonOffset::tweenTarget);
    c.Field("hover", &UIButtonOffset::hover);
    c.Field("pressed", &UIButtonOffset::pressed);
    c.Field("duration", &UIButtonOffset::duration);
    c.Field("restPosition", &UIButtonOffset::restPosition);
    c.Field("initialized", &UIButtonOffset::initialized);
    c.Field("started", &UIButtonOffset::started);
    c.Field("highlighted", &UIButtonOffset::highlighted);
    c.Method<&UIButtonOffset::Start>("Start");
    c.Method<&UIButtonOffset::OnEnable>("OnEnable");
    c.Method<&UIButtonOffset::OnDisable>("OnDisable");
    c.Method<&UIButtonOffset::OnPress>(Literals::kOnPress);
    c.Method<&UIButtonOffset::OnHover>(Literals::kOnHover);
}

void UIButtonOffset::ctor()
{
    pressed = Vector3(2.0f, -2.0f, 0.0f);
    duration = 0.2f;
}

void UIButtonOffset::Start()
{
    started = true;
}

void UIButtonOffset::OnEnable()
{
    if (started && highlighted)
        OnHover(UICamera::IsHighlighted(get_gameObject()));
}

void UIButtonOffset::OnDisable()
{
    if (!tweenTarget)
        return;
    if (Ref<TweenPosition> tween = tweenTarget->get_gameObject()->GetComponent<TweenPosition>())
    {
        tween->set_position(restPosition);
        tween->set_enabled(false);
    }
}

void UIButtonOffset::Init()
{
    initialized = true;
    if (!tweenTarget)
        tweenTarget = get_transform();
    restPosition = tweenTarget->get_localPosition();
}

void UIButtonOffset::TweenTo(Vector3 position)
{
    TweenPosition::Begin(tweenTarget->get_gameObject(), duration, position)->easing = TweenEasing::EaseInOut;
}

void UIButtonOffset::OnPress(bool isPressed)
{
    if (!get_enabled())
        return;
    if (!initialized)
        Init();
    if (isPressed)
        TweenTo(restPosition + pressed);
    else
        TweenTo(UICamera::IsHighlighted(get_gameObject()) ? restPosition + hover : restPosition);
}

void UIButtonOffset::OnHover(bool isOver)
{
    if (!get_enabled())
        return;
    if (!initialized)
        Init();
    TweenTo(isOver ? restPosition + hover : restPosition);
    highlighted = isOver;
}

BRISOL_REGISTER(UIButtonRotation, "Bilm", "")
void UIButtonRotation::Bind(brisol::ClassBuilder<UIButtonRotation>& c)
{
    c.Field("tweenTarget", &UIButtonRotation::tweenTarget);
    c.Field("hover", &UIButtonRotation::hover);
    c.Field("pressed", &UIButtonRotation::pressed);
    c.Field("duration", &UIButtonRotation::duration);
    c.Field("restRotation", &UIButtonRotation::restRotation);
    c.Field("initialized", &UIButtonRotation::initialized);
    c.Field("started", &UIButtonRotation::started);
    c.Field("highlighted", &UIButtonRotation::highlighted);
    c.Method<&UIButtonRotation::Start>("Start");
    c.Method<&UIButtonRotation::OnEnable>("OnEnable");
    c.Method<&UIButtonRotation::OnDisable>("OnDisable");
    c.Method<&UIButtonRotation::OnPress>(Literals::kOnPress);
    c.Method<&UIButtonRotation::OnHover>(Literals::kOnHover);
}

void UIButtonRotation::ctor()
{
    duration = 0.2f;
}

void UIButtonRotation::Start()
{
    started = true;
}

void UIButtonRotation::OnEnable()
{
    if (started && highlighted)
        OnHover(UICamera::IsHighlighted(get_gameObject()));
}

void UIButtonRotation::OnDisable()
{
    if (!tweenTarget)
        return;
    if (Ref<TweenRotation> tween = tweenTarget->get_gameObject()->GetComponent<TweenRotation>())
    {
        tween->set_rotation(restRotation);
        tween->set_enabled(false);
    }
}

void UIButtonRotation::Init()
{
    initialized = true;
    if (!tweenTarget)
        tweenTarget = get_transform();
    restRotation = tweenTarget->get_localRotation();
}

void UIButtonRotation::TweenTo(Quaternion rotation)
{
    TweenRotation::Begin(tweenTarget->get_gameObject(), duration, rotation)->easing = TweenEasing::EaseInOut;
}

void UIButtonRotation::OnPress(bool isPressed)
{
    if (!get_enabled())
        return;
    if (!initialized)
        Init();
    if (isPressed)
        TweenTo(restRotation * Quaternion::Euler(pressed));
    else
        TweenTo(UICamera::IsHighlighted(get_gameObject()) ? restRotation * Quaternion::Euler(hover) : restRotation);
}

void UIButtonRotation::OnHover(bool isOver)
{
    if (!get_enabled())
        return;
    if (!initialized)
        Init();
    TweenTo(isOver ? restRotation * Quaternion::Euler(hover) : restRotation);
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

BRISOL_REGISTER(UIButtonPlayer, "Bilm", "")
void UIButtonPlayer::Bind(brisol::ClassBuilder<UIButtonPlayer>& c)
{
    c.Field("trigger", &UIButtonPlayer::trigger);
    c.Field("playDirection", &UIButtonPlayer::playDirection);
    c.Field("resetOnPlay", &UIButtonPlayer::resetOnPlay);
    c.Field("ifDisabledOnPlay", &UIButtonPlayer::ifDisabledOnPlay);
    c.Field("disableWhenFinished", &UIButtonPlayer::disableWhenFinished);
    c.Field("notifyTarget", &UIButtonPlayer::notifyTarget);
    c.Field("finishedMessage", &UIButtonPlayer::finishedMessage);
    c.Field("started", &UIButtonPlayer::started);
    c.Field("highlighted", &UIButtonPlayer::highlighted);
    c.Method<&UIButtonPlayer::Start>("Start");
    c.Method<&UIButtonPlayer::OnEnable>("OnEnable");
    c.Method<&UIButtonPlayer::OnHover>(Literals::kOnHover);
    c.Method<&UIButtonPlayer::OnPress>(Literals::kOnPress);
    c.Method<&UIButtonPlayer::OnActivate>(Literals::kOnActivate);
    c.Method<&UIButtonPlayer::OnSelect>(Literals::kOnSelect);
    c.Method<&UIButtonPlayer::OnClick>(Literals::kOnClick);
    c.Method<&UIButtonPlayer::OnDoubleClick>(Literals::kOnDoubleClick);
}

void UIButtonPlayer::Start()
{
    started = true;
}

void UIButtonPlayer::OnEnable()
{
    if (started && highlighted)
        OnHover(UICamera::IsHighlighted(get_gameObject()));
}

void UIButtonPlayer::PlayBothWays(bool on, PlayTrigger both, PlayTrigger onOnly, PlayTrigger offOnly)
{
    if (trigger == both || (on && trigger == onOnly) || (!on && trigger == offOnly))
        Play(on);
}

void UIButtonPlayer::OnHover(bool isOver)
{
    if (!get_enabled())
        return;
    PlayBothWays(isOver, PlayTrigger::Hover, PlayTrigger::HoverIn, PlayTrigger::HoverOut);
    highlighted = isOver;
}

void UIButtonPlayer::OnPress(bool isPressed)
{
    if (get_enabled())
        PlayBothWays(isPressed, PlayTrigger::Press, PlayTrigger::PressDown, PlayTrigger::PressUp);
}

void UIButtonPlayer::OnActivate(bool isActive)
{
    if (get_enabled())
        PlayBothWays(isActive, PlayTrigger::Activate, PlayTrigger::ActivateOn, PlayTrigger::ActivateOff);
}

// A selection change always plays forward, also on deselection.
void UIButtonPlayer::OnSelect(bool isSelected)
{
    if (!get_enabled())
        return;
    if (trigger == PlayTrigger::Select || (isSelected && trigger == PlayTrigger::SelectOn) ||
        (!isSelected && trigger == PlayTrigger::SelectOff))
        Play(true);
}

void UIButtonPlayer::OnClick()
{
    if (get_enabled() && trigger == PlayTrigger::Click)
        Play(true);
}

void UIButtonPlayer::OnDoubleClick()
{
    if (get_enabled() && trigger == PlayTrigger::DoubleClick)
        Play(true);
}

BRISOL_REGISTER(UIButtonPlayAnimation, "Bilm", "")
void UIButtonPlayAnimation::Bind(brisol::ClassBuilder<UIButtonPlayAnimation>& c)
{
    c.Field("target", &UIButtonPlayAnimation::target);
    c.Field("clipName", &UIButtonPlayAnimation::clipName);
    c.Field("clearSelection", &UIButtonPlayAnimation::clearSelection);
    c.Field("finishedHandler", &UIButtonPlayAnimation::finishedHandler);
}

void UIButtonPlayAnimation::ctor()
{
    playDirection = PlayDirection::Forward;
}

void UIButtonPlayAnimation::Play(bool forward)
{
    if (!target)
        target = GetComponentInChildren<OrvexEngine::Animation>();
    if (!target)
        return;
    if (clearSelection && UICamera::get_selectedObject() == get_gameObject())
        UICamera::set_selectedObject(nullptr);
    const PlayDirection direction =
        forward ? playDirection : static_cast<PlayDirection>(-static_cast<int32_t>(playDirection));
    Ref<ActiveAnimation> player =
        ActiveAnimation::Play(target, clipName, direction, ifDisabledOnPlay, disableWhenFinished);
    if (!player)
        return;
    if (resetOnPlay)
        player->Rewind();
    player->finishedHandler = finishedHandler;
    if (notifyTarget && !brisol::IsNullOrEmpty(finishedMessage.Get()))
    {
        player->notifyTarget = notifyTarget;
        player->finishedMessage = finishedMessage;
    }
    else
        player->notifyTarget = nullptr;
}

BRISOL_REGISTER(UIButtonTween, "Bilm", "")
void UIButtonTween::Bind(brisol::ClassBuilder<UIButtonTween>& c)
{
    c.Field("tweenTarget", &UIButtonTween::tweenTarget);
    c.Field("tweenGroup", &UIButtonTween::tweenGroup);
    c.Field("includeChildren", &UIButtonTween::includeChildren);
    c.Field("finishedHandler", &UIButtonTween::finishedHandler);
    c.Field("playing", &UIButtonTween::playing);
    c.Method<&UIButtonTween::Update>("Update");
}

void UIButtonTween::ctor()
{
    playDirection = PlayDirection::Forward;
}

void UIButtonTween::Start()
{
    started = true;
    if (!tweenTarget)
        tweenTarget = get_gameObject();
}

void UIButtonTween::Play(bool forward)
{
    Ref<GameObject> go = tweenTarget ? tweenTarget : get_gameObject();
    if (!go->get_active())
    {
        if (ifDisabledOnPlay != ActivationRule::ActivateFirst)
            return;
        UITools::SetActive(go, true);
    }
    playing = includeChildren ? go->GetComponentsInChildren<UITweener>() : go->GetComponents<UITweener>();
    if (playing.IsNull() || playing->GetLength() == 0)
    {
        if (disableWhenFinished != DeactivationRule::Never)
            UITools::SetActive(tweenTarget, false);
        return;
    }
    if (playDirection == PlayDirection::Reverse)
        forward = !forward;
    bool activated = false;
    for (size_t index = 0; index < playing->GetLength(); ++index)
    {
        Ref<UITweener> tween = Ref<UITweener>::FromObject(playing->GetObject(index).Get());
        if (!tween || tween->groupId != tweenGroup)
            continue;
        if (!activated && !go->get_active())
        {
            activated = true;
            UITools::SetActive(go, true);
        }
        if (playDirection == PlayDirection::Toggle)
            tween->Toggle();
        else
            tween->Play(forward);
        if (resetOnPlay)
            tween->ResetToStart();
        tween->finishedHandler = finishedHandler;
        if (notifyTarget && !brisol::IsNullOrEmpty(finishedMessage.Get()))
        {
            tween->notifyTarget = notifyTarget;
            tween->finishedMessage = finishedMessage;
        }
    }
}

void UIButtonTween::Update()
{
    if (disableWhenFinished == DeactivationRule::Never || playing.IsNull())
        return;
    bool allInDirection = true;
    for (size_t index = 0; index < playing->GetLength(); ++index)
    {
        Ref<UITweener> tween = Ref<UITweener>::FromObject(playing->GetObject(index).Get());
        if (!tween)
            continue;
        if (tween->get_enabled())
            return;
        const PlayDirection wanted = disableWhenFinished == DeactivationRule::AfterForward ? PlayDirection::Forward
                                                                                          : PlayDirection::Reverse;
        allInDirection = allInDirection && tween->get_direction() == wanted;
    }
    if (allInDirection)
        UITools::SetActive(tweenTarget, false);
    playing = nullptr;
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
