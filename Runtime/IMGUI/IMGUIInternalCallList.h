#pragma once

// The internal calls of the immediate-mode GUI, which the scripting bridge
// below it cannot name: X(name, native function), as in
// Runtime/Mono/InternalCallList.h. The styles' calls come from their own list.

#include "Runtime/IMGUI/EventInternalCalls.h"
#include "Runtime/IMGUI/GUIStateInternalCalls.h"
#include "Runtime/IMGUI/GUIStyleInternalCallList.h"

#define ORVEX_IMGUI_EVENT_INTERNAL_CALLS(X)                                                                  \
    X("OrvexEngine.Event::Cleanup()", IMGUIInternalCalls::Event_Cleanup)                                     \
    X("OrvexEngine.Event::GetTypeForControl(System.Int32)", IMGUIInternalCalls::Event_GetTypeForControl)     \
    X("OrvexEngine.Event::Init(System.Int32)", IMGUIInternalCalls::Event_Init)                               \
    X("OrvexEngine.Event::Internal_GetMouseDelta(OrvexEngine.Vector2&)",                                     \
      IMGUIInternalCalls::Event_Internal_GetMouseDelta)                                                      \
    X("OrvexEngine.Event::Internal_GetMousePosition(OrvexEngine.Vector2&)",                                  \
      IMGUIInternalCalls::Event_Internal_GetMousePosition)                                                   \
    X("OrvexEngine.Event::Internal_SetNativeEvent(System.IntPtr)",                                           \
      IMGUIInternalCalls::Event_Internal_SetNativeEvent)                                                     \
    X("OrvexEngine.Event::Use()", IMGUIInternalCalls::Event_Use)                                             \
    X("OrvexEngine.Event::get_character()", IMGUIInternalCalls::Event_get_character)                         \
    X("OrvexEngine.Event::get_clickCount()", IMGUIInternalCalls::Event_get_clickCount)                       \
    X("OrvexEngine.Event::get_commandName()", IMGUIInternalCalls::Event_get_commandName)                     \
    X("OrvexEngine.Event::get_keyCode()", IMGUIInternalCalls::Event_get_keyCode)                             \
    X("OrvexEngine.Event::get_modifiers()", IMGUIInternalCalls::Event_get_modifiers)                         \
    X("OrvexEngine.Event::get_rawType()", IMGUIInternalCalls::Event_get_rawType)                             \
    X("OrvexEngine.Event::get_type()", IMGUIInternalCalls::Event_get_type)                                   \
    X("OrvexEngine.Event::set_character(System.Char)", IMGUIInternalCalls::Event_set_character)              \
    X("OrvexEngine.Event::set_displayIndex(System.Int32)", IMGUIInternalCalls::Event_set_displayIndex)       \
    X("OrvexEngine.Event::set_keyCode(OrvexEngine.KeyCode)", IMGUIInternalCalls::Event_set_keyCode)          \
    X("OrvexEngine.Event::set_modifiers(OrvexEngine.EventModifiers)",                                        \
      IMGUIInternalCalls::Event_set_modifiers)                                                               \
    X("OrvexEngine.Event::set_type(OrvexEngine.EventType)", IMGUIInternalCalls::Event_set_type)

