// GUI text fields: the on-screen keyboard where the platform has one, mouse
// and key editing elsewhere, and the mask of password fields.

#include "scriptapi/GUI.h"

#include "platform/brisol/StringFunctions.h"
#include "platform/brisol/Type.h"
#include "scriptapi/Application.h"
#include "scriptapi/Event.h"
#include "scriptapi/GUIContent.h"
#include "scriptapi/GUISettings.h"
#include "scriptapi/GUISkin.h"
#include "scriptapi/GUIStyle.h"
#include "scriptapi/GUITextEditor.h"
#include "scriptapi/GUIUtility.h"
#include "scriptapi/Input.h"
#include "scriptapi/Object.h"
#include "scriptapi/ScriptCast.h"
#include "scriptapi/TouchScreenKeyboard.h"

#include <string>

namespace OrvexEngine
{

using brisol::Ref;

namespace
{

constexpr char16_t kTab = 9;
constexpr char16_t kLineFeed = 10;

// The first maxLength characters; a negative limit keeps everything.
void CutToMaxLength(GUIContent& content, int32_t maxLength)
{
    // The limit 0 is a real limit and empties the text. A null text raises only when a limit is
    // set.
    if (maxLength < 0)
        return;
    Ref<brisol::String> text = content.get_text();
    if (text.IsNull())
        brisol::RaiseNullReference();
    if (text->GetLength() > maxLength)
        content.set_text(brisol::Substring(text.Get(), 0, maxLength));
}

// The editor is looked up by control id, so caret, selection and open keyboard carry over from one
// event to the next as long as the field keeps its id.
Ref<GUITextEditor> EditorFor(int32_t id)
{
    return CastTo<GUITextEditor>(GUIUtility::GetStateObject(brisol::TypeOf<GUITextEditor>(), id));
}

// A style without a usable font falls back to the skin's font, so the character test during key
// input still has a font to ask.
Ref<Font> FontOf(GUIStyle& style)
{
    Ref<Font> font = style.get_font();
    if (OrvexEngine::Object::op_Implicit(font))
        return font;
    return GUI::get_skin()->font;
}

} // namespace

// Passes null as the secure text, which the touch path reads as an ordinary, unmasked field.
void GUI::EditText(Rect position, int32_t id, Ref<GUIContent> content, bool multiline, int32_t maxLength,
                   Ref<GUIStyle> style)
{
    EditText(position, id, std::move(content), multiline, maxLength, std::move(style), nullptr);
}

void GUI::EditText(Rect position, int32_t id, Ref<GUIContent> content, bool multiline, int32_t maxLength,
                   Ref<GUIStyle> style, Ref<brisol::String> secureText)
{
    EditText(position, id, std::move(content), multiline, maxLength, std::move(style), std::move(secureText),
             0);
}

// Handles the current event for one field. The content is the master copy: the editor is reloaded
// from it on each call, and the handlers write edits back into it. The secure text and mask
// character go only to the touch handler; the key handler draws the content as it was passed in.
void GUI::EditText(Rect position, int32_t id, Ref<GUIContent> content, bool multiline, int32_t maxLength,
                   Ref<GUIStyle> style, Ref<brisol::String> secureText, char16_t maskChar)
{
    if (content.IsNull())
        brisol::RaiseNullReference();
    // Trimming comes before the editor is loaded, so an overlong text never enters it.
    CutToMaxLength(*content, maxLength);
    GUIUtility::AssertInsideGUI();
    Ref<GUITextEditor> editor = EditorFor(id);
    editor->set_text(content->get_text());
    // Taken after the text is loaded and before a handler runs, so the backup holds the state from
    // before this event's edit.
    editor->SaveBackup();
    editor->set_rect(position);
    editor->fieldStyle = style;
    editor->isMultiLine = multiline;
    editor->controlId = id;
    editor->SyncFocus();
    if (TouchScreenKeyboard::IsSupportedOnPlatform(Application::get_platform()))
        HandleTouchTextInput(position, id, content, multiline, maxLength, style, secureText, maskChar,
                             editor);
    else
        HandleKeyTextInput(position, id, content, multiline, maxLength, style, editor);
    // Comes after the handlers, since they may have moved the caret or changed the text.
    editor->UpdateScrollIfNeeded();
}

void GUI::HandleTouchTextInput(Rect position, int32_t id, Ref<GUIContent> content, bool multiline,
                               int32_t maxLength, Ref<GUIStyle> style, Ref<brisol::String> secureText,
                               char16_t maskChar, Ref<GUITextEditor> editor)
{
    Ref<Event> event = Event::get_current();
    switch (event->get_type())
    {
    case EventType::MouseDown:
    {
        // A press outside the field returns without using the event, which leaves it for other
        // controls.
        if (!position.Contains(event->get_mousePosition()))
            return;
        GUIUtility::set_hotControl(id);
        const int32_t previous = *hotTextFieldId;
        // Only one field keeps a keyboard; -1 means none had it. If field 12 had it and 15 is
        // pressed, editor 12 drops its keyboard, so its repaints stop copying the keyboard's text.
        if (previous != -1 && previous != id)
            EditorFor(previous)->onScreenKeyboard = nullptr;
        hotTextFieldId = id;
        if (GUIUtility::get_keyboardControl() != id)
            GUIUtility::set_keyboardControl(id);
        editor->onScreenKeyboard = TouchScreenKeyboard::Open(
            secureText.IsNull() ? content->get_text() : secureText, TouchScreenKeyboardType::Default, true,
            multiline, !secureText.IsNull());
        event->Use();
        return;
    }
    case EventType::Repaint:
    {
        if (!editor->onScreenKeyboard.IsNull())
        {
            // While the keyboard is open, each repaint takes over its text. The trim applies to
            // the content, not to what the keyboard holds.
            content->set_text(editor->onScreenKeyboard->get_text());
            CutToMaxLength(*content, maxLength);
            if (editor->onScreenKeyboard->get_done())
            {
                // The text was copied above before the keyboard is dropped, so the last input
                // survives. The change is reported here once, not during typing.
                editor->onScreenKeyboard = nullptr;
                set_changed(true);
            }
        }
        // The mask exists only for the draw call. "pass" is drawn as four mask characters, then
        // the clear text is put back so the caller never receives the mask.
        Ref<brisol::String> clearText = content->get_text();
        if (!secureText.IsNull())
            content->set_text(MaskedText(clearText, maskChar));
        style->Draw(position, content, id, false);
        content->set_text(clearText);
        return;
    }
    default:
        return;
    }
}

void GUI::HandleKeyTextInput(Rect position, int32_t id, Ref<GUIContent> content, bool multiline,
                             int32_t maxLength, Ref<GUIStyle> style, Ref<GUITextEditor> editor)
{
    bool changed = false;
    Ref<Event> event = Event::get_current();
    switch (event->get_type())
    {
    case EventType::MouseDown:
        if (position.Contains(event->get_mousePosition()))
        {
            GUIUtility::set_hotControl(id);
            GUIUtility::set_keyboardControl(id);
            editor->focused = true;
            editor->PlaceCaretAt(event->get_mousePosition());
            Ref<GUISettings> settings = get_skin()->get_settings();
            // Relies on PlaceCaretAt having just moved the caret to the click, since the word is
            // chosen around it. A triple click arrives as count 2 and then 3, so the line
            // selection replaces the word selection.
            if (event->get_clickCount() == 2 && settings->get_doubleClickSelectsWord())
            {
                editor->SelectWordAtCaret();
                editor->SetDragUnit(DragUnit::Words);
                editor->SetDragByUnits(true);
            }
            if (event->get_clickCount() == 3 && settings->get_tripleClickSelectsLine())
            {
                editor->SelectLineAtCaret();
                editor->SetDragByUnits(true);
                editor->SetDragUnit(DragUnit::Lines);
            }
            event->Use();
        }
        break;
    case EventType::MouseUp:
        // Only the field that took the mouse on press reacts, so a release belonging to another
        // control is ignored.
        if (GUIUtility::get_hotControl() == id)
        {
            editor->SetDragByUnits(false);
            GUIUtility::set_hotControl(0);
            event->Use();
        }
        break;
    case EventType::MouseDrag:
        // There is no test against the rectangle, so a drag keeps selecting after the pointer
        // leaves the field.
        if (GUIUtility::get_hotControl() == id)
        {
            if (event->get_shift())
                editor->PlaceCaretAt(event->get_mousePosition());
            else
                editor->ExtendSelectionTo(event->get_mousePosition());
            event->Use();
        }
        break;
    case EventType::KeyDown:
    {
        if (GUIUtility::get_keyboardControl() != id)
            return;
        // Key bindings come first, so a key that ran an operation is not also inserted as a
        // character.
        if (editor->HandleKey(event))
        {
            event->Use();
            content->set_text(editor->get_text());
            changed = true;
            break;
        }
        const char16_t character = event->get_character();
        // Tab may arrive as a key code or as a character. Either way it is neither inserted nor
        // used, so it stays available to other handling.
        if (static_cast<int32_t>(event->get_keyCode()) == kTab || character == kTab)
            return;
        // In a single-line field a line feed is left unused unless Alt is held; with Alt it goes
        // on and is inserted.
        if (character == kLineFeed && !multiline && !event->get_alt())
            return;
        // Character 0 carries no text: a font's answer for it is not asked.
        if (character == kLineFeed || (character != 0 && FontOf(*style)->HasCharacter(character)))
        {
            // A line feed gets here without the font test. Any other character the font lacks is
            // dropped, with the event left unused and nothing marked as changed.
            editor->InsertChar(character);
            changed = true;
        }
        else if (character == 0)
        {
            // A non-empty composition string means an input method is composing text, so the
            // selection is removed to make room for it.
            if (!brisol::IsNullOrEmpty(Input::get_compositionString().Get()))
            {
                editor->ReplaceSelected(brisol::NewStringFromUTF8(""));
                changed = true;
            }
            event->Use();
        }
        break;
    }
    case EventType::Repaint:
        if (GUIUtility::get_keyboardControl() == id)
            editor->DrawWithCaret(content->get_text());
        else
            style->Draw(position, content, id, false);
        break;
    default:
        break;
    }

    if (GUIUtility::get_keyboardControl() == id)
        GUIUtility::set_textFieldInput(true);
    // The editor may hold more than the limit here: with maxLength 5, typing "s" after "hello"
    // gives it 6 characters while the content is cut to 5. The next EditText call reloads the
    // editor from the content it is given.
    if (changed)
    {
        set_changed(true);
        content->set_text(editor->get_text());
        CutToMaxLength(*content, maxLength);
        event->Use();
    }
}

Ref<brisol::String> GUI::MaskedText(Ref<brisol::String> text, char16_t maskChar)
{
    const EventType type = Event::get_current()->get_type();
    // Other events, such as key presses, get the real text, because edits must apply to it. The
    // mask has one character per original character, so a click at index 3 of the mask is index 3
    // of the text.
    if (type != EventType::Repaint && type != EventType::MouseDown)
        return text;
    if (text.IsNull())
        brisol::RaiseNullReference();
    return brisol::NewString(std::u16string(static_cast<size_t>(text->GetLength()), maskChar));
}

} // namespace OrvexEngine
