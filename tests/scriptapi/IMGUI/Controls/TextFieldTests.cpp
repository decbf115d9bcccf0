/*
 * Runs GUI::EditText one event at a time and checks the text left in the content, the text drawn
 * and whether the event was used. The control id ties the passes together: it finds the same
 * editor object again, and a field has the focus when the keyboard control holds its id. Typing
 * tests therefore run a focusing pass before they send keys. On the touch platform a tap gives the
 * editor an on-screen keyboard, whose text reaches the content in a later pass.
 */
#include "scriptapi/GUITextEditor.h"
#include "scriptapi/GUIUtility.h"
#include "scriptapi/TouchScreenKeyboard.h"
#include "tests/scriptapi/IMGUI/Controls/ControlsFixture.h"

namespace
{

using brisol::Ref;
using OrvexEngine::GUI;
using OrvexEngine::GUIContent;
using OrvexEngine::Rect;

constexpr Rect kField(0.0f, 0.0f, 200.0f, 20.0f);
constexpr int32_t kFieldId = 5;

class TextFieldTest : public ControlsTest
{
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        m_Style = MakeStyle("textfield");
    }

    void Field(const Ref<GUIContent>& content, int32_t maxLength = -1, bool multiline = false,
               int32_t id = kFieldId)
    {
        GUI::EditText(kField, id, content, multiline, maxLength, m_Style);
    }

    // Setting the keyboard control alone does not reach the editor. The pass that follows lets the
    // field notice its focus and prepare the editor before the first key arrives.
    void Focus(const Ref<GUIContent>& content)
    {
        FakeGUI::Get().keyboardControl = kFieldId;
        Pass(8);
        Field(content);
    }

    // Needs at least one recorded draw, so call it only after a pass that draws the field.
    std::u16string LastDrawnText() const { return FakeGUI::Get().draws.back().text; }

    Ref<OrvexEngine::GUIStyle> m_Style;
};

TEST_F(TextFieldTest, ATextLongerThanTheLimitIsCutBeforeAnyEditing)
{
    Ref<GUIContent> content = Content(u"abcdefghijkl");
    Pass(7);
    Field(content, 8);
    // The cut is written back to the content and not just applied to the drawing: of twelve
    // characters the first eight remain.
    EXPECT_EQ(TextOf(content), u"abcdefgh");
    EXPECT_EQ(LastDrawnText(), u"abcdefgh");
}

TEST_F(TextFieldTest, TypingPastTheLimitKeepsTheFirstCharacters)
{
    Ref<GUIContent> content = Content(u"");
    Focus(content);
    // Each letter is an event of its own with its own EditText call, and the content carries the
    // text from one to the next. Once "h" has filled the field, "i" to "l" change nothing.
    for (char16_t c : std::u16string(u"abcdefghijkl"))
    {
        KeyPass(c);
        Field(content, 8);
    }
    EXPECT_EQ(TextOf(content), u"abcdefgh");
    // This is a flag and not a count: eight letters were accepted, yet it reads 1.
    EXPECT_EQ(FakeGUI::Get().changed, 1);
}

TEST_F(TextFieldTest, PastingLineBreaksIntoTheFieldGivesBlanks)
{
    Ref<GUIContent> content = Content(u"");
    Focus(content);
    FakeGUI::Get().copyBuffer = u"a\r\nb";
    // The character is 0, so nothing can be typed by this key; the text can come only from the
    // paste binding.
    KeyPass(0, 'v', 8);
    Field(content);
    EXPECT_EQ(TextOf(content), u"a b");
    // A used event has type 12, which keeps later controls from acting on the same key.
    EXPECT_EQ(CurrentType(), 12);
}

TEST_F(TextFieldTest, KeysThatInsertNothingLeaveTheEventAlone)
{
    struct Case
    {
        char16_t character;
        int32_t keyCode;
        int32_t modifiers;
        bool multiline;
        const char16_t* expected;
        // Covers two checks at once: the event ends as used and the changed flag is set, or
        // neither happens.
        bool used;
    };
    const Case cases[] = {
        {u'\t', 9, 0, false, u"ab", false},     // tab never inserts
        {u'\t', 9, 1, true, u"ab", false},      // nor does shift-tab
        {u'\n', 13, 0, false, u"ab", false},    // return in one line
        {u'\n', 13, 4, false, u"ab\n", true},   // unless alt is held
        {u'\n', 13, 0, true, u"ab\n", true},    // a text area takes it
        {u'\xE000', 0, 0, false, u"ab", false}, // a character the font lacks
        {u'c', 'c', 0, false, u"abc", true},
    };
    for (const Case& c : cases)
    {
        Ref<GUIContent> content = Content(u"ab");
        FakeGUI::Get().keyboardControl = kFieldId;
        Pass(8);
        GUI::EditText(kField, kFieldId, content, c.multiline, -1, m_Style);
        // Typing lands after the text, not over the selection focus made.
        Ref<OrvexEngine::GUITextEditor> editor = brisol::RefCast<OrvexEngine::GUITextEditor>(
            OrvexEngine::GUIUtility::GetStateObject(brisol::TypeOf<OrvexEngine::GUITextEditor>(), kFieldId));
        // The lookup by type and id gave the editor that EditText itself works with, so the caret
        // set here counts in the next pass. With the focus selection still in place, typing "c"
        // would give "c" instead of "abc".
        editor->set_caret(2);
        editor->set_anchor(2);
        // Cleared after the focusing pass so that the flag reflects this key alone and nothing
        // from an earlier case.
        FakeGUI::Get().changed = 0;
        KeyPass(c.character, c.keyCode, c.modifiers);
        GUI::EditText(kField, kFieldId, content, c.multiline, -1, m_Style);
        EXPECT_EQ(TextOf(content), c.expected) << static_cast<int>(c.character) << " " << c.modifiers;
        EXPECT_EQ(CurrentType() == 12, c.used) << static_cast<int>(c.character) << " " << c.modifiers;
        EXPECT_EQ(FakeGUI::Get().changed == 1, c.used) << static_cast<int>(c.character);
    }
}