#define ORVEX_IMGUI_STATE_INTERNAL_CALLS(X)                                                                  \
    X("OrvexEngine.GUI::INTERNAL_CALL_DoWindow(System.Int32,OrvexEngine.Rect&,OrvexEngine.GUI/"              \
      "WindowFunction,OrvexEngine.GUIContent,OrvexEngine.GUIStyle,OrvexEngine.GUISkin,System.Boolean,"       \
      "OrvexEngine.Rect&)",                                                                                  \
      IMGUIInternalCalls::GUI_INTERNAL_CALL_DoWindow)                                                        \
    X("OrvexEngine.GUI::INTERNAL_CALL_DragWindow(OrvexEngine.Rect&)",                                        \
      IMGUIInternalCalls::GUI_INTERNAL_CALL_DragWindow)                                                      \
    X("OrvexEngine.GUI::INTERNAL_set_color(OrvexEngine.Color&)", IMGUIInternalCalls::GUI_INTERNAL_set_color) \
    X("OrvexEngine.GUI::INTERNAL_set_contentColor(OrvexEngine.Color&)",                                      \
      IMGUIInternalCalls::GUI_INTERNAL_set_contentColor)                                                     \
    X("OrvexEngine.GUI::InternalRepaintEditorWindow()", IMGUIInternalCalls::GUI_InternalRepaintEditorWindow) \
    X("OrvexEngine.GUI::get_usePageScrollbars()", IMGUIInternalCalls::GUI_get_usePageScrollbars)             \
    X("OrvexEngine.GUI::set_changed(System.Boolean)", IMGUIInternalCalls::GUI_set_changed)                   \
    X("OrvexEngine.GUILayoutUtility::INTERNAL_CALL_Internal_GetWindowRect(System.Int32,OrvexEngine.Rect&)",  \
      IMGUIInternalCalls::GUILayoutUtility_INTERNAL_CALL_Internal_GetWindowRect)                             \
    X("OrvexEngine.GUILayoutUtility::INTERNAL_CALL_Internal_MoveWindow(System.Int32,OrvexEngine.Rect&)",     \
      IMGUIInternalCalls::GUILayoutUtility_INTERNAL_CALL_Internal_MoveWindow)                                \
    X("OrvexEngine.GUIUtility::GetControlID(System.Int32,OrvexEngine.FocusType)",                            \
      IMGUIInternalCalls::GUIUtility_GetControlID)                                                           \
    X("OrvexEngine.GUIUtility::INTERNAL_CALL_Internal_GetNextControlID2(System.Int32,OrvexEngine.FocusType," \
      "OrvexEngine.Rect&)",                                                                                  \
      IMGUIInternalCalls::GUIUtility_INTERNAL_CALL_Internal_GetNextControlID2)                               \
    X("OrvexEngine.GUIUtility::Internal_ExitGUI()", IMGUIInternalCalls::GUIUtility_Internal_ExitGUI)         \
    X("OrvexEngine.GUIUtility::Internal_GetGUIDepth()", IMGUIInternalCalls::GUIUtility_Internal_GetGUIDepth) \
    X("OrvexEngine.GUIUtility::Internal_GetHotControl()",                                                    \
      IMGUIInternalCalls::GUIUtility_Internal_GetHotControl)                                                 \
    X("OrvexEngine.GUIUtility::Internal_GetPixelsPerPoint()",                                                \
      IMGUIInternalCalls::GUIUtility_Internal_GetPixelsPerPoint)                                             \
    X("OrvexEngine.GUIUtility::Internal_SetHotControl(System.Int32)",                                        \
      IMGUIInternalCalls::GUIUtility_Internal_SetHotControl)                                                 \
    X("OrvexEngine.GUIUtility::get_keyboardControl()", IMGUIInternalCalls::GUIUtility_get_keyboardControl)   \
    X("OrvexEngine.GUIUtility::get_systemCopyBuffer()", IMGUIInternalCalls::GUIUtility_get_systemCopyBuffer) \
    X("OrvexEngine.GUIUtility::set_keyboardControl(System.Int32)",                                           \
      IMGUIInternalCalls::GUIUtility_set_keyboardControl)                                                    \
    X("OrvexEngine.GUIUtility::set_mouseUsed(System.Boolean)", IMGUIInternalCalls::GUIUtility_set_mouseUsed) \
    X("OrvexEngine.GUIUtility::set_systemCopyBuffer(System.String)",                                         \
      IMGUIInternalCalls::GUIUtility_set_systemCopyBuffer)                                                   \
    X("OrvexEngine.GUIUtility::set_textFieldInput(System.Boolean)",                                          \
      IMGUIInternalCalls::GUIUtility_set_textFieldInput)                                                     \
    X("OrvexEngine.GUIClip::INTERNAL_CALL_Push(OrvexEngine.Rect&,OrvexEngine.Vector2&,OrvexEngine.Vector2&," \
      "System.Boolean)",                                                                                     \
      IMGUIInternalCalls::GUIClip_INTERNAL_CALL_Push)                                                        \
    X("OrvexEngine.GUIClip::Pop()", IMGUIInternalCalls::GUIClip_Pop)

#define ORVEX_IMGUI_INTERNAL_CALLS(X)                                                                        \
    ORVEX_IMGUI_EVENT_INTERNAL_CALLS(X)                                                                      \
    ORVEX_IMGUI_STATE_INTERNAL_CALLS(X)                                                                      \
    ORVEX_GUI_STYLE_INTERNAL_CALLS(X)

// Adds them to the internal-call table; start-up calls it with the player's.
void RegisterIMGUIInternalCalls();
