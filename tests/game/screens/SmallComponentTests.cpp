/*
 * Tests three small screen components on the stepped player: event forwarding between objects, the
 * restyling of a tab button and the line-based layout of a dialog. The fixture registers the sink
 * and the physics classes before the base set-up and the physics internal calls after it, then
 * wakes the manager without its search for parts. The tests build their own objects, call the
 * component directly and read the result from transforms, enabled flags or the sink's list. The
 * tab test also steps frames before it reads scales.
 */
#include "Runtime/Physics/PhysicsClassList.h"
#include "Runtime/Physics/PhysicsInternalCallList.h"
#include "game/screens/DialogLayout.h"
#include "game/screens/TabStyle.h"
#include "game/screens/UIEventForwarder.h"
#include "scriptapi/Collider.h"
#include "tests/game/screens/ScreensFrameFixture.h"
#include "toolkit/UISprite.h"

#include <gtest/gtest.h>

#include <limits>

#include <string>
#include <vector>

namespace
{
using OrvexEngine::Vector3;

// Records the forwarded events it receives.
class EventSink : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(EventSink, OrvexEngine::MonoBehaviour)

public:
    void OnClick() { events.push_back("click"); }
    // Both halves of a press come through this one method, so the bool decides the recorded word:
    // true gives "press", false gives "release".
    void OnPress(bool pressed) { events.push_back(pressed ? "press" : "release"); }

    std::vector<std::string> events;
};

BRISOL_REGISTER_NAMED(EventSink, "Bilm", "ScreenTests", "EventSink")
void EventSink::Bind(brisol::ClassBuilder<EventSink>& c)
{
    // The bound names match the forwarder handlers the tests call. OnHover has no method here, so
    // a hover that got through would not appear in the list.
    c.Method<&EventSink::OnClick>("OnClick");
    c.Method<&EventSink::OnPress>("OnPress");
}

class SmallComponentTest : public ScreensFrameTest
{
protected:
    void SetUp() override
    {
        brisol::RegisterClasses<EventSink>();
        RegisterPhysicsClasses();
        ScreensFrameTest::SetUp();
        RegisterPhysicsInternalCalls();
        Wake(false);
        // Drops what set-up logged, so the tests' checks for error messages see only their own.
        m_Log.Take();
    }

    Ref<OrvexEngine::Transform> Child(const Ref<OrvexEngine::GameObject>& parent, const char* name)
    {
        Ref<OrvexEngine::GameObject> child = Make(name);
        child->get_transform()->set_parent(parent->get_transform());
        return child->get_transform();
    }

    // A tab button with its seven children.
    Ref<OrvexEngine::GameObject> TabButton(Vector3 backgroundScale, Vector3 iconPosition)
    {
        Ref<OrvexEngine::GameObject> button = Make("Tab");
        button->AddComponent<OrvexEngine::BoxCollider>();
        // Only the background's scale and the icon's position vary: a template passes the values
        // the style is to read, a plain button passes values Apply has to replace.
        Child(button, Game::TabStyle::kBackgroundChild)->set_localScale(backgroundScale);
        Child(button, Game::TabStyle::kSecondBackgroundChild);
        Child(button, Game::TabStyle::kIconChild)->set_localPosition(iconPosition);
        Child(button, Game::TabStyle::kLabelChild);
        Child(button, Game::TabStyle::kMarkerChild);
        Child(button, Game::TabStyle::kTintedChild)->get_gameObject()->AddComponent<Toolkit::UISprite>();
        Child(button, Game::TabStyle::kHighlightChild)->get_gameObject()->AddComponent<Toolkit::UISprite>();
        return button;
    }

    Ref<OrvexEngine::Transform> Find(const Ref<OrvexEngine::GameObject>& button, const char* name)
    {
        // Callers use the result at once, so the name must be one of the children TabButton made.
        return button->get_transform()->Find(Text(name));
    }
};

