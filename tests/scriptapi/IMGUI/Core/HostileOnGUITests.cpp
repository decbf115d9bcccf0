/*
 * Runs a table of damaging OnGUI bodies through real frames, one panel per case, and checks that
 * well-formed GUI code works right after. A flag captured by reference switches the same panel
 * from the hostile body to a small button column, so the recovery is seen in the component that
 * did the damage. Each case ends with its panel destroyed and the seen list emptied before the
 * next one starts.
 */
#include "GUIFrameFixture.h"

#include "platform/brisol/Closure.h"
#include "scriptapi/Event.h"
#include "scriptapi/GUI.h"
#include "scriptapi/GUIClip.h"
#include "scriptapi/GUIContent.h"
#include "scriptapi/GUILayout.h"
#include "scriptapi/GUIStyle.h"
#include "scriptapi/GUIUtility.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>

namespace
{
using GUIFrame::Panel;
using GUIFrame::TakeSeen;
using OrvexEngine::GUI;
using OrvexEngine::GUIClip;
using OrvexEngine::GUILayout;
using OrvexEngine::Rect;
using OrvexEngine::Vector2;
using ::testing::HasSubstr;

// Script code that leaves the GUI's stacks unbalanced, deep or half built
// must cost only its own pass: the frame goes on and the next pass is whole.
TEST_F(GUIFrameTest, UnbalancedDeepOrBrokenPassesLeaveTheNextPassWhole)
{
    struct Case
    {
        const char* name;
        std::function<void()> hostile;
    };
    const Case cases[] = {
        {"clips pushed without end",
         []
         {
             for (int32_t depth = 0; depth < 100000; ++depth)
                 GUIClip::Push(Rect(1.0f, 1.0f, 500.0f, 500.0f), Vector2(0.0f, 0.0f), Vector2(0.0f, 0.0f),
                               false);
         }},
        {"clips popped past the root",
         []
         {
             for (int32_t depth = 0; depth < 1000; ++depth)
                 GUIClip::Pop();
         }},
        {"rows begun without end",
         []
         {
             for (int32_t depth = 0; depth < 100000; ++depth)
                 GUILayout::BeginRow(nullptr);
         }},
        {"scroll areas begun without end",
         []
         {
             for (int32_t depth = 0; depth < 100000; ++depth)
                 GUILayout::BeginScrollArea(Vector2(0.0f, 0.0f), nullptr);
         }},
        {"columns ended without begin",
         []
         {
             for (int32_t depth = 0; depth < 10; ++depth)
                 GUILayout::EndColumn();
         }},
        {"a raise inside a row",
         []
         {
             GUILayout::BeginRow(nullptr);
             GUILayout::Button(brisol::NewStringFromUTF8("x"), nullptr);
             // The row is still open and already holds a button when this leaves the function, so
             // no EndRow is reached.
             brisol::Raise<brisol::InvalidOperationException>("broken half way");
         }},
    };
    int32_t round = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        bool hostile = true;
        int32_t wholePasses = 0;
        brisol::Ref<Panel> panel = AddPanel(c.name,
                                            [&](Panel&)
                                            {
                                                if (hostile)
                                                {
                                                    c.hostile();
                                                    return;
                                                }
                                                GUILayout::BeginColumn(nullptr);
                                                GUILayout::Button(brisol::NewStringFromUTF8("ok"), nullptr);
                                                GUILayout::EndColumn();
                                                ++wholePasses;
                                            });
        LogCapture log;
        // The press gives the hostile body an input event to meet as well as the layout and
        // repaint passes.
        Push(kGUIMouseDown, 3.0f, 3.0f);
        Step();
        hostile = false;
        Step();
        Push(kGUIMouseDown, 3.0f, 3.0f);
        Step();
        // A frame without input gives a layout and a repaint, so the second step brings two whole
        // passes; the step with the press has to bring at least four more to reach 6. Fewer would
        // mean that a pass was lost after the damage.
        EXPECT_GE(wholePasses, 6) << round;
        // The panel's hook refers to locals of this loop round, so it must be gone before the next
        // round steps a frame.
        OrvexEngine::Object::DestroyImmediate(panel->get_gameObject());
        TakeSeen();
        ++round;
    }
}
} // namespace
