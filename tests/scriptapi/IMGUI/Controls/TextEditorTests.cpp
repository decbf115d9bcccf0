/*
 * Works the text editor object directly, with no control drawn around it: operations go through
 * Perform, keys through HandleKey and pointer positions through the caret and selection calls. The
 * usual test builds an editor, sets caret and anchor, acts, and then compares the text and both
 * positions. Caret and anchor belong to the editor, while the copy buffer, the keyboard control
 * and the platform are set up through the fixture. The answer of Perform says whether the text
 * changed, not whether the operation did anything.
 */
#include "scriptapi/Event.h"
#include "scriptapi/GUITextEditor.h"
#include "scriptapi/TextEditorKeyBindings.h"
#include "tests/scriptapi/IMGUI/Controls/ControlsFixture.h"

namespace
{

using brisol::Ref;
using OrvexEngine::GUITextEditor;
using OrvexEngine::TextEditOperation;

class TextEditorTest : public ControlsTest
{
protected:
    Ref<GUITextEditor> Editor(const char16_t* text, bool multiline = false)
    {
        Ref<GUITextEditor> editor = brisol::New<GUITextEditor>();
        editor->fieldStyle = MakeStyle("textfield");
        editor->isMultiLine = multiline;
        // A known non-zero id lets a test give this editor the focus by copying the id into the
        // keyboard control.
        editor->controlId = 7;
        editor->set_text(brisol::NewString(std::u16string(text)));
        editor->set_rect(OrvexEngine::Rect(0.0f, 0.0f, 200.0f, 40.0f));
        return editor;
    }

    static std::u16string Text(const Ref<GUITextEditor>& editor)
    {
        // The reference is kept in a local so that the string stays alive while its characters are
        // copied.
        Ref<brisol::String> text = editor->get_text();
        return std::u16string(text->GetChars(), static_cast<size_t>(text->GetLength()));
    }

