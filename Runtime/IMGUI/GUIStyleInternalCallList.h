/*
 * Pairs the full managed name of each style-related internal call with the native function that
 * answers it. The list is a macro that takes another macro, X, so code that includes it decides
 * what each pair becomes, such as a row in a registration table, and the pairs are written only
 * once. Nothing is generated until ORVEX_GUI_STYLE_INTERNAL_CALLS is expanded with an X. The
 * include above the list brings in the declarations that the function names refer to.
 */
#pragma once

// The internal calls of GUI styles, style states, the skin's settings and the
// two style-drawn controls: X(full name with parameter list, native function),
// as in Runtime/Mono/InternalCallList.h; the module's list includes these.

#include "Runtime/IMGUI/GUIStyleInternalCalls.h"

// The string holds the managed parameter types, so it must change together with the managed
// signature. An instance call's object is not in the string: set_fontSize(System.Int32) pairs with
// a native function taking self and an int32_t. Functions for GUIStyleState, GUI, GUISettings and
// GUIUtility carry the class name as a prefix, since all share one namespace and GUIStyle already
// has Init and Cleanup. Every line but the last ends in a backslash. Put no line comment between
// entries: lines are joined before comments are removed, so it would swallow all the entries after
// it.
#define ORVEX_GUI_STYLE_INTERNAL_CALLS(X) \
    X("OrvexEngine.GUIStyle::AssignRectOffset(System.Int32,System.IntPtr)", GUIStyleInternalCalls::AssignRectOffset) \
    X("OrvexEngine.GUIStyle::AssignStyleState(System.Int32,System.IntPtr)", GUIStyleInternalCalls::AssignStyleState) \
    X("OrvexEngine.GUIStyle::Cleanup()", GUIStyleInternalCalls::Cleanup) \
    X("OrvexEngine.GUIStyle::GetFontInternal()", GUIStyleInternalCalls::GetFontInternal) \
    X("OrvexEngine.GUIStyle::GetFontInternalDuringLoadingThread()", GUIStyleInternalCalls::GetFontInternalDuringLoadingThread) \
    X("OrvexEngine.GUIStyle::GetRectOffsetPtr(System.Int32)", GUIStyleInternalCalls::GetRectOffsetPtr) \
    X("OrvexEngine.GUIStyle::GetStyleStatePtr(System.Int32)", GUIStyleInternalCalls::GetStyleStatePtr) \
    X("OrvexEngine.GUIStyle::INTERNAL_CALL_Internal_CalcSizeWithConstraints(System.IntPtr,OrvexEngine.GUIContent,OrvexEngine.Vector2&,OrvexEngine.Vector2&)", GUIStyleInternalCalls::INTERNAL_CALL_Internal_CalcSizeWithConstraints) \
    X("OrvexEngine.GUIStyle::INTERNAL_CALL_Internal_Draw2(System.IntPtr,OrvexEngine.Rect&,OrvexEngine.GUIContent,System.Int32,System.Boolean)", GUIStyleInternalCalls::INTERNAL_CALL_Internal_Draw2) \
    X("OrvexEngine.GUIStyle::INTERNAL_CALL_Internal_DrawCursor(System.IntPtr,OrvexEngine.Rect&,OrvexEngine.GUIContent,System.Int32,OrvexEngine.Color&)", GUIStyleInternalCalls::INTERNAL_CALL_Internal_DrawCursor) \
    X("OrvexEngine.GUIStyle::INTERNAL_CALL_Internal_DrawPrefixLabel(System.IntPtr,OrvexEngine.Rect&,OrvexEngine.GUIContent,System.Int32,System.Boolean)", GUIStyleInternalCalls::INTERNAL_CALL_Internal_DrawPrefixLabel) \
    X("OrvexEngine.GUIStyle::INTERNAL_CALL_Internal_GetCursorPixelPosition(System.IntPtr,OrvexEngine.Rect&,OrvexEngine.GUIContent,System.Int32,OrvexEngine.Vector2&)", GUIStyleInternalCalls::INTERNAL_CALL_Internal_GetCursorPixelPosition) \
    X("OrvexEngine.GUIStyle::INTERNAL_CALL_Internal_GetCursorStringIndex(System.IntPtr,OrvexEngine.Rect&,OrvexEngine.GUIContent,OrvexEngine.Vector2&)", GUIStyleInternalCalls::INTERNAL_CALL_Internal_GetCursorStringIndex) \
    X("OrvexEngine.GUIStyle::INTERNAL_get_Internal_clipOffset(OrvexEngine.Vector2&)", GUIStyleInternalCalls::INTERNAL_get_Internal_clipOffset) \
    X("OrvexEngine.GUIStyle::INTERNAL_get_contentOffset(OrvexEngine.Vector2&)", GUIStyleInternalCalls::INTERNAL_get_contentOffset) \
    X("OrvexEngine.GUIStyle::INTERNAL_set_Internal_clipOffset(OrvexEngine.Vector2&)", GUIStyleInternalCalls::INTERNAL_set_Internal_clipOffset) \
    X("OrvexEngine.GUIStyle::INTERNAL_set_contentOffset(OrvexEngine.Vector2&)", GUIStyleInternalCalls::INTERNAL_set_contentOffset) \
    X("OrvexEngine.GUIStyle::Init()", GUIStyleInternalCalls::Init) \
    X("OrvexEngine.GUIStyle::InitCopy(OrvexEngine.GUIStyle)", GUIStyleInternalCalls::InitCopy) \
    X("OrvexEngine.GUIStyle::Internal_CalcHeight(System.IntPtr,OrvexEngine.GUIContent,System.Single)", GUIStyleInternalCalls::Internal_CalcHeight) \
    X("OrvexEngine.GUIStyle::Internal_CalcMinMaxWidth(System.IntPtr,OrvexEngine.GUIContent,System.Single&,System.Single&)", GUIStyleInternalCalls::Internal_CalcMinMaxWidth) \
    X("OrvexEngine.GUIStyle::Internal_CalcSize(System.IntPtr,OrvexEngine.GUIContent,OrvexEngine.Vector2&)", GUIStyleInternalCalls::Internal_CalcSize) \
    X("OrvexEngine.GUIStyle::Internal_Draw(OrvexEngine.GUIContent,OrvexEngine.Internal_DrawArguments&)", GUIStyleInternalCalls::Internal_Draw) \
    X("OrvexEngine.GUIStyle::Internal_DrawWithTextSelection(OrvexEngine.GUIContent,OrvexEngine.Internal_DrawWithTextSelectionArguments&)", GUIStyleInternalCalls::Internal_DrawWithTextSelection) \
    X("OrvexEngine.GUIStyle::Internal_GetCursorFlashOffset()", GUIStyleInternalCalls::Internal_GetCursorFlashOffset) \
    X("OrvexEngine.GUIStyle::Internal_GetLineHeight(System.IntPtr)", GUIStyleInternalCalls::Internal_GetLineHeight) \
    X("OrvexEngine.GUIStyle::Internal_GetNumCharactersThatFitWithinWidth(System.IntPtr,System.String,System.Single)", GUIStyleInternalCalls::Internal_GetNumCharactersThatFitWithinWidth) \
    X("OrvexEngine.GUIStyle::SetDefaultFont(OrvexEngine.Font)", GUIStyleInternalCalls::SetDefaultFont) \
    X("OrvexEngine.GUIStyle::SetFontInternal(OrvexEngine.Font)", GUIStyleInternalCalls::SetFontInternal) \
    X("OrvexEngine.GUIStyle::get_alignment()", GUIStyleInternalCalls::get_alignment) \
    X("OrvexEngine.GUIStyle::get_clipping()", GUIStyleInternalCalls::get_clipping) \
    X("OrvexEngine.GUIStyle::get_fixedHeight()", GUIStyleInternalCalls::get_fixedHeight) \
    X("OrvexEngine.GUIStyle::get_fixedWidth()", GUIStyleInternalCalls::get_fixedWidth) \
    X("OrvexEngine.GUIStyle::get_fontSize()", GUIStyleInternalCalls::get_fontSize) \
    X("OrvexEngine.GUIStyle::get_fontStyle()", GUIStyleInternalCalls::get_fontStyle) \
    X("OrvexEngine.GUIStyle::get_imagePosition()", GUIStyleInternalCalls::get_imagePosition) \
    X("OrvexEngine.GUIStyle::get_name()", GUIStyleInternalCalls::get_name) \
    X("OrvexEngine.GUIStyle::get_richText()", GUIStyleInternalCalls::get_richText) \
    X("OrvexEngine.GUIStyle::get_stretchHeight()", GUIStyleInternalCalls::get_stretchHeight) \
    X("OrvexEngine.GUIStyle::get_stretchWidth()", GUIStyleInternalCalls::get_stretchWidth) \
    X("OrvexEngine.GUIStyle::get_wordWrap()", GUIStyleInternalCalls::get_wordWrap) \
    X("OrvexEngine.GUIStyle::set_alignment(OrvexEngine.TextAnchor)", GUIStyleInternalCalls::set_alignment) \
    X("OrvexEngine.GUIStyle::set_clipping(OrvexEngine.TextClipping)", GUIStyleInternalCalls::set_clipping) \
    X("OrvexEngine.GUIStyle::set_fixedHeight(System.Single)", GUIStyleInternalCalls::set_fixedHeight) \
    X("OrvexEngine.GUIStyle::set_fixedWidth(System.Single)", GUIStyleInternalCalls::set_fixedWidth) \
    X("OrvexEngine.GUIStyle::set_fontSize(System.Int32)", GUIStyleInternalCalls::set_fontSize) \
    X("OrvexEngine.GUIStyle::set_fontStyle(OrvexEngine.FontStyle)", GUIStyleInternalCalls::set_fontStyle) \
    X("OrvexEngine.GUIStyle::set_imagePosition(OrvexEngine.ImagePosition)", GUIStyleInternalCalls::set_imagePosition) \
    X("OrvexEngine.GUIStyle::set_name(System.String)", GUIStyleInternalCalls::set_name) \
    X("OrvexEngine.GUIStyle::set_richText(System.Boolean)", GUIStyleInternalCalls::set_richText) \
    X("OrvexEngine.GUIStyle::set_stretchHeight(System.Boolean)", GUIStyleInternalCalls::set_stretchHeight) \
    X("OrvexEngine.GUIStyle::set_stretchWidth(System.Boolean)", GUIStyleInternalCalls::set_stretchWidth) \
    X("OrvexEngine.GUIStyle::set_wordWrap(System.Boolean)", GUIStyleInternalCalls::set_wordWrap) \
    X("OrvexEngine.GUIStyleState::Cleanup()", GUIStyleInternalCalls::GUIStyleState_Cleanup) \
    X("OrvexEngine.GUIStyleState::GetBackgroundInternal()", GUIStyleInternalCalls::GUIStyleState_GetBackgroundInternal) \
    X("OrvexEngine.GUIStyleState::GetBackgroundInternalFromDeserialization()", GUIStyleInternalCalls::GUIStyleState_GetBackgroundInternalFromDeserialization) \
    X("OrvexEngine.GUIStyleState::INTERNAL_set_textColor(OrvexEngine.Color&)", GUIStyleInternalCalls::GUIStyleState_INTERNAL_set_textColor) \
    X("OrvexEngine.GUIStyleState::Init()", GUIStyleInternalCalls::GUIStyleState_Init) \
    X("OrvexEngine.GUI::INTERNAL_CALL_DoButton(OrvexEngine.Rect&,OrvexEngine.GUIContent,System.IntPtr)", GUIStyleInternalCalls::GUI_INTERNAL_CALL_DoButton) \
    X("OrvexEngine.GUI::INTERNAL_CALL_DoLabel(OrvexEngine.Rect&,OrvexEngine.GUIContent,System.IntPtr)", GUIStyleInternalCalls::GUI_INTERNAL_CALL_DoLabel) \
    X("OrvexEngine.GUISettings::Internal_GetCursorFlashSpeed()", GUIStyleInternalCalls::GUISettings_Internal_GetCursorFlashSpeed) \
    X("OrvexEngine.GUIUtility::Internal_GetDefaultSkin(System.Int32)", GUIStyleInternalCalls::GUIUtility_Internal_GetDefaultSkin)
