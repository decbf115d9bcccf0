/*
 * Holds the editing state of a GUI text field and turns keys, mouse positions and clipboard
 * requests into changes of text, caret and scroll. The selection is the span between caret and
 * anchor, in UTF-16 units, and is empty when they are equal. Edits go through SetText and then
 * Collapse, so both indices are clamped to the new text. Moves by row ask fieldStyle to convert
 * between index and pixel, using rect. Caret moves set revealCaret, which the next UpdateScroll
 * uses to bring the caret into view and then clears.
 */
#include "scriptapi/GUITextEditor.h"

#include "platform/brisol/New.h"
#include "platform/brisol/StringFunctions.h"
#include "scriptapi/Event.h"
#include "scriptapi/GUIContent.h"
#include "scriptapi/GUIStyle.h"
#include "scriptapi/GUIUtility.h"
#include "scriptapi/Input.h"
#include "scriptapi/RectOffset.h"
#include "scriptapi/TextEditorKeyBindings.h"
#include "scriptapi/TextEditorSearch.h"
#include "scriptapi/TouchScreenKeyboard.h"

#include <algorithm>

// The strings are the names scripts see, so they must stay as they are even if a C++ constant is
// renamed. HandleKey gets one of these values from the key bindings and passes it to Perform.
BRISOL_REGISTER_ENUM(OrvexEngine::TextEditOperation, "OrvexEngine", "OrvexEngine", "TextEditOperation")
{
    c.Value("MoveLeft", OrvexEngine::TextEditOperation::MoveLeft);
    c.Value("MoveRight", OrvexEngine::TextEditOperation::MoveRight);
    c.Value("MoveUp", OrvexEngine::TextEditOperation::MoveUp);
    c.Value("MoveDown", OrvexEngine::TextEditOperation::MoveDown);
    c.Value("MoveLineStart", OrvexEngine::TextEditOperation::MoveLineStart);
    c.Value("MoveLineEnd", OrvexEngine::TextEditOperation::MoveLineEnd);
    c.Value("MoveTextStart", OrvexEngine::TextEditOperation::MoveTextStart);
    c.Value("MoveTextEnd", OrvexEngine::TextEditOperation::MoveTextEnd);
    c.Value("MovePageUp", OrvexEngine::TextEditOperation::MovePageUp);
    c.Value("MovePageDown", OrvexEngine::TextEditOperation::MovePageDown);
    c.Value("MoveGraphicalLineStart", OrvexEngine::TextEditOperation::MoveGraphicalLineStart);
    c.Value("MoveGraphicalLineEnd", OrvexEngine::TextEditOperation::MoveGraphicalLineEnd);
    c.Value("MoveWordLeft", OrvexEngine::TextEditOperation::MoveWordLeft);
    c.Value("MoveWordRight", OrvexEngine::TextEditOperation::MoveWordRight);
    c.Value("MoveParagraphForward", OrvexEngine::TextEditOperation::MoveParagraphForward);
    c.Value("MoveParagraphBackward", OrvexEngine::TextEditOperation::MoveParagraphBackward);
    c.Value("MoveToStartOfNextWord", OrvexEngine::TextEditOperation::MoveToStartOfNextWord);
    c.Value("MoveToEndOfPreviousWord", OrvexEngine::TextEditOperation::MoveToEndOfPreviousWord);
    c.Value("SelectLeft", OrvexEngine::TextEditOperation::SelectLeft);
    c.Value("SelectRight", OrvexEngine::TextEditOperation::SelectRight);
    c.Value("SelectUp", OrvexEngine::TextEditOperation::SelectUp);
    c.Value("SelectDown", OrvexEngine::TextEditOperation::SelectDown);
    c.Value("SelectTextStart", OrvexEngine::TextEditOperation::SelectTextStart);
    c.Value("SelectTextEnd", OrvexEngine::TextEditOperation::SelectTextEnd);
    c.Value("SelectPageUp", OrvexEngine::TextEditOperation::SelectPageUp);
    c.Value("SelectPageDown", OrvexEngine::TextEditOperation::SelectPageDown);
    c.Value("ExpandSelectGraphicalLineStart", OrvexEngine::TextEditOperation::ExpandSelectGraphicalLineStart);
    c.Value("ExpandSelectGraphicalLineEnd", OrvexEngine::TextEditOperation::ExpandSelectGraphicalLineEnd);
    c.Value("SelectGraphicalLineStart", OrvexEngine::TextEditOperation::SelectGraphicalLineStart);
    c.Value("SelectGraphicalLineEnd", OrvexEngine::TextEditOperation::SelectGraphicalLineEnd);
    c.Value("SelectWordLeft", OrvexEngine::TextEditOperation::SelectWordLeft);
    c.Value("SelectWordRight", OrvexEngine::TextEditOperation::SelectWordRight);
    c.Value("SelectToEndOfPreviousWord", OrvexEngine::TextEditOperation::SelectToEndOfPreviousWord);
    c.Value("SelectToStartOfNextWord", OrvexEngine::TextEditOperation::SelectToStartOfNextWord);
    c.Value("SelectParagraphBackward", OrvexEngine::TextEditOperation::SelectParagraphBackward);
    c.Value("SelectParagraphForward", OrvexEngine::TextEditOperation::SelectParagraphForward);
    c.Value("Delete", OrvexEngine::TextEditOperation::Delete);
    c.Value("Backspace", OrvexEngine::TextEditOperation::Backspace);
    c.Value("DeleteWordBack", OrvexEngine::TextEditOperation::DeleteWordBack);
    c.Value("DeleteWordForward", OrvexEngine::TextEditOperation::DeleteWordForward);
    c.Value("DeleteLineBack", OrvexEngine::TextEditOperation::DeleteLineBack);
    c.Value("Cut", OrvexEngine::TextEditOperation::Cut);
    c.Value("Copy", OrvexEngine::TextEditOperation::Copy);
    c.Value("Paste", OrvexEngine::TextEditOperation::Paste);
    c.Value("SelectAll", OrvexEngine::TextEditOperation::SelectAll);
    c.Value("SelectNone", OrvexEngine::TextEditOperation::SelectNone);
    c.Value("ScrollStart", OrvexEngine::TextEditOperation::ScrollStart);
    c.Value("ScrollEnd", OrvexEngine::TextEditOperation::ScrollEnd);
    c.Value("ScrollPageUp", OrvexEngine::TextEditOperation::ScrollPageUp);
    c.Value("ScrollPageDown", OrvexEngine::TextEditOperation::ScrollPageDown);
}

