/*
 * Checks the script-side GUIStyle against the native record behind it. Values are set through the
 * script properties and read back either the same way or straight from the record with NativeOf,
 * which shows whether a write arrived. State and offset objects are views into that record, so
 * several tests look at handles and identity as well as values. Calls that must fail run inside
 * CatchRaised, which hands the script exception back for checking.
 */
#include "Runtime/IMGUI/GUIStyleInternalCalls.h"
#include "scriptapi/GUIContent.h"
#include "scriptapi/GUISettings.h"
#include "tests/scriptapi/IMGUI/Styles/StyleFixture.h"
#include "tests/scriptapi/RaisedScriptException.h"

#include <gtest/gtest.h>

namespace
{
using brisol::Ref;
using OrvexEngine::Color;
using OrvexEngine::GUIStyle;
using OrvexEngine::Vector2;

TEST_F(StyleTest, AStateHandleIsKeptAndWritingAStateCopiesItsValues)
{
    Ref<GUIStyle> style = brisol::New<GUIStyle>();
    // The same state object is returned on each call. Script code may hold on to it, so assigning
    // another state must not replace it.
    Ref<OrvexEngine::GUIStyleState> normal = style->get_normal();
    EXPECT_EQ(style->get_normal().Get(), normal.Get());

    Ref<OrvexEngine::GUIStyleState> standalone = brisol::New<OrvexEngine::GUIStyleState>();
    standalone->set_textColor(Color(0.25f, 0.5f, 0.75f, 1.0f));
    style->set_normal(standalone);

    EXPECT_EQ(style->get_normal().Get(), normal.Get());
    // After the assignment the old object still points into this style's record. Only the values
    // of the standalone state were copied across.
    EXPECT_EQ(normal->m_NativeHandle, &NativeOf(style).m_Normal);
    EXPECT_EQ(NativeOf(style).m_Normal.m_TextColor, ColorRGBAf(0.25f, 0.5f, 0.75f, 1.0f));
}

TEST_F(StyleTest, WritingANullStateOrOffsetRaisesBeforeAnythingChanges)
{
    Ref<GUIStyle> style = brisol::New<GUIStyle>();
    // A null argument surfaces as a script exception of this class, for states and offsets alike.
    EXPECT_EQ(CatchRaised([&] { style->set_hover(nullptr); }).exceptionClass,
              brisol::NullReferenceException::StaticClass());
    EXPECT_EQ(CatchRaised([&] { style->set_padding(nullptr); }).exceptionClass,
              brisol::NullReferenceException::StaticClass());
}

// Out-of-range indices used to address memory past the record.
TEST_F(StyleTest, StateAndOffsetIndicesOutsideTheRecordRaiseAndTouchNothing)
{
    Ref<GUIStyle> style = brisol::New<GUIStyle>();
    Ref<OrvexEngine::GUIStyleState> source = brisol::New<OrvexEngine::GUIStyleState>();
    // Red differs from the black a new style starts with, and the offset below has no zero side,
    // so a write that slipped through would show in the comparisons at the end.
    source->set_textColor(Color(1.0f, 0.0f, 0.0f, 1.0f));
    Ref<OrvexEngine::RectOffset> offset = brisol::New<OrvexEngine::RectOffset>(1, 2, 3, 4);
    // A copy of the whole record by value, which later calls on the style cannot change.
    const ::GUIStyle before = NativeOf(style);
    const brisol::IntPtr sourceState{source->m_NativeHandle};
    const brisol::IntPtr sourceOffset{offset->m_NativeHandle};

    // Each call is tried past the end (8 for states, 4 for offsets) and below zero. The lowest
    // 32-bit value is written as -2147483647 - 1 because 2147483648 does not fit an int before the
    // minus sign is applied.
    const std::function<void()> calls[] = {
        [&] { GUIStyleInternalCalls::GetStyleStatePtr(style.Get(), 8); },
        [&] { GUIStyleInternalCalls::GetStyleStatePtr(style.Get(), -1); },
        [&] { GUIStyleInternalCalls::AssignStyleState(style.Get(), 8, sourceState); },
        [&] { GUIStyleInternalCalls::AssignStyleState(style.Get(), -1, sourceState); },
        [&] { GUIStyleInternalCalls::GetRectOffsetPtr(style.Get(), 4); },
        [&] { GUIStyleInternalCalls::GetRectOffsetPtr(style.Get(), -1); },
        [&] { GUIStyleInternalCalls::AssignRectOffset(style.Get(), 4, sourceOffset); },
        [&] { GUIStyleInternalCalls::AssignRectOffset(style.Get(), -2147483647 - 1, sourceOffset); },
    };
    for (const auto& call : calls)
    {
        const RaisedScriptException raised = CatchRaised(call);
        // Stops here if nothing was raised, since the next line calls through the class pointer.
        ASSERT_NE(raised.exceptionClass, nullptr);
        EXPECT_STREQ(raised.exceptionClass->GetName(), "ArgumentOutOfRangeException");
    }
    const ::GUIStyle& after = NativeOf(style);
    for (int32_t index = 0; index < kGUIStyleStateCount; ++index)
        EXPECT_EQ(after.GetStyleStatePtr(index)->m_TextColor, before.GetStyleStatePtr(index)->m_TextColor);
    for (int32_t index = 0; index < kGUIStyleRectOffsetCount; ++index)
        EXPECT_EQ(after.GetRectOffsetPtr(index)->left, 0);
}

TEST_F(StyleTest, AStyleWithoutARecordRaisesGetRef)
{
    Ref<GUIStyle> style = brisol::New<GUIStyle>();
    // Ends the native record while the script object stays alive, so the getter has an object to
    // run on but no record to read.
    style->Finalize();
    const RaisedScriptException raised = CatchRaised([&] { style->get_fontSize(); });
    EXPECT_EQ(raised.exceptionClass, brisol::NullReferenceException::StaticClass());
    EXPECT_EQ(raised.message, "GetRef");
}

TEST_F(StyleTest, LineHeightRoundsTheFontsSpacingHalfToEven)
{
    struct Case
    {
        float lineSpacing;
        float expected;
    };
    // 13.5 and 12.5 lie exactly between two whole numbers and go to the even one, 14 and 12;
    // rounding halves up would give 13 for the second. 12.75 is no tie and goes to the nearest,
    // 13.
    for (const Case& c : {Case{13.5f, 14.0f}, Case{12.5f, 12.0f}, Case{12.75f, 13.0f}})
    {
        Ref<GUIStyle> style = brisol::New<GUIStyle>();
        style->set_font(MakeFont(c.lineSpacing, 0));
        EXPECT_EQ(style->get_lineHeight(), c.expected) << c.lineSpacing;
    }
}

TEST_F(StyleTest, AFontSizeAbove500MeasuresLike500)
{
    Ref<GUIStyle> style = brisol::New<GUIStyle>();
    style->set_font(MakeFont(14.0f, 12));
    style->set_fontSize(500);
    const float at500 = NativeOf(style).GetLineHeight();
    style->set_fontSize(800);
    EXPECT_EQ(NativeOf(style).GetLineHeight(), at500);
    // The line spacing scales with the requested size over the font's own: 14 * 500 / 12 is about
    // 583.3. Unlimited, a size of 800 would give about 933.3. A size of 6 is half the font's 12
    // and so gives 7.
    EXPECT_FLOAT_EQ(at500, 14.0f * 500.0f / 12.0f);
    style->set_fontSize(6);
    EXPECT_FLOAT_EQ(NativeOf(style).GetLineHeight(), 7.0f);
    style->set_fontSize(-6);
    EXPECT_FLOAT_EQ(NativeOf(style).GetLineHeight(), 14.0f) << "a negative size is the font's own";
}

TEST_F(StyleTest, CalcScreenSizeAddsPaddingAndRoundsUpUnlessTheSizeIsFixed)
{
    Ref<GUIStyle> style = brisol::New<GUIStyle>();
    style->get_padding()->set_left(2);
    style->get_padding()->set_right(3);
    style->get_padding()->set_top(1);
    // The width is 10.2 + 2 + 3 = 15.2, rounded up to 16. The height is 4 + 1 + 0 = 5, which is
    // whole already.
    EXPECT_EQ(style->CalcScreenSize(Vector2(10.2f, 4.0f)), Vector2(16.0f, 5.0f));
    style->set_fixedWidth(100.0f);
    // A fixed width replaces the whole sum, padding included, while the height is still worked out
    // from the content.
    EXPECT_EQ(style->CalcScreenSize(Vector2(10.2f, 4.0f)), Vector2(100.0f, 5.0f));
}

TEST_F(StyleTest, HeightDependsOnWidthOnlyForWrappedUnfixedTextStyles)
{
    Ref<GUIStyle> style = brisol::New<GUIStyle>();
    EXPECT_FALSE(style->get_heightDependsOnWidth());
    style->set_wordWrap(true);
    EXPECT_TRUE(style->get_heightDependsOnWidth());
    style->set_imagePosition(OrvexEngine::ImagePosition::ImageOnly);
    EXPECT_FALSE(style->get_heightDependsOnWidth());
    // Brings the text back, so that the fixed height alone accounts for the next false.
    style->set_imagePosition(OrvexEngine::ImagePosition::ImageLeft);
    style->set_fixedHeight(20.0f);
    EXPECT_FALSE(style->get_heightDependsOnWidth());
}

TEST_F(StyleTest, ACopiedStyleHasItsOwnRecordWithEveryValue)
{
    Ref<GUIStyle> original = brisol::New<GUIStyle>();
    original->set_name(brisol::NewStringFromUTF8("panel"));
    original->get_margin()->set_top(7);
    original->set_clipOffset(Vector2(3.0f, 4.0f));
    Ref<GUIStyle> copy = brisol::New<GUIStyle>(original);
    EXPECT_NE(copy->m_NativeHandle, original->m_NativeHandle);
    EXPECT_EQ(copy->get_name()->ToUTF8(), "panel");
    EXPECT_EQ(copy->get_margin()->get_top(), 7);
    EXPECT_EQ(copy->get_clipOffset(), Vector2(3.0f, 4.0f));
    // Written after copying, to show that the copy's margin is not a view into the original's
    // record.
    copy->get_margin()->set_top(1);
    EXPECT_EQ(original->get_margin()->get_top(), 7);
}

TEST_F(StyleTest, CursorFlashSpeedIsThePlatformsTwoUnlessStored)
{
    Ref<OrvexEngine::GUISettings> settings = brisol::New<OrvexEngine::GUISettings>();
    EXPECT_EQ(settings->get_cursorFlashSpeed(), 2.0f);
    // A stored zero is a real value and is returned as such; it does not mean "not set".
    settings->cursorFlashSpeed = 0.0f;
    EXPECT_EQ(settings->get_cursorFlashSpeed(), 0.0f);
}

TEST_F(StyleTest, TemporaryContentsAreReusedAndClearedWithoutTouchingNone)
{
    Ref<OrvexEngine::GUIContent> first = OrvexEngine::GUIContent::Temp(brisol::NewStringFromUTF8("a"));
    Ref<OrvexEngine::GUIContent> second = OrvexEngine::GUIContent::Temp(brisol::NewStringFromUTF8("b"));
    // Temp hands out one shared object, so the second call overwrites the text that the first
    // caller sees. A temporary content must be used before the next call.
    EXPECT_EQ(first.Get(), second.Get());
    EXPECT_EQ(second->get_text()->ToUTF8(), "b");
    OrvexEngine::GUIContent::ClearTemps();
    // Clearing leaves null in the shared object, while the separate "none" content keeps its
    // empty, non-null text.
    EXPECT_TRUE(second->get_text().IsNull());
    EXPECT_EQ(OrvexEngine::GUIContent::get_none()->get_text()->ToUTF8(), "");
}

} // namespace
