/*
 * Drives the GUILayout calls through whole simulated GUI events and checks the recorded tree,
 * control ids, scroll offset and area rectangles that come out. RunGUI puts an event into GUI
 * state 0, begins the layout of one owner, runs the test's lambda and, in a Layout event, lays the
 * root out. A test that needs placed rectangles or matching ids runs the same lambda in a Layout
 * event first and then in another event, which reads back what the first one recorded. The object
 * state and the tree kept under the owner id carry over between those runs.
 */
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/PlatformEntry/ScreenManagerIPhone.h"
#include "scriptapi/GUILayout.h"
#include "scriptapi/GUIScrollBlock.h"
#include "scriptapi/GUISkin.h"
#include "scriptapi/GUIUtility.h"
#include "scriptapi/ScriptCast.h"
#include "scriptapi/ScriptableObject.h"
#include "tests/scriptapi/IMGUI/Layout/LayoutFixture.h"
#include "tests/support/FrameFixture.h"

namespace
{

using namespace OrvexEngine;

// Shared by every test here, which works because each starts with a Layout event and that begins
// the owner's groups afresh.
constexpr int32_t kOwner = 7790;

// Runs GUI code on the running player as the native GUI pass runs a
// component's OnGUI: the event made current, the clip and the object's GUI
// state begun,
// the layout begun and, in the layout event, laid out.
class GUILayoutCallsTest : public FrameFixture
{
protected:
    void SetUp() override
    {
        RegisterScriptAPIClasses();
        FrameFixture::SetUp();
        RegisterIMGUIInternalCalls();
        // Another test in the same process may already have made the GUI states, so they are
        // created only when absent.
        if (!GUIStatesExist())
            CreateGUIStates();
        CreateScreenManager();
        GetScreenManagerIPhone()->NotifySurfaceSizeChanged(1024, 768, 1);
        // Scroll bars find their parts in the current skin.
        GUI::s_Skin = ScriptableObject::CreateInstance<GUISkin>();
    }
    void TearDown() override
    {
        // The skin is held in a static, so it is cleared here rather than left for the next test
        // to find.
        GUI::s_Skin = nullptr;
        ReleaseScreenManager();
        FrameFixture::TearDown();
    }

    template <typename Code>
    void RunGUI(EventType type, Code code, Vector2 mousePosition = Vector2(0, 0),
                Vector2 delta = Vector2(0, 0))
    {
        GUIState& state = GetGUIState(0);
        InputEvent event;
        event.type = static_cast<int32_t>(type);
        event.mousePosition = Vector2f(mousePosition.x, mousePosition.y);
        event.delta = Vector2f(delta.x, delta.y);
        // The event goes into the state before anything begins, since the clip is begun with the
        // state's current event.
        state.SetEvent(event);
        state.clip.BeginOnGUI(state.GetCurrentEvent());
        state.BeginOnGUI(m_ObjectState);
        // What the GUI entry and exit do for the layout; the skin they also
        // install is no part of these calls.
        GUILayoutUtility::BeginLayout(kOwner);
        // A script exception becomes a test failure here instead of leaving the function, so the
        // two end calls below still run and the state is not left begun for the next event.
        try
        {
            code();
            // Only the Layout event computes rectangles; in other events the code has just
            // consumed those computed earlier.
            if (type == EventType::Layout)
                GUILayoutUtility::LayoutRoot();
        }
        catch (const brisol::ScriptException& raised)
        {
            ADD_FAILURE() << raised.GetException()->GetMessageUTF8();
        }
        // Ended in the reverse of the order they were begun: the GUI state first, then the clip
        // around it.
        state.EndOnGUI();
        state.clip.EndOnGUI(state.GetCurrentEvent());
    }

    static brisol::Ref<GUILayoutBlock> Root() { return GUILayoutUtility::get_current()->topBlock; }

    // Bars of a fixed thickness, so a scroll area can work out its room.
    static brisol::Ref<GUIStyle> Bar(bool horizontal)
    {
        brisol::Ref<GUIStyle> style = brisol::New<GUIStyle>();
        if (horizontal)
            style->set_fixedHeight(15);
        else
            style->set_fixedWidth(15);
        return style;
    }

