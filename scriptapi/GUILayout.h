#pragma once

// OrvexEngine.GUILayout: the laid-out forms of the immediate-mode controls.
// Each call asks the layout for its rectangle and hands it to the control of
// GUI; the parameter factories make the adjustments the calls take. The
// parameters are a possibly null array.

#include "scriptapi/GUI.h"
#include "scriptapi/GUILayoutParam.h"

namespace OrvexEngine
{

class GUILayout : public brisol::Object
{
    BRISOL_CLASS(GUILayout, brisol::Object)

public:
    static brisol::Ref<GUILayoutParam> FixedWidth(float width);
    static brisol::Ref<GUILayoutParam> FixedHeight(float height);
    static brisol::Ref<GUILayoutParam> MinWidth(float width);
    static brisol::Ref<GUILayoutParam> MinHeight(float height);
    static brisol::Ref<GUILayoutParam> StretchWidth(bool stretch);

    static void Label(brisol::Ref<brisol::String> text, GUILayoutParams params);
    static void DoLabel(brisol::Ref<GUIContent> content, brisol::Ref<GUIStyle> style, GUILayoutParams params);
    // True in the event in which the button was clicked.
    static bool Button(brisol::Ref<brisol::String> text, GUILayoutParams params);
    static bool Button(brisol::Ref<brisol::String> text, brisol::Ref<GUIStyle> style, GUILayoutParams params);
    static bool DoButton(brisol::Ref<GUIContent> content, brisol::Ref<GUIStyle> style,
                         GUILayoutParams params);
    static brisol::Ref<brisol::String>
    MultilineTextField(brisol::Ref<brisol::String> text, brisol::Ref<GUIStyle> style, GUILayoutParams params);
    // A negative length limit is none.
    static brisol::Ref<brisol::String> DoTextField(brisol::Ref<brisol::String> text, int32_t maxLength,
                                                   bool multiline, brisol::Ref<GUIStyle> style,
                                                   GUILayoutParams params);
    // Empty room of `pixels` along the open group's direction.
    static void Spacer(float pixels);

    static void BeginRow(GUILayoutParams params);
    static void BeginRow(brisol::Ref<GUIContent> content, brisol::Ref<GUIStyle> style,
                         GUILayoutParams params);
    static void EndRow();
    static void BeginColumn(GUILayoutParams params);
    static void BeginColumn(brisol::Ref<GUIContent> content, brisol::Ref<GUIStyle> style,
                            GUILayoutParams params);
    static void EndColumn();
    // A free-standing area at a screen rectangle, clipped to it.
    static void BeginFixedArea(Rect screenRect);
    static void BeginFixedArea(Rect screenRect, brisol::Ref<GUIContent> content, brisol::Ref<GUIStyle> style);
    static void EndFixedArea();
    // Returns the new scroll position.
    static Vector2 BeginScrollArea(Vector2 scrollPosition, GUILayoutParams params);
    static Vector2 BeginScrollArea(Vector2 scrollPosition, bool alwaysShowHorizontal, bool alwaysShowVertical,
                                   brisol::Ref<GUIStyle> horizontalScrollbar,
                                   brisol::Ref<GUIStyle> verticalScrollbar, brisol::Ref<GUIStyle> background,
                                   GUILayoutParams params);
    static void EndScrollArea();
    static void EndScrollArea(bool handleScrollWheel);

    static Rect Window(int32_t id, Rect screenRect, brisol::Ref<GUI::WindowFunction> func,
                       brisol::Ref<brisol::String> text, GUILayoutParams params);
    static Rect DoWindow(int32_t id, Rect screenRect, brisol::Ref<GUI::WindowFunction> func,
                         brisol::Ref<GUIContent> content, brisol::Ref<GUIStyle> style,
                         GUILayoutParams params);
};

} // namespace OrvexEngine