    // The key event of a key description, as the bindings see it.
    static bool Press(const Ref<GUITextEditor>& editor, const char* description)
    {
        return editor->HandleKey(OrvexEngine::Event::KeyboardEvent(brisol::NewStringFromUTF8(description)));
    }
};

TEST_F(TextEditorTest, PastingLineBreaksIntoOneLineGivesOneBlankPerBreak)
{
    struct Case
    {
        bool multiline;
        const char16_t* expected;
    };
    // One line folds the two-character break into one blank, giving three characters; a multi-line
    // field keeps both, giving four. The caret check below takes its number from that length.
    for (const Case& c : {Case{false, u"a b"}, Case{true, u"a\r\nb"}})
    {
        Ref<GUITextEditor> editor = Editor(u"", c.multiline);
        FakeGUI::Get().copyBuffer = u"a\r\nb";
        EXPECT_TRUE(editor->Perform(TextEditOperation::Paste));
        EXPECT_EQ(Text(editor), c.expected);
        EXPECT_EQ(editor->get_caret(), static_cast<int32_t>(std::u16string(c.expected).size()));
        EXPECT_FALSE(editor->get_hasSelection());
    }
}

TEST_F(TextEditorTest, PastingAnEmptyCopyBufferChangesNothing)
{
    Ref<GUITextEditor> editor = Editor(u"abc");
    // Caret 1 and anchor 2 select "b". A paste that removed the selection before looking at the
    // buffer would leave "ac" here. The test relies on the copy buffer being empty at its start.
    editor->set_caret(1);
    editor->set_anchor(2);
    EXPECT_FALSE(editor->Perform(TextEditOperation::Paste));
    EXPECT_EQ(Text(editor), u"abc");
    EXPECT_TRUE(editor->get_hasSelection());
}

TEST_F(TextEditorTest, BackspaceAtTheStartIsNoChange)
{
    Ref<GUITextEditor> editor = Editor(u"abc");
    // Caret and anchor are moved together so that nothing is selected; otherwise a backspace at 0
    // would have a range to delete.
    editor->set_caret(0);
    editor->set_anchor(0);
    EXPECT_FALSE(editor->Perform(TextEditOperation::Backspace));
    EXPECT_EQ(Text(editor), u"abc");

    editor->set_caret(2);
    editor->set_anchor(2);
    EXPECT_TRUE(editor->Perform(TextEditOperation::Backspace));
    EXPECT_EQ(Text(editor), u"ac");
    EXPECT_EQ(editor->get_caret(), 1);
    // Copying leaves the text as it is, so the answer is false.
    EXPECT_FALSE(editor->Perform(TextEditOperation::Copy));
}

TEST_F(TextEditorTest, EditingOperationsAnswerWhetherTheTextChanged)
{
    struct Case
    {
        TextEditOperation operation;
        int32_t caret;
        const char16_t* expected;
        bool changed;
    };
    // The words start at 0, 4 and 8 and the text ends at 13. Deleting the word back from 7 takes
    // "two" and leaves the blanks on both sides, while deleting forward from 4 also takes the
    // blank after it. Delete at 13 has nothing left to remove, and MoveRight answers false because
    // only the caret moves.
    const Case cases[] = {
        {TextEditOperation::Delete, 4, u"one wo three", true},
        {TextEditOperation::Delete, 13, u"one two three", false},
        {TextEditOperation::DeleteWordBack, 7, u"one  three", true},
        {TextEditOperation::DeleteWordForward, 4, u"one three", true},
        {TextEditOperation::DeleteLineBack, 7, u" three", true},
        {TextEditOperation::MoveRight, 3, u"one two three", false},
    };
    for (const Case& c : cases)
    {
        Ref<GUITextEditor> editor = Editor(u"one two three");
        editor->set_caret(c.caret);
        editor->set_anchor(c.caret);
        // The operation's number in the message tells which row failed, since the rows share one
        // loop.
        EXPECT_EQ(editor->Perform(c.operation), c.changed) << static_cast<int32_t>(c.operation);
        EXPECT_EQ(Text(editor), c.expected) << static_cast<int32_t>(c.operation);
    }
}

TEST_F(TextEditorTest, APasswordFieldNeverReachesTheCopyBuffer)
{
    Ref<GUITextEditor> editor = Editor(u"secret");
    editor->isSecret = true;
    editor->Perform(TextEditOperation::SelectAll);
    editor->Perform(TextEditOperation::Copy);
    // A refused cut must do neither half of its work: the buffer stays empty and the text stays
    // whole. The selection made by SelectAll has to survive it too, because the cut further down
    // relies on it.
    EXPECT_FALSE(editor->Perform(TextEditOperation::Cut));
    EXPECT_EQ(FakeGUI::Get().copyBuffer, u"");
    EXPECT_EQ(Text(editor), u"secret");

    editor->isSecret = false;
    EXPECT_TRUE(editor->Perform(TextEditOperation::Cut));
    EXPECT_EQ(FakeGUI::Get().copyBuffer, u"secret");
    EXPECT_EQ(Text(editor), u"");
}

TEST_F(TextEditorTest, CaretRightInAFieldThatJustGotFocusEndsAtTheStart)
{
    Ref<GUITextEditor> editor = Editor(u"hello");
    // No focus call is made. Finding its own id in the keyboard control is enough for the editor
    // to become focused during Perform, and the move then ends at 0 instead of 1.
    FakeGUI::Get().keyboardControl = editor->controlId;
    editor->Perform(TextEditOperation::MoveRight);
    EXPECT_TRUE(editor->focused);
    EXPECT_EQ(editor->get_caret(), 0);
    EXPECT_FALSE(editor->get_hasSelection());
}

TEST_F(TextEditorTest, TheSameKeyMeansWhatThePlatformsSetSays)
{
    // "^left": the visual line start on desktops, the previous word elsewhere.
    struct Case
    {
        int32_t platform;
        int32_t caretAfter;
    };
    for (const Case& c : {Case{kKeyPathPlatform, 0}, Case{kTouchPlatform, 4}})
    {
        // The platform is chosen before the key is pressed, because it decides which binding
        // applies. From caret 6, inside "two", the line start is 0 and the word start is 4.
        UsePlatform(c.platform);
        Ref<GUITextEditor> editor = Editor(u"one two");
        editor->set_caret(6);
        editor->set_anchor(6);
        EXPECT_TRUE(Press(editor, "^left")) << c.platform;
        EXPECT_EQ(editor->get_caret(), c.caretAfter) << c.platform;
    }
}

TEST_F(TextEditorTest, EveryKeyDescriptionNamesAKey)
{
    // A description the event class cannot read would bind the blank key.
    for (int32_t platform : {kKeyPathPlatform, kTouchPlatform})
    {
        UsePlatform(platform);
        // This is a key press that names no key. If any description had been bound to the blank
        // key, Find would report a match for it. The operation is only a place for the result and
        // is not read.
        Ref<OrvexEngine::Event> blank = brisol::New<OrvexEngine::Event>(0);
        blank->set_type(OrvexEngine::EventType::KeyDown);
        OrvexEngine::TextEditOperation operation;
        EXPECT_FALSE(OrvexEngine::TextEditorKeyBindings::Find(blank, operation)) << platform;
    }
}

TEST_F(TextEditorTest, CapsLockDoesNotHideABindingAndIsKept)
{
    Ref<GUITextEditor> editor = Editor(u"abc");
    editor->set_caret(3);
    editor->set_anchor(3);
    Ref<OrvexEngine::Event> backspace =
        OrvexEngine::Event::KeyboardEvent(brisol::NewStringFromUTF8("backspace"));
    // The bit is added to the modifiers that the description already set, since the check after
    // the key press compares the whole value.
    const auto held =
        static_cast<OrvexEngine::EventModifiers>(static_cast<int32_t>(backspace->get_modifiers()) |
                                                 static_cast<int32_t>(OrvexEngine::EventModifiers::CapsLock));
    backspace->set_modifiers(held);
    EXPECT_TRUE(editor->HandleKey(backspace));
    EXPECT_EQ(Text(editor), u"ab");
    // The caller's event must come back with the same modifiers, even though the lookup
    // disregarded caps lock.
    EXPECT_EQ(backspace->get_modifiers(), held);

    // A key with no binding answers false, so the caller can still treat it as ordinary input.
    EXPECT_FALSE(Press(editor, "#^&a"));
}

TEST_F(TextEditorTest, ADoubleClickSelectsTheWordAndADragExtendsByWords)
{
    Ref<GUITextEditor> editor = Editor(u"one two three");
    // A character is 10 units wide here, so x 55 falls inside "two", which spans 4 to 7.
    Pass(0, 55.0f, 5.0f);
    editor->PlaceCaretAt(OrvexEngine::Vector2(55.0f, 5.0f));
    editor->SelectWordAtCaret();
    EXPECT_EQ(editor->get_anchor(), 4);
    EXPECT_EQ(editor->get_caret(), 7);

    // Unit and mode are set before the drag is extended. At x 115 the pointer is inside "three",
    // which spans 8 to 13, so the caret goes to the word's end at 13 and the anchor stays at 4.
    editor->SetDragUnit(OrvexEngine::DragUnit::Words);
    editor->SetDragByUnits(true);
    editor->ExtendSelectionTo(OrvexEngine::Vector2(115.0f, 5.0f));
    EXPECT_EQ(editor->get_anchor(), 4);
    EXPECT_EQ(editor->get_caret(), 13);
}

TEST_F(TextEditorTest, AFieldThatFitsNeverScrolls)
{
    Ref<GUITextEditor> editor = Editor(u"short");
    editor->set_caret(5);
    editor->UpdateScroll();
    EXPECT_EQ(editor->scroll.x, 0.0f);

    Ref<GUITextEditor> wide = Editor(u"a text far wider than the field is");
    wide->set_rect(OrvexEngine::Rect(0.0f, 0.0f, 100.0f, 20.0f));
    // The 34 characters are 340 units wide and the field shows 100, so bringing the caret at the
    // end into view takes a scroll of 240. The five characters above need only 50 of 200 units and
    // leave the scroll at 0.
    wide->set_caret(34);
    wide->UpdateScroll();
    EXPECT_EQ(wide->scroll.x, 340.0f - 100.0f);
    EXPECT_EQ(wide->scroll.y, 0.0f);
}

} // namespace
