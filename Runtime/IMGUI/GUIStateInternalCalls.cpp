/*
 * Thin entry points that take script arguments, pick the state of the display on top of the stack
 * and forward to it. Keyboard focus, colours and clips are therefore per display, while the hot
 * control and the copy buffer are shared. Flags arrive as integers and go through the bool
 * conversions before use; the calls with empty bodies have no effect.
 */
#include "Runtime/IMGUI/GUIStateInternalCalls.h"

#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIWindows/GUIWindowState.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Mono/InternalCallConventions.h"

#include <string>

namespace
{
// The one copy buffer of the process: no system clipboard takes part.
std::string& SystemCopyBuffer()
{
    static std::string text;
    return text;
}
} // namespace

namespace IMGUIInternalCalls
{
void GUI_INTERNAL_CALL_DoWindow(int32_t id, const Rectf* clientRect, brisol::Object* function,
                                brisol::Object* title, brisol::Object* style, brisol::Object* skin,
                                int32_t forceRect, Rectf* result)
{
    // The native content lives only for this call, so DoWindow must not hold on to a reference to
    // it.
    GUIContent content;
    ConvertGUIContent(title, content);
    *result = DoWindow(GetCurrentGUIState(), id, *clientRect, function, content, style, skin,
                       ScriptingBoolToNative(forceRect));
}

void GUI_INTERNAL_CALL_DragWindow(const Rectf* dragRect)
{
    DragWindow(GetCurrentGUIState(), *dragRect);
}

void GUI_INTERNAL_set_color(const ColorRGBAf* color)
{
    GetCurrentGUIState().color = *color;
}

void GUI_INTERNAL_set_contentColor(const ColorRGBAf* color)
{
    GetCurrentGUIState().contentColor = *color;
}

void GUI_InternalRepaintEditorWindow() {}

bool GUI_get_usePageScrollbars()
{
    return true;
}

void GUI_set_changed(int32_t changed)
{
    // The round trip through a native bool stores one of two values, whatever integer came in.
    GetCurrentGUIState().changed = ScriptingBoolFromNative(ScriptingBoolToNative(changed));
}

void GUILayoutUtility_INTERNAL_CALL_Internal_GetWindowRect(int32_t id, Rectf* result)
{
    *result = GetWindowRect(GetCurrentGUIState(), id);
}

void GUILayoutUtility_INTERNAL_CALL_Internal_MoveWindow(int32_t id, const Rectf* rect)
{
    MoveWindow(GetCurrentGUIState(), id, *rect);
}

int32_t GUIUtility_GetControlID(int32_t hint, int32_t focusType)
{
    // Without a rect the control's stored one is left as it was; the placeholder passed here is
    // not read.
    return GetControlID(GetCurrentGUIState(), hint, focusType, Rectf{}, false);
}

int32_t GUIUtility_INTERNAL_CALL_Internal_GetNextControlID2(int32_t hint, int32_t focusType,
                                                            const Rectf* rect)
{
    return GetControlID(GetCurrentGUIState(), hint, focusType, *rect, true);
}

void GUIUtility_Internal_ExitGUI() {}

int32_t GUIUtility_Internal_GetGUIDepth()
{
    // Counts the BeginOnGUI calls not yet ended, so 0 means that no OnGUI is running on this
    // display.
    return GetCurrentGUIState().onGUIDepth;
}

int32_t GUIUtility_Internal_GetHotControl()
{
    return GetEternalGUIState().hotControl;
}

float GUIUtility_Internal_GetPixelsPerPoint()
{
    return GetCurrentGUIState().pixelsPerPoint;
}

void GUIUtility_Internal_SetHotControl(int32_t controlID)
{
    // Shared by the displays: a control that becomes hot in one changes what GetTypeForControl
    // answers in the others too; 0 releases it.
    GetEternalGUIState().hotControl = controlID;
}

int32_t GUIUtility_get_keyboardControl()
{
    return GetCurrentGUIState().keyboardControl;
}

ScriptingStringRef GUIUtility_get_systemCopyBuffer()
{
    return ScriptingStringFromNative(SystemCopyBuffer());
}

void GUIUtility_set_keyboardControl(int32_t controlID)
{
    GetCurrentGUIState().keyboardControl = controlID;
}

void GUIUtility_set_mouseUsed(int32_t used)
{
    GetCurrentGUIState().mouseUsed = ScriptingBoolFromNative(ScriptingBoolToNative(used));
}

void GUIUtility_set_systemCopyBuffer(ICallString text)
{
    SystemCopyBuffer() = text.ToUTF8();
}

void GUIUtility_set_textFieldInput(int32_t active)
{
    // Without an input manager the request is dropped rather than remembered.
    if (InputManager* input = GetInputManager())
        input->SetTextFieldInput(ScriptingBoolToNative(active));
}

void GUIClip_INTERNAL_CALL_Push(const Rectf* screenRect, const Vector2f* scrollOffset,
                                const Vector2f* renderOffset, int32_t resetOffset)
{
    // A push and its matching pop must run with the same display current, since each finds its
    // clip stack through the display stack.
    GUIState& state = GetCurrentGUIState();
    state.clip.Push(state.GetCurrentEvent(), *screenRect, *scrollOffset, *renderOffset,
                    ScriptingBoolToNative(resetOffset));
}

void GUIClip_Pop()
{
    GUIState& state = GetCurrentGUIState();
    state.clip.Pop(state.GetCurrentEvent());
}
} // namespace IMGUIInternalCalls