TEST_F(TextFieldTest, AFieldWithoutKeyboardFocusIgnoresKeys)
{
    Ref<GUIContent> content = Content(u"ab");
    KeyPass(u'c', 'c');
    Field(content);
    EXPECT_EQ(TextOf(content), u"ab");
    // The event keeps the type it came with, so another control can still take the key.
    EXPECT_EQ(CurrentType(), 4);
    EXPECT_EQ(FakeGUI::Get().textFieldInput, 0);
}

TEST_F(TextFieldTest, APasswordShowsItsMaskInRepaintAndStaysClear)
{
    UsePlatform(kTouchPlatform);
    Ref<GUIContent> content = Content(u"pw12");
    Pass(7);
    GUI::EditText(kField, kFieldId, content, false, -1, m_Style, brisol::NewStringFromUTF8("pw12"), u'*');
    // The mask exists only in the drawing, one star for each of the four characters; the content
    // must still hold the real text.
    EXPECT_EQ(LastDrawnText(), u"****");
    EXPECT_EQ(TextOf(content), u"pw12");
}

TEST_F(TextFieldTest, TappingASecondFieldMovesTheOnScreenKeyboard)
{
    UsePlatform(kTouchPlatform);
    Ref<GUIContent> first = Content(u"first");
    Ref<GUIContent> second = Content(u"second");
    // The first field ends at y 20 and this one starts at y 30, so a tap at y 10 hits only the
    // first and one at y 40 only the second.
    const Rect below(0.0f, 30.0f, 200.0f, 20.0f);
    const auto editorOf = [](int32_t id)
    {
        return brisol::RefCast<OrvexEngine::GUITextEditor>(
            OrvexEngine::GUIUtility::GetStateObject(brisol::TypeOf<OrvexEngine::GUITextEditor>(), id));
    };

    Pass(0, 10.0f, 10.0f);
    // Both fields run in the same pass, as they would in one GUI function. The first uses the tap,
    // so the second sees an event that is already used.
    GUI::EditText(kField, 1, first, false, -1, m_Style);
    GUI::EditText(below, 2, second, false, -1, m_Style);
    ASSERT_FALSE(editorOf(1)->onScreenKeyboard.IsNull());
    EXPECT_EQ(CurrentType(), 12);

    Pass(0, 10.0f, 40.0f);
    GUI::EditText(kField, 1, first, false, -1, m_Style);
    GUI::EditText(below, 2, second, false, -1, m_Style);
    // The first field runs before the second one takes the tap, yet by the end of the pass its
    // keyboard must be gone, leaving only one field with a keyboard.
    EXPECT_TRUE(editorOf(1)->onScreenKeyboard.IsNull());
    ASSERT_FALSE(editorOf(2)->onScreenKeyboard.IsNull());
    EXPECT_EQ(brisol::StringToUTF8(editorOf(2)->onScreenKeyboard->get_text().Get()), "second");
    EXPECT_EQ(FakeGUI::Get().keyboardControl, 2);

    // A tap beside both opens nothing and leaves the event to others.
    Pass(0, 300.0f, 10.0f);
    GUI::EditText(kField, 1, first, false, -1, m_Style);
    EXPECT_TRUE(editorOf(1)->onScreenKeyboard.IsNull());
    EXPECT_EQ(CurrentType(), 0);
}

TEST_F(TextFieldTest, TheKeyboardsTextComesBackInRepaintCutToTheLimit)
{
    UsePlatform(kTouchPlatform);
    Ref<GUIContent> content = Content(u"");
    // The tap has to come first: it creates the keyboard object that the test writes to below.
    Pass(0, 10.0f, 10.0f);
    GUI::EditText(kField, kFieldId, content, false, 4, m_Style);
    Ref<OrvexEngine::GUITextEditor> editor = brisol::RefCast<OrvexEngine::GUITextEditor>(
        OrvexEngine::GUIUtility::GetStateObject(brisol::TypeOf<OrvexEngine::GUITextEditor>(), kFieldId));
    editor->onScreenKeyboard->set_text(brisol::NewStringFromUTF8("typed on glass"));

    Pass(7);
    GUI::EditText(kField, kFieldId, content, false, 4, m_Style);
    // The limit of 4 cuts the keyboard's text on its way into the content, and the same pass
    // already draws the cut text.
    EXPECT_EQ(TextOf(content), u"type");
    EXPECT_EQ(LastDrawnText(), u"type");
}

} // namespace
