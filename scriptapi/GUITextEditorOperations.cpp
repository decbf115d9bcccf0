/*
 * Carries out one editing command on the caret and anchor, and on the text itself for deletes, cut
 * and paste. RunOperation first drops the stored caret column where the command calls for it, then
 * picks the command's case in one switch. Moves leave caret and anchor on one index, while
 * selections generally move the caret and let the anchor hold the other end. Target positions come
 * from the TextEditorSearch functions for words and lines, and from the editor's own graphical
 * line helpers for wrapped lines.
 */
#include "scriptapi/GUITextEditor.h"

#include "platform/brisol/EnumText.h"
#include "platform/brisol/StringFunctions.h"
#include "scriptapi/Debug.h"
#include "scriptapi/TextEditorSearch.h"

namespace OrvexEngine
{

namespace Search = TextEditorSearch;

namespace
{

// Up and down steps, moving or selecting, fall to the default, so a run of them can keep aiming at
// one column across shorter lines. The deletes, cut, copy and paste also return false, so this
// function makes no decision for them.
bool ClearsCaretColumn(TextEditOperation operation)
{
    switch (operation)
    {
    case TextEditOperation::MoveLeft:
    case TextEditOperation::MoveRight:
    case TextEditOperation::MoveWordRight:
    case TextEditOperation::MoveToStartOfNextWord:
    case TextEditOperation::MoveToEndOfPreviousWord:
    case TextEditOperation::ExpandSelectGraphicalLineStart:
    case TextEditOperation::ExpandSelectGraphicalLineEnd:
    case TextEditOperation::SelectGraphicalLineStart:
    case TextEditOperation::SelectGraphicalLineEnd:
    case TextEditOperation::SelectWordLeft:
    case TextEditOperation::SelectWordRight:
    case TextEditOperation::SelectToEndOfPreviousWord:
    case TextEditOperation::SelectToStartOfNextWord:
    case TextEditOperation::SelectParagraphBackward:
    case TextEditOperation::SelectParagraphForward:
    case TextEditOperation::SelectAll:
    case TextEditOperation::SelectNone:
        return true;
    default:
        return false;
    }
}

} // namespace

// The cases for deletes, cut and paste assign changed; the others leave the caller's value alone,
// so it has to be initialised before the call.
void GUITextEditor::RunOperation(TextEditOperation operation, bool& changed)
{
    if (ClearsCaretColumn(operation))
        ClearCaretColumn();
    using Op = TextEditOperation;
    switch (operation)
    {
    case Op::MoveLeft:
        // A selection is dropped at its near edge without a further step: caret 7 and anchor 3 end
        // at 3, not 6. With no selection, caret 4 goes to 3.
        if (get_hasSelection())
            Collapse(SelectionStart());
        else
            Collapse(caret - 1);
        break;
    case Op::MoveRight:
        if (get_hasSelection())
            Collapse(SelectionEnd());
        else
        {
            // The anchor is read back from the caret after SyncFocus, so it takes the index the
            // caret really ended on rather than a separately computed caret + 1.
            set_caret(caret + 1);
            SyncFocus();
            set_anchor(caret);
        }
        break;
    case Op::MoveUp:
        MoveUpFrom(true);
        break;
    case Op::MoveDown:
        MoveDownFrom(true);
        break;
    case Op::MoveLineStart:
        // Backward moves measure from the selection's start and forward moves from its end, so a
        // selection over several lines is left on the side the key points to.
        Collapse(Search::FindLineStart(Text(), SelectionStart()));
        break;
    case Op::MoveLineEnd:
        Collapse(Search::FindLineEnd(Text(), SelectionEnd()));
        break;
    case Op::MoveTextStart:
        Collapse(0);
        break;
    case Op::MoveTextEnd:
        Collapse(TextLength());
        break;
    case Op::MoveGraphicalLineStart:
        Collapse(GraphicalLineStart(SelectionStart()));
        break;
    case Op::MoveGraphicalLineEnd:
        Collapse(GraphicalLineEnd(SelectionEnd()));
        break;
    case Op::MoveWordLeft:
        Collapse(Search::FindPrevSeparator(Text(), SelectionStart()));
        break;
    case Op::MoveWordRight:
        Collapse(Search::FindNextSeparator(Text(), SelectionEnd()));
        break;
    case Op::MoveParagraphForward:
    {
        int32_t index = SelectionEnd();
        // Searching from index + 1 gets past a line break the caret already stands on. In "ab\ncd"
        // with the caret at 2, the search begins at 3, inside the second line. At the end of the
        // text the index stays put.
        if (index < TextLength())
            index = Search::FindLineEnd(Text(), index + 1);
        Collapse(index);
        break;
    }
    case Op::MoveParagraphBackward:
    {
        const int32_t index = SelectionStart();
        // The search begins one before the caret so that a caret at a line's start reaches the
        // line above. Indexes 0 and 1 go straight to 0.
        Collapse(index > 1 ? Search::FindLineStart(Text(), index - 1) : 0);
        break;
    }
    case Op::MoveToStartOfNextWord:
        // With a selection this acts as a plain right move and jumps no word: caret 2 and anchor 6
        // both end at 6.
        if (get_hasSelection())
            RunOperation(Op::MoveRight, changed);
        else
            Collapse(Search::FindStartOfNextWord(Text(), caret));
        break;
    case Op::MoveToEndOfPreviousWord:
        if (get_hasSelection())
            RunOperation(Op::MoveLeft, changed);
        else
            Collapse(Search::FindEndOfPreviousWord(Text(), caret));
        break;
    case Op::SelectLeft:
        // Has to run before the caret is read, because after a word selection it can change which
        // end is the caret, and the step must start from that end.
        SwapAfterWordSelection(false);
        set_caret(caret - 1);
        break;
    case Op::SelectRight:
        SwapAfterWordSelection(true);
        set_caret(caret + 1);
        break;
    case Op::SelectUp:
        MoveUpFrom(false);
        break;
    case Op::SelectDown:
        MoveDownFrom(false);
        break;
    case Op::SelectTextStart:
        // The anchor stays, so the selection can turn around it: anchor 5 and caret 9 selected 5
        // to 9, and now 0 to 5 is selected.
        set_caret(0);
        break;
    case Op::SelectTextEnd:
        set_caret(TextLength());
        break;
    case Op::ExpandSelectGraphicalLineStart:
        ExpandToGraphicalLineStart();
        break;
    case Op::ExpandSelectGraphicalLineEnd:
        ExpandToGraphicalLineEnd();
        break;
    case Op::SelectGraphicalLineStart:
        set_caret(GraphicalLineStart(caret));
        break;
    case Op::SelectGraphicalLineEnd:
        set_caret(GraphicalLineEnd(caret));
        break;
    case Op::SelectWordLeft:
        SelectWordLeft();
        break;
    case Op::SelectWordRight:
        SelectWordRight();
        break;
    case Op::SelectToEndOfPreviousWord:
        set_caret(Search::FindEndOfPreviousWord(Text(), caret));
        break;
    case Op::SelectToStartOfNextWord:
        set_caret(Search::FindStartOfNextWord(Text(), caret));
        break;
    case Op::SelectParagraphBackward:
        SelectParagraphBackward();
        break;
    case Op::SelectParagraphForward:
        SelectParagraphForward();
        break;
    case Op::Delete:
        // An existing selection is deleted alone, without the next character. The min keeps the
        // range inside the text: caret 5 in a text of 5 gives the empty range 5 to 5.
        changed =
            get_hasSelection() ? DeleteSelected() : DeleteRange(caret, std::min(caret + 1, TextLength()));
        break;
    case Op::Backspace:
        // The max keeps the start from going below 0, so a caret at 0 gives the empty range 0 to
        // 0.
        changed = get_hasSelection() ? DeleteSelected() : DeleteRange(std::max(caret - 1, 0), caret);
        break;
    case Op::DeleteWordBack:
        changed = get_hasSelection() ? DeleteSelected()
                                     : DeleteRange(Search::FindEndOfPreviousWord(Text(), caret), caret);
        break;
    case Op::DeleteWordForward:
        changed = get_hasSelection() ? DeleteSelected()
                                     : DeleteRange(caret, Search::FindStartOfNextWord(Text(), caret));
        break;
    case Op::DeleteLineBack:
        changed =
            get_hasSelection() ? DeleteSelected() : DeleteRange(Search::FindLineStart(Text(), caret), caret);
        break;
    case Op::Cut:
        changed = CutSelection();
        break;
    case Op::Copy:
        CopySelection();
        break;
    case Op::Paste:
        changed = PasteClipboard();
        break;
    case Op::SelectAll:
        // The caret goes to the front and the anchor to the end, so a following selection step
        // works from the front of the text.
        set_caret(0);
        set_anchor(TextLength());
        break;
    case Op::SelectNone:
        set_anchor(caret);
        break;
    default:
        Debug::Log(
            brisol::Concat(brisol::NewStringFromUTF8("Text editing operation not implemented: ").Get(),
                           brisol::NewStringFromUTF8(brisol::EnumToText(brisol::ClassOf<TextEditOperation>(),
                                                                        static_cast<int64_t>(operation))
                                                         .c_str())
                               .Get()));
        break;
    }
}

} // namespace OrvexEngine
