/*
 * Replaces the engine's internal calls for immediate-mode GUI, events, styles and touch keyboards
 * with small handlers that a test can steer and inspect. Handlers find their data in one of two
 * places: the single State returned by Get(), or a heap record whose address sits in the script
 * object's m_NativeHandle between its Init and Cleanup calls. Install puts the handlers into the
 * registry by name, Reset gives a test a clean start, and BeginPass clears what one event pass
 * leaves behind. Script controls then run, and their draws, clips and ids are read back from
 * State.
 */
#include "tests/scriptapi/IMGUI/Controls/FakeGUINatives.h"

#include "Runtime/Math/ColorRGBAf.h"
#include "Runtime/Mono/InternalCallConventions.h"
#include "Runtime/Mono/InternalCallRegistry.h"
#include "Runtime/Mono/RectOffsetInternalCalls.h"
#include "platform/brisol/ClassOf.h"
#include "platform/brisol/String.h"
#include "scriptapi/Event.h"
#include "scriptapi/GUIContent.h"
#include "scriptapi/TouchScreenKeyboard.h"

#include <algorithm>
#include <cmath>

namespace FakeGUI
{

namespace
{

constexpr float kCharacterWidth = 10.0f;
constexpr float kLineHeight = 10.0f;

// The native half of a script GUIStyle, owned through the object's handle. StyleStatePtr and
// RectOffsetPtr give out addresses inside it, so it must stay in place for as long as those are in
// use.
struct StyleRecord
{
    std::u16string name;
    float fixedWidth = 0.0f;
    float fixedHeight = 0.0f;
    // Entry 2 is the padding that the measuring and cursor handlers read. The other entries are
    // only reached through the addresses RectOffsetPtr gives out.
    RectOffsetRecord offsets[4];
    Vector2f contentOffset = Vector2f(0.0f, 0.0f);
    Vector2f clipOffset = Vector2f(0.0f, 0.0f);
    // Eight zeroed blocks of 32 bytes, the same size StateInit allocates. No handler here reads
    // their contents; the script side just needs distinct addresses to hold.
    char states[8][32] = {};
};

struct KeyboardRecord
{
    std::u16string text;
    // Nothing writes this after creation, so a keyboard does not report itself finished during a
    // test.
    int32_t done = 0;
};

using brisol::Object;
using brisol::String;

// A null string becomes an empty one, so callers need no check of their own. The length is passed
// explicitly, which keeps embedded zero characters, and the result is a copy that no longer
// depends on the script string.
std::u16string Units(const String* text)
{
    return text == nullptr ? std::u16string()
                           : std::u16string(text->GetChars(), static_cast<size_t>(text->GetLength()));
}

// The dynamic_cast gives null both for a null content and for an object of another class, and
// either one counts as empty text.
std::u16string ContentText(Object* content)
{
    auto* guiContent = dynamic_cast<OrvexEngine::GUIContent*>(content);
    return guiContent == nullptr ? std::u16string() : Units(guiContent->get_text().Get());
}

// Follows the handle without a check, so self must be an event between EventInit and EventCleanup.
// The reference is to the live record: a write through it is what the next getter returns.
InputEvent& Record(Object* self)
{
    return *static_cast<InputEvent*>(static_cast<ScriptingHandleObject*>(self)->m_NativeHandle);
}

// For calls that arrive with the script object itself; the object must still hold the record from
// StyleInit or StyleInitCopy.
StyleRecord& Style(Object* self)
{
    return *static_cast<StyleRecord*>(static_cast<ScriptingHandleObject*>(self)->m_NativeHandle);
}

// For calls that arrive with the raw handle value instead of the object. The address must be that
// of a StyleRecord, since nothing here can verify it.
StyleRecord& Style(brisol::IntPtr style)
{
    return *static_cast<StyleRecord*>(style.value);
}

// Narrows each UTF-16 unit to one char so that tests can compare with plain literals. Only ASCII
// names come through unchanged.
std::string StyleName(const StyleRecord& style)
{
    return std::string(style.name.begin(), style.name.end());
}

// Line and column of each index, and the widest line, under the fixed metrics.
struct TextLayout
{
    // Splits at newlines and counts the characters between them, leaving the newline itself out.
    // "ab\nc" gives {2, 1}, "ab\n" gives {2, 0} and empty text gives {0}.
    explicit TextLayout(const std::u16string& text)
    {
        int32_t line = 0;
        int32_t column = 0;
        for (char16_t c : text)
        {
            if (c == u'\n')
            {
                lineLengths.push_back(column);
                ++line;
                column = 0;
            }
            else
                ++column;
        }
        // The last line has no newline to close it, so it is added here. This also means the list
        // has at least one entry, which Widest and the back() call in CursorPixelPosition rely on.
        lineLengths.push_back(column);
    }
    int32_t Widest() const { return *std::max_element(lineLengths.begin(), lineLengths.end()); }
    int32_t Lines() const { return static_cast<int32_t>(lineLengths.size()); }
    // Because newlines are not counted, turning a line and column back into a string index takes
    // one extra for every earlier line.
    std::vector<int32_t> lineLengths;
};

// Event

void EventInit(Object* self, int32_t displayIndex)
{
    auto* record = new InputEvent();
    record->displayIndex = displayIndex;
    // The script object owns the record from here until EventCleanup deletes it.
    static_cast<ScriptingHandleObject*>(self)->m_NativeHandle = record;
}
void EventCleanup(Object* self)
{
    auto* handle = static_cast<ScriptingHandleObject*>(self);
    delete static_cast<InputEvent*>(handle->m_NativeHandle);
    // With the handle cleared, a second cleanup deletes null, which does nothing.
    handle->m_NativeHandle = nullptr;
}
// The control id is ignored, so a control sees the event's plain type even while another one is
// hot.
int32_t EventGetTypeForControl(Object* self, int32_t)
{
    return Record(self).type;
}
void EventGetMouseDelta(Object* self, Vector2f* delta)
{
    *delta = Record(self).delta;
}
void EventGetMousePosition(Object* self, Vector2f* position)
{
    *position = Record(self).mousePosition;
}
void EventSetNativeEvent(void*) {}
void EventUse(Object* self)
{
    // Using an event changes nothing but its type. Tests compare the type with 12 afterwards to
    // tell whether a control took the event or left it to others.
    Record(self).type = 12;
}
char16_t EventGetCharacter(Object* self)
{
    return Record(self).character;
}
int32_t EventGetClickCount(Object* self)
{
    return Record(self).clickCount;
}
ScriptingStringRef EventGetCommandName(Object*)
{
    return brisol::NewStringFromUTF8("");
}
int32_t EventGetKeyCode(Object* self)
{
    return Record(self).keycode;
}
int32_t EventGetModifiers(Object* self)
{
    return Record(self).modifiers;
}
// Serves both get_type and get_rawType, which therefore agree at all times.
int32_t EventGetType(Object* self)
{
    return Record(self).type;
}
void EventSetCharacter(Object* self, char16_t character)
{
    Record(self).character = character;
}
void EventSetDisplayIndex(Object* self, int32_t displayIndex)
{
    Record(self).displayIndex = displayIndex;
}
void EventSetKeyCode(Object* self, int32_t keyCode)
{
    Record(self).keycode = keyCode;
}
void EventSetModifiers(Object* self, int32_t modifiers)
{
    Record(self).modifiers = modifiers;
}
void EventSetType(Object* self, int32_t type)
{
    Record(self).type = type;
}

// GUI and GUIUtility

void Ignore() {}
// Window drags and colour changes leave no trace in State, so a test cannot observe them through
// it.
void IgnoreRect(const Rectf*) {}
void IgnoreColor(const ColorRGBAf*) {}
bool UsePageScrollbars()
{
    return true;
}
void SetChanged(int32_t changed)
{
    Get().changed = changed;
}
// Records the draw whatever the current event type is, so a control that draws outside repaint
// shows up in the list. The control id is 0 and both text positions keep their default of -1.
void DoLabel(const Rectf* position, Object* content, brisol::IntPtr style)
{
    Get().draws.push_back({StyleName(Style(style)), *position, ContentText(content), 0});
}
// A button is recorded just like a label and answers 0, meaning not pressed, wherever the mouse
// is. Click behaviour cannot be driven through this handler.
int32_t DoButton(const Rectf* position, Object* content, brisol::IntPtr style)
{
    DoLabel(position, content, style);
    return 0;
}
// Hint and focus type play no part: the first three requests after BeginPass get 1, 2 and 3. A
// control keeps its id from pass to pass only if the same requests come in the same order.
int32_t GetControlID(int32_t, int32_t)
{
    return Get().nextControlID++;
}
// Draws from the same counter as GetControlID, so mixing the two calls still gives distinct ids
// within a pass.
int32_t GetControlIDWithRect(int32_t, int32_t, const Rectf*)
{
    return Get().nextControlID++;
}
// The depth starts at 1, as inside GUI code; a test sets it to 0 to act as a caller outside it.
int32_t GUIDepth()
{
    return Get().guiDepth;
}
int32_t GetHotControl()
{
    return Get().hotControl;
}
// The value outlives BeginPass, which lets a press in one pass still be held in the repaint or
// release pass after it.
void SetHotControl(int32_t id)
{
    Get().hotControl = id;
}
int32_t GetKeyboardControl()
{
    return Get().keyboardControl;
}
void SetKeyboardControl(int32_t id)
{
    Get().keyboardControl = id;
}
ScriptingStringRef GetCopyBuffer()
{
    return brisol::NewString(Get().copyBuffer);
}
void SetCopyBuffer(ICallString text)
{
    Get().copyBuffer = Units(text.Get());
}
void SetMouseUsed(int32_t used)
{
    Get().mouseUsed = used;
}
// The requested skin kind is ignored and the answer is null until a test sets one. State does not
// own the skin, so the test must keep it alive. The void pointer is turned straight into an
// Object*, so the address stored must also be that of the skin's Object base.
Object* DefaultSkin(int32_t)
{
    return static_cast<Object*>(Get().defaultSkin);
}
void SetTextFieldInput(int32_t active)
{
    Get().textFieldInput = active;
}
// With one pixel per point, the coordinates in tests need no scaling.
float PixelsPerPoint()
{
    return 1.0f;
}
void WindowRect(int32_t, Rectf* rect)
{
    *rect = Rectf{0.0f, 0.0f, 100.0f, 100.0f};
}
// Moves are dropped, so WindowRect goes on giving the same 100 by 100 rectangle for every window
// id.
void MoveWindow(int32_t, const Rectf*) {}
// Keeps copies of the rectangle and scroll offset and drops the rest. No clipping takes place:
// mouse positions and draw rectangles are not shifted by a push.
void ClipPushCall(const Rectf* screenRect, const Vector2f* scrollOffset, const Vector2f*, int32_t)
{
    Get().clipPushes.push_back({*screenRect, *scrollOffset});
}
// Counts instead of removing the last push, so that a test can look at both sides afterwards. A
// balanced pass ends with as many pops as entries in clipPushes.
void ClipPop()
{
    ++Get().clipPops;
}

// GUIStyle

void StyleInit(Object* self)
{
    static_cast<ScriptingHandleObject*>(self)->m_NativeHandle = new StyleRecord();
}
// Copies the source record by value, so later changes to either style do not reach the other.
// Addresses given out earlier still point into the source, which must have a live handle when this
// runs.
void StyleInitCopy(Object* self, Object* other)
{
    static_cast<ScriptingHandleObject*>(self)->m_NativeHandle = new StyleRecord(Style(other));
}
void StyleCleanup(Object* self)
{
    auto* handle = static_cast<ScriptingHandleObject*>(self);
    // Addresses from StyleStatePtr and RectOffsetPtr point into this record and become invalid
    // with it.
    delete static_cast<StyleRecord*>(handle->m_NativeHandle);
    handle->m_NativeHandle = nullptr;
}
// The index must be 0 to 7 and is not checked. The block belongs to the style, so it must not be
// passed to StateCleanup, which frees only what StateInit allocated.
brisol::IntPtr StyleStatePtr(Object* self, int32_t index)
{
    return brisol::IntPtr{Style(self).states[index]};
}
// The index must be 0 to 3. The address is that of the live record, so a script that edits padding
// through it changes the next CalcSize without any further call.
brisol::IntPtr RectOffsetPtr(Object* self, int32_t index)
{
    return brisol::IntPtr{&Style(self).offsets[index]};
}
// Goes with SetFont, which drops its argument: a style has no font before or after a set, and text
// metrics do not depend on one.
Object* NoFont(Object*)
{
    return nullptr;
}
void SetFont(Object*, Object*) {}
void SetDefaultFont(Object*) {}
ScriptingStringRef StyleGetName(Object* self)
{
    return brisol::NewString(Style(self).name);
}
void StyleSetName(Object* self, ICallString name)
{
    Style(self).name = Units(name.Get());
}
float GetFixedWidth(Object* self)
{
    return Style(self).fixedWidth;
}
void SetFixedWidth(Object* self, float value)
{
    Style(self).fixedWidth = value;
}
float GetFixedHeight(Object* self)
{
    return Style(self).fixedHeight;
}
void SetFixedHeight(Object* self, float value)
{
    Style(self).fixedHeight = value;
}
// Answers for word wrap, both stretch flags and image position. The stretch setters go to
// IgnoreFlag, so setting one does not change what is read back.
int32_t Zero(Object*)
{
    return 0;
}
void IgnoreFlag(Object*, int32_t) {}
void IgnoreStateColor(Object*, const ColorRGBAf*) {}
void GetContentOffset(Object* self, Vector2f* value)
{
    *value = Style(self).contentOffset;
}
void SetContentOffset(Object* self, const Vector2f* value)
{
    Style(self).contentOffset = *value;
}
void GetClipOffset(Object* self, Vector2f* value)
{
    *value = Style(self).clipOffset;
}
void SetClipOffset(Object* self, const Vector2f* value)
{
    Style(self).clipOffset = *value;
}
// The height of a bare line; padding is added only where whole contents are measured.
float LineHeight(brisol::IntPtr)
{
    return kLineHeight;
}
// Measures the widest line and the number of lines, then adds padding. "ab\nc" with 3 left and
// right and 2 top and bottom gives 2 * 10 + 6 = 26 by 2 * 10 + 4 = 24. Empty text is still one
// line high. Fixed sizes and the content offset are not taken into account.
void CalcSize(brisol::IntPtr style, Object* content, Vector2f* size)
{
    const TextLayout layout(ContentText(content));
    const RectOffsetRecord& padding = Style(style).offsets[2];
    *size = Vector2f(static_cast<float>(layout.Widest()) * kCharacterWidth +
                         static_cast<float>(padding.left + padding.right),
                     static_cast<float>(layout.Lines()) * kLineHeight +
                         static_cast<float>(padding.top + padding.bottom));
}
// The available width is ignored because text does not wrap here: only newlines in the text add
// height.
float CalcHeight(brisol::IntPtr style, Object* content, float)
{
    Vector2f size;
    CalcSize(style, content, &size);
    return size.y;
}
// Lays out just the text before the index; the length of its last line is the cursor's column. For
// "ab\ncd" and index 4 that text is "ab\nc", with lines {2, 1}, so without padding the cursor is
// at (10, 10) from the position's corner.
void CursorPixelPosition(brisol::IntPtr style, const Rectf* position, Object* content, int32_t index,
                         Vector2f* result)
{
    const std::u16string text = ContentText(content);
    // Negatives are raised to 0 before the cast to size_t. Cast first, -1 would become a huge
    // number and clamp to the end of the text instead of its start. An index past the end stops at
    // the end.
    const std::u16string before =
        text.substr(0, std::clamp<size_t>(static_cast<size_t>(std::max(index, 0)), 0, text.size()));
    const TextLayout layout(before);
    const RectOffsetRecord& padding = Style(style).offsets[2];
    *result = Vector2f(position->x + static_cast<float>(padding.left) +
                           static_cast<float>(layout.lineLengths.back()) * kCharacterWidth,
                       position->y + static_cast<float>(padding.top) +
                           static_cast<float>(layout.Lines() - 1) * kLineHeight);
}
int32_t CursorStringIndex(brisol::IntPtr style, const Rectf* position, Object* content, const Vector2f* point)
{
    const std::u16string text = ContentText(content);
    const TextLayout layout(text);
    const RectOffsetRecord& padding = Style(style).offsets[2];
    const float localY = point->y - position->y - static_cast<float>(padding.top);
    // Points above the text fall on the first line and points below it on the last, so the lookup
    // in lineLengths stays in range.
    const int32_t line =
        std::clamp(static_cast<int32_t>(std::floor(localY / kLineHeight)), 0, layout.Lines() - 1);
    const float localX = point->x - position->x - static_cast<float>(padding.left);
    // Adding one half picks the nearest gap between characters: x 14 gives column 1 and x 15 gives
    // column 2. The clamp keeps a point beyond the end of a line in front of that line's newline.
    const int32_t column = std::clamp(static_cast<int32_t>(std::floor(localX / kCharacterWidth + 0.5f)), 0,
                                      layout.lineLengths[line]);
    int32_t index = 0;
    // The extra one stands for the newline that ended each earlier line.
    for (int32_t before = 0; before < line; ++before)
        index += layout.lineLengths[before] + 1;
    return index + column;
}
// The records the script style passes by address, laid out as it lays them out.
struct DrawArguments
{
    // The script side fills this memory itself, so the order and size of the fields are a
    // contract. Changing one here alone would shift every field after it.
    brisol::IntPtr target;
    Rectf position;
    // The flags take four bytes each; declaring them bool would break the layout.
    int32_t isHover, isActive, on, hasKeyboardFocus;
};
// Not an extension of DrawArguments: the text positions and colours come before the flags, so the
// two cannot be read through one another.
struct DrawWithTextSelectionArguments
{
    brisol::IntPtr target;
    Rectf position;
    int32_t firstPos, lastPos;
    ColorRGBAf cursorColor, selectionColor;
    int32_t isHover, isActive, on, hasKeyboardFocus, drawSelectionAsComposition;
};
// Hover, active, on and focus flags are not recorded, so tests cannot tell draws apart by them.
void StyleDraw(Object* content, const DrawArguments* arguments)
{
    Get().draws.push_back(
        {StyleName(Style(arguments->target)), arguments->position, ContentText(content), 0});
}
void StyleDrawWithTextSelection(Object* content, const DrawWithTextSelectionArguments* arguments)
{
    // The values are matched to Draw by position: control id 0, then firstPos, lastPos and
    // withSelection. Reordering the fields of Draw would silently change what is recorded.
    Get().draws.push_back({StyleName(Style(arguments->target)), arguments->position, ContentText(content), 0,
                           arguments->firstPos, arguments->lastPos, true});
}
// The one draw handler that keeps the control id; the others record 0.
void StyleDraw2(brisol::IntPtr style, const Rectf* position, Object* content, int32_t controlID, int32_t)
{
    Get().draws.push_back({StyleName(Style(style)), *position, ContentText(content), controlID});
}
void DrawCursor(brisol::IntPtr style, const Rectf* position, Object* content, int32_t index,
                const ColorRGBAf*)
{
    // A cursor is recorded as a range that starts and ends at the index, with withSelection left
    // false. That flag sets it apart from a text draw with an empty selection.
    Get().draws.push_back({StyleName(Style(style)), *position, ContentText(content), 0, index, index});
}
float FlashOffset()
{
    return 0.0f;
}
float FlashSpeed()
{
    return 2.0f;
}

// Style states, fonts, the platform and the keyboard

void StateInit(Object* self)
{
    // The trailing parentheses zero the block. It is a char array, so StateCleanup has to free it
    // as one.
    static_cast<ScriptingHandleObject*>(self)->m_NativeHandle = new char[32]();
}
void StateCleanup(Object* self)
{
    auto* handle = static_cast<ScriptingHandleObject*>(self);
    delete[] static_cast<char*>(handle->m_NativeHandle);
    handle->m_NativeHandle = nullptr;
}
Object* NoBackground(Object*)
{
    return nullptr;
}
// The font is ignored, so this also works with the null that NoFont gives. Both ends of the range
// are refused, while newlines and other control characters count as present and must be filtered
// by the caller if unwanted.
bool HasCharacter(Object*, char16_t character)
{
    // The private-use area stands for what a font lacks.
    return character < 0xE000 || character > 0xF8FF;
}
int32_t Platform()
{
    return Get().platform;
}
// Fixed, and independent of the platform number a test puts in State.
ScriptingStringRef OperatingSystem()
{
    return brisol::NewStringFromUTF8("Linux");
}
ScriptingStringRef CompositionString()
{
    return brisol::NewString(Get().compositionString);
}
void SetCompositionCursorPos(const Vector2f*) {}
void CreateScriptableObject(Object*) {}

KeyboardRecord& Keyboard(Object* self)
{
    return *static_cast<KeyboardRecord*>(static_cast<ScriptingHandleObject*>(self)->m_NativeHandle);
}
// Keeps only the initial text, where null becomes empty; the helper arguments and the last string
// are dropped.
void KeyboardCreate(Object* self, OrvexEngine::TouchScreenKeyboard_InternalConstructorHelperArguments*,
                    String* text, String*)
{
    static_cast<ScriptingHandleObject*>(self)->m_NativeHandle = new KeyboardRecord{Units(text), 0};
}
ScriptingStringRef KeyboardGetText(Object* self)
{
    return brisol::NewString(Keyboard(self).text);
}
void KeyboardSetText(Object* self, String* text)
{
    Keyboard(self).text = Units(text);
}
int32_t KeyboardDone(Object* self)
{
    return Keyboard(self).done;
}
void KeyboardDestroy(Object* self)
{
    auto* handle = static_cast<ScriptingHandleObject*>(self);
    delete static_cast<KeyboardRecord*>(handle->m_NativeHandle);
    // The other keyboard handlers follow this handle unchecked, so none of them may be called on
    // the object after this.
    handle->m_NativeHandle = nullptr;
}

} // namespace

// Built on first use, so it is ready even when another source file asks for it during static
// initialisation. The same object serves every test in the process, which is why Reset exists.
State& Get()
{
    static State state;
    return state;
}

void Install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    // Has to run before the registrations below. Where a name occurs in both sets the later one
    // wins, so in the opposite order the engine's own calls would replace these.
    RegisterInternalCalls();
    // Event
    RegisterInternalCall("OrvexEngine.Event::Init", EventInit);
    // The name is the key by which the call is found, so it must match the script side's spelling
    // exactly, prefixes included.
    RegisterInternalCall("OrvexEngine.Event::Cleanup", EventCleanup);
    RegisterInternalCall("OrvexEngine.Event::GetTypeForControl", EventGetTypeForControl);
    RegisterInternalCall("OrvexEngine.Event::Internal_GetMouseDelta", EventGetMouseDelta);
    RegisterInternalCall("OrvexEngine.Event::Internal_GetMousePosition", EventGetMousePosition);
    RegisterInternalCall("OrvexEngine.Event::Internal_SetNativeEvent", EventSetNativeEvent);
    RegisterInternalCall("OrvexEngine.Event::Use", EventUse);
    RegisterInternalCall("OrvexEngine.Event::get_character", EventGetCharacter);
    RegisterInternalCall("OrvexEngine.Event::get_clickCount", EventGetClickCount);
    RegisterInternalCall("OrvexEngine.Event::get_commandName", EventGetCommandName);
    RegisterInternalCall("OrvexEngine.Event::get_keyCode", EventGetKeyCode);
    RegisterInternalCall("OrvexEngine.Event::get_modifiers", EventGetModifiers);
    RegisterInternalCall("OrvexEngine.Event::get_rawType", EventGetType);
    RegisterInternalCall("OrvexEngine.Event::get_type", EventGetType);
    RegisterInternalCall("OrvexEngine.Event::set_character", EventSetCharacter);
    RegisterInternalCall("OrvexEngine.Event::set_displayIndex", EventSetDisplayIndex);
    RegisterInternalCall("OrvexEngine.Event::set_keyCode", EventSetKeyCode);
    RegisterInternalCall("OrvexEngine.Event::set_modifiers", EventSetModifiers);
    RegisterInternalCall("OrvexEngine.Event::set_type", EventSetType);
    // GUI, GUIUtility, GUIClip
    RegisterInternalCall("OrvexEngine.GUI::INTERNAL_CALL_DragWindow", IgnoreRect);
    RegisterInternalCall("OrvexEngine.GUI::INTERNAL_set_color", IgnoreColor);
    RegisterInternalCall("OrvexEngine.GUI::INTERNAL_set_contentColor", IgnoreColor);
    RegisterInternalCall("OrvexEngine.GUI::InternalRepaintEditorWindow", Ignore);
    RegisterInternalCall("OrvexEngine.GUI::get_usePageScrollbars", UsePageScrollbars);
    RegisterInternalCall("OrvexEngine.GUI::set_changed", SetChanged);
    RegisterInternalCall("OrvexEngine.GUI::INTERNAL_CALL_DoLabel", DoLabel);
    RegisterInternalCall("OrvexEngine.GUI::INTERNAL_CALL_DoButton", DoButton);
    RegisterInternalCall("OrvexEngine.GUIUtility::GetControlID", GetControlID);
    RegisterInternalCall("OrvexEngine.GUIUtility::INTERNAL_CALL_Internal_GetNextControlID2",
                         GetControlIDWithRect);
    RegisterInternalCall("OrvexEngine.GUIUtility::Internal_ExitGUI", Ignore);
    RegisterInternalCall("OrvexEngine.GUIUtility::Internal_GetGUIDepth", GUIDepth);
    RegisterInternalCall("OrvexEngine.GUIUtility::Internal_GetHotControl", GetHotControl);
    RegisterInternalCall("OrvexEngine.GUIUtility::Internal_SetHotControl", SetHotControl);
    RegisterInternalCall("OrvexEngine.GUIUtility::Internal_GetPixelsPerPoint", PixelsPerPoint);
    RegisterInternalCall("OrvexEngine.GUIUtility::get_keyboardControl", GetKeyboardControl);
    RegisterInternalCall("OrvexEngine.GUIUtility::set_keyboardControl", SetKeyboardControl);
    RegisterInternalCall("OrvexEngine.GUIUtility::get_systemCopyBuffer", GetCopyBuffer);
    RegisterInternalCall("OrvexEngine.GUIUtility::set_systemCopyBuffer", SetCopyBuffer);
    RegisterInternalCall("OrvexEngine.GUIUtility::set_mouseUsed", SetMouseUsed);
    RegisterInternalCall("OrvexEngine.GUIUtility::Internal_GetDefaultSkin", DefaultSkin);
    RegisterInternalCall("OrvexEngine.GUIUtility::set_textFieldInput", SetTextFieldInput);
    RegisterInternalCall("OrvexEngine.GUILayoutUtility::INTERNAL_CALL_Internal_GetWindowRect", WindowRect);
    RegisterInternalCall("OrvexEngine.GUILayoutUtility::INTERNAL_CALL_Internal_MoveWindow", MoveWindow);
    RegisterInternalCall("OrvexEngine.GUIClip::INTERNAL_CALL_Push", ClipPushCall);
    RegisterInternalCall("OrvexEngine.GUIClip::Pop", ClipPop);
    // GUIStyle, GUIStyleState, GUISettings
    RegisterInternalCall("OrvexEngine.GUIStyle::Init", StyleInit);
    RegisterInternalCall("OrvexEngine.GUIStyle::InitCopy", StyleInitCopy);
    RegisterInternalCall("OrvexEngine.GUIStyle::Cleanup", StyleCleanup);
    RegisterInternalCall("OrvexEngine.GUIStyle::GetStyleStatePtr", StyleStatePtr);
    RegisterInternalCall("OrvexEngine.GUIStyle::GetRectOffsetPtr", RectOffsetPtr);
    RegisterInternalCall("OrvexEngine.GUIStyle::GetFontInternal", NoFont);
    RegisterInternalCall("OrvexEngine.GUIStyle::GetFontInternalDuringLoadingThread", NoFont);
    RegisterInternalCall("OrvexEngine.GUIStyle::SetFontInternal", SetFont);
    RegisterInternalCall("OrvexEngine.GUIStyle::SetDefaultFont", SetDefaultFont);
    RegisterInternalCall("OrvexEngine.GUIStyle::get_name", StyleGetName);
    RegisterInternalCall("OrvexEngine.GUIStyle::set_name", StyleSetName);
    RegisterInternalCall("OrvexEngine.GUIStyle::get_fixedWidth", GetFixedWidth);
    RegisterInternalCall("OrvexEngine.GUIStyle::set_fixedWidth", SetFixedWidth);
    RegisterInternalCall("OrvexEngine.GUIStyle::get_fixedHeight", GetFixedHeight);
    RegisterInternalCall("OrvexEngine.GUIStyle::set_fixedHeight", SetFixedHeight);
    RegisterInternalCall("OrvexEngine.GUIStyle::get_wordWrap", Zero);
    RegisterInternalCall("OrvexEngine.GUIStyle::get_stretchWidth", Zero);
    RegisterInternalCall("OrvexEngine.GUIStyle::get_stretchHeight", Zero);
    RegisterInternalCall("OrvexEngine.GUIStyle::set_stretchWidth", IgnoreFlag);
    RegisterInternalCall("OrvexEngine.GUIStyle::set_stretchHeight", IgnoreFlag);
    RegisterInternalCall("OrvexEngine.GUIStyleState::INTERNAL_set_textColor", IgnoreStateColor);
    RegisterInternalCall("OrvexEngine.GUIStyle::get_imagePosition", Zero);
    RegisterInternalCall("OrvexEngine.GUIStyle::INTERNAL_get_contentOffset", GetContentOffset);
    RegisterInternalCall("OrvexEngine.GUIStyle::INTERNAL_set_contentOffset", SetContentOffset);
    RegisterInternalCall("OrvexEngine.GUIStyle::INTERNAL_get_Internal_clipOffset", GetClipOffset);
    RegisterInternalCall("OrvexEngine.GUIStyle::INTERNAL_set_Internal_clipOffset", SetClipOffset);
    RegisterInternalCall("OrvexEngine.GUIStyle::Internal_GetLineHeight", LineHeight);
    RegisterInternalCall("OrvexEngine.GUIStyle::Internal_CalcSize", CalcSize);
    RegisterInternalCall("OrvexEngine.GUIStyle::Internal_CalcHeight", CalcHeight);
    RegisterInternalCall("OrvexEngine.GUIStyle::INTERNAL_CALL_Internal_GetCursorPixelPosition",
                         CursorPixelPosition);
    RegisterInternalCall("OrvexEngine.GUIStyle::INTERNAL_CALL_Internal_GetCursorStringIndex",
                         CursorStringIndex);
    RegisterInternalCall("OrvexEngine.GUIStyle::Internal_Draw", StyleDraw);
    RegisterInternalCall("OrvexEngine.GUIStyle::Internal_DrawWithTextSelection", StyleDrawWithTextSelection);
    RegisterInternalCall("OrvexEngine.GUIStyle::INTERNAL_CALL_Internal_Draw2", StyleDraw2);
    RegisterInternalCall("OrvexEngine.GUIStyle::INTERNAL_CALL_Internal_DrawCursor", DrawCursor);
    RegisterInternalCall("OrvexEngine.GUIStyle::Internal_GetCursorFlashOffset", FlashOffset);
    RegisterInternalCall("OrvexEngine.GUIStyleState::Init", StateInit);
    RegisterInternalCall("OrvexEngine.GUIStyleState::Cleanup", StateCleanup);
    RegisterInternalCall("OrvexEngine.GUIStyleState::GetBackgroundInternal", NoBackground);
    RegisterInternalCall("OrvexEngine.GUIStyleState::GetBackgroundInternalFromDeserialization", NoBackground);
    RegisterInternalCall("OrvexEngine.GUISettings::Internal_GetCursorFlashSpeed", FlashSpeed);
    // Neighbours the controls ask
    RegisterInternalCall("OrvexEngine.Font::HasCharacter", HasCharacter);
    RegisterInternalCall("OrvexEngine.Application::get_platform", Platform);
    RegisterInternalCall("OrvexEngine.SystemInfo::get_operatingSystem", OperatingSystem);
    RegisterInternalCall("OrvexEngine.Input::get_compositionString", CompositionString);
    RegisterInternalCall("OrvexEngine.Input::INTERNAL_set_compositionCursorPos", SetCompositionCursorPos);
    RegisterInternalCall("OrvexEngine.ScriptableObject::Internal_CreateScriptableObject",
                         CreateScriptableObject);
    RegisterInternalCall("OrvexEngine.TouchScreenKeyboard::TouchScreenKeyboard_InternalConstructorHelper",
                         KeyboardCreate);
    RegisterInternalCall("OrvexEngine.TouchScreenKeyboard::get_text", KeyboardGetText);
    RegisterInternalCall("OrvexEngine.TouchScreenKeyboard::set_text", KeyboardSetText);
    RegisterInternalCall("OrvexEngine.TouchScreenKeyboard::get_done", KeyboardDone);
    RegisterInternalCall("OrvexEngine.TouchScreenKeyboard::Destroy", KeyboardDestroy);
}

void Reset()
{
    // The platform is the one setting that outlives a reset, so it is saved before the assignment
    // below puts it back to 0.
    const int32_t platform = Get().platform;
    Get() = State();
    Get().platform = platform;
    OrvexEngine::Event::Internal_MakeMasterEventCurrent(0);
    // Must follow the call above, because CurrentRecord looks the record up through the current
    // event. Assigning over the record keeps its address, so the script event's handle stays
    // valid.
    CurrentRecord() = InputEvent();
}

// Clears only what belongs to one pass. The hot and keyboard controls, changed, mouseUsed and the
// copy buffer carry over, so a test that checks one of those must allow for earlier passes.
void BeginPass()
{
    Get().nextControlID = 1;
    Get().draws.clear();
    Get().clipPushes.clear();
    Get().clipPops = 0;
}

// Gives the live record, so a test that writes to it changes what the script code reads next. An
// event must already be current, which Reset sees to.
InputEvent& CurrentRecord()
{
    return Record(OrvexEngine::Event::get_current().Get());
}

} // namespace FakeGUI
