/*
 * Calls the layout functions from a test body, where no GUI pass is running, and compares the
 * raised message. A panel is stepped once beforehand, so the GUI has already worked, and once
 * afterwards, to show that the refused calls did not disturb the next frame.
 */
#include "GUIFrameFixture.h"

#include "scriptapi/GUI.h"
#include "scriptapi/GUILayout.h"
#include "scriptapi/GUIUtility.h"
#include "tests/scriptapi/RaisedScriptException.h"

#include <gmock/gmock.h>

namespace
{
using OrvexEngine::GUILayout;
using OrvexEngine::Vector2;

// Layout calls from script code outside any OnGUI (an Update, a start-up
// method) raise the inside-OnGUI error and leave the GUI as it was.
TEST_F(GUIFrameTest, LayoutCallsOutsideOnGUIRaiseTheInsideOnGUIError)
{
    AddPanel("hud");
    Step();
    // Drops the warm-up frame's entries, so the check at the end sees the last frame alone.
    GUIFrame::TakeSeen();
    struct Case
    {
        const char* name;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"BeginRow", [] { GUILayout::BeginRow(nullptr); }},
        {"EndRow", [] { GUILayout::EndRow(); }},
        {"BeginColumn", [] { GUILayout::BeginColumn(nullptr); }},
        {"Spacer", [] { GUILayout::Spacer(10.0f); }},
        {"BeginScrollArea", [] { GUILayout::BeginScrollArea(Vector2(0.0f, 0.0f), nullptr); }},
        {"EndScrollArea", [] { GUILayout::EndScrollArea(); }},
        {"Button", [] { GUILayout::Button(brisol::NewStringFromUTF8("b"), nullptr); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const RaisedScriptException raised = CatchRaised(c.call);
        // Stops at a call that raised nothing, as there is then no message to compare.
        ASSERT_NE(raised.exceptionClass, nullptr);
        EXPECT_EQ(raised.message, "You can only call GUI functions from inside OnGUI.");
    }
    Step();
    EXPECT_THAT(GUIFrame::TakeSeen(), ::testing::ElementsAre("hud:Layout", "hud:Repaint"));
}
} // namespace
