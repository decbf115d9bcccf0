/*
 * Receives input messages on its own object and sends each one on to the target under the same
 * message name. Every handler does no more than box its argument and pick its switch; Forward then
 * decides whether the message goes out. One flag shared by all the handlers marks a message in
 * passing, which keeps rings of forwarders from looping.
 */
#include "game/screens/UIEventForwarder.h"

#include "game/screens/PrefabResources.h"
#include "platform/brisol/Boxing.h"
#include "toolkit/ToolkitLiterals.h"

namespace Game
{
namespace Literals = Toolkit::Literals;

BRISOL_REGISTER(UIEventForwarder, "Bilm", "Game")
void UIEventForwarder::Bind(brisol::ClassBuilder<UIEventForwarder>& c)
{
    c.Field("target", &UIEventForwarder::target);
    c.Field("forwardHover", &UIEventForwarder::forwardHover);
    c.Field("forwardPress", &UIEventForwarder::forwardPress);
    c.Field("forwardClick", &UIEventForwarder::forwardClick);
    c.Field("forwardDoubleClick", &UIEventForwarder::forwardDoubleClick);
    c.Field("forwardSelect", &UIEventForwarder::forwardSelect);
    c.Field("forwardDrag", &UIEventForwarder::forwardDrag);
    c.Field("forwardDrop", &UIEventForwarder::forwardDrop);
    c.Field("forwardInput", &UIEventForwarder::forwardInput);
    c.Field("forwardSubmit", &UIEventForwarder::forwardSubmit);
    // The handlers are registered under the same literals that Forward sends, so a forwarder can
    // itself be the target of another one and pass the event further along a chain.
    c.Method<&UIEventForwarder::OnHover>(Literals::kOnHover);
    c.Method<&UIEventForwarder::OnPress>(Literals::kOnPress);
    c.Method<&UIEventForwarder::OnClick>(Literals::kOnClick);
    c.Method<&UIEventForwarder::OnDoubleClick>(Literals::kOnDoubleClick);
    c.Method<&UIEventForwarder::OnSelect>(Literals::kOnSelect);
    c.Method<&UIEventForwarder::OnDrag>(Literals::kOnDrag);
    c.Method<&UIEventForwarder::OnDrop>(Literals::kOnDrop);
    c.Method<&UIEventForwarder::OnInput>(Literals::kOnInput);
    c.Method<&UIEventForwarder::OnSubmit>(Literals::kOnSubmit);
}

// Drops the message silently when its switch is off, the target is gone or another message is
// still passing. The flag covers all kinds of event: while a click is being forwarded, a hover
// that the receiver sends back here is dropped too.
void UIEventForwarder::Forward(bool enabled, const char* message, const brisol::Ref<brisol::Object>& argument)
{
    // A target that leads back here (this object, or a ring of forwarders)
    // would pass the event round without end: the second arrival stops.
    if (!enabled || forwarding || !PrefabResources::Alive(brisol::Ref<brisol::Object>(target.Get())))
        return;
    // Cleared also when a receiver throws, so the forwarder keeps working.
    struct Passing
    {
        // Held by reference, so the destructor clears the forwarder's own member and not a copy.
        bool& flag;
        ~Passing() { flag = false; }
    };
    forwarding = true;
    const Passing passing{forwarding};
    // A target that has no handler for this message is accepted without an error.
    target->SendMessage(brisol::NewStringFromUTF8(message), argument,
                        OrvexEngine::SendMessageOptions::DontRequireReceiver);
}

void UIEventForwarder::OnHover(bool isOver)
{
    // SendMessage carries a single object, so plain values are boxed. Both true and false are sent
    // on, which gives the target the end of a hover as well as its start.
    Forward(forwardHover, Literals::kOnHover, brisol::Box(isOver));
}

void UIEventForwarder::OnPress(bool isPressed)
{
    Forward(forwardPress, Literals::kOnPress, brisol::Box(isPressed));
}

void UIEventForwarder::OnClick()
{
    Forward(forwardClick, Literals::kOnClick, nullptr);
}

void UIEventForwarder::OnDoubleClick()
{
    Forward(forwardDoubleClick, Literals::kOnDoubleClick, nullptr);
}

void UIEventForwarder::OnSelect(bool selected)
{
    Forward(forwardSelect, Literals::kOnSelect, brisol::Box(selected));
}

void UIEventForwarder::OnDrag(OrvexEngine::Vector2 delta)
{
    Forward(forwardDrag, Literals::kOnDrag, brisol::Box(delta));
}

void UIEventForwarder::OnDrop(brisol::Ref<OrvexEngine::GameObject> dropped)
{
    Forward(forwardDrop, Literals::kOnDrop, brisol::Ref<brisol::Object>(dropped.Get()));
}

void UIEventForwarder::OnInput(brisol::Ref<brisol::String> text)
{
    Forward(forwardInput, Literals::kOnInput, brisol::Ref<brisol::Object>(text.Get()));
}

void UIEventForwarder::OnSubmit()
{
    Forward(forwardSubmit, Literals::kOnSubmit, nullptr);
}
} // namespace Game
