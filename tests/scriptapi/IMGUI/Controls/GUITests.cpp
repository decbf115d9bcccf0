/*
 * Checks the general GUI rules: skins, control hints, calls outside GUI code, boxes, clips and
 * repeat buttons. Each test sets up an event with Pass, runs one control as script code would, and
 * then reads the result, the event type or the recorded State. Behaviour that spans several
 * events, such as press, repaint and release, is tested by running the same control once per pass,
 * with the hot control carrying over between them.
 */
#include "platform/brisol/Delegate.h"
#include "scriptapi/GUIUtility.h"
#include "tests/scriptapi/IMGUI/Controls/ControlsFixture.h"
#include "tests/scriptapi/RaisedScriptException.h"

#include <set>
#include <vector>

namespace
{

using brisol::Ref;
using OrvexEngine::GUI;
using OrvexEngine::GUISkin;
using OrvexEngine::Rect;

// The window function is static and cannot reach the fixture, so it leaves its findings here.
// SetUp empties the list, or skins from an earlier test would be counted.
std::vector<GUISkin*>& SkinsSeen()
{
    static std::vector<GUISkin*> seen;
    return seen;
}

// A window delegate is made from a class and one of its bound methods, so the test needs a
// registered script class and not just a lambda.
class WindowContents : public brisol::Object
{
    BRISOL_CLASS(WindowContents, brisol::Object)

public:
    static void Draw(int32_t) { SkinsSeen().push_back(GUI::get_skin().Get()); }
};

} // namespace

BRISOL_REGISTER_NAMED(WindowContents, "Bilm", "Game", "WindowContents")
void WindowContents::Bind(brisol::ClassBuilder<WindowContents>& c)
{
    c.Method<&WindowContents::Draw>("Draw");
}

namespace
{

class GUITest : public ControlsTest
{
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        SkinsSeen().clear();
    }
};

TEST_F(GUITest, AWindowsSkinHoldsOnlyInsideItsFunction)
{
    Ref<GUISkin> outer = GUI::s_Skin.Get();
    Ref<GUISkin> windowSkin = MakeSkin();
    // The layout event lays the window out at its forced size; repaint only draws.
    for (int32_t type : {8, 7})
    {
        Pass(type);
        const RaisedScriptException raised = CatchRaised(
            [&]
            {
                GUI::CallWindowDelegate(
                    brisol::MakeStaticDelegate<GUI::WindowFunction, &WindowContents::Draw>(
                        WindowContents::StaticClass()),
                    3, windowSkin, 1, 100.0f, 100.0f, MakeStyle("window"));
            });
        // The message is built only when the assertion fails, and then exceptionClass is not null,
        // so reading its name is possible.
        ASSERT_EQ(raised.exceptionClass, nullptr)
            << raised.exceptionClass->GetName() << ": " << raised.message;
    }
    // One entry for each of the two passes, both naming the window's skin; the outer skin must be
    // back once the calls return.
    EXPECT_EQ(SkinsSeen(), (std::vector<GUISkin*>{windowSkin.Get(), windowSkin.Get()}));
    EXPECT_EQ(GUI::get_skin().Get(), outer.Get());
}

TEST_F(GUITest, EachKindOfControlAsksForIdsWithAHintOfItsOwn)
{
    // A set drops duplicates, so five entries prove that the five hints differ.
    const std::set<int32_t> hints{*GUI::boxHint, *GUI::repeatButtonHint, *GUI::sliderHint, *GUI::clipHint,
                                  *GUI::scrollAreaHint};
    EXPECT_EQ(hints.size(), 5u);
    EXPECT_EQ(hints.count(0), 0u);
}

TEST_F(GUITest, ANullOrDestroyedSkinGivesTheDefaultSkin)
{
    Ref<GUISkin> fallback = MakeSkin();
    FakeGUI::Get().defaultSkin = fallback.Get();
    GUI::set_skin(nullptr);
    EXPECT_EQ(GUI::get_skin().Get(), fallback.Get());

    Ref<GUISkin> destroyed = MakeSkin();
    // Clearing the native pointer makes the skin count as destroyed while the script reference
    // itself is still not null.
    destroyed->m_NativeObjectPtr = nullptr;
    GUI::set_skin(destroyed);
    EXPECT_EQ(GUI::get_skin().Get(), fallback.Get());
}