    // A member rather than a local, so that successive RunGUI calls in one test share it, as the
    // events of one component would.
    ObjectGUIState m_ObjectState;
};

TEST_F(GUILayoutCallsTest, ASpacerTakesItsLengthAlongTheGroupAndNothingAcross)
{
    RunGUI(EventType::Layout,
           []
           {
               // Directly in the root, which is a column, so the 10 becomes height; the same call
               // inside the row below becomes width.
               GUILayout::Spacer(10);
               GUILayout::BeginRow(nullptr);
               GUILayout::Spacer(10);
               GUILayout::EndRow();
           });
    brisol::Ref<GUILayoutBlock> root = GUILayoutUtility::SelectTree(kOwner, false)->topBlock;
    // The spacer and the row: the second spacer is a child of the row and does not count here.
    ASSERT_EQ(root->items->get_Count(), 2);
    brisol::Ref<GUILayoutItem> inColumn = root->items->get_Item(0);
    EXPECT_EQ(inColumn->minWidth, 0.0f);
    EXPECT_EQ(inColumn->maxWidth, 0.0f);
    EXPECT_EQ(inColumn->minHeight, 10.0f);
    EXPECT_EQ(inColumn->maxHeight, 10.0f);
    EXPECT_EQ(inColumn->stretchWidth, 0);
    EXPECT_EQ(inColumn->stretchHeight, 0);
    brisol::Ref<GUILayoutItem> inRow = CastTo<GUILayoutBlock>(root->items->get_Item(1))->items->get_Item(0);
    EXPECT_EQ(inRow->minWidth, 10.0f);
    EXPECT_EQ(inRow->maxHeight, 0.0f);
    EXPECT_EQ(inRow->stretchWidth, 0);
}

TEST_F(GUILayoutCallsTest, AScrollAreaMakesAsManyIdsInTheLayoutEventAsInTheOthers)
{
    brisol::Ref<GUIStyle> horizontal = Bar(true);
    brisol::Ref<GUIStyle> vertical = Bar(false);
    int32_t idAfter[2] = {};
    int pass = 0;
    for (const EventType type : {EventType::Layout, EventType::MouseMove})
    {
        RunGUI(type,
               [&]
               {
                   GUILayout::BeginScrollArea(Vector2(0, 0), false, false, horizontal, vertical,
                                              GUIStyle::get_none(), nullptr);
                   GUILayout::Spacer(20);
                   GUILayout::EndScrollArea();
                   // An id requested right after the area reveals how many the area consumed: one
                   // more or one fewer in either event would shift this value.
                   idAfter[pass] = GUIUtility::GetControlID(FocusType::Passive);
               });
        ++pass;
    }
    // Both entries start as 0, so equality alone would also hold if the lambda never got as far as
    // asking for an id.
    EXPECT_NE(idAfter[0], 0);
    EXPECT_EQ(idAfter[0], idAfter[1]);
}

TEST_F(GUILayoutCallsTest, AWheelEventOverTheAreaMovesItsNextBegin)
{
    brisol::Ref<GUIStyle> horizontal = Bar(true);
    brisol::Ref<GUIStyle> vertical = Bar(false);
    Vector2 scroll(0, 0);
    // The returned offset is fed into the next call, as a script does with its own scroll
    // variable.
    auto area = [&]
    {
        scroll = GUILayout::BeginScrollArea(
            scroll, false, false, horizontal, vertical, GUIStyle::get_none(),
            MakeLayoutParams({GUILayout::FixedWidth(100), GUILayout::FixedHeight(100)}));
        // Content of 500 in an area fixed at 100 leaves room to scroll vertically, while nothing
        // overflows sideways.
        GUILayout::Spacer(500);
        GUILayout::EndScrollArea();
    };
    RunGUI(EventType::Layout, area);
    // The pointer at (50, 50) lies inside the 100 by 100 area, which the wheel needs to act on it.
    RunGUI(EventType::ScrollWheel, area, Vector2(50, 50), Vector2(0, 1));
    // The wheel event's own begin still returns the old offset. The next begin delivers the
    // change, a wheel delta of 1 becoming 20.
    EXPECT_EQ(scroll.y, 0.0f);
    RunGUI(EventType::Layout, area);
    EXPECT_EQ(scroll.y, 20.0f);
    EXPECT_EQ(scroll.x, 0.0f);
}

TEST_F(GUILayoutCallsTest, AFixedAreaSitsAtItsRectangleAndPlacesItsContentFromZero)
{
    brisol::Ref<GUILayoutBlock> area;
    Rect inside{};
    auto code = [&]
    {
        GUILayout::BeginFixedArea(Rect(100, 50, 200, 80));
        // Between begin and end the top block is the area's own, not the root, so it has to be
        // captured here.
        area = GUILayoutUtility::get_current()->topBlock;
        // The Layout event yields only a placeholder, so the value checked below comes from the
        // MouseMove run, which overwrites it.
        inside = GUILayoutUtility::ReserveSizedRect(40, 40, 10, 10, GUIStyle::get_none(), nullptr);
        GUILayout::EndFixedArea();
    };
    RunGUI(EventType::Layout, code);
    RunGUI(EventType::MouseMove, code);
    EXPECT_EQ(area->rect.x, 100.0f);
    EXPECT_EQ(area->rect.y, 50.0f);
    EXPECT_EQ(area->rect.width, 200.0f);
    EXPECT_EQ(area->rect.height, 80.0f);
    // Content coordinates restart inside the area: 0 and not the area's own 100 and 50.
    EXPECT_EQ(inside.x, 0.0f);
    EXPECT_EQ(inside.y, 0.0f);
}

} // namespace
