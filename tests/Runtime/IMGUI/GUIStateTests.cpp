/*
 * Checks how controls get their ids, which events they see, how keyboard focus moves, and how the
 * display stack behaves past its bound. A pass opens an ObjectGUIState with BeginOnGUI, asks
 * GetControlID once per hint and closes it again. The object remembers its ids and the neighbours
 * of the focused control, while the enabled flag, the focused and hot controls and the clip are
 * reached through GUIState. Event filtering reads that clip, so a test sets the mouse position and
 * pushes its clips before it asks for a type. The display stack is global, so its test pops
 * everything it pushes.
 */
#include "Runtime/IMGUI/GUIState.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <vector>

namespace
{
using ::testing::ElementsAre;

// A display's state handling one event of a chosen type, the mouse inside
// the root clip.
class GUIStateTest : public ::testing::Test
{
protected:
    GUIStateTest() : state(0) { SetType(kGUILayout); }

    // Also begins the clip for the event, so that a root clip is in place before a control is
    // requested.
    void SetType(int32_t type)
    {
        InputEvent& event = state.GetCurrentEvent();
        event.type = type;
        state.clip.BeginOnGUI(event);
    }

    // The ids one OnGUI pass hands out for the hints, in order.
    std::vector<int32_t> Pass(ObjectGUIState& object, const std::vector<int32_t>& hints,
                              int32_t focus = kGUIFocusKeyboard)
    {
        // Between these two calls the ids come from this object's memory of earlier passes;
        // outside them they come from the shared counter.
        state.BeginOnGUI(object);
        std::vector<int32_t> ids;
        for (int32_t hint : hints)
            ids.push_back(GetControlID(state, hint, focus, Rectf{}, false));
        state.EndOnGUI();
        return ids;
    }

