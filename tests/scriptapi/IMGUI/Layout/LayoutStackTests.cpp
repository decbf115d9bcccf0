/*
 * Checks the stack of open groups: its class in the script runtime, and how it recovers after a
 * group is ended once too often.
 */
#include "scriptapi/LayoutStack.h"
#include "tests/scriptapi/IMGUI/Layout/LayoutFixture.h"
#include "tests/scriptapi/RaisedScriptException.h"

namespace
{

using namespace OrvexEngine;

class LayoutStackTest : public LayoutTest
{
};

TEST_F(LayoutStackTest, TheOpenGroupsAreTheRuntimesObjectStackAndAnUnmatchedEndEmptiesThem)
{
    EXPECT_EQ(LayoutStack::StaticClass()->GetParent(), ObjectStack::StaticClass());
    GUILayoutUtility::BeginLayout(7760);
    // Beginning the layout opens just the root, so this end has no group of its own to match.
    const RaisedScriptException raised = CatchRaised([] { GUILayoutUtility::EndBlock(); });
    EXPECT_EQ(raised.exceptionClass, brisol::InvalidOperationException::StaticClass());
    EXPECT_EQ(GUILayoutUtility::get_current()->openBlocks->get_Count(), 0);
    // The next layout event starts the owner's groups afresh.
    GUILayoutUtility::BeginLayout(7760);
    EXPECT_EQ(GUILayoutUtility::get_current()->openBlocks->get_Count(), 1);
}

} // namespace