TEST_F(GUITest, GUICallsOutsideGUICodeRaise)
{
    FakeGUI::Get().guiDepth = 0;
    Pass(7);
    const RaisedScriptException raised =
        CatchRaised([] { GUI::Button(Rect(0.0f, 0.0f, 10.0f, 10.0f), brisol::NewStringFromUTF8("b")); });
    EXPECT_EQ(raised.exceptionClass, brisol::ArgumentException::StaticClass());
    EXPECT_TRUE(FakeGUI::Get().draws.empty());
}

TEST_F(GUITest, ABoxDrawsInRepaintOnlyAndNeverUsesTheEvent)
{
    const Ref<OrvexEngine::GUIStyle> box = MakeStyle("box");
    for (int32_t type : {0, 1, 4, 8})
    {
        Pass(type, 5.0f, 5.0f);
        GUI::Box(Rect(0.0f, 0.0f, 10.0f, 10.0f), Content(u"b"), box);
        EXPECT_EQ(CurrentType(), type);
        EXPECT_TRUE(FakeGUI::Get().draws.empty()) << type;
    }
    Pass(7);
    GUI::Box(Rect(0.0f, 0.0f, 10.0f, 10.0f), Content(u"b"), box);
    ASSERT_EQ(FakeGUI::Get().draws.size(), 1u);
    EXPECT_EQ(FakeGUI::Get().draws[0].style, "box");
}

TEST_F(GUITest, AnEmptyClipDrawsNothingAndLeavesTheMouseButStillClips)
{
    const Rect group(0.0f, 0.0f, 50.0f, 50.0f);
    for (int32_t type : {0, 7})
    {
        Pass(type, 10.0f, 10.0f);
        GUI::BeginClip(group, OrvexEngine::GUIContent::get_none(), OrvexEngine::GUIStyle::get_none());
        GUI::EndClip();
        EXPECT_TRUE(FakeGUI::Get().draws.empty());
        EXPECT_EQ(FakeGUI::Get().mouseUsed, 0);
        // One push and one pop in each round, not a running total, since the records start empty
        // in every pass.
        EXPECT_EQ(FakeGUI::Get().clipPushes.size(), 1u);
        EXPECT_EQ(FakeGUI::Get().clipPops, 1);
    }

    // With a look of its own the group takes the mouse over it.
    Pass(0, 10.0f, 10.0f);
    GUI::BeginClip(group, Content(u"g"), MakeStyle("group"));
    GUI::EndClip();
    EXPECT_EQ(FakeGUI::Get().mouseUsed, 1);
}

TEST_F(GUITest, ARepeatButtonHoldsOnlyForAPressThatBeganOnIt)
{
    const Rect button(0.0f, 0.0f, 100.0f, 20.0f);
    const Ref<OrvexEngine::GUIStyle> style = MakeStyle("repeat");
    const auto run = [&](int32_t type, float x)
    {
        Pass(type, x, 10.0f);
        return GUI::RepeatButton(button, OrvexEngine::GUIContent::get_none(), style,
                                 OrvexEngine::FocusType::Passive);
    };
    // The right edge is outside, the left edge inside.
    EXPECT_FALSE(run(0, 100.0f));
    // The press at x 100 missed the button, so neither the repaint nor the release inside it
    // counts as held.
    EXPECT_FALSE(run(7, 50.0f));
    EXPECT_FALSE(run(1, 50.0f));

    // The press at x 0 hits, and the button is then held for as long as the mouse is over it: true
    // at 50, false at 150, and true again for the release at 99, which also frees the hot control.
    EXPECT_FALSE(run(0, 0.0f));
    EXPECT_TRUE(run(7, 50.0f));
    EXPECT_FALSE(run(7, 150.0f));
    EXPECT_TRUE(run(1, 99.0f));
    EXPECT_EQ(FakeGUI::Get().hotControl, 0);
}

} // namespace