BRISOL_REGISTER_ENUM(OrvexEngine::DragUnit, "OrvexEngine", "OrvexEngine", "DragUnit")
{
    c.Value("Words", OrvexEngine::DragUnit::Words);
    c.Value("Lines", OrvexEngine::DragUnit::Lines);
}

namespace OrvexEngine
{

using brisol::Ref;
namespace Search = TextEditorSearch;

// Fields are tied to their script names by string and member pointer. Those marked kFieldPrivate
// include caret, anchor and rect, whose setters here clamp values or update the scroll, work that
// a direct write would skip.
BRISOL_REGISTER(GUITextEditor, "OrvexEngine", "OrvexEngine")
void GUITextEditor::Bind(brisol::ClassBuilder<GUITextEditor>& c)
{
    c.Field("onScreenKeyboard", &GUITextEditor::onScreenKeyboard);
    c.Field("controlId", &GUITextEditor::controlId);
    c.Field("fieldStyle", &GUITextEditor::fieldStyle);
    c.Field("isMultiLine", &GUITextEditor::isMultiLine);
    c.Field("caretColumnValid", &GUITextEditor::caretColumnValid, brisol::kFieldPrivate);
    c.Field("isSecret", &GUITextEditor::isSecret);
    c.Field("focused", &GUITextEditor::focused);
    c.Field("scroll", &GUITextEditor::scroll);
    c.Field("fieldContent", &GUITextEditor::fieldContent);
    c.Field("rect", &GUITextEditor::rect, brisol::kFieldPrivate);
    c.Field("caret", &GUITextEditor::caret, brisol::kFieldPrivate);
    c.Field("anchor", &GUITextEditor::anchor, brisol::kFieldPrivate);
    c.Field("revealCaret", &GUITextEditor::revealCaret, brisol::kFieldPrivate);
    c.Field("caretPixel", &GUITextEditor::caretPixel);
    c.Field("anchorPixel", &GUITextEditor::anchorPixel);
    c.Field("dragByUnits", &GUITextEditor::dragByUnits, brisol::kFieldPrivate);
    c.Field("dragOrigin", &GUITextEditor::dragOrigin, brisol::kFieldPrivate);
    c.Field("dragUnit", &GUITextEditor::dragUnit);
    c.Field("wordJustSelected", &GUITextEditor::wordJustSelected, brisol::kFieldPrivate);
    c.Field("extraCaret", &GUITextEditor::extraCaret, brisol::kFieldPrivate);
    c.Field("backupText", &GUITextEditor::backupText, brisol::kFieldPrivate);
    c.Field("backupCaret", &GUITextEditor::backupCaret, brisol::kFieldPrivate);
    c.Field("backupAnchor", &GUITextEditor::backupAnchor, brisol::kFieldPrivate);
    c.Method<&GUITextEditor::get_text>("get_text");
    c.Method<&GUITextEditor::set_text>("set_text");
    c.Method<&GUITextEditor::get_hasSelection>("get_hasSelection");
    c.Method<&GUITextEditor::HandleKey>("HandleKey");
    c.Method<&GUITextEditor::DrawWithCaret>("DrawWithCaret");
}

void GUITextEditor::ctor()
{
    fieldStyle = GUIStyle::get_none();
    scroll = Vector2(0.0f, 0.0f);
    fieldContent = brisol::New<GUIContent>();
    // -1 stands for no extra caret; DrawWithCaret tests for it. Index 0 could not serve, being a
    // valid position.
    extraCaret = -1;
}

Ref<brisol::String> GUITextEditor::get_text()
{
    return fieldContent->get_text();
}

// The new text goes in first because TextLength reads it for the clamps: caret 8 with a new text
// of 5 characters becomes 5. The indices are assigned directly, not through set_caret, so
// replacing the text does not by itself ask for a scroll to the caret.
void GUITextEditor::set_text(Ref<brisol::String> value)
{
    fieldContent->set_text(value);
    caret = std::clamp(caret, 0, TextLength());
    anchor = std::clamp(anchor, 0, TextLength());
}

void GUITextEditor::set_rect(Rect value)
{
    // An unchanged rectangle returns early, which saves the measuring and leaves a pending
    // revealCaret for a later update.
    if (value == rect)
        return;
    rect = value;
    UpdateScroll();
}

// Values outside the text are clamped, not refused. A scroll to the caret is requested only if the
// clamped index differs from the old one, so setting the same position again leaves the user's
// scrolling alone.
void GUITextEditor::set_caret(int32_t value)
{
    const int32_t clamped = std::clamp(value, 0, TextLength());
    if (clamped != caret)
        revealCaret = true;
    caret = clamped;
}

void GUITextEditor::set_anchor(int32_t value)
{
    anchor = std::clamp(value, 0, TextLength());
}

// Returns a copy, so searches and edits work on it without touching the field. Unlike TextLength,
// which counts null text as 0, this raises a null reference.
std::u16string GUITextEditor::Text()
{
    Ref<brisol::String> text = get_text();
    if (text.IsNull())
        brisol::RaiseNullReference();
    return std::u16string(text->GetChars(), static_cast<size_t>(text->GetLength()));
}

void GUITextEditor::SetText(const std::u16string& text)
{
    set_text(brisol::NewString(text));
}

int32_t GUITextEditor::TextLength()
{
    // Null content and null text both count as length 0, so the clamps in the setters then bring
    // any index to 0.
    Ref<brisol::String> text = fieldContent.IsNull() ? Ref<brisol::String>() : fieldContent->get_text();
    return text.IsNull() ? 0 : text->GetLength();
}

void GUITextEditor::Collapse(int32_t index)
{
    set_caret(index);
    set_anchor(index);
}

// Drops both marks tied to the caret's earlier place: the column flag and the extra caret.
void GUITextEditor::ClearCaretColumn()
{
    caretColumnValid = false;
    extraCaret = -1;
}

// Focus

void GUITextEditor::GainFocus()
{
    // A multi-line field starts with the caret at the beginning and nothing selected. A
    // single-line field has its whole text selected, so typing replaces it.
    if (isMultiLine)
        Collapse(0);
    else
    {
        set_caret(0);
        set_anchor(TextLength());
    }
    focused = true;
}

// Scroll returns to the origin, so an unfocused field shows the start of its text. Caret and
// anchor stay as they were.
void GUITextEditor::LoseFocus()
{
    focused = false;
    scroll = Vector2(0.0f, 0.0f);
}

// Brings the focused flag in line with GUIUtility's keyboard control. GainFocus and LoseFocus run
// only on a change, so repeated calls while focused do not reset the selection.
void GUITextEditor::SyncFocus()
{
    const int32_t owner = GUIUtility::get_keyboardControl();
    if (focused && owner != controlId)
        LoseFocus();
    else if (!focused && owner == controlId)
        GainFocus();
}

// Keys

bool GUITextEditor::HandleKey(Ref<Event> event)
{
    if (event.IsNull())
        brisol::RaiseNullReference();
    const int32_t modifiers = static_cast<int32_t>(event->get_modifiers());
    // Caps lock is masked out for the lookup so that shortcuts work with it on. The event's own
    // modifiers are put back before either return, since later code reads the same event.
    event->set_modifiers(static_cast<EventModifiers>(modifiers & ~kCapsLockModifier));
    TextEditOperation operation;
    const bool bound = TextEditorKeyBindings::Find(event, operation);
    event->set_modifiers(static_cast<EventModifiers>(modifiers));
    if (!bound)
        return false;
    Perform(operation);
    // True means the key was bound, not that the text changed; the result of Perform is dropped.
    return true;
}

bool GUITextEditor::Perform(TextEditOperation operation)
{
    // Set even if the operation leaves the caret in place, so pressing an arrow key at the end of
    // the text still scrolls back to the caret.
    revealCaret = true;
    bool changed = false;
    RunOperation(operation, changed);
    return changed;
}

// Editing

bool GUITextEditor::DeleteRange(int32_t from, int32_t to)
{
    if (from >= to)
        return false;
    std::u16string text = Text();
    text.erase(static_cast<size_t>(from), static_cast<size_t>(to - from));
    SetText(text);
    Collapse(from);
    return true;
}

bool GUITextEditor::DeleteSelected()
{
    if (!get_hasSelection())
        return false;
    // The start is kept in a local because the setters inside DeleteRange move the caret and
    // anchor that define the selection.
    const int32_t start = SelectionStart();
    DeleteRange(start, SelectionEnd());
    caretColumnValid = false;
    return true;
}

// Deleting first leaves the caret at the old selection start, which is where the new text goes. In
// "hello" with 1 to 3 selected, inserting "abcd" passes through "hlo" to "habcdlo" with the caret
// at 5. Without a selection it is a plain insert at the caret.
void GUITextEditor::ReplaceSelected(Ref<brisol::String> replace)
{
    if (replace.IsNull())
        brisol::RaiseNullReference();
    DeleteSelected();
    std::u16string text = Text();
    text.insert(static_cast<size_t>(caret), replace->GetChars(), static_cast<size_t>(replace->GetLength()));
    const int32_t after = caret + replace->GetLength();
    SetText(text);
    // Must follow SetText, because the setters clamp to the current length: against "hlo" the 5 of
    // the example would be cut to 3.
    Collapse(after);
}

void GUITextEditor::InsertChar(char16_t character)
{
    ReplaceSelected(brisol::NewString(&character, 1));
}

// Graphical positions: the style's measure of the text at the field's rectangle.

Vector2 GUITextEditor::PixelOfIndex(int32_t index)
{
    return fieldStyle->GetCursorPixelPosition(rect, fieldContent, index);
}

int32_t GUITextEditor::IndexAtGraphicalPoint(Vector2 point)
{
    return fieldStyle->GetCursorStringIndex(rect, fieldContent, point);
}

int32_t GUITextEditor::GraphicalLineStart(int32_t index)
{
    Vector2 point = PixelOfIndex(index);
    // Keeping y and setting x to 0 asks for the index at the left edge of the same row, so wrapped
    // rows count as lines of their own, unlike in the searches for line feeds.
    point.x = 0.0f;
    return IndexAtGraphicalPoint(point);
}

int32_t GUITextEditor::GraphicalLineEnd(int32_t index)
{
    Vector2 point = PixelOfIndex(index);
    // The large step right keeps y, so the lookup is made far to the right on the same row.
    point.x += 5000.0f;
    return IndexAtGraphicalPoint(point);
}

// Looks up the index one pixel above the caret's top at the same x. With collapse the selection is
// first reduced to its end and the anchor follows the caret; without it the anchor stays, so the
// selection grows or shrinks.
void GUITextEditor::MoveUpFrom(bool collapse)
{
    if (collapse)
        Collapse(SelectionEnd());
    caretPixel = PixelOfIndex(caret);
    anchorPixel = PixelOfIndex(anchor);
    const int32_t index = IndexAtGraphicalPoint(Vector2(caretPixel.x, caretPixel.y - 1.0f));
    set_caret(index);
    if (collapse)
        set_anchor(index);
    if (index <= 0)
        caretColumnValid = false;
}

void GUITextEditor::MoveDownFrom(bool collapse)
{
    if (collapse)
        Collapse(SelectionStart());
    caretPixel = PixelOfIndex(caret);
    anchorPixel = PixelOfIndex(anchor);
    // Aims a full line height plus 5 below the caret's top, so the point falls inside the next row
    // and not on its border: a caret at y 32 with line height 16 looks at 53.
    const float below = caretPixel.y + fieldStyle->get_lineHeight() + 5.0f;
    const int32_t index = IndexAtGraphicalPoint(Vector2(caretPixel.x, below));
    set_caret(index);
    if (collapse)
        set_anchor(index);
    if (index >= TextLength())
        caretColumnValid = false;
}

// A word selection made by a double click extends from its far end.
void GUITextEditor::SwapAfterWordSelection(bool selectingRight)
{
    // After a double click on a word at 4 to 9 the caret is 9 and the anchor 4. Extending left
    // swaps them, so the anchor is 9 and the word stays selected; extending right needs no swap.
    if (wordJustSelected && (selectingRight ? caret < anchor : caret > anchor))
    {
        const int32_t oldCaret = caret;
        set_caret(anchor);
        set_anchor(oldCaret);
    }
    // Cleared whether or not a swap took place, so only the first extension after the double click
    // is affected.
    wordJustSelected = false;
}

// Stops at the anchor instead of jumping over it: with anchor 4 and caret 9, a separator found at
// 2 gives 4, which empties the selection. The next call starts at the anchor and goes on to the
// left.
void GUITextEditor::SelectWordLeft()
{
    const int32_t limit = anchor;
    int32_t target = Search::FindPrevSeparator(Text(), caret);
    if (caret > limit && target < limit)
        target = limit;
    set_caret(target);
}

void GUITextEditor::SelectWordRight()
{
    const int32_t limit = anchor;
    int32_t target = Search::FindNextSeparator(Text(), caret);
    // The mirror of SelectWordLeft: anchor 9, caret 4 and a target of 12 give 9.
    if (caret < limit && target > limit)
        target = limit;
    set_caret(target);
}

void GUITextEditor::SelectParagraphBackward()
{
    const int32_t limit = anchor;
    // Starting one before the caret lets a caret already at a line start reach the line above. At
    // 0 or 1 there is nothing further back to search, so the target is 0.
    int32_t target = caret > 1 ? Search::FindLineStart(Text(), caret - 1) : 0;
    if (caret > limit && target < limit)
        target = limit;
    set_caret(target);
}

void GUITextEditor::SelectParagraphForward()
{
    const int32_t limit = anchor;
    const int32_t length = TextLength();
    // Searching from one past the caret steps over a line feed at the caret, so repeated calls
    // move on. The length test keeps the start index within the text.
    int32_t target = caret < length ? Search::FindLineEnd(Text(), caret + 1) : length;
    if (caret < limit && target > limit)
        target = limit;
    set_caret(target);
}

void GUITextEditor::ExpandToGraphicalLineStart()
{
    // The far end must be read before set_caret, which changes the caret that the selection's
    // bounds come from.
    const int32_t farEnd = SelectionEnd();
    set_caret(GraphicalLineStart(SelectionStart()));
    set_anchor(farEnd);
}

void GUITextEditor::ExpandToGraphicalLineEnd()
{
    const int32_t farEnd = SelectionStart();
    set_caret(GraphicalLineEnd(SelectionEnd()));
    set_anchor(farEnd);
}

// Mouse

void GUITextEditor::PlaceCaretAt(Vector2 cursorPosition)
{
    // The mouse position is relative to the visible field, so scroll is added to get a position in
    // the content. The anchor is placed first, and the caret joins it unless shift is held.
    set_anchor(IndexAtGraphicalPoint(Vector2(cursorPosition.x + scroll.x, cursorPosition.y + scroll.y)));
    Ref<Event> event = Event::get_current();
    if (event.IsNull() || !event->get_shift())
        set_caret(anchor);
    SyncFocus();
}

// Without unit dragging the caret follows the mouse and the anchor stays put. With it, both ends
// are set again on each call from dragOrigin and the index under the mouse, so the selection
// covers whole words or lines on either side of the origin.
void GUITextEditor::ExtendSelectionTo(Vector2 cursorPosition)
{
    int32_t index = IndexAtGraphicalPoint(Vector2(cursorPosition.x + scroll.x, cursorPosition.y + scroll.y));
    if (!dragByUnits)
    {
        set_caret(index);
        return;
    }
    const std::u16string text = Text();
    const int32_t length = static_cast<int32_t>(text.size());
    if (dragUnit == DragUnit::Words)
    {
        if (index < dragOrigin)
        {
            set_caret(Search::FindEndOfClassification(text, index, -1));
            set_anchor(Search::FindEndOfClassification(text, dragOrigin, 1));
        }
        else
        {
            // A position after the last character is brought back onto it, so the search starts at
            // a real character.
            index = std::min(index, length - 1);
            set_caret(Search::FindEndOfClassification(text, index, 1));
            // After SelectWordAtCaret and SetDragByUnits the origin is the word's end, so one
            // before it is the word's last character, and searching back from there finds the
            // word's start.
            set_anchor(Search::FindEndOfClassification(text, dragOrigin - 1, -1));
        }
        return;
    }
    if (index < dragOrigin)
    {
        set_caret(index == 0 ? 0 : Search::FindLineStart(text, index));
        const int32_t lastLineFeed = static_cast<int32_t>(text.rfind(u'\n', static_cast<size_t>(dragOrigin)));
        set_anchor(lastLineFeed >= 0 ? lastLineFeed : Search::FindLineEnd(text, dragOrigin));
    }
    else
    {
        set_caret(index >= length ? length : Search::FindLineEnd(text, index));
        set_anchor(Search::FindLineStart(text, dragOrigin));
    }
}

// Records the caret as the drag's origin, so the word or line has to be selected before this is
// called.
void GUITextEditor::SetDragByUnits(bool on)
{
    dragByUnits = on;
    dragOrigin = caret;
}

void GUITextEditor::SetDragUnit(DragUnit unit)
{
    dragUnit = unit;
}

void GUITextEditor::SelectWordAtCaret()
{
    // Collapses the selection first, so that empty text, which returns below, leaves none behind.
    set_anchor(caret);
    const std::u16string text = Text();
    const int32_t length = static_cast<int32_t>(text.size());
    if (length == 0)
        return;
    // The caret takes the word's end, so a drag by words grows from there.
    const int32_t at = std::min(caret, length - 1);
    set_anchor(Search::FindEndOfClassification(text, at, -1));
    set_caret(Search::FindEndOfClassification(text, at, 1));
    wordJustSelected = true;
}

void GUITextEditor::SelectLineAtCaret()
{
    const std::u16string text = Text();
    const int32_t length = static_cast<int32_t>(text.size());
    const int32_t at = caret;
    const int32_t lineEnd = Search::FindLineEnd(text, at);
    // Takes the line feed into the selection if there is one: a line end of 2 in a text of 5 puts
    // the caret at 3, while a last line ending at 5 stays at 5. The start is searched from the
    // saved index because the caret has already moved.
    set_caret(lineEnd < length ? lineEnd + 1 : lineEnd);
    set_anchor(Search::FindLineStart(text, at));
}

// Scrolling and drawing

void GUITextEditor::UpdateScrollIfNeeded()
{
    Ref<Event> event = Event::get_current();
    // With no current event the type becomes -1, which passes the test below, so the scroll is
    // then updated.
    const int32_t type = event.IsNull() ? -1 : static_cast<int32_t>(event->get_type());
    if (type != 7 && type != 8)
        UpdateScroll();
}

void GUITextEditor::UpdateScroll()
{
    const Rect local(0.0f, 0.0f, rect.width, rect.height);
    // The caret is measured in a rectangle at the origin, so its position can be compared with
    // scroll directly, wherever the field lies on screen.
    const Vector2 c = fieldStyle->GetCursorPixelPosition(local, fieldContent, caret);
    caretPixel = c;
    Ref<RectOffset> padding = fieldStyle->get_padding();
    const Rect r = padding->Remove(rect);
    const float paddingLeft = static_cast<float>(padding->get_left());
    const float paddingTop = static_cast<float>(padding->get_top());
    const float paddingBottom = static_cast<float>(padding->get_bottom());
    const float contentWidth = fieldStyle->CalcSize(fieldContent).x;
    const float contentHeight = fieldStyle->CalcHeight(fieldContent, rect.width);
    const float lineHeight = fieldStyle->get_lineHeight();

    // Content narrower than the inner width needs no scrolling and resets it. Otherwise the scroll
    // moves just far enough to show the caret: at x 250 with width 200 and scroll 0 it becomes 50.
    // The left test comes second, so it wins if both apply.
    if (r.width > contentWidth)
        scroll.x = 0.0f;
    else if (revealCaret)
    {
        if (c.x > scroll.x + r.width)
            scroll.x = c.x - r.width;
        if (c.x < scroll.x + paddingLeft)
            scroll.x = c.x - paddingLeft;
    }
    if (contentHeight < r.height)
        scroll.y = 0.0f;
    else if (revealCaret)
    {
        // Compares the bottom of the caret's line, not its top, with the lower edge. Caret y 130,
        // line height 16, inner height 100 and top padding 4 give a scroll of 42.
        if (c.y + lineHeight > scroll.y + r.height + paddingTop)
            scroll.y = c.y - r.height - paddingTop + lineHeight;
        if (c.y < scroll.y + paddingTop)
            scroll.y = c.y - paddingTop;
    }
    // When text has been removed, the old scroll may leave blank space under the last line, so it
    // is pulled back towards the end of the content. That result can be negative, hence the clamp
    // to 0 after it.
    if (scroll.y > 0.0f && contentHeight - scroll.y < r.height)
        scroll.y = contentHeight - r.height - paddingTop - paddingBottom;
    scroll.y = std::max(0.0f, scroll.y);
    // One request reveals the caret once; until the caret moves again, scrolling by other means is
    // left as it is.
    revealCaret = false;
}

// Draws newText in place of the field's own text for this one call, then puts the old text and
// style offset back. Text being composed by an input method is spliced in at the caret: caret 3
// and a composition of 2 characters give a drawn caret of 5, and the span from 3 to 5 is drawn as
// composition.
void GUITextEditor::DrawWithCaret(Ref<brisol::String> newText)
{
    Ref<brisol::String> oldText = get_text();
    Ref<brisol::String> composition = Input::get_compositionString();
    const bool composing = !brisol::IsNullOrEmpty(composition.Get());
    int32_t drawCaret = caret;
    if (composing)
    {
        Ref<brisol::String> before = brisol::Substring(newText.Get(), 0, caret);
        Ref<brisol::String> after = brisol::Substring(newText.Get(), SelectionEnd());
        fieldContent->set_text(brisol::Concat({before.Get(), composition.Get(), after.Get()}));
        drawCaret = caret + composition->GetLength();
    }
    else
        fieldContent->set_text(newText);

    caretPixel = fieldStyle->GetCursorPixelPosition(Rect(0.0f, 0.0f, rect.width, rect.height), fieldContent,
                                                    drawCaret);
    const Vector2 oldOffset = fieldStyle->get_contentOffset();
    // Scrolling is done by shifting the style's content offset. The style object outlives this
    // call, so the shift must be undone at the end or it would add up with every draw.
    fieldStyle->set_contentOffset(Vector2(oldOffset.x - scroll.x, oldOffset.y - scroll.y));
    fieldStyle->set_Internal_clipOffset(scroll);
    const float lineHeight = fieldStyle->get_lineHeight();
    // caretPixel is relative to the field, so the field's origin is added and the scroll taken
    // off; the line height puts the point below the text. Caret (40, 0), field (10, 20), scroll
    // (15, 0) and line height 16 give (35, 36).
    Input::set_compositionCursorPos(
        Vector2(caretPixel.x + rect.x - scroll.x, caretPixel.y + rect.y + lineHeight - scroll.y));
    if (composing)
        fieldStyle->DrawWithTextSelection(rect, fieldContent, controlId, caret, drawCaret, true);
    else
        fieldStyle->DrawWithTextSelection(rect, fieldContent, controlId, caret, anchor);
    if (extraCaret != -1)
        fieldStyle->DrawCursor(rect, fieldContent, controlId, extraCaret);

    fieldStyle->set_contentOffset(oldOffset);
    fieldStyle->set_Internal_clipOffset(Vector2(0.0f, 0.0f));
    fieldContent->set_text(oldText);
}

// Copy buffer and backup

void GUITextEditor::CopySelection()
{
    // An empty selection leaves the copy buffer as it is, and a secret field never puts its text
    // there.
    if (!get_hasSelection() || isSecret)
        return;
    GUIUtility::set_systemCopyBuffer(
        brisol::Substring(get_text().Get(), SelectionStart(), SelectionEnd() - SelectionStart()));
}

bool GUITextEditor::CutSelection()
{
    // Refusing here, and not just in CopySelection, keeps a secret field from losing text that was
    // never copied.
    if (isSecret)
        return false;
    CopySelection();
    return DeleteSelected();
}

bool GUITextEditor::PasteClipboard()
{
    Ref<brisol::String> clip = GUIUtility::get_systemCopyBuffer();
    if (brisol::IsNullOrEmpty(clip.Get()))
        return false;
    // A single-line field cannot show line breaks, so they become blanks before the text is
    // inserted.
    if (!isMultiLine)
    {
        const std::u16string text(clip->GetChars(), static_cast<size_t>(clip->GetLength()));
        clip = brisol::NewString(Search::LineBreaksToBlanks(text));
    }
    ReplaceSelected(clip);
    return true;
}

void GUITextEditor::SaveBackup()
{
    // Keeping the reference is enough, because SetText installs a newly built string and does not
    // edit the old one.
    backupText = get_text();
    backupCaret = caret;
    backupAnchor = anchor;
}

} // namespace OrvexEngine
