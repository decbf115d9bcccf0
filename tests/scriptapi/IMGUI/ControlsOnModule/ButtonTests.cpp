/*
 * Tests GUI::Button against the module's own GUI state, one event per pass. A mouse click takes
 * two passes, linked by the hot control in the eternal state, which the press sets and the release
 * clears. The space key needs only one pass, but the keyboard control must hold the button's id.
 * Both values outlive a pass, so each test starts by clearing them.
 */
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/IMGUIInternalCallList.h"
#include "Runtime/Mono/InternalCallRegistry.h"
#include "platform/brisol/New.h"
#include "scriptapi/Event.h"
#include "scriptapi/GUI.h"
#include "scriptapi/GUIContent.h"
#include "scriptapi/GUIStyle.h"

#include <gtest/gtest.h>

namespace
{

using brisol::Ref;
using OrvexEngine::GUI;
using OrvexEngine::Rect;

constexpr Rect kButton(10.0f, 10.0f, 100.0f, 30.0f);
constexpr char16_t kSpace = 32;

// One component's GUI code run pass by pass on display 0, each pass handling
// one event, as the module's dispatch runs it.
class ButtonTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        RegisterInternalCalls();
        RegisterIMGUIInternalCalls();
        // The states are global to the process, so they are created only if no earlier suite has
        // done so.
        if (!GUIStatesExist())
            CreateGUIStates();
    }

    void SetUp() override
    {
        OrvexEngine::Event::Internal_MakeMasterEventCurrent(0);
        m_Style = brisol::New<OrvexEngine::GUIStyle>();
        m_Content = brisol::New<OrvexEngine::GUIContent>(brisol::NewStringFromUTF8("Press"));
        // Style and content are new for each test but the GUI states are not, so a control left
        // hot or focused by one test would carry over into the next.
        GetEternalGUIState().hotControl = 0;
        State().keyboardControl = 0;
    }

    static GUIState& State() { return GetGUIState(0); }

    // Runs the button for one event; disabled runs it with the GUI switched off.
    bool Pass(int32_t type, float x, float y, char16_t character = 0, bool disabled = false)
    {
        InputEvent event;
        event.type = type;
        event.mousePosition = Vector2f(x, y);
        event.character = character;
        // The event is set first because opening the clip takes the current event as its argument.
        State().SetEvent(event);
        State().clip.BeginOnGUI(State().GetCurrentEvent());
        State().BeginOnGUI(m_Object);
        if (disabled)
            State().enabled = 0;
        // The answer is kept in a local so that EndOnGUI still runs and closes the pass before
        // returning.
        const bool clicked = GUI::Button(kButton, m_Content, m_Style);
        State().EndOnGUI();
        return clicked;
    }

    bool Click(float x, float y, bool disabled = false)
    {
        // The press always lands inside the button; x and y place only the release. A click
        // reported already on the press makes the whole result false.
        const bool onPress = Pass(kGUIMouseDown, 20.0f, 20.0f, 0, disabled);
        return Pass(kGUIMouseUp, x, y, 0, disabled) && !onPress;
    }

    int32_t LastType() { return State().GetCurrentEvent().type; }

    ObjectGUIState m_Object;
    Ref<OrvexEngine::GUIStyle> m_Style;
    Ref<OrvexEngine::GUIContent> m_Content;
};

TEST_F(ButtonTest, APressAndAReleaseOnTheButtonClickItOnce)
{
    EXPECT_FALSE(Pass(kGUIMouseDown, 20.0f, 20.0f));
    EXPECT_EQ(LastType(), kGUIUsed);
    EXPECT_TRUE(Pass(kGUIMouseUp, 25.0f, 20.0f));
    EXPECT_EQ(LastType(), kGUIUsed);
    // The first release cleared the hot control, so a second one without a new press is no click.
    EXPECT_FALSE(Pass(kGUIMouseUp, 25.0f, 20.0f));
    EXPECT_EQ(GetEternalGUIState().hotControl, 0);
}

TEST_F(ButtonTest, AReleaseOutsideTheButtonIsNoClick)
{
    // The right edge is outside: x + width is past the button.
    EXPECT_FALSE(Click(110.0f, 20.0f));
    // A release that misses must still give up the hot control, or the button would stay pressed.
    EXPECT_EQ(GetEternalGUIState().hotControl, 0);
    EXPECT_FALSE(Click(300.0f, 20.0f));
    // The button covers x from 10 up to but not including 110, so 109 still hits.
    EXPECT_TRUE(Click(109.0f, 20.0f));
}

TEST_F(ButtonTest, SpaceClicksOnlyTheButtonWithKeyboardFocus)
{
    // With the keyboard control at 0 the button must leave the space key unused.
    EXPECT_FALSE(Pass(kGUIKeyDown, 0.0f, 0.0f, kSpace));
    EXPECT_EQ(LastType(), kGUIKeyDown);

    // The press makes the button hot: that is its id.
    Pass(kGUIMouseDown, 20.0f, 20.0f);
    State().keyboardControl = GetEternalGUIState().hotControl;
    // Releasing far outside ends the press without a click and frees the hot control, while the
    // keyboard control keeps the id.
    Pass(kGUIMouseUp, 500.0f, 500.0f);
    EXPECT_FALSE(Pass(kGUIKeyDown, 0.0f, 0.0f, u'a'));
    EXPECT_TRUE(Pass(kGUIKeyDown, 0.0f, 0.0f, kSpace));
    EXPECT_EQ(LastType(), kGUIUsed);
}

TEST_F(ButtonTest, ADisabledGUIClicksNothing)
{
    EXPECT_FALSE(Click(20.0f, 20.0f, true));
    EXPECT_EQ(GetEternalGUIState().hotControl, 0);
    // The GUI was switched off for those passes only, so the same click works again.
    EXPECT_TRUE(Click(20.0f, 20.0f));
}

} // namespace
