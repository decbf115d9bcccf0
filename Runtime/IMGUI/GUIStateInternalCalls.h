#pragma once

// The native side of the internal calls of GUI, GUIUtility, GUIClip and
// GUILayoutUtility that reach the GUI state, its clip stack and its windows.
// Each works on the state of the current display.

#include "Runtime/Math/ColorRGBAf.h"
#include "Runtime/Math/Rectf.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Mono/ScriptingAPI.h"

#include <cstdint>

namespace IMGUIInternalCalls
{
// GUI
void GUI_INTERNAL_CALL_DoWindow(int32_t id, const Rectf* clientRect, brisol::Object* function,
                                brisol::Object* title, brisol::Object* style, brisol::Object* skin,
                                int32_t forceRect, Rectf* result);
void GUI_INTERNAL_CALL_DragWindow(const Rectf* dragRect);
void GUI_INTERNAL_set_color(const ColorRGBAf* color);
void GUI_INTERNAL_set_contentColor(const ColorRGBAf* color);
void GUI_InternalRepaintEditorWindow();
bool GUI_get_usePageScrollbars();
void GUI_set_changed(int32_t changed);

// GUILayoutUtility
void GUILayoutUtility_INTERNAL_CALL_Internal_GetWindowRect(int32_t id, Rectf* result);
void GUILayoutUtility_INTERNAL_CALL_Internal_MoveWindow(int32_t id, const Rectf* rect);

// GUIUtility
int32_t GUIUtility_GetControlID(int32_t hint, int32_t focusType);
int32_t GUIUtility_INTERNAL_CALL_Internal_GetNextControlID2(int32_t hint, int32_t focusType,
                                                            const Rectf* rect);
void GUIUtility_Internal_ExitGUI();
int32_t GUIUtility_Internal_GetGUIDepth();
int32_t GUIUtility_Internal_GetHotControl();
float GUIUtility_Internal_GetPixelsPerPoint();
void GUIUtility_Internal_SetHotControl(int32_t controlID);
int32_t GUIUtility_get_keyboardControl();
ScriptingStringRef GUIUtility_get_systemCopyBuffer();
void GUIUtility_set_keyboardControl(int32_t controlID);
void GUIUtility_set_mouseUsed(int32_t used);
void GUIUtility_set_systemCopyBuffer(ICallString text);
void GUIUtility_set_textFieldInput(int32_t active);

// GUIClip
void GUIClip_INTERNAL_CALL_Push(const Rectf* screenRect, const Vector2f* scrollOffset,
                                const Vector2f* renderOffset, int32_t resetOffset);
void GUIClip_Pop();
} // namespace IMGUIInternalCalls
