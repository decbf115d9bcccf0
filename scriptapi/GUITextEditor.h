#pragma once

// OrvexEngine.GUITextEditor: the editing state behind a GUI text field or
// text area, kept per control id in the GUI's state store: text, caret and
// selection, focus, the scroll offset that keeps the caret in view, word and
// line navigation, mouse selection, the copy buffer and the key bindings that
// turn key events into editing operations. It measures and draws through the
// field's style.

#include "platform/brisol/Ref.h"
#include "platform/brisol/Registration.h"
#include "platform/brisol/String.h"
#include "scriptapi/Rect.h"
#include "scriptapi/Vector2.h"

#include <cstdint>
#include <string>

namespace OrvexEngine
{

class Event;
class GUIContent;
class GUIStyle;
class TouchScreenKeyboard;

enum class TextEditOperation : int32_t
{
    MoveLeft = 0,
    MoveRight = 1,
    MoveUp = 2,
    MoveDown = 3,
    MoveLineStart = 4,
    MoveLineEnd = 5,
    MoveTextStart = 6,
    MoveTextEnd = 7,
    MovePageUp = 8,
    MovePageDown = 9,
    MoveGraphicalLineStart = 10,
    MoveGraphicalLineEnd = 11,
    MoveWordLeft = 12,
    MoveWordRight = 13,
    MoveParagraphForward = 14,
    MoveParagraphBackward = 15,
    MoveToStartOfNextWord = 16,
    MoveToEndOfPreviousWord = 17,
    SelectLeft = 18,
    SelectRight = 19,
    SelectUp = 20,
    SelectDown = 21,
    SelectTextStart = 22,
    SelectTextEnd = 23,
    SelectPageUp = 24,
    SelectPageDown = 25,
    ExpandSelectGraphicalLineStart = 26,
    ExpandSelectGraphicalLineEnd = 27,
    SelectGraphicalLineStart = 28,
    SelectGraphicalLineEnd = 29,
    SelectWordLeft = 30,
    SelectWordRight = 31,
    SelectToEndOfPreviousWord = 32,
    SelectToStartOfNextWord = 33,
    SelectParagraphBackward = 34,
    SelectParagraphForward = 35,
    Delete = 36,
    Backspace = 37,
    DeleteWordBack = 38,
    DeleteWordForward = 39,
    DeleteLineBack = 40,
    Cut = 41,
    Copy = 42,
    Paste = 43,
    SelectAll = 44,
    SelectNone = 45,
    ScrollStart = 46,
    ScrollEnd = 47,
    ScrollPageUp = 48,
    ScrollPageDown = 49,
};

// How a drag after a double or triple click grows the selection.
enum class DragUnit : uint8_t
{
    Words = 0,
    Lines = 1,
};

class GUITextEditor : public brisol::Object
{
    BRISOL_CLASS(GUITextEditor, brisol::Object)

public:
    void ctor();

    brisol::Ref<brisol::String> get_text();
    void set_text(brisol::Ref<brisol::String> value);
    Rect get_rect() const { return rect; }
    void set_rect(Rect value);
    int32_t get_caret() const { return caret; }
    void set_caret(int32_t value);
    int32_t get_anchor() const { return anchor; }
    void set_anchor(int32_t value);
    bool get_hasSelection() const { return caret != anchor; }

    // Focus.
    void GainFocus();
    void LoseFocus();
    void SyncFocus();

    // Keys and operations.
    bool HandleKey(brisol::Ref<Event> event);
    bool Perform(TextEditOperation operation);

    // Editing.
    bool DeleteSelected();
    void ReplaceSelected(brisol::Ref<brisol::String> replace);
    void InsertChar(char16_t character);

    // Mouse.
    void PlaceCaretAt(Vector2 cursorPosition);
    void ExtendSelectionTo(Vector2 cursorPosition);
    void SetDragByUnits(bool on);
    void SetDragUnit(DragUnit unit);
    void SelectWordAtCaret();
    void SelectLineAtCaret();

    // Scrolling and drawing.
    void UpdateScrollIfNeeded();
    void UpdateScroll();
    void DrawWithCaret(brisol::Ref<brisol::String> newText);

    // Copy buffer and backup.
    void CopySelection();
    bool CutSelection();
    bool PasteClipboard();
    void SaveBackup();

    // Fields, in declared order.
    brisol::Ref<TouchScreenKeyboard> onScreenKeyboard;
    int32_t controlId;
    brisol::Ref<GUIStyle> fieldStyle;
    bool isMultiLine;
    bool caretColumnValid;
    bool isSecret;
    bool focused;
    Vector2 scroll;
    brisol::Ref<GUIContent> fieldContent;
    Rect rect;
    int32_t caret;
    int32_t anchor;
    bool revealCaret;
    Vector2 caretPixel;
    Vector2 anchorPixel;
    bool dragByUnits;
    int32_t dragOrigin;
    DragUnit dragUnit;
    bool wordJustSelected;
    int32_t extraCaret;
    brisol::Ref<brisol::String> backupText;
    int32_t backupCaret;
    int32_t backupAnchor;

private:
    std::u16string Text();
    void SetText(const std::u16string& text);
    int32_t TextLength();
    int32_t SelectionStart() const { return caret < anchor ? caret : anchor; }
    int32_t SelectionEnd() const { return caret > anchor ? caret : anchor; }
    void Collapse(int32_t index);
    void ClearCaretColumn();

    int32_t IndexAtGraphicalPoint(Vector2 point);
    Vector2 PixelOfIndex(int32_t index);
    int32_t GraphicalLineStart(int32_t index);
    int32_t GraphicalLineEnd(int32_t index);
    void MoveUpFrom(bool collapse);
    void MoveDownFrom(bool collapse);
    void SelectWordLeft();
    void SelectWordRight();
    void SelectParagraphBackward();
    void SelectParagraphForward();
    void ExpandToGraphicalLineStart();
    void ExpandToGraphicalLineEnd();
    void SwapAfterWordSelection(bool selectingRight);
    bool DeleteRange(int32_t from, int32_t to);
    void RunOperation(TextEditOperation operation, bool& changed);
};

} // namespace OrvexEngine

BRISOL_ENUM(OrvexEngine::TextEditOperation)
BRISOL_ENUM(OrvexEngine::DragUnit)
