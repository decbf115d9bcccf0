/*
 * Sends pointer messages to game objects and checks what two adapter components make of them:
 * UIEventListener turns a message into calls on a delegate, and UIForwardEvents passes it on to
 * another object. Handler calls are noted in Calls() and messages reaching a target in
 * ToolkitEvents::Log(). The tests compare whole lists, so a missing, doubled or misplaced call
 * fails as surely as a wrong one.
 */
#include "tests/toolkit/EventFrameFixture.h"

#include "platform/brisol/Delegate.h"
#include "toolkit/UIEventListener.h"

#include <gmock/gmock.h>

namespace ToolkitListeners
{

// The list lives as long as the process, so entries outlast the test that made them; a test has to
// clear it before counting.
std::vector<std::string>& Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

class Subscriber : public brisol::Object
{
    BRISOL_CLASS(Subscriber, brisol::Object)

public:
    void First(brisol::Ref<OrvexEngine::GameObject> go, bool state)
    {
        // The object's name goes into the entry to show that the listener hands its own game
        // object to the handler.
        Calls().push_back(brisol::StringToUTF8(go->get_name().Get()) + " first " + (state ? "down" : "up"));
    }
    void Second(brisol::Ref<OrvexEngine::GameObject>, bool state)
    {
        Calls().push_back(std::string("second ") + (state ? "down" : "up"));
    }
};

BRISOL_REGISTER_NAMED(Subscriber, "Bilm", "Game", "ToolkitListenerSubscriber")
void Subscriber::Bind(brisol::ClassBuilder<Subscriber>& c)
{
    c.Method<&Subscriber::First>("First");
    c.Method<&Subscriber::Second>("Second");
}

} // namespace ToolkitListeners

namespace
{

using brisol::Ref;
using OrvexEngine::GameObject;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Toolkit::UIEventBoolHandler;
using Toolkit::UIEventListener;
using ToolkitListeners::Calls;
using ToolkitListeners::Subscriber;

class EventAdapters : public EventFrameFixture
{
protected:
    void RegisterTestClasses() override
    {
        // The override replaces the base version, so without this call the base fixture's classes
        // would stay unregistered.
        EventFrameFixture::RegisterTestClasses();
        brisol::RegisterClasses<Subscriber>();
    }
};

TEST_F(EventAdapters, TheListenerIsAddedOnceAndCallsCombinedHandlersInOrder)
{
    Ref<GameObject> thumb = AddChild("thumb");
    Ref<UIEventListener> listener = UIEventListener::Get(thumb);
    // The second Get has to find the listener that the first one added; the component count then
    // rules out a duplicate.
    EXPECT_EQ(UIEventListener::Get(thumb), listener);
    EXPECT_EQ(thumb->GetComponents<UIEventListener>()->GetLength(), 1u);

    Calls().clear();
    Ref<brisol::String> press = brisol::NewStringFromUTF8("OnPress");
    thumb->SendMessage(press, brisol::Box<bool>(true));
    EXPECT_THAT(Calls(), IsEmpty()) << "no handler, nothing called";

    Ref<Subscriber> subscriber = brisol::New<Subscriber>();
    listener->onPress = brisol::MakeDelegate<UIEventBoolHandler, &Subscriber::First>(subscriber);
    // Combine returns the joined delegate instead of changing onPress, so the result is stored
    // back, after a cast from the general delegate type to the handler type.
    listener->onPress = Ref<UIEventBoolHandler>::FromObject(
        brisol::Delegate::Combine(listener->onPress,
                                  brisol::MakeDelegate<UIEventBoolHandler, &Subscriber::Second>(subscriber))
            .Get());
    thumb->SendMessage(press, brisol::Box<bool>(false));
    EXPECT_THAT(Calls(), ElementsAre("thumb first up", "second up"));
}

TEST_F(EventAdapters, TheForwarderSendsOnlySwitchedMessagesAndOnlyWithATarget)
{
    Ref<GameObject> source = AddChild("source");
    Ref<Toolkit::UIForwardEvents> forward = source->AddComponent<Toolkit::UIForwardEvents>();
    Ref<GameObject> target = AddTarget("target", 0.0f, 0.0f);
    Ref<brisol::String> click = brisol::NewStringFromUTF8("OnClick");
    forward->onClick = true;
    source->SendMessage(click);
    EXPECT_THAT(ToolkitEvents::Log(), IsEmpty());
    forward->target = target;
    source->SendMessage(click);
    // onPress was not switched on, so this message must leave no entry although a target is now
    // set.
    source->SendMessage(brisol::NewStringFromUTF8("OnPress"), brisol::Box<bool>(true));
    forward->onDrop = true;
    // The argument travels along with the message, which is why the log shows the source in
    // parentheses.
    source->SendMessage(brisol::NewStringFromUTF8("OnDrop"), source);
    EXPECT_THAT(ToolkitEvents::Log(), ElementsAre("target:OnClick", "target:OnDrop(source)"));
}

TEST_F(EventAdapters, ForwardersInACircleDeliverOnceAroundIt)
{
    // Each forwarder passes the message on while it is not already passing
    // it on, so the circle ends where it began instead of overflowing the
    // stack.
    Ref<GameObject> first = AddTarget("first", 0.0f, 0.0f);
    Ref<GameObject> second = AddTarget("second", 200.0f, 0.0f);
    Ref<Toolkit::UIForwardEvents> own = first->AddComponent<Toolkit::UIForwardEvents>();
    own->onClick = true;
    // Aimed at itself, the object logs the click once when it is sent and once when its forwarder
    // returns it. The forwarder is still busy then, so there is no third entry.
    own->target = first;
    first->SendMessage(brisol::NewStringFromUTF8("OnClick"));
    EXPECT_THAT(ToolkitEvents::Log(), ElementsAre("first:OnClick", "first:OnClick")) << "its own object";

    ToolkitEvents::Log().clear();
    own->target = second;
    Ref<Toolkit::UIForwardEvents> back = second->AddComponent<Toolkit::UIForwardEvents>();
    back->onClick = true;
    back->target = first;
    // The click is logged by first, then by second, then by first again, where the forwarder that
    // began the round is still passing it on and stops it.
    first->SendMessage(brisol::NewStringFromUTF8("OnClick"));
    EXPECT_THAT(ToolkitEvents::Log(), ElementsAre("first:OnClick", "second:OnClick", "first:OnClick"));
}

} // namespace
