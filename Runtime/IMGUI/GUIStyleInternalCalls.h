#pragma once

// The native side of the script GUIStyle, GUIStyleState, GUISettings and the
// style-drawn GUI controls. Instance calls find the record through the script
// object's handle; static calls get the record's address. A missing record
// raises NullReferenceException "GetRef" and changes nothing; a state index
// outside 0 to 7 or an offset index outside 0 to 3 raises
// ArgumentOutOfRangeException and changes nothing.

#include "Runtime/Math/ColorRGBAf.h"
#include "Runtime/Math/Rectf.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Mono/ScriptingAPI.h"
#include "platform/brisol/ClassOf.h"

#include <cstdint>

// The record Internal_Draw takes by reference; flags are 0 or non-zero.
struct GUIStyleDrawArguments
{
    brisol::IntPtr target;
    Rectf position;
    int32_t isHover = 0;
    int32_t isActive = 0;
    int32_t on = 0;
    int32_t hasKeyboardFocus = 0;
};

// The record Internal_DrawWithTextSelection takes by reference.
struct GUIStyleDrawWithTextSelectionArguments
{
    brisol::IntPtr target;
    Rectf position;
    int32_t firstPos = 0;
    int32_t lastPos = 0;
    ColorRGBAf cursorColor;
    ColorRGBAf selectionColor;
    int32_t isHover = 0;
    int32_t isActive = 0;
    int32_t on = 0;
    int32_t hasKeyboardFocus = 0;
    int32_t drawSelectionAsComposition = 0;
};

namespace GUIStyleInternalCalls
{

// GUIStyle: the record's life.
void Init(brisol::Object* self);
void InitCopy(brisol::Object* self, brisol::Object* other);
void Cleanup(brisol::Object* self);

// GUIStyle: states and offsets inside the record.
brisol::IntPtr GetStyleStatePtr(brisol::Object* self, int32_t index);
void AssignStyleState(brisol::Object* self, int32_t index, brisol::IntPtr source);
brisol::IntPtr GetRectOffsetPtr(brisol::Object* self, int32_t index);
void AssignRectOffset(brisol::Object* self, int32_t index, brisol::IntPtr source);

// GUIStyle: fonts.
brisol::Object* GetFontInternal(brisol::Object* self);
brisol::Object* GetFontInternalDuringLoadingThread(brisol::Object* self);
void SetFontInternal(brisol::Object* self, brisol::Object* font);
void SetDefaultFont(brisol::Object* font);

// GUIStyle: plain values.
ScriptingStringRef get_name(brisol::Object* self);
void set_name(brisol::Object* self, ICallString name);
int32_t get_alignment(brisol::Object* self);
void set_alignment(brisol::Object* self, int32_t value);
int32_t get_clipping(brisol::Object* self);
void set_clipping(brisol::Object* self, int32_t value);
int32_t get_imagePosition(brisol::Object* self);
void set_imagePosition(brisol::Object* self, int32_t value);
int32_t get_fontSize(brisol::Object* self);
void set_fontSize(brisol::Object* self, int32_t value);
int32_t get_fontStyle(brisol::Object* self);
void set_fontStyle(brisol::Object* self, int32_t value);
float get_fixedWidth(brisol::Object* self);
void set_fixedWidth(brisol::Object* self, float value);
float get_fixedHeight(brisol::Object* self);
void set_fixedHeight(brisol::Object* self, float value);
int32_t get_wordWrap(brisol::Object* self);
void set_wordWrap(brisol::Object* self, int32_t value);
int32_t get_richText(brisol::Object* self);
void set_richText(brisol::Object* self, int32_t value);
int32_t get_stretchWidth(brisol::Object* self);
void set_stretchWidth(brisol::Object* self, int32_t value);
int32_t get_stretchHeight(brisol::Object* self);
void set_stretchHeight(brisol::Object* self, int32_t value);
void INTERNAL_get_contentOffset(brisol::Object* self, Vector2f* value);
void INTERNAL_set_contentOffset(brisol::Object* self, const Vector2f* value);
void INTERNAL_get_Internal_clipOffset(brisol::Object* self, Vector2f* value);
void INTERNAL_set_Internal_clipOffset(brisol::Object* self, const Vector2f* value);

// GUIStyle: measuring, on the current display's GUI state.
float Internal_GetLineHeight(brisol::IntPtr style);
void Internal_CalcSize(brisol::IntPtr style, brisol::Object* content, Vector2f* size);
void INTERNAL_CALL_Internal_CalcSizeWithConstraints(brisol::IntPtr style, brisol::Object* content,
                                                    const Vector2f* maximum, Vector2f* size);
float Internal_CalcHeight(brisol::IntPtr style, brisol::Object* content, float width);
void Internal_CalcMinMaxWidth(brisol::IntPtr style, brisol::Object* content, float* minWidth, float* maxWidth);
int32_t Internal_GetNumCharactersThatFitWithinWidth(brisol::IntPtr style, ICallString text, float width);
void INTERNAL_CALL_Internal_GetCursorPixelPosition(brisol::IntPtr style, const Rectf* position,
                                                   brisol::Object* content, int32_t index, Vector2f* result);
int32_t INTERNAL_CALL_Internal_GetCursorStringIndex(brisol::IntPtr style, const Rectf* position,
                                                    brisol::Object* content, const Vector2f* point);

// GUIStyle: drawing, on the current display's GUI state.
void Internal_Draw(brisol::Object* content, const GUIStyleDrawArguments* arguments);
void INTERNAL_CALL_Internal_Draw2(brisol::IntPtr style, const Rectf* position, brisol::Object* content,
                                  int32_t controlID, int32_t on);
void INTERNAL_CALL_Internal_DrawPrefixLabel(brisol::IntPtr style, const Rectf* position, brisol::Object* content,
                                            int32_t controlID, int32_t on);
void INTERNAL_CALL_Internal_DrawCursor(brisol::IntPtr style, const Rectf* position, brisol::Object* content,
                                       int32_t index, const ColorRGBAf* cursorColor);
void Internal_DrawWithTextSelection(brisol::Object* content, const GUIStyleDrawWithTextSelectionArguments* arguments);
float Internal_GetCursorFlashOffset();

// GUIStyleState: a standalone state, or a view into a style's record.
void GUIStyleState_Init(brisol::Object* self);
void GUIStyleState_Cleanup(brisol::Object* self);
brisol::Object* GUIStyleState_GetBackgroundInternal(brisol::Object* self);
brisol::Object* GUIStyleState_GetBackgroundInternalFromDeserialization(brisol::Object* self);
void GUIStyleState_INTERNAL_set_textColor(brisol::Object* self, const ColorRGBAf* color);

// GUI, GUISettings and GUIUtility calls answered by styles and skins.
int32_t GUI_INTERNAL_CALL_DoButton(const Rectf* position, brisol::Object* content, brisol::IntPtr style);
void GUI_INTERNAL_CALL_DoLabel(const Rectf* position, brisol::Object* content, brisol::IntPtr style);
float GUISettings_Internal_GetCursorFlashSpeed();
brisol::Object* GUIUtility_Internal_GetDefaultSkin(int32_t skinMode);

} // namespace GUIStyleInternalCalls

