/*
 * Runs DoButton through whole passes of a one-button GUI and checks the click, the type the event
 * is left with and the hot control. Each pass goes through the shared GUI state and the fixture's
 * own ObjectGUIState, so a press stored by one pass is found by the next, and the tests read as
 * sequences of events. The hot and keyboard controls outlive a fixture, so they are set back to 0
 * after each test.
 */
#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/GUIStyleControls.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

const Rectf kButton(10.0f, 10.0f, 100.0f, 30.0f);
const Vector2f kInside(50.0f, 20.0f);
const Vector2f kOutside(200.0f, 200.0f);

// One component's GUI: every event is a pass of its OnGUI, which holds one
// button, so the button keeps its id from pass to pass.
class DoButtonTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        GetEternalGUIState().hotControl = 0;
        GetGUIState(0).keyboardControl = 0;
    }

    // Runs the pass; answers whether the button was clicked and the type the
    // event was left with.
    std::pair<bool, int32_t> Pass(int32_t type, Vector2f mouse, uint16_t character = 0)
    {
        GUIState& state = GetGUIState(0);
        InputEvent event;
        event.type = type;
        event.mousePosition = mouse;
        event.character = character;
        // The state is given the address of a local event, so it has to be set back to null before
        // Pass returns.
        state.SetNativeEvent(&event);
        state.BeginOnGUI(objectState);
        state.clip.BeginOnGUI(event);
        const bool clicked = DoButton(state, kButton, content, style);
        lastID = objectState.ids.empty() ? -2 : objectState.ids.back().id;
        state.clip.EndOnGUI(event);
        state.EndOnGUI();
        state.SetNativeEvent(nullptr);
        return {clicked, event.type};
    }

    ObjectGUIState objectState;
    GUIStyle style;
    GUIContent content;
    int32_t lastID = -2;
};

TEST_F(DoButtonTest, APressAndAReleaseInsideClickOnceAndUseBothEvents)
{
    EXPECT_EQ(Pass(kGUILayout, kInside).first, false);
    EXPECT_EQ(Pass(kGUIMouseDown, kInside), std::make_pair(false, int32_t{kGUIUsed}));
    EXPECT_EQ(GetEternalGUIState().hotControl, lastID);
    // The button holds the hot control, so it uses up the drag even with the pointer at (200,
    // 200), outside its rectangle of 10 to 110 by 10 to 40.
    EXPECT_EQ(Pass(kGUIMouseDrag, kOutside), std::make_pair(false, int32_t{kGUIUsed}));
    EXPECT_EQ(Pass(kGUIMouseUp, kInside), std::make_pair(true, int32_t{kGUIUsed}));
    EXPECT_EQ(GetEternalGUIState().hotControl, 0);
    EXPECT_EQ(GetGUIState(0).changed, 1);
    EXPECT_EQ(Pass(kGUIMouseUp, kInside).first, false);
}

TEST_F(DoButtonTest, AReleaseOutsideEndsThePressWithoutAClick)
{
    Pass(kGUIMouseDown, kInside);
    EXPECT_EQ(Pass(kGUIMouseUp, kOutside), std::make_pair(false, int32_t{kGUIUsed}));
    EXPECT_EQ(GetEternalGUIState().hotControl, 0);
}

TEST_F(DoButtonTest, APressOutsideLeavesTheEventAndTheHotControlAlone)
{
    EXPECT_EQ(Pass(kGUIMouseDown, kOutside), std::make_pair(false, int32_t{kGUIMouseDown}));
    EXPECT_EQ(GetEternalGUIState().hotControl, 0);
}

TEST_F(DoButtonTest, SpaceClicksOnlyWithKeyboardFocus)
{
    EXPECT_EQ(Pass(kGUIKeyDown, kOutside, 32), std::make_pair(false, int32_t{kGUIKeyDown}));
    // The unfocused pass above also recorded the button's id, which is what gives it focus here.
    GetGUIState(0).keyboardControl = lastID;
    EXPECT_EQ(Pass(kGUIKeyDown, kOutside, 32), std::make_pair(true, int32_t{kGUIUsed}));
    EXPECT_EQ(Pass(kGUIKeyDown, kOutside, 'a').first, false);
}

} // namespace
