/*
 * Tests GUI windows through whole frames: pressing, focus, disappearance and dragging. The
 * fixture's panel declares the windows listed in a map on each pass and stores the rectangles
 * handed back, so a drag shows up in that map after Step. Tests fill the map, queue mouse events,
 * step a frame, then read the map or the window list kept by the GUI manager. That list is read
 * after a first Step, once the windows have been declared.
 */
#include "GUIFrameFixture.h"

#include "Runtime/IMGUI/GUIWindows/GUIWindowState.h"
#include "platform/brisol/Closure.h"
#include "scriptapi/GUI.h"
#include "scriptapi/GUIContent.h"
#include "scriptapi/GUIStyle.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>

#include <limits>
#include <map>
#include <set>
#include <utility>

namespace
{
using GUIFrame::Panel;
using OrvexEngine::GUI;
using OrvexEngine::Rect;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A component that declares the listed windows in every OnGUI pass; a
// window's function may drag it by its top 20 points.
class WindowsTest : public GUIFrameTest
{
protected:
    void SetUp() override
    {
        GUIFrameTest::SetUp();
        // The window function captures nothing and finds the fixture through this pointer, so it
        // has to be set before the first Step.
        s_Running = this;
        m_Style = brisol::New<OrvexEngine::GUIStyle>();
        AddPanel("desk", [this](Panel&) { DeclareWindows(); });
    }
    void TearDown() override
    {
        m_Style = nullptr;
        GUIFrameTest::TearDown();
    }

    void DeclareWindows()
    {
        GUIState& state = GetCurrentGUIState();
        // Set anew in each pass before the windows are declared, so a test can change m_Matrix
        // before it steps a frame.
        state.clip.SetMatrix(state.GetCurrentEvent(), m_Matrix);
        for (auto& [id, rect] : declared)
        {
            auto function = brisol::MakeClosure<GUI::WindowFunction>(
                [](int32_t windowID)
                {
                    s_Running->called.insert(windowID);
                    if (s_Running->draggable)
                        GUI::DragWindow(Rect(0.0f, 0.0f, 1000.0f, 20.0f));
                });
            // Handing the stored rectangle in and writing the result back is what lets a drag last
            // over passes; without it the next pass would declare the window at its old place.
            rect = GUI::DoWindow(id, rect, function, OrvexEngine::GUIContent::get_none(), m_Style, nullptr,
                                 false);
        }
    }

    GUIWindowState* Windows() { return GetGUIManager()->GetKeyboardState(0).windows.get(); }
    std::vector<int32_t> FrontToBack()
    {
        std::vector<int32_t> ids;
        for (const auto& window : Windows()->windows)
            ids.push_back(window->id);
        return ids;
    }
    void Press(float x, float y)
    {
        Push(kGUIMouseDown, x, y);
        Step();
    }

