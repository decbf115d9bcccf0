/*
 * Checks how a skin finds styles by name and when its font becomes the default. Lookups go through
 * FindStyle, which answers null for an unknown name, or GetStyle, which falls back to the shared
 * error style and warns. Results are compared by object identity, so a style with equal values
 * would not pass for the right one.
 */
#include "scriptapi/GUISkin.h"
#include "tests/scriptapi/IMGUI/Styles/StyleFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace
{
using brisol::Ref;
using OrvexEngine::GUISkin;
using OrvexEngine::GUIStyle;

Ref<brisol::String> Text(const char* text)
{
    return brisol::NewStringFromUTF8(text);
}

Ref<GUIStyle> NamedStyle(const char* name)
{
    Ref<GUIStyle> style = brisol::New<GUIStyle>();
    style->set_name(Text(name));
    return style;
}

class GUISkinTest : public StyleTest
{
protected:
    Ref<GUISkin> MakeSkin() { return brisol::New<GUISkin>(); }
};

TEST_F(GUISkinTest, FindStyleIgnoresLetterCaseForSlotsAndCustomStyles)
{
    Ref<GUISkin> skin = MakeSkin();
    // The array is kept in a local so that the lookup result can be compared with the very element
    // stored in it.
    Ref<brisol::ArrayOf<GUIStyle>> custom = brisol::NewArray(GUIStyle::StaticClass(), 1);
    custom->SetObject(0, NamedStyle("Big Title").Get());
    skin->set_customStyles(custom);

    EXPECT_EQ(skin->FindStyle(Text("BUTTON")).Get(), skin->get_button().Get());
    EXPECT_EQ(skin->FindStyle(Text("HorizontalScrollbarThumb")).Get(), skin->get_horizontalScrollbarThumb().Get());
    EXPECT_EQ(skin->FindStyle(Text("big title")).Get(), custom->GetObject(0).Get());
    EXPECT_TRUE(skin->FindStyle(Text("missing")).IsNull());
}

TEST_F(GUISkinTest, ScrollbarPartsAreFoundByTheBarsKeyAndTheSuffixes)
{
    Ref<GUISkin> skin = MakeSkin();
    // The part names are built from the name the bar's own style carries plus a suffix, so the
    // test holds no copy of those strings.
    const std::string horizontal = skin->get_horizontalScrollbar()->get_name()->ToUTF8();
    const std::string vertical = skin->get_verticalScrollbar()->get_name()->ToUTF8();
    EXPECT_EQ(skin->FindStyle(Text((horizontal + GUISkin::kLeftButtonSuffix).c_str())).Get(),
              skin->get_horizontalScrollbarLeftButton().Get());
    EXPECT_EQ(skin->FindStyle(Text((horizontal + GUISkin::kRightButtonSuffix).c_str())).Get(),
              skin->get_horizontalScrollbarRightButton().Get());
    EXPECT_EQ(skin->FindStyle(Text((vertical + GUISkin::kThumbSuffix).c_str())).Get(),
              skin->get_verticalScrollbarThumb().Get());
    EXPECT_EQ(skin->FindStyle(Text((vertical + GUISkin::kUpButtonSuffix).c_str())).Get(),
              skin->get_verticalScrollbarUpButton().Get());
    EXPECT_EQ(skin->FindStyle(Text((vertical + GUISkin::kDownButtonSuffix).c_str())).Get(),
              skin->get_verticalScrollbarDownButton().Get());
}

TEST_F(GUISkinTest, ACustomStyleNamedLikeASlotWinsTheLookupButNotTheSlot)
{
    Ref<GUISkin> skin = MakeSkin();
    // Taken before the custom style is added, to show afterwards that the slot still holds the
    // same object. The custom "Label" hides the slot from lookups by name only; get_label is
    // unaffected.
    Ref<GUIStyle> builtIn = skin->get_label();
    Ref<brisol::ArrayOf<GUIStyle>> custom = brisol::NewArray(GUIStyle::StaticClass(), 1);
    custom->SetObject(0, NamedStyle("Label").Get());
    skin->set_customStyles(custom);
    EXPECT_EQ(skin->FindStyle(Text("label")).Get(), custom->GetObject(0).Get());
    EXPECT_EQ(skin->get_label().Get(), builtIn.Get());
}

TEST_F(GUISkinTest, AMissingStyleIsTheRedStretchingErrorStyleWithOneWarning)
{
    Ref<GUISkin> skin = MakeSkin();
    LogCapture log;
    Ref<GUIStyle> style = skin->GetStyle(Text("nowhere"));
    EXPECT_EQ(style.Get(), GUISkin::get_error().Get());
    EXPECT_TRUE(style->get_stretchHeight());
    // Opaque red is read from the native record, the values that drawing and measuring work with.
    EXPECT_EQ(NativeOf(style).m_Normal.m_TextColor, ColorRGBAf(1.0f, 0.0f, 0.0f, 1.0f));
    const std::vector<LogCapture::Entry> entries = log.Take();
    // Exactly one entry is required, and the check must stop the test before entries[0] is read.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].type, kLogTypeWarning);
    EXPECT_NE(entries[0].message.find("nowhere"), std::string::npos);
}

TEST_F(GUISkinTest, NullCustomStylesAreLoggedAndTheSlotsStillFound)
{
    Ref<GUISkin> skin = MakeSkin();
    LogCapture log;
    // Setting null does not raise. It logs one entry, and lookups afterwards still reach the
    // built-in slots.
    skin->set_customStyles(nullptr);
    EXPECT_EQ(log.Take().size(), 1u);
    EXPECT_EQ(skin->FindStyle(Text("box")).Get(), skin->get_box().Get());
}

TEST_F(GUISkinTest, MakingASkinCurrentSetsTheDefaultFontAndFontChangesFollowOnlyForIt)
{
    Ref<GUISkin> current = MakeSkin();
    Ref<GUISkin> other = MakeSkin();
    Ref<OrvexEngine::Font> first = MakeFont(10.0f, 10);
    Ref<OrvexEngine::Font> second = MakeFont(20.0f, 20);
    current->set_font(first);
    current->MakeCurrent();
    // This style has no font of its own, so its line height shows the current default font: 10 for
    // the first font and 20 for the second.
    Ref<GUIStyle> plain = brisol::New<GUIStyle>();
    EXPECT_FLOAT_EQ(NativeOf(plain).GetLineHeight(), 10.0f);
    // Changing the font of a skin that is not current must leave the default alone, so the height
    // stays at 10. The same change on the current skin takes effect at once, without another
    // MakeCurrent.
    other->set_font(second);
    EXPECT_FLOAT_EQ(NativeOf(plain).GetLineHeight(), 10.0f);
    current->set_font(second);
    EXPECT_FLOAT_EQ(NativeOf(plain).GetLineHeight(), 20.0f);
}

} // namespace