    GUIState state;
};

TEST_F(GUIStateTest, ControlsKeepTheirIdsFromPassToPassAndAVanishedOneRenumbersNothing)
{
    ObjectGUIState object;
    // Hint 7 appears twice, so a hint alone does not identify a control. Order within the pass
    // tells the two apart.
    const std::vector<int32_t> first = Pass(object, {7, 8, 7, 9});
    EXPECT_EQ(Pass(object, {7, 8, 7, 9}), first);
    // The control of hint 8 is gone this pass: the others keep their ids.
    EXPECT_EQ(Pass(object, {7, 7, 9}), (std::vector<int32_t>{first[0], first[2], first[3]}));
    // Hint 8 gets its old id back too: missing from one pass does not make the object forget it.
    EXPECT_EQ(Pass(object, {7, 8, 7, 9}), first);
}

TEST_F(GUIStateTest, AUsedEventGivesMinusOneAndOutsideOnGUIEachRequestTakesTheNextSharedId)
{
    ObjectGUIState object;
    SetType(kGUIUsed);
    EXPECT_THAT(Pass(object, {1, 2}), ElementsAre(-1, -1));

    // No object is open any more, so two requests with the same hint are not matched to each other
    // and take two numbers. The event is still of type Used, which shows that the -1 above applies
    // inside a pass.
    const int32_t next = state.eternal->nextControlID;
    EXPECT_EQ(GetControlID(state, 1, kGUIFocusPassive, Rectf{}, false), next);
    EXPECT_EQ(GetControlID(state, 1, kGUIFocusPassive, Rectf{}, false), next + 1);
}

TEST_F(GUIStateTest, ADisabledGUIShowsOnlyRepaintLayoutAndUsed)
{
    state.enabled = 0;
    for (int32_t type = 0; type <= kGUIContextClick; ++type)
    {
        InputEvent event;
        event.type = type;
        const bool passes = type == kGUIRepaint || type == kGUILayout || type == kGUIUsed;
        EXPECT_EQ(GetEventType(state, event), passes ? type : kGUIIgnore) << "type " << type;
    }
}

TEST_F(GUIStateTest, PressesOutsideTheTopmostClipReadAsIgnoreButMovesAndKeysPass)
{
    InputEvent& event = state.GetCurrentEvent();
    event.mousePosition = Vector2f(5.0f, 5.0f);
    event.type = kGUIMouseDown;
    // The clip is begun again because the position and type have changed since the fixture's
    // constructor began it. The mouse at (5, 5) is then outside the clip pushed at (100, 100).
    state.clip.BeginOnGUI(event);
    state.clip.Push(event, Rectf{100.0f, 100.0f, 50.0f, 50.0f}, Vector2f(0.0f, 0.0f), Vector2f(0.0f, 0.0f),
                    false);
    for (int32_t type : {kGUIMouseDown, kGUIMouseUp, kGUIDragUpdated, kGUIDragPerform, kGUIContextClick})
    {
        event.type = type;
        EXPECT_EQ(GetEventType(state, event), kGUIIgnore) << "type " << type;
        EXPECT_EQ(event.type, type) << "the record keeps its own type";
    }
    // The mouse is still outside the clip, so a drag or wheel type returned here does not prove
    // that the mouse is inside it.
    for (int32_t type : {kGUIMouseMove, kGUIMouseDrag, kGUIKeyDown, kGUIScrollWheel})
    {
        event.type = type;
        EXPECT_EQ(GetEventType(state, event), type) << "type " << type;
    }
}

TEST_F(GUIStateTest, WhileAControlIsHotOthersSeeKeysOnlyWithTheMouseInsideOrKeyboardFocus)
{
    InputEvent& event = state.GetCurrentEvent();
    event.mousePosition = Vector2f(5.0f, 5.0f);
    event.type = kGUIKeyDown;
    state.clip.BeginOnGUI(event);
    state.clip.Push(event, Rectf{100.0f, 100.0f, 50.0f, 50.0f}, Vector2f(0.0f, 0.0f), Vector2f(0.0f, 0.0f),
                    false);
    // Control 40 is hot, 41 has the keyboard and 42 has neither. With the mouse outside the clip,
    // only those two roles can let an event through.
    state.eternal->hotControl = 40;
    state.keyboardControl = 41;
    EXPECT_EQ(GetTypeForControl(state, event, 40), kGUIKeyDown) << "the hot control";
    EXPECT_EQ(GetTypeForControl(state, event, 41), kGUIKeyDown) << "the keyboard control";
    EXPECT_EQ(GetTypeForControl(state, event, 42), kGUIIgnore);
    event.type = kGUIMouseUp;
    EXPECT_EQ(GetTypeForControl(state, event, 40), kGUIMouseUp)
        << "the hot control gets its release anywhere";
    // Keyboard focus lets keys through, not the mouse release, which belongs to the hot control.
    EXPECT_EQ(GetTypeForControl(state, event, 41), kGUIIgnore);
    // Being disabled outranks being hot.
    state.enabled = 0;
    EXPECT_EQ(GetTypeForControl(state, event, 40), kGUIIgnore);
    // The hot control sits behind the eternal pointer, not in the state itself, so it is cleared
    // by hand and not left to the fixture's teardown.
    state.eternal->hotControl = 0;
}

TEST_F(GUIStateTest, AKeyDownWalksTheKeyboardControlsAroundTheFocusedOne)
{
    ObjectGUIState object;
    SetType(kGUIKeyDown);
    // The ids are not known until a pass has handed them out, so this one finds them. The second
    // pass, with the middle control focused, records the neighbours on both sides.
    const std::vector<int32_t> ids = Pass(object, {1, 2, 3});
    state.keyboardControl = ids[1];
    Pass(object, {1, 2, 3});
    EXPECT_EQ(object.firstKeyboardID, ids[0]);
    EXPECT_EQ(object.previousKeyboardID, ids[0]);
    EXPECT_EQ(object.nextKeyboardID, ids[2]);
    EXPECT_EQ(object.lastKeyboardID, ids[2]);
    EXPECT_EQ(object.hasKeyboardFocus, 1);

    ObjectGUIState* objects[] = {&object};
    EXPECT_EQ(GetNextKeyboardControl(objects, 1, true), ids[2]);
    EXPECT_EQ(GetNextKeyboardControl(objects, 1, false), ids[0]);

    ObjectGUIState passive;
    Pass(passive, {1, 2}, kGUIFocusPassive);
    // An id of -1 here means that the pass met no control able to take keyboard focus.
    EXPECT_EQ(passive.firstKeyboardID, -1) << "passive controls take no keyboard focus";
}

TEST(GUIKeyboardNavigation, FocusWrapsAcrossObjectStatesInBothDirections)
{
    // The fields are filled by hand as passes would leave them: one object with ids 10 and 11, a
    // focused one with the single id 20, and one without keyboard controls.
    ObjectGUIState first;
    first.firstKeyboardID = 10;
    first.lastKeyboardID = 11;
    ObjectGUIState focused;
    focused.hasKeyboardFocus = 1;
    focused.firstKeyboardID = 20;
    focused.lastKeyboardID = 20;
    ObjectGUIState empty;
    ObjectGUIState* states[] = {&first, &focused, &empty};
    // The focused state has no neighbour of its own: forward goes on past it,
    // wrapping round; backward starts before it.
    EXPECT_EQ(GetNextKeyboardControl(states, 3, true), 10);
    EXPECT_EQ(GetNextKeyboardControl(states, 3, false), 11);

    focused.hasKeyboardFocus = 0;
    EXPECT_EQ(GetNextKeyboardControl(states, 3, true), 10) << "no focus: the first control of all";
    EXPECT_EQ(GetNextKeyboardControl(states, 3, false), 20) << "no focus: the last control of all";
    // With no keyboard control anywhere the answer is 0, not the -1 that an object uses for none.
    ObjectGUIState* none[] = {&empty};
    EXPECT_EQ(GetNextKeyboardControl(none, 1, true), 0);
}

TEST_F(GUIStateTest, NamingTheNextControlNamesItInTheMap)
{
    ObjectGUIState object;
    state.BeginOnGUI(object);
    // The name has to be set before the request. GetControlID files the new id under it and clears
    // it, as otherwise the following control would take the same name.
    state.nameOfNextControl = "ok";
    const int32_t id = GetControlID(state, 3, kGUIFocusKeyboard, Rectf{}, false);
    state.EndOnGUI();
    ASSERT_TRUE(state.namedControls);
    EXPECT_EQ(state.namedControls->at("ok").controlID, id);
    EXPECT_EQ(state.namedControls->at("ok").windowID, -1);
    EXPECT_FALSE(state.nameOfNextControl.has_value());
}
// Nested displays deeper than the stack keeps: each pop undoes its own push,
// so the display a shallower pass runs on is the one it pushed.
TEST(GUIDisplayStack, PopsOfPushesPastTheBoundLeaveTheKeptEntriesInPlace)
{
    // This is 72 more than the 128 entries the stack keeps, so both sides of the bound are crossed
    // on the way up and down.
    constexpr int32_t kPushes = 200;
    for (int32_t push = 0; push < kPushes; ++push)
        PushDisplayIndex(push % kGUIDisplayCount);
    std::vector<int32_t> seen;
    for (int32_t pop = kPushes - 1; pop >= 0; --pop)
    {
        // The display is read before the pop, so seen[0] belongs to depth 200 and the last element
        // to depth 1.
        seen.push_back(GetCurrentDisplayIndex());
        PopDisplayIndex();
    }
    // An empty stack reports display 0.
    EXPECT_EQ(GetCurrentDisplayIndex(), 0);
    // The first 128 pushes are kept: every pop down to the 128th shows it.
    for (size_t index = 0; index < seen.size(); ++index)
    {
        const int32_t depth = kPushes - static_cast<int32_t>(index);
        // Depth d was pushed with index d - 1. Depths 200 down to 128 all show entry 127, while
        // depth 50 shows entry 49. If a pop of a dropped push removed a kept entry, the depths
        // below 128 would be off by up to 72.
        const int32_t expected = (std::min(depth, 128) - 1) % kGUIDisplayCount;
        ASSERT_EQ(seen[index], expected) << "at depth " << depth;
    }
}
} // namespace
