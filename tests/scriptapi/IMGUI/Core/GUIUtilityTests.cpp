/*
 * Pins down the GUI helpers around an OnGUI pass: which exceptions end it quietly, which displays
 * it targets, whether it gets a layout pass and how deep GUI code is nested, plus the shared copy
 * buffer. Some tests call the helpers directly; the others add a panel, Step one frame, then read
 * what its hook noted or what TakeSeen returns.
 */
#include "GUIFrameFixture.h"

#include "scriptapi/ExitGUIException.h"
#include "scriptapi/GUITargetAttribute.h"
#include "scriptapi/GUIUtility.h"

#include <gmock/gmock.h>

namespace
{
using GUIFrame::Panel;
using OrvexEngine::ExitGUIException;
using OrvexEngine::GUIUtility;

// The inner exception is set by hand on the new outer one, so nesting calls builds a chain: two
// calls put the inner one two levels down.
brisol::Ref<brisol::Exception> Wrapping(brisol::Ref<brisol::Exception> inner)
{
    auto outer = brisol::New<brisol::InvalidOperationException>();
    outer->m_InnerException = std::move(inner);
    return outer;
}

using GUIUtilityTest = GUIFrameTest;

TEST_F(GUIUtilityTest, OnlyAnExitGUIExceptionOrOneWrappingItDirectlyEndsThePassQuietly)
{
    brisol::Ref<brisol::Exception> exit = brisol::New<ExitGUIException>();
    EXPECT_TRUE(GUIUtility::EndGUIFromException(exit));
    EXPECT_TRUE(GUIUtility::EndGUIFromException(Wrapping(exit)));
    EXPECT_FALSE(GUIUtility::EndGUIFromException(Wrapping(Wrapping(exit)))) << "two levels deep";
    EXPECT_FALSE(GUIUtility::EndGUIFromException(brisol::New<brisol::InvalidOperationException>()));
    EXPECT_FALSE(GUIUtility::EndGUIFromException(nullptr));
}

TEST_F(GUIUtilityTest, TheTargetDisplaysComeFromTheOnGUIsAttributeElseMinusOne)
{
    EXPECT_EQ(OrvexEngine::GUITargetAttribute::GetGUITargetAttrValue(
                  brisol::TypeOf<GUIFrame::SecondScreenPanel>(), brisol::NewStringFromUTF8("OnGUI")),
              6);
    EXPECT_EQ(OrvexEngine::GUITargetAttribute::GetGUITargetAttrValue(brisol::TypeOf<Panel>(),
                                                                      brisol::NewStringFromUTF8("OnGUI")),
              -1);
    // A method name that is not found gives the same -1 as a method without the attribute, not an
    // error.
    EXPECT_EQ(OrvexEngine::GUITargetAttribute::GetGUITargetAttrValue(brisol::TypeOf<Panel>(),
                                                                      brisol::NewStringFromUTF8("Missing")),
              -1);
}

TEST_F(GUIUtilityTest, AComponentWithoutGUILayoutGetsNoLayoutPass)
{
    brisol::Ref<Panel> plain = AddPanel("plain");
    plain->set_useGUILayout(false);
    Step();
    EXPECT_THAT(GUIFrame::TakeSeen(), ::testing::ElementsAre("plain:Repaint"));
}

TEST_F(GUIUtilityTest, GUIDepthCountsNestedGUICodeAndGUIFunctionsRefuseOutsideIt)
{
    EXPECT_EQ(GUIUtility::Internal_GetGUIDepth(), 0);
    EXPECT_THROW(GUIUtility::AssertInsideGUI(), brisol::ScriptException);
    int32_t depthInside = 0;
    // The hook runs in both the layout and the repaint pass and overwrites the value, so what is
    // checked is the depth in the last pass.
    AddPanel("depth", [&](Panel&) { depthInside = GUIUtility::Internal_GetGUIDepth(); });
    Step();
    EXPECT_EQ(depthInside, 1);
    EXPECT_EQ(GUIUtility::Internal_GetGUIDepth(), 0);
}

TEST_F(GUIUtilityTest, TheCopyBufferIsOneProcessWideText)
{
    GUIUtility::set_systemCopyBuffer(brisol::NewStringFromUTF8("clip\u00e9"));
    EXPECT_EQ(brisol::StringToUTF8(GUIUtility::get_systemCopyBuffer().Get()), "clip\u00e9");
    // Null is taken as clearing the buffer: the getter then returns an empty string, not null.
    GUIUtility::set_systemCopyBuffer(nullptr);
    EXPECT_EQ(GUIUtility::get_systemCopyBuffer()->GetLength(), 0);
}
} // namespace