TEST_F(SmallComponentTest, OnlyFlaggedEventsReachALiveTarget)
{
    Ref<Game::UIEventForwarder> forwarder = Make("Widget")->AddComponent<Game::UIEventForwarder>();
    Ref<EventSink> sink = Make("Sink")->AddComponent<EventSink>();
    forwarder->target = sink->get_gameObject();
    // Press is the only flag switched on, so of the three calls below just the press may be
    // recorded.
    forwarder->forwardPress = true;

    forwarder->OnClick();
    forwarder->OnPress(true);
    forwarder->OnHover(true);
    EXPECT_EQ(sink->events, std::vector<std::string>({"press"}));

    // The target is destroyed at once, not at the end of the frame, so the release that follows is
    // sent towards an object already gone. It must be dropped without an error in the log.
    OrvexEngine::Object::DestroyImmediate(Ref<OrvexEngine::Object>(forwarder->target.Get()));
    forwarder->OnPress(false);
    EXPECT_TRUE(MessagesOfType(kLogTypeError).empty());
}

// Forwarders whose targets lead back to themselves (their own object, or
// two pointing at each other) pass an event round once: the sink beside
// the first hears it once and nothing walks the ring without end.
TEST_F(SmallComponentTest, ForwardersInARingPassAnEventRoundOnce)
{
    for (const bool selfTargeted : {true, false})
    {
        SCOPED_TRACE(selfTargeted ? "own object" : "two in a ring");
        const Ref<OrvexEngine::GameObject> first = Make("First");
        const Ref<Game::UIEventForwarder> forwarder = first->AddComponent<Game::UIEventForwarder>();
        const Ref<EventSink> sink = first->AddComponent<EventSink>();
        forwarder->forwardClick = true;
        // In the first pass the forwarder aims at its own object, which also holds the sink. In
        // the second this target is replaced by another object, whose forwarder aims back here.
        forwarder->target = first;
        if (!selfTargeted)
        {
            const Ref<OrvexEngine::GameObject> second = Make("Second");
            const Ref<Game::UIEventForwarder> back = second->AddComponent<Game::UIEventForwarder>();
            back->forwardClick = true;
            back->target = first;
            forwarder->target = second;
        }

        // The direct call reaches the forwarder but not the sink beside it. The single "click" is
        // therefore the event coming back, straight from the forwarder in one pass and by way of
        // the second object in the other.
        forwarder->OnClick();

        EXPECT_EQ(sink->events, std::vector<std::string>({"click"}));
        EXPECT_TRUE(MessagesOfType(kLogTypeError).empty());
    }
}

TEST_F(SmallComponentTest, ASelectedTabGrowsThePassedLabelScaleOnceAndTakesNoTaps)
{
    Ref<OrvexEngine::GameObject> selectedTemplate =
        TabButton(Vector3(2.0f, 3.0f, 7.0f), Vector3(9.0f, 4.0f, 1.0f));
    const Ref<Game::TabStyle> style = brisol::New<Game::TabStyle>(selectedTemplate);
    // The style does not copy the template whole: the background's z of 7 comes out as 1, and the
    // icon's x of 9 comes out as 0.
    EXPECT_EQ(style->backgroundScale, Vector3(2.0f, 3.0f, 1.0f));
    EXPECT_EQ(style->iconPosition, Vector3(0.0f, 4.0f, 1.0f));

    Ref<OrvexEngine::GameObject> button = TabButton(Vector3(1.0f, 1.0f, 1.0f), Vector3(0.0f, 0.0f, 0.0f));
    const Vector3 labelScale(10.0f, 10.0f, 1.0f);
    Game::TabStyle::Apply(button, style, 0.1f, true, labelScale);
    for (int i = 0; i < 5; ++i)
        Frame(0.1);
    // Applying the selected style again must start from the passed label scale, not from the
    // label's present one: 10 becomes 14 both times, where growing the 14 again would give 19.6.
    Game::TabStyle::Apply(button, style, 0.1f, true, labelScale);
    for (int i = 0; i < 5; ++i)
        Frame(0.1);

    const Vector3 label = Find(button, Game::TabStyle::kLabelChild)->get_localScale();
    EXPECT_NEAR(label.x, 14.0f, 1e-3f);
    EXPECT_NEAR(Find(button, Game::TabStyle::kBackgroundChild)->get_localScale().y, 3.0f, 1e-3f);
    EXPECT_FALSE(button->GetComponent<OrvexEngine::Collider>()->get_enabled());
    EXPECT_TRUE(
        Find(button, Game::TabStyle::kHighlightChild)->GetComponent<Toolkit::UISprite>()->get_enabled());

    // No frame is stepped after this call, so the collider and the highlight have to switch back
    // at once rather than along with the scaling.
    Game::TabStyle::Apply(button, style, 0.1f, false, labelScale);
    EXPECT_TRUE(button->GetComponent<OrvexEngine::Collider>()->get_enabled());
    EXPECT_FALSE(
        Find(button, Game::TabStyle::kHighlightChild)->GetComponent<Toolkit::UISprite>()->get_enabled());
}

