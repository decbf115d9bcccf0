#include "Runtime/PlatformEntry/ScreenManagerIPhone.h"
#include "platform/brisol/Type.h"
#include "tests/scriptapi/IMGUI/Layout/LayoutFixture.h"
#include "tests/scriptapi/RaisedScriptException.h"

namespace
{

using namespace OrvexEngine;

constexpr int32_t kOwner = 7790;

class DeepNestingTest : public LayoutTest
{
protected:
    void SetUp() override
    {
        LayoutTest::SetUp();
        CreateScreenManager();
        GetScreenManagerIPhone()->NotifySurfaceSizeChanged(1024, 768, 1);
    }
    void TearDown() override { ReleaseScreenManager(); }
};

// Measuring and placing walk the groups depth first: a script nesting groups
// without end must be stopped while opening them, long before the walk would
// run out of stack.
TEST_F(DeepNestingTest, NestingGroupsWithoutEndRaisesOnceTooDeepAndTheLayoutStillRuns)
{
    GUILayoutUtility::BeginLayout(kOwner);
    const RaisedScriptException raised = CatchRaised([] {
        for (int32_t depth = 0; depth < 100000; ++depth)
            GUILayoutUtility::BeginBlock(GUIStyle::get_none(), nullptr, brisol::TypeOf<GUILayoutBlock>());
    });
    EXPECT_EQ(raised.exceptionClass, brisol::InvalidOperationException::StaticClass());
    const int32_t reached = GUILayoutUtility::get_current()->openBlocks->get_Count();
    EXPECT_LT(reached, 100000);
    GUILayoutUtility::ReserveSizedRect(30, 30, 10, 10, GUIStyle::get_none(), nullptr);
    for (int32_t depth = 1; depth < reached; ++depth)
        GUILayoutUtility::EndBlock();
    GUILayoutUtility::LayoutRoot();
    EXPECT_EQ(GUILayoutUtility::get_current()->topBlock->rect.width, 30.0f);
}

} // namespace
