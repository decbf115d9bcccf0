/*
 * Receives UI event messages on a game object and hands them on in two ways. UIEventListener calls
 * the delegate stored for the event, with its own game object as first argument. UIForwardEvents
 * sends the same message to a target object when the flag for that event is set, and all its
 * handlers go through Forward, which also stops loops. Both classes bind their methods under the
 * same message name constants, so a message sent on by the forwarder reaches a listener on the
 * target.
 */
#include "toolkit/UIEventListener.h"

#include "platform/brisol/Boxing.h"
#include "platform/brisol/New.h"
#include "toolkit/ToolkitLiterals.h"

namespace Toolkit
{

using brisol::Ref;
using OrvexEngine::GameObject;

// The handler types register under names nested in UIEventListener and have no fields or methods
// of their own to bind.
BRISOL_REGISTER_NAMED(UIEventVoidHandler, "Bilm", "", "UIEventListener/VoidHandler")
void UIEventVoidHandler::Bind(brisol::ClassBuilder<UIEventVoidHandler>&) {}
BRISOL_REGISTER_NAMED(UIEventBoolHandler, "Bilm", "", "UIEventListener/BoolHandler")
void UIEventBoolHandler::Bind(brisol::ClassBuilder<UIEventBoolHandler>&) {}
BRISOL_REGISTER_NAMED(UIEventFloatHandler, "Bilm", "", "UIEventListener/FloatHandler")
void UIEventFloatHandler::Bind(brisol::ClassBuilder<UIEventFloatHandler>&) {}
BRISOL_REGISTER_NAMED(UIEventVectorHandler, "Bilm", "", "UIEventListener/VectorHandler")
void UIEventVectorHandler::Bind(brisol::ClassBuilder<UIEventVectorHandler>&) {}
BRISOL_REGISTER_NAMED(UIEventObjectHandler, "Bilm", "", "UIEventListener/ObjectHandler")
void UIEventObjectHandler::Bind(brisol::ClassBuilder<UIEventObjectHandler>&) {}
BRISOL_REGISTER_NAMED(UIEventStringHandler, "Bilm", "", "UIEventListener/StringHandler")
void UIEventStringHandler::Bind(brisol::ClassBuilder<UIEventStringHandler>&) {}

BRISOL_REGISTER(UIEventListener, "Bilm", "")
void UIEventListener::Bind(brisol::ClassBuilder<UIEventListener>& c)
{
    c.Field("onSubmit", &UIEventListener::onSubmit);
    c.Field("onClick", &UIEventListener::onClick);
    c.Field("onDoubleClick", &UIEventListener::onDoubleClick);
    c.Field("onHover", &UIEventListener::onHover);
    c.Field("onPress", &UIEventListener::onPress);
    c.Field("onSelect", &UIEventListener::onSelect);
    c.Field("onScroll", &UIEventListener::onScroll);
    c.Field("onDrag", &UIEventListener::onDrag);
    c.Field("onDrop", &UIEventListener::onDrop);
    c.Field("onInput", &UIEventListener::onInput);
    // These names are what a sender uses to find the methods, so they must stay equal to the ones
    // UIForwardEvents sends.
    c.Method<&UIEventListener::OnSubmit>(Literals::kOnSubmit);
    c.Method<&UIEventListener::OnClick>(Literals::kOnClick);
    c.Method<&UIEventListener::OnDoubleClick>(Literals::kOnDoubleClick);
    c.Method<&UIEventListener::OnHover>(Literals::kOnHover);
    c.Method<&UIEventListener::OnPress>(Literals::kOnPress);
    c.Method<&UIEventListener::OnSelect>(Literals::kOnSelect);
    c.Method<&UIEventListener::OnScroll>(Literals::kOnScroll);
    c.Method<&UIEventListener::OnDrag>(Literals::kOnDrag);
    c.Method<&UIEventListener::OnDrop>(Literals::kOnDrop);
    c.Method<&UIEventListener::OnInput>(Literals::kOnInput);
}

// Repeated calls for one object return the same listener, so separate pieces of code share its
// delegate fields.
Ref<UIEventListener> UIEventListener::Get(Ref<GameObject> gameObject)
{
    Ref<UIEventListener> listener = gameObject->GetComponent<UIEventListener>();
    return listener ? listener : gameObject->AddComponent<UIEventListener>();
}

// An event without a subscriber is dropped silently. The handler receives this object, so one
// handler can serve several widgets and tell them apart; the other events below work the same way.
void UIEventListener::OnSubmit()
{
    if (onSubmit)
        onSubmit->Invoke(get_gameObject());
}

void UIEventListener::OnClick()
{
    if (onClick)
        onClick->Invoke(get_gameObject());
}

void UIEventListener::OnDoubleClick()
{
    if (onDoubleClick)
        onDoubleClick->Invoke(get_gameObject());
}

void UIEventListener::OnHover(bool isOver)
{
    if (onHover)
        onHover->Invoke(get_gameObject(), isOver);
}

void UIEventListener::OnPress(bool isPressed)
{
    if (onPress)
        onPress->Invoke(get_gameObject(), isPressed);
}

void UIEventListener::OnSelect(bool selected)
{
    if (onSelect)
        onSelect->Invoke(get_gameObject(), selected);
}

void UIEventListener::OnScroll(float delta)
{
    if (onScroll)
        onScroll->Invoke(get_gameObject(), delta);
}

void UIEventListener::OnDrag(OrvexEngine::Vector2 delta)
{
    if (onDrag)
        onDrag->Invoke(get_gameObject(), delta);
}

// The handler gets two objects: first the one this listener sits on, then the one that came with
// the message.
void UIEventListener::OnDrop(Ref<GameObject> other)
{
    if (onDrop)
        onDrop->Invoke(get_gameObject(), other);
}

void UIEventListener::OnInput(Ref<brisol::String> text)
{
    if (onInput)
        onInput->Invoke(get_gameObject(), text);
}

// There is no scroll flag or method here, so OnScroll messages are not passed on.
BRISOL_REGISTER(UIForwardEvents, "Bilm", "")
void UIForwardEvents::Bind(brisol::ClassBuilder<UIForwardEvents>& c)
{
    c.Field("target", &UIForwardEvents::target);
    c.Field("onHover", &UIForwardEvents::onHover);
    c.Field("onPress", &UIForwardEvents::onPress);
    c.Field("onClick", &UIForwardEvents::onClick);
    c.Field("onDoubleClick", &UIForwardEvents::onDoubleClick);
    c.Field("onSelect", &UIForwardEvents::onSelect);
    c.Field("onDrag", &UIForwardEvents::onDrag);
    c.Field("onDrop", &UIForwardEvents::onDrop);
    c.Field("onInput", &UIForwardEvents::onInput);
    c.Field("onSubmit", &UIForwardEvents::onSubmit);
    c.Method<&UIForwardEvents::OnHover>(Literals::kOnHover);
    c.Method<&UIForwardEvents::OnPress>(Literals::kOnPress);
    c.Method<&UIForwardEvents::OnClick>(Literals::kOnClick);
    c.Method<&UIForwardEvents::OnDoubleClick>(Literals::kOnDoubleClick);
    c.Method<&UIForwardEvents::OnSelect>(Literals::kOnSelect);
    c.Method<&UIForwardEvents::OnDrag>(Literals::kOnDrag);
    c.Method<&UIForwardEvents::OnDrop>(Literals::kOnDrop);
    c.Method<&UIForwardEvents::OnInput>(Literals::kOnInput);
    c.Method<&UIForwardEvents::OnSubmit>(Literals::kOnSubmit);
}

// Sends the message to the target unless the event is switched off, no target is set or a send is
// already running. If the target is this same object, its OnClick sends OnClick back to itself;
// the second call finds m_Forwarding set and returns. The flag is shared by all events, so a
// different message arriving here during a send is not passed on either.
void UIForwardEvents::Forward(bool on, const char* message, Ref<brisol::Object> argument)
{
    if (!on || !target || m_Forwarding)
        return;
    // Cleared however the send ends, an exception of a receiver included.
    struct Passing
    {
        // A reference to m_Forwarding, so the constructor and destructor act on the member itself.
        bool& flag;
        explicit Passing(bool& f) : flag(f) { flag = true; }
        ~Passing() { flag = false; }
    } passing(m_Forwarding);
    Ref<brisol::String> name = brisol::NewStringFromUTF8(message);
    // A null argument selects the send without a parameter. That covers the plain events, and also
    // a drop or input message whose own argument is null. A target without a matching method is
    // accepted in both cases.
    if (argument)
        target->SendMessage(name, argument, OrvexEngine::SendMessageOptions::DontRequireReceiver);
    else
        target->SendMessage(name, OrvexEngine::SendMessageOptions::DontRequireReceiver);
}

// Forward takes an object reference, so plain values are boxed first. A boxed false is still an
// object and is therefore sent as an argument.
void UIForwardEvents::OnHover(bool isOver)
{
    Forward(onHover, Literals::kOnHover, brisol::Box<bool>(isOver));
}

void UIForwardEvents::OnPress(bool isPressed)
{
    Forward(onPress, Literals::kOnPress, brisol::Box<bool>(isPressed));
}

// Null marks an event that carries no value.
void UIForwardEvents::OnClick()
{
    Forward(onClick, Literals::kOnClick, nullptr);
}

void UIForwardEvents::OnDoubleClick()
{
    Forward(onDoubleClick, Literals::kOnDoubleClick, nullptr);
}

void UIForwardEvents::OnSelect(bool selected)
{
    Forward(onSelect, Literals::kOnSelect, brisol::Box<bool>(selected));
}

void UIForwardEvents::OnDrag(OrvexEngine::Vector2 delta)
{
    Forward(onDrag, Literals::kOnDrag, brisol::Box<OrvexEngine::Vector2>(delta));
}

// Game objects and strings are already references and go through without boxing.
void UIForwardEvents::OnDrop(Ref<GameObject> other)
{
    Forward(onDrop, Literals::kOnDrop, other);
}

void UIForwardEvents::OnInput(Ref<brisol::String> text)
{
    Forward(onInput, Literals::kOnInput, text);
}

void UIForwardEvents::OnSubmit()
{
    Forward(onSubmit, Literals::kOnSubmit, nullptr);
}

} // namespace Toolkit