TEST_F(SmallComponentTest, TheDialogLayoutMovesEveryRowByWholeLines)
{
    Ref<OrvexEngine::GameObject> popup = Make("Popup");
    Ref<Game::DialogLayout> layout = popup->AddComponent<Game::DialogLayout>();
    layout->PopupBackground = Child(popup, "Background");
    Ref<OrvexEngine::Transform> text = Child(popup, "Text");
    // The x of 7 and z of -2 let the check below show that Fit changes only the text's height.
    text->set_localPosition(Vector3(7.0f, 0.0f, -2.0f));
    layout->MainLabel = text->get_gameObject()->AddComponent<Toolkit::UITextLabel>();
    const Ref<OrvexEngine::Transform> top = Child(popup, "Top");
    const Ref<OrvexEngine::Transform> bottom = Child(popup, "Bottom");
    const Ref<OrvexEngine::Transform> under = Child(popup, "Under");
    layout->TopItems->Add(top->get_gameObject());
    layout->BottomItems->Add(bottom->get_gameObject());
    layout->UnderTextItems->Add(under->get_gameObject());

    struct Case
    {
        float lines;
        // The background grows by 50 for each extra line and the other rows move by half of that.
        // From one line to three, the background goes from 200 to 300, the text from 50 to 100,
        // and the bottom row from -100 to -150.
        float background, text, top, bottom, under;
    };
    // A label without a font measures one line; a count that is no number
    // of lines (none, negative, not finite) lays out one line too.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    for (const Case& c :
         {Case{Game::DialogLayout::kMeasure, 200, 50, 100, -100, -35}, Case{3, 300, 100, 150, -150, -85},
          Case{nan, 200, 50, 100, -100, -35}, Case{0, 200, 50, 100, -100, -35}, Case{-7, 200, 50, 100, -100, -35},
          Case{infinity, 200, 50, 100, -100, -35}, Case{-infinity, 200, 50, 100, -100, -35}})
    {
        SCOPED_TRACE(c.lines);
        // One layout is fitted again for every case, so a result may not build on the one before:
        // after the three-line case the background has to return from 300 to 200.
        layout->Fit(c.lines);
        EXPECT_EQ(layout->PopupBackground->get_transform()->get_localScale(),
                  Vector3(550.0f, c.background, 1.0f));
        EXPECT_EQ(text->get_localPosition(), Vector3(7.0f, c.text, -2.0f));
        EXPECT_EQ(top->get_localPosition().y, c.top);
        EXPECT_EQ(bottom->get_localPosition().y, c.bottom);
        EXPECT_EQ(under->get_localPosition().y, c.under);
    }
}
} // namespace
