/*
 * Passes each change of state through Set, whether it comes from a click, set_isChecked, Start or
 * another radio member. Before Start, Set only records the state and adjusts the sprite.
 * Afterwards it turns off the rest of the group, fades the mark, calls the delegate, sends the
 * message and plays the animation, in that order. The two controlled classes take the reported
 * state and switch their target with it.
 */
#include "toolkit/UICheckbox.h"

#include "platform/brisol/Array.h"
#include "platform/brisol/Boxing.h"
#include "platform/brisol/StringFunctions.h"
#include "toolkit/ActiveAnimation.h"
#include "toolkit/ToolkitLiterals.h"
#include "toolkit/TweenColor.h"
#include "toolkit/UITools.h"

namespace Toolkit
{

using brisol::Ref;

namespace
{

// Gives the static its starting value: no box until a first message is sent.
Ref<UICheckbox> NoCheckbox()
{
    return nullptr;
}

constexpr float kCheckFadeSeconds = 0.2f;

} // namespace

brisol::ClassStatic<Ref<UICheckbox>> UICheckbox::current(&NoCheckbox);

BRISOL_REGISTER_NAMED(UICheckboxStateHandler, "Bilm", "", "UICheckbox/StateHandler")
void UICheckboxStateHandler::Bind(brisol::ClassBuilder<UICheckboxStateHandler>&) {}

BRISOL_REGISTER(UICheckbox, "Bilm", "")
void UICheckbox::Bind(brisol::ClassBuilder<UICheckbox>& c)
{
    c.Field("checkSprite", &UICheckbox::checkSprite);
    c.Field("checkAnimation", &UICheckbox::checkAnimation);
    c.Field("startsChecked", &UICheckbox::startsChecked);
    c.Field("radioButtonRoot", &UICheckbox::radioButtonRoot);
    c.Field("optionCanBeNone", &UICheckbox::optionCanBeNone);
    c.Field("eventReceiver", &UICheckbox::eventReceiver);
    c.Field("functionName", &UICheckbox::functionName);
    c.Field("onStateChange", &UICheckbox::onStateChange);
    c.Field("parentIsGroup", &UICheckbox::parentIsGroup);
    c.Field("currentState", &UICheckbox::currentState);
    c.Field("started", &UICheckbox::started);
    c.Field("cachedTransform", &UICheckbox::cachedTransform);
    c.Method<&UICheckbox::Awake>("Awake");
    c.Method<&UICheckbox::Start>("Start");
    c.Method<&UICheckbox::OnClick>(Literals::kOnClick);
}

void UICheckbox::ctor()
{
    startsChecked = true;
    functionName = brisol::NewStringFromUTF8(Literals::kOnActivate);
    currentState = true;
}

void UICheckbox::Awake()
{
    cachedTransform = get_transform();
    if (checkSprite)
        checkSprite->set_alpha(startsChecked ? 1.0f : 0.0f);
    // The flag is used once and cleared. An explicitly assigned root wins over the parent.
    if (parentIsGroup)
    {
        parentIsGroup = false;
        if (!radioButtonRoot)
            radioButtonRoot = cachedTransform->get_parent();
    }
}

void UICheckbox::Start()
{
    if (!eventReceiver)
        eventReceiver = get_gameObject();
    // Inverted first so the starting state is a real change and is reported.
    currentState = !startsChecked;
    // Must be set before the call below, which would otherwise only record the state and report
    // nothing. If two members of a group both start checked, the first to start turns the other's
    // startsChecked off, so the second then starts unchecked.
    started = true;
    Set(startsChecked);
}

void UICheckbox::OnClick()
{
    // Clicking the lit member of a group that may not be empty asks for off, which set_isChecked
    // drops, so nothing is reported.
    if (get_enabled())
        set_isChecked(!get_isChecked());
}

void UICheckbox::set_isChecked(bool value)
{
    if (radioButtonRoot && !value && !optionCanBeNone && started)
        return;
    Set(value);
}

void UICheckbox::Set(bool state)
{
    // Also reached for group members that have not started: they remember the new state in
    // startsChecked, and their own Start reports it.
    if (!started)
    {
        currentState = state;
        startsChecked = state;
        if (checkSprite)
            checkSprite->set_alpha(state ? 1.0f : 0.0f);
        return;
    }
    // Setting the same state again is silent, which also ends the call early if a receiver sets
    // the value it was just told.
    if (currentState == state)
        return;
    if (state && radioButtonRoot)
    {
        // The other members say they are off before this one says it is on.
        Ref<brisol::Array> members = radioButtonRoot->GetComponentsInChildren<UICheckbox>(true);
        for (size_t index = 0; !members.IsNull() && index < members->GetLength(); ++index)
        {
            // Set is called directly because set_isChecked would refuse to turn a started radio
            // member off. Nested boxes with a different root are left alone.
            Ref<UICheckbox> member = Ref<UICheckbox>::FromObject(members->GetObject(index).Get());
            if (member && member.Get() != this && member->radioButtonRoot == radioButtonRoot)
                member->Set(false);
        }
    }
    // Stored before anything is reported, so receivers that read get_isChecked see the new state.
    currentState = state;
    if (checkSprite)
    {
        // Only the alpha is changed, so the mark keeps its tint. The sprite ends up enabled even
        // if it was disabled before.
        OrvexEngine::Color color = checkSprite->get_color();
        color.a = currentState ? 1.0f : 0.0f;
        checkSprite->set_enabled(false);
        checkSprite->set_enabled(true);
        TweenColor::Begin(checkSprite->get_gameObject(), kCheckFadeSeconds, color);
    }
    if (onStateChange)
        onStateChange->Invoke(currentState);
    if (eventReceiver && !brisol::IsNullOrEmpty(functionName.Get()))
    {
        // Lets the receiver find out which box sent the message, since the argument carries only
        // the state.
        current = Ref<UICheckbox>(this);
        eventReceiver->SendMessage(functionName, brisol::Box<bool>(currentState),
                                   OrvexEngine::SendMessageOptions::DontRequireReceiver);
    }
    if (checkAnimation)
        ActiveAnimation::Play(checkAnimation, state ? PlayDirection::Forward : PlayDirection::Reverse);
}

BRISOL_REGISTER(UICheckboxControlledComponent, "Bilm", "")
void UICheckboxControlledComponent::Bind(brisol::ClassBuilder<UICheckboxControlledComponent>& c)
{
    c.Field("target", &UICheckboxControlledComponent::target);
    c.Field("inverse", &UICheckboxControlledComponent::inverse);
    c.Field("usingDelegate", &UICheckboxControlledComponent::usingDelegate);
    c.Method<&UICheckboxControlledComponent::Start>("Start");
    c.Method<&UICheckboxControlledComponent::OnActivate>(Literals::kOnActivate);
    c.Method<&UICheckboxControlledComponent::Activate>("Activate");
}

void UICheckboxControlledComponent::Start()
{
    Ref<UICheckbox> checkbox = GetComponent<UICheckbox>();
    if (!checkbox)
        return;
    // Set only when a box is found here. Otherwise the flag stays off and OnActivate serves
    // messages sent by a box on another object.
    usingDelegate = true;
    Ref<UICheckboxStateHandler> handler =
        brisol::MakeDelegate<UICheckboxStateHandler, &UICheckboxControlledComponent::Activate>(
            Ref<UICheckboxControlledComponent>(this));
    // Combining keeps the handlers already on the box, so several components can follow the same
    // one.
    checkbox->onStateChange =
        Ref<UICheckboxStateHandler>::FromObject(brisol::Delegate::Combine(checkbox->onStateChange, handler).Get());
}

void UICheckboxControlledComponent::OnActivate(bool isActive)
{
    // A box on the same object reports through the delegate already.
    if (!usingDelegate)
        Activate(isActive);
}

void UICheckboxControlledComponent::Activate(bool isActive)
{
    // Ignored while this component is disabled. With inverse set, a box turning on disables the
    // target.
    if (get_enabled() && target)
        target->set_enabled(inverse ? !isActive : isActive);
}

BRISOL_REGISTER(UICheckboxControlledObject, "Bilm", "")
void UICheckboxControlledObject::Bind(brisol::ClassBuilder<UICheckboxControlledObject>& c)
{
    c.Field("target", &UICheckboxControlledObject::target);
    c.Field("inverse", &UICheckboxControlledObject::inverse);
    c.Method<&UICheckboxControlledObject::OnActivate>(Literals::kOnActivate);
}

void UICheckboxControlledObject::OnActivate(bool isActive)
{
    // Unlike the component version, this has no enabled check and switches the whole object.
    if (target)
        UITools::SetActive(target, inverse ? !isActive : isActive);
}

} // namespace Toolkit
