/*
 * Runs the button components in an event frame and checks what they do to their own object, to a
 * target or to the selection. Some tests go the whole way from a driven mouse through the UI
 * camera; the others send OnPress, OnClick or OnKey to the object directly, which separates the
 * component from hit testing. Effects that fade or tween need frames after the event, while
 * selection, messages and collider changes are checked at once.
 */
#include "tests/toolkit/EventFrameFixture.h"

#include "scriptapi/Time.h"
#include "toolkit/TweenScale.h"
#include "toolkit/UIButtons.h"
#include "toolkit/UICamera.h"
#include "toolkit/UIWidget.h"

#include <gmock/gmock.h>

namespace
{

using brisol::Ref;
using OrvexEngine::GameObject;
using OrvexEngine::Vector3;
using ::testing::ElementsAre;
using Toolkit::UIButtonKeys;
using Toolkit::UIButtonScale;
using Toolkit::UICamera;

class Buttons : public EventFrameFixture
{
protected:
    // A desktop camera: the mouse hovers.
    void MakeMouseCamera()
    {
        // The camera turns these inputs off when it wakes on the phone platform, so they can only
        // be set after it has been made.
        MakeUICamera();
        uiCamera->mouseInput = true;
        uiCamera->keyboardInput = true;
    }

    // Long enough on the real-time clock for a 0.2 s tween to end.
    void Settle() { Step(0.5); }
};

TEST_F(Buttons, AScaleButtonGrowsOnHoverShrinksOnPressAndGrowsBackOnReleaseWhilePaused)
{
    MakeMouseCamera();
    Ref<GameObject> button = AddTarget("button", 0.0f, 0.0f, 100.0f);
    // An uneven rest scale shows that the button multiplies what it finds instead of setting a
    // fixed scale: 2.0 becomes 2.2 and the z of 1.0 becomes 1.1. It is set before the component is
    // added so that it counts as the rest scale.
    button->get_transform()->set_localScale(Vector3(2.0f, 2.0f, 1.0f));
    button->AddComponent<UIButtonScale>();
    Settle();
    // With game time stopped, the tweens can only progress on real time. The test sets the scale
    // back to 1 at its end.
    OrvexEngine::Time::set_timeScale(0.0f);
    const auto scaleX = [&] { return button->get_transform()->get_localScale().x; };

    driver->MouseAt(320.0f, 568.0f);
    // Two frames leave the tween time to end even when the event that starts it is only delivered
    // during the first.
    Settle();
    Settle();
    EXPECT_FLOAT_EQ(scaleX(), 2.2f) << "hovered: 1.1 times the rest scale";
    driver->MouseButton(0, true);
    Settle();
    Settle();
    EXPECT_FLOAT_EQ(scaleX(), 2.1f) << "pressed: 1.05 times";
    driver->MouseButton(0, false);
    Settle();
    Settle();
    EXPECT_FLOAT_EQ(scaleX(), 2.2f) << "released over it: hovered again";
    EXPECT_FLOAT_EQ(button->get_transform()->get_localScale().z, 1.1f);
    OrvexEngine::Time::set_timeScale(1.0f);
}

TEST_F(Buttons, KeyButtonsFollowTheirLinksAndTabTakesTheFirstSetLink)
{
    MakeUICamera();
    Ref<UIButtonKeys> middle = AddTarget("middle", 0.0f, 0.0f)->AddComponent<UIButtonKeys>();
    Ref<UIButtonKeys> left = AddTarget("left", -200.0f, 0.0f)->AddComponent<UIButtonKeys>();
    Ref<UIButtonKeys> below = AddTarget("below", 0.0f, -200.0f)->AddComponent<UIButtonKeys>();
    middle->startsSelected = true;
    middle->selectOnLeft = left;
    middle->selectOnDown = below;
    left->selectOnRight = middle;
    // The frame in which startsSelected takes effect.
    Step();
    EXPECT_EQ(UICamera::get_selectedObject(), middle->get_gameObject());
    Ref<brisol::String> key = brisol::NewStringFromUTF8("OnKey");
    // Key 9 is the tab key. Middle has both a left and a down link, which makes the order of the
    // search visible.
    middle->get_gameObject()->SendMessage(key, brisol::Box<int32_t>(9));
    EXPECT_EQ(UICamera::get_selectedObject(), below->get_gameObject()) << "down comes before left without shift";
    below->get_gameObject()->SendMessage(key, brisol::Box<int32_t>(276));
    EXPECT_EQ(UICamera::get_selectedObject(), below->get_gameObject()) << "no left link";
    // Sent to left although below is selected: the component follows its own links and does not
    // look at who holds the selection. Its only link is the right one, so tab takes that.
    left->get_gameObject()->SendMessage(key, brisol::Box<int32_t>(9));
    EXPECT_EQ(UICamera::get_selectedObject(), middle->get_gameObject());
}

TEST_F(Buttons, AMessageButtonSendsItsFunctionOnItsTriggerWithItselfAsArgument)
{
    Ref<GameObject> receiver = AddTarget("receiver", 300.0f, 0.0f);
    Ref<GameObject> button = AddChild("sender");
    Ref<Toolkit::UIButtonMessage> message = button->AddComponent<Toolkit::UIButtonMessage>();
    message->target = receiver;
    message->functionName = brisol::NewStringFromUTF8("OnDrop");
    message->trigger = Toolkit::ButtonTrigger::Release;
    // Only the third message matches the Release trigger. The press and the click must send
    // nothing, so the log holds a single entry, whose argument is the sending button.
    button->SendMessage(brisol::NewStringFromUTF8("OnPress"), brisol::Box<bool>(true));
    button->SendMessage(brisol::NewStringFromUTF8("OnClick"));
    button->SendMessage(brisol::NewStringFromUTF8("OnPress"), brisol::Box<bool>(false));
    EXPECT_THAT(ToolkitEvents::Log(), ElementsAre("receiver:OnDrop(sender)"));
}

TEST_F(Buttons, APushButtonDisabledFadesToGreyAndLosesItsColliderAndEnabledGetsItsColourBack)
{
    Ref<GameObject> button = AddTarget("push", 0.0f, 0.0f);
    Ref<Toolkit::UIWidget> widget = button->AddComponent<Toolkit::UIWidget>();
    widget->set_color(OrvexEngine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    Ref<Toolkit::UIPushButton> push = button->AddComponent<Toolkit::UIPushButton>();
    // Gives the button a frame to pick up the widget's red as its normal colour before it is
    // disabled.
    Step();
    push->set_isEnabled(false);
    EXPECT_FALSE(button->GetComponent<OrvexEngine::Collider>()->get_enabled());
    // Two steps of 0.1 s pass the 0.15 s fade, taking green from 0 to 0.5. The collider was
    // checked before them because it goes off without waiting for the fade.
    Step(0.1);
    Step(0.1);
    EXPECT_FLOAT_EQ(widget->get_color().g, 0.5f) << "grey after 0.15 s";
    push->set_isEnabled(true);
    Step(0.1);
    Step(0.1);
    EXPECT_FLOAT_EQ(widget->get_color().r, 1.0f);
    EXPECT_FLOAT_EQ(widget->get_color().g, 0.0f) << "the captured colour again";
}

TEST_F(Buttons, AColourButtonWithNothingToColourSwitchesItselfOff)
{
    Ref<GameObject> bare = AddChild("bare");
    Ref<Toolkit::UIButtonColor> colour = bare->AddComponent<Toolkit::UIButtonColor>();
    // The press makes the component look for something to colour, and the bare object has no
    // widget.
    bare->SendMessage(brisol::NewStringFromUTF8("OnPress"), brisol::Box<bool>(true));
    EXPECT_FALSE(colour->get_enabled());
}

TEST_F(Buttons, ATweenButtonDeactivatesItsTargetOnlyAfterAForwardRunEnds)
{
    Ref<GameObject> target = AddChild("target");
    Ref<Toolkit::TweenScale> grow = target->AddComponent<Toolkit::TweenScale>();
    grow->to = Vector3(2.0f, 2.0f, 2.0f);
    grow->duration = 0.2f;
    // Kept off so that the tween runs only when the button plays it.
    grow->set_enabled(false);
    Ref<GameObject> owner = AddChild("tween button");
    Ref<Toolkit::UIButtonTween> button = owner->AddComponent<Toolkit::UIButtonTween>();
    button->tweenTarget = target;
    button->disableWhenFinished = Toolkit::DeactivationRule::AfterForward;
    Step();
    Ref<brisol::String> click = brisol::NewStringFromUTF8("OnClick");

    // The reverse run comes first because the forward run ends by deactivating the target.
    button->playDirection = Toolkit::PlayDirection::Reverse;
    owner->SendMessage(click);
    Settle();
    Settle();
    EXPECT_TRUE(target->get_activeSelf()) << "a reverse run leaves it active";

    button->playDirection = Toolkit::PlayDirection::Forward;
    owner->SendMessage(click);
    // Half of the 0.2 s tween: the target must not be deactivated at the click itself.
    Step(0.1);
    EXPECT_TRUE(target->get_activeSelf()) << "still running";
    Settle();
    Settle();
    EXPECT_FALSE(target->get_activeSelf());
}

} // namespace
