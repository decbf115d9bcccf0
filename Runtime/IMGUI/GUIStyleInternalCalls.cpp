/*
 * Answers the script side's calls on GUI styles and style states by finding the native record,
 * converting the arguments and passing the work on. Instance calls reach the record through the
 * script object's handle, while measuring, drawing and control calls get its address as an IntPtr.
 * Most of the latter also fetch the current GUI state and turn the script content into a temporary
 * native one. Init and InitCopy allocate a record that Cleanup later deletes, and the pointers
 * handed out for states and offsets point into that record. Fonts and background textures are held
 * as instance ids and turned into script wrappers when read.
 */
#include "Runtime/IMGUI/GUIStyleInternalCalls.h"

#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIDefaultSkin.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/GUIStyleControls.h"
#include "Runtime/Mono/InternalCallConventions.h"
#include "Runtime/Strings/UTF16String.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Textures/Texture2D.h"

#include <cstdarg>

namespace GUIStyleInternalCalls
{

namespace
{

GUIStyle& StyleOf(brisol::Object* self)
{
    return *ScriptingObjectToNativeHandle<GUIStyle>(self);
}

// Catches only a zero address. Any other value is taken to be a live GUIStyle, so the script
// object that owns the record must outlive the call.
GUIStyle& StyleAt(brisol::IntPtr style)
{
    if (style.value == nullptr)
        RaiseNullException("%s", kNativeHandleMissingMessage);
    return *static_cast<GUIStyle*>(style.value);
}

GUIStyleState& StateOf(brisol::Object* self)
{
    return *ScriptingObjectToNativeHandle<GUIStyleState>(self);
}

// Raised before anything is touched, so a bad index never reaches past the record.
[[noreturn]] __attribute__((format(printf, 1, 2))) void RaiseArgumentOutOfRange(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    RaiseManagedException("System", "ArgumentOutOfRangeException", format, arguments);
}

// Takes the count and reports the last valid index: with 8 states, index 9 gives "Style state
// index 9 is outside 0 to 7".
[[noreturn]] void RaiseIndexOutOfRange(const char* what, int32_t index, int32_t count)
{
    RaiseArgumentOutOfRange("%s index %d is outside 0 to %d", what, index, count - 1);
}

// The range test is GetStyleStatePtr returning null; the count passed on here serves only the
// message, so the two must agree.
GUIStyleState& CheckedState(GUIStyle& style, int32_t index)
{
    GUIStyleState* state = style.GetStyleStatePtr(index);
    if (state == nullptr)
        RaiseIndexOutOfRange("Style state", index, kGUIStyleStateCount);
    return *state;
}

RectOffsetRecord& CheckedOffset(GUIStyle& style, int32_t index)
{
    RectOffsetRecord* offset = style.GetRectOffsetPtr(index);
    if (offset == nullptr)
        RaiseIndexOutOfRange("Rect offset", index, kGUIStyleRectOffsetCount);
    return *offset;
}

// Gives 0 both for a null script object and for one with no native object behind it. The setters
// store that 0 as "no object".
int32_t InstanceIDOf(brisol::Object* scriptObject)
{
    ::Object* native = ScriptingObjectGetNativePtr(scriptObject);
    return native != nullptr ? native->GetInstanceID() : 0;
}

// Checks the class before wrapping, so an id that now belongs to another kind of object gives
// script a null and not a wrapper of the wrong type.
template <class T>
brisol::Object* WrapperOf(::Object* object)
{
    if (object == nullptr || !object->IsDerivedFrom(T::kClassID))
        return nullptr;
    return ScriptingWrapperFor(object).Get();
}

} // namespace

// The new record belongs to the script object and lives until Cleanup deletes it.
void Init(brisol::Object* self)
{
    ScriptingObjectToHandleObject(self).m_NativeHandle = new GUIStyle();
}

void InitCopy(brisol::Object* self, brisol::Object* other)
{
    // The source is resolved before the allocation, so a missing one raises with nothing leaked
    // and self unchanged.
    const GUIStyle& source = StyleOf(other);
    auto* style = new GUIStyle();
    style->CopyFrom(source);
    ScriptingObjectToHandleObject(self).m_NativeHandle = style;
}

void Cleanup(brisol::Object* self)
{
    // Ownership moves from the script object to this delete, which does nothing for a null
    // pointer.
    delete ScriptingObjectTakeNativeHandle<GUIStyle>(self);
}

// Returns the address of the state inside the style, not a copy: writes through it change the
// style, and it is dead once the style's record is deleted.
brisol::IntPtr GetStyleStatePtr(brisol::Object* self, int32_t index)
{
    return brisol::IntPtr{&CheckedState(StyleOf(self), index)};
}

// Copies the state by value, so later changes to the source do not reach this style. The index is
// checked first: a bad index together with a zero source raises the range exception, not the null
// one.
void AssignStyleState(brisol::Object* self, int32_t index, brisol::IntPtr source)
{
    GUIStyleState& target = CheckedState(StyleOf(self), index);
    if (source.value == nullptr)
        RaiseNullException("%s", kNativeHandleMissingMessage);
    target = *static_cast<const GUIStyleState*>(source.value);
}

// As with states, the address points into the style's record and shares its lifetime.
brisol::IntPtr GetRectOffsetPtr(brisol::Object* self, int32_t index)
{
    return brisol::IntPtr{&CheckedOffset(StyleOf(self), index)};
}

void AssignRectOffset(brisol::Object* self, int32_t index, brisol::IntPtr source)
{
    RectOffsetRecord& target = CheckedOffset(StyleOf(self), index);
    if (source.value == nullptr)
        RaiseNullException("%s", kNativeHandleMissingMessage);
    target = *static_cast<const RectOffsetRecord*>(source.value);
}

brisol::Object* GetFontInternal(brisol::Object* self)
{
    return WrapperOf<Font>(PPtrDereference(StyleOf(self).m_Font.instanceID));
}

// Differs from GetFontInternal only in the lookup: FindLiveObject in place of PPtrDereference.
// Keep the two apart, as this one is the entry for the loading thread.
brisol::Object* GetFontInternalDuringLoadingThread(brisol::Object* self)
{
    return WrapperOf<Font>(FindLiveObject(StyleOf(self).m_Font.instanceID));
}

// Stores the font's instance id alone; a null font stores 0.
void SetFontInternal(brisol::Object* self, brisol::Object* font)
{
    StyleOf(self).m_Font.instanceID = InstanceIDOf(font);
}

// Static, so it changes the default shared by styles and not any single record.
void SetDefaultFont(brisol::Object* font)
{
    SetGUIStyleDefaultFont(InstanceIDOf(font));
}

ScriptingStringRef get_name(brisol::Object* self)
{
    return ScriptingStringFromNative(StyleOf(self).m_Name);
}
void set_name(brisol::Object* self, ICallString name)
{
    StyleOf(self).m_Name = name.ToUTF8();
}
int32_t get_alignment(brisol::Object* self)
{
    return StyleOf(self).m_Alignment;
}
// The enum crosses as an int32_t and is stored as given; clipping, image position and font style
// work the same way.
void set_alignment(brisol::Object* self, int32_t value)
{
    StyleOf(self).m_Alignment = value;
}
int32_t get_clipping(brisol::Object* self)
{
    return StyleOf(self).m_TextClipping;
}
void set_clipping(brisol::Object* self, int32_t value)
{
    StyleOf(self).m_TextClipping = value;
}
int32_t get_imagePosition(brisol::Object* self)
{
    return StyleOf(self).m_ImagePosition;
}
void set_imagePosition(brisol::Object* self, int32_t value)
{
    StyleOf(self).m_ImagePosition = value;
}
int32_t get_fontSize(brisol::Object* self)
{
    return StyleOf(self).m_FontSize;
}
void set_fontSize(brisol::Object* self, int32_t value)
{
    StyleOf(self).m_FontSize = value;
}
int32_t get_fontStyle(brisol::Object* self)
{
    return StyleOf(self).m_FontStyle;
}
void set_fontStyle(brisol::Object* self, int32_t value)
{
    StyleOf(self).m_FontStyle = value;
}
float get_fixedWidth(brisol::Object* self)
{
    return StyleOf(self).m_FixedWidth;
}
void set_fixedWidth(brisol::Object* self, float value)
{
    StyleOf(self).m_FixedWidth = value;
}
float get_fixedHeight(brisol::Object* self)
{
    return StyleOf(self).m_FixedHeight;
}
void set_fixedHeight(brisol::Object* self, float value)
{
    StyleOf(self).m_FixedHeight = value;
}
// Booleans cross the script boundary as int32_t, so each bool property converts on the way out and
// on the way in.
int32_t get_wordWrap(brisol::Object* self)
{
    return ScriptingBoolFromNative(StyleOf(self).m_WordWrap);
}
void set_wordWrap(brisol::Object* self, int32_t value)
{
    StyleOf(self).m_WordWrap = ScriptingBoolToNative(value);
}
int32_t get_richText(brisol::Object* self)
{
    return ScriptingBoolFromNative(StyleOf(self).m_RichText);
}
void set_richText(brisol::Object* self, int32_t value)
{
    StyleOf(self).m_RichText = ScriptingBoolToNative(value);
}
int32_t get_stretchWidth(brisol::Object* self)
{
    return ScriptingBoolFromNative(StyleOf(self).m_StretchWidth);
}
void set_stretchWidth(brisol::Object* self, int32_t value)
{
    StyleOf(self).m_StretchWidth = ScriptingBoolToNative(value);
}
int32_t get_stretchHeight(brisol::Object* self)
{
    return ScriptingBoolFromNative(StyleOf(self).m_StretchHeight);
}
void set_stretchHeight(brisol::Object* self, int32_t value)
{
    StyleOf(self).m_StretchHeight = ScriptingBoolToNative(value);
}
// Structs cross by address: the getter writes into the caller's storage and the setter reads from
// it.
void INTERNAL_get_contentOffset(brisol::Object* self, Vector2f* value)
{
    *value = StyleOf(self).m_ContentOffset;
}
void INTERNAL_set_contentOffset(brisol::Object* self, const Vector2f* value)
{
    StyleOf(self).m_ContentOffset = *value;
}
void INTERNAL_get_Internal_clipOffset(brisol::Object* self, Vector2f* value)
{
    *value = StyleOf(self).m_ClipOffset;
}
void INTERNAL_set_Internal_clipOffset(brisol::Object* self, const Vector2f* value)
{
    StyleOf(self).m_ClipOffset = *value;
}

float Internal_GetLineHeight(brisol::IntPtr style)
{
    return StyleAt(style).GetLineHeight();
}

void Internal_CalcSize(brisol::IntPtr style, brisol::Object* content, Vector2f* size)
{
    // The style is resolved in its own statement, so a zero address raises before the content is
    // converted. The other measuring and drawing calls keep this order.
    const GUIStyle& record = StyleAt(style);
    *size = record.CalcSize(GetCurrentGUIState(), GetTempGUIContent(content));
}

void INTERNAL_CALL_Internal_CalcSizeWithConstraints(brisol::IntPtr style, brisol::Object* content,
                                                    const Vector2f* maximum, Vector2f* size)
{
    const GUIStyle& record = StyleAt(style);
    *size = record.CalcSizeWithConstraints(GetCurrentGUIState(), GetTempGUIContent(content), *maximum);
}

float Internal_CalcHeight(brisol::IntPtr style, brisol::Object* content, float width)
{
    const GUIStyle& record = StyleAt(style);
    return record.CalcHeight(GetCurrentGUIState(), GetTempGUIContent(content), width);
}

void Internal_CalcMinMaxWidth(brisol::IntPtr style, brisol::Object* content, float* minWidth, float* maxWidth)
{
    const GUIStyle& record = StyleAt(style);
    // The two pointers are passed on as references, so CalcMinMaxWidth writes straight into the
    // caller's variables.
    record.CalcMinMaxWidth(GetCurrentGUIState(), GetTempGUIContent(content), *minWidth, *maxWidth);
}

// Takes a bare string and not a content, and needs no GUI state.
int32_t Internal_GetNumCharactersThatFitWithinWidth(brisol::IntPtr style, ICallString text, float width)
{
    const GUIStyle& record = StyleAt(style);
    UTF16String characters;
    // The characters are borrowed from the managed string, so they may be used only during this
    // call. The length counts UTF-16 units, and a null string leaves the text empty.
    if (brisol::String* string = text.Get())
        characters.BorrowCharacters(string->GetChars(), static_cast<size_t>(string->GetLength()));
    return record.GetNumCharactersThatFit(characters, width);
}

void INTERNAL_CALL_Internal_GetCursorPixelPosition(brisol::IntPtr style, const Rectf* position,
                                                   brisol::Object* content, int32_t index, Vector2f* result)
{
    const GUIStyle& record = StyleAt(style);
    *result = record.GetCursorPixelPosition(GetCurrentGUIState(), *position, GetTempGUIContent(content), index);
}

// The reverse of the pixel position call: a point goes in and a character index comes out.
int32_t INTERNAL_CALL_Internal_GetCursorStringIndex(brisol::IntPtr style, const Rectf* position,
                                                    brisol::Object* content, const Vector2f* point)
{
    const GUIStyle& record = StyleAt(style);
    return record.GetCursorStringIndex(GetCurrentGUIState(), *position, GetTempGUIContent(content), *point);
}

void Internal_Draw(brisol::Object* content, const GUIStyleDrawArguments* arguments)
{
    // The style's address travels inside the argument record, so it is checked here like a
    // separate IntPtr would be. Any non-zero flag counts as true, 2 as much as 1.
    const GUIStyle& record = StyleAt(arguments->target);
    record.Draw(GetCurrentGUIState(), arguments->position, GetTempGUIContent(content), arguments->isHover != 0,
                arguments->isActive != 0, arguments->on != 0, arguments->hasKeyboardFocus != 0);
}

// Hands DrawControl a control id, where Internal_Draw passes ready-made hover, active and focus
// flags.
void INTERNAL_CALL_Internal_Draw2(brisol::IntPtr style, const Rectf* position, brisol::Object* content,
                                  int32_t controlID, int32_t on)
{
    const GUIStyle& record = StyleAt(style);
    record.DrawControl(GetCurrentGUIState(), *position, GetTempGUIContent(content), controlID, on != 0);
}

void INTERNAL_CALL_Internal_DrawPrefixLabel(brisol::IntPtr style, const Rectf* position, brisol::Object* content,
                                            int32_t controlID, int32_t on)
{
    const GUIStyle& record = StyleAt(style);
    // Uses the second temporary content, so the one GetTempGUIContent fills for other calls is not
    // the one used for the label.
    record.DrawControl(GetCurrentGUIState(), *position, GetSecondTempGUIContent(content), controlID, on != 0);
}

void INTERNAL_CALL_Internal_DrawCursor(brisol::IntPtr style, const Rectf* position, brisol::Object* content,
                                       int32_t index, const ColorRGBAf* cursorColor)
{
    const GUIStyle& record = StyleAt(style);
    record.DrawCursor(GetCurrentGUIState(), *position, GetTempGUIContent(content), index, *cursorColor);
}

void Internal_DrawWithTextSelection(brisol::Object* content, const GUIStyleDrawWithTextSelectionArguments* arguments)
{
    const GUIStyle& record = StyleAt(arguments->target);
    // The arguments follow the parameter order of DrawWithTextSelection, not the field order of
    // the record, where the flags come last. Neighbouring values of one type, such as firstPos and
    // lastPos or the two colours, would swap without a compile error.
    record.DrawWithTextSelection(GetCurrentGUIState(), arguments->position, GetTempGUIContent(content),
                                 arguments->isHover != 0, arguments->isActive != 0, arguments->on != 0,
                                 arguments->hasKeyboardFocus != 0, arguments->drawSelectionAsComposition != 0,
                                 arguments->firstPos, arguments->lastPos, arguments->cursorColor,
                                 arguments->selectionColor);
}

float Internal_GetCursorFlashOffset()
{
    // The time is kept per display, so the current state's display index selects it.
    return GetLastInputEventTime(GetCurrentGUIState().displayIndex);
}

void GUIStyleState_Init(brisol::Object* self)
{
    ScriptingObjectToHandleObject(self).m_NativeHandle = new GUIStyleState();
}

// Valid only for a state allocated by GUIStyleState_Init. An address from GetStyleStatePtr lies
// inside a style's record and is freed with that style.
void GUIStyleState_Cleanup(brisol::Object* self)
{
    delete ScriptingObjectTakeNativeHandle<GUIStyleState>(self);
}

brisol::Object* GUIStyleState_GetBackgroundInternal(brisol::Object* self)
{
    return WrapperOf<Texture2D>(PPtrDereference(StateOf(self).m_Background.instanceID));
}

// Uses the live-object lookup, as the loading-thread font getter does.
brisol::Object* GUIStyleState_GetBackgroundInternalFromDeserialization(brisol::Object* self)
{
    return WrapperOf<Texture2D>(FindLiveObject(StateOf(self).m_Background.instanceID));
}

// When the state is a view into a style, this recolours the style itself.
void GUIStyleState_INTERNAL_set_textColor(brisol::Object* self, const ColorRGBAf* color)
{
    StateOf(self).m_TextColor = *color;
}

// The result of DoButton goes back as an int32_t, like the bool properties.
int32_t GUI_INTERNAL_CALL_DoButton(const Rectf* position, brisol::Object* content, brisol::IntPtr style)
{
    const GUIStyle& record = StyleAt(style);
    return ScriptingBoolFromNative(DoButton(GetCurrentGUIState(), *position, GetTempGUIContent(content), record));
}

void GUI_INTERNAL_CALL_DoLabel(const Rectf* position, brisol::Object* content, brisol::IntPtr style)
{
    const GUIStyle& record = StyleAt(style);
    DoLabel(GetCurrentGUIState(), *position, GetTempGUIContent(content), record);
}

// A fixed value that reads no GUI state or settings object.
float GUISettings_Internal_GetCursorFlashSpeed()
{
    return 2.0f;
}

brisol::Object* GUIUtility_Internal_GetDefaultSkin(int32_t skinMode)
{
    return GetDefaultSkin(skinMode);
}

} // namespace GUIStyleInternalCalls