    static inline WindowsTest* s_Running = nullptr;
    std::map<int32_t, Rect> declared;
    // A window's function can run in more than one pass of a frame, so a set keeps each id once,
    // in rising order.
    std::set<int32_t> called;
    bool draggable = false;
    Matrix4x4f m_Matrix;
    brisol::Ref<OrvexEngine::GUIStyle> m_Style;
};

TEST_F(WindowsTest, APressFrontsAndFocusesTheWindowUnderItAndAPressOnNoneClearsTheFocus)
{
    declared = {{1, Rect(0.0f, 0.0f, 100.0f, 100.0f)}, {2, Rect(50.0f, 50.0f, 100.0f, 100.0f)}};
    Step();
    ASSERT_NE(Windows(), nullptr);
    const int32_t front = FrontToBack()[0];
    const int32_t back = FrontToBack()[1];

    // (60, 60) lies in both: the front one takes the press.
    Press(60.0f, 60.0f);
    EXPECT_EQ(Windows()->focusedWindow, front);
    // A point only the back window covers brings it to the front.
    const float onlyBack = back == 1 ? 10.0f : 140.0f;
    Press(onlyBack, onlyBack);
    EXPECT_EQ(Windows()->focusedWindow, back);
    EXPECT_EQ(FrontToBack()[0], back);

    Press(500.0f, 500.0f);
    EXPECT_EQ(Windows()->focusedWindow, -1);
}

TEST_F(WindowsTest, AWindowNotDeclaredInALayoutPassDisappearsAndTakesTheFocusWithIt)
{
    declared = {{1, Rect(0.0f, 0.0f, 100.0f, 100.0f)}, {2, Rect(200.0f, 0.0f, 100.0f, 100.0f)}};
    Step();
    Press(250.0f, 50.0f);
    ASSERT_EQ(Windows()->focusedWindow, 2);
    declared.erase(2);
    Step();
    EXPECT_THAT(FrontToBack(), ElementsAre(1));
    EXPECT_EQ(Windows()->focusedWindow, -1);
}

TEST_F(WindowsTest, EveryDeclaredWindowGetsItsFunctionCalledThroughTheScriptSide)
{
    declared = {{4, Rect(0.0f, 0.0f, 50.0f, 50.0f)}, {5, Rect(60.0f, 0.0f, 50.0f, 50.0f)}};
    Step();
    EXPECT_THAT(called, ElementsAre(4, 5));
}

TEST_F(WindowsTest, UnderADoubledMatrixADragMovesTheWindowByHalfTheMouseMotion)
{
    m_Matrix.SetScale(Vector3f(2.0f, 2.0f, 1.0f));
    declared = {{1, Rect(10.0f, 10.0f, 100.0f, 100.0f)}};
    draggable = true;
    Step();
    // The window's top left corner is at (20, 20) on the screen.
    Press(30.0f, 30.0f);
    ASSERT_NE(GetEternalGUIState().hotControl, 0) << "the drag region took the press";
    // The mouse goes from (30, 30) to (70, 50), which is 40 and 20 on the screen; halved, that is
    // 20 and 10, which takes the window from (10, 10) to (30, 20).
    Push(kGUIMouseDrag, 70.0f, 50.0f);
    Step();
    EXPECT_FLOAT_EQ(declared[1].x, 30.0f);
    EXPECT_FLOAT_EQ(declared[1].y, 20.0f);
    Push(kGUIMouseUp, 70.0f, 50.0f);
    Step();
    EXPECT_EQ(GetEternalGUIState().hotControl, 0);
    EXPECT_FLOAT_EQ(declared[1].x, 30.0f) << "the dragged place stays";
}

// A mouse position that is no number (from a broken touch or replay) moves
// nothing: the window keeps the place it has, and a later drag still works.
TEST_F(WindowsTest, ADragToAPositionThatIsNoNumberLeavesTheWindowWhereItIs)
{
    declared = {{1, Rect(10.0f, 10.0f, 100.0f, 100.0f)}};
    draggable = true;
    Step();
    Press(20.0f, 20.0f);
    ASSERT_NE(GetEternalGUIState().hotControl, 0);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const auto& [x, y] : {std::pair{nan, 30.0f}, std::pair{30.0f, nan}, std::pair{inf, 30.0f}})
    {
        Push(kGUIMouseDrag, x, y);
        Step();
        EXPECT_FLOAT_EQ(declared[1].x, 10.0f);
        EXPECT_FLOAT_EQ(declared[1].y, 10.0f);
    }
    // Measured from the press at (20, 20), this drag is 20 and 10, so the window ends at (30, 20);
    // the refused positions in between left no trace.
    Push(kGUIMouseDrag, 40.0f, 30.0f);
    Step();
    EXPECT_FLOAT_EQ(declared[1].x, 30.0f);
    EXPECT_FLOAT_EQ(declared[1].y, 20.0f);
}

TEST_F(GUIFrameTest, DraggingOutsideAWindowFunctionIsRefusedWithItsMessage)
{
    AddPanel("stray", [](Panel&) { GUI::DragWindow(Rect(0.0f, 0.0f, 10.0f, 10.0f)); });
    LogCapture log;
    Step();
    std::vector<std::string> errors;
    for (const LogCapture::Entry& entry : log.Take())
        if (entry.type == kLogTypeError)
            errors.push_back(entry.message);
    // One frame has a layout and a repaint pass, and each refuses the call once, hence the same
    // message twice.
    EXPECT_THAT(errors, ElementsAre("Dragwindow can only be called within a window callback",
                                    "Dragwindow can only be called within a window callback"));
}
} // namespace
