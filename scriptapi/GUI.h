/*
 * Declares the rect-based controls that GUILayout ends in: the caller supplies a finished
 * rectangle, and GUILayout reserves one first and then passes it on. Labels, buttons and windows
 * have a short overload that takes plain text and a fuller one that takes content and a style.
 * Clips and scroll areas come as Begin and End pairs that have to balance. The state is
 * class-wide, so the skin and the scroll stepping values are shared by whichever controls run, not
 * kept per control.
 */
#pragma once

// OrvexEngine.GUI: the script side of the immediate-mode GUI. Each call draws
// one control during the repaint event and reacts to input in the other
// events; the same sequence of calls yields the same control ids in every
// event. Drawing, buttons, windows and clips are native (internal calls);
// this class adds the skin, control ids, repeat buttons, clipping groups,
// text fields, scroll bars and scroll areas, and the window callback.

#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/DateTime.h"
#include "platform/brisol/Delegate.h"
#include "platform/brisol/Registration.h"
#include "platform/brisol/String.h"
#include "scriptapi/Color.h"
#include "scriptapi/Rect.h"
#include "scriptapi/Vector2.h"

#include <cstdint>

namespace OrvexEngine
{

// Forward declarations are enough because these classes appear below only inside Ref. A source
// file that calls through such a ref includes the full header itself, as GUILayout.cpp does for
// GUIContent, GUISkin and GUIStyle.
class GUIContent;
class GUISkin;
class GUIStyle;
class GUITextEditor;
class LayoutStack;
// The fixed int32_t type lets RepeatButton take the enum by value without its definition; the
// definition has to use the same underlying type.
enum class FocusType : int32_t;

class GUI : public brisol::Object
{
    BRISOL_CLASS(GUI, brisol::Object)

public:
    // Runs one window's contents; the argument is the window id.
    class WindowFunction : public brisol::DelegateType<void, int32_t>
    {
        // The base named to the macro is MulticastDelegate, while the C++ base is the DelegateType
        // template that fixes the signature to void(int32_t).
        BRISOL_CLASS(WindowFunction, brisol::MulticastDelegate)
    };

    // Class-wide state, in declared order.
    static inline brisol::ClassStatic<float> scrollStepSize{10.0f};
    static inline brisol::ClassStatic<int32_t> scrollControlId{0};
    static inline brisol::ClassStatic<int32_t> hotTextFieldId{-1};
    // Each hint is the runtime's string hash of a text of its own.
    static brisol::ClassStatic<int32_t> boxHint;
    // Like the other statics here without inline, this needs exactly one definition in a source
    // file; the inline ones are complete in the header.
    static brisol::ClassStatic<int32_t> repeatButtonHint;
    static brisol::ClassStatic<int32_t> sliderHint;
    static brisol::ClassStatic<int32_t> clipHint;
    static brisol::ClassStatic<int32_t> scrollAreaHint;
    // GUILayout reads the skin through get_skin and takes its default styles from the result
    // without a null check, so it counts on getting a skin.
    static inline brisol::ClassStatic<brisol::Ref<GUISkin>> s_Skin;
    // EndScrollArea receives no id or rectangle, so it depends on shared state to know which area
    // it ends; a stack suits nested areas, which close innermost first.
    static brisol::ClassStatic<brisol::Ref<LayoutStack>> scrollAreaStates;
    static brisol::ClassStatic<brisol::DateTime> nextScrollStepTime;
    static inline brisol::ClassStatic<int32_t> scrollTrackSide{0};

    // State and skin.
    static brisol::Ref<GUISkin> get_skin();
    static void set_skin(brisol::Ref<GUISkin> value);
    static void DoSetSkin(brisol::Ref<GUISkin> newSkin);
    static void set_color(Color value);
    static void set_contentColor(Color value);
    static void set_changed(bool value);
    static bool get_usePageScrollbars();
    static void InternalRepaintEditorWindow();
    static brisol::DateTime get_nextScrollStepTime();
    static void set_nextScrollStepTime(brisol::DateTime value);
    static int32_t get_scrollTrackSide();
    static void set_scrollTrackSide(int32_t value);

    // Labels, boxes and buttons.
    static void Label(Rect position, brisol::Ref<brisol::String> text);
    static void Label(Rect position, brisol::Ref<brisol::String> text, brisol::Ref<GUIStyle> style);
    // GUILayout::DoLabel ends in this overload, with the same content and style it reserved the
    // rectangle for.
    static void Label(Rect position, brisol::Ref<GUIContent> content, brisol::Ref<GUIStyle> style);
    // An IntPtr holds no reference, so the caller has to keep the style object alive during the
    // call.
    static void DoLabel(Rect position, brisol::Ref<GUIContent> content, brisol::IntPtr style);
    // GUILayout's rows and columns draw their background with this, over the block's whole
    // rectangle and before the controls inside them.
    static void Box(Rect position, brisol::Ref<GUIContent> content, brisol::Ref<GUIStyle> style);
    static bool Button(Rect position, brisol::Ref<brisol::String> text);
    static bool Button(Rect position, brisol::Ref<GUIContent> content, brisol::Ref<GUIStyle> style);
    static bool DoButton(Rect position, brisol::Ref<GUIContent> content, brisol::IntPtr style);
    static bool RepeatButton(Rect position, brisol::Ref<GUIContent> content, brisol::Ref<GUIStyle> style,
                             FocusType focus);

    // Clipping groups.
    static void BeginClip(Rect position, brisol::Ref<GUIContent> content, brisol::Ref<GUIStyle> style);
    static void EndClip();

    // Windows.
    static Rect Window(int32_t id, Rect clientRect, brisol::Ref<WindowFunction> func,
                       brisol::Ref<brisol::String> text);
    static Rect Window(int32_t id, Rect clientRect, brisol::Ref<WindowFunction> func,
                       brisol::Ref<GUIContent> title, brisol::Ref<GUIStyle> style);
    // Takes what the fuller Window takes, plus the skin and a flag for the layout event.
    // CallWindowDelegate is later handed a function, id, skin and style again, with its flag as an
    // integer.
    static Rect DoWindow(int32_t id, Rect clientRect, brisol::Ref<WindowFunction> func,
                         brisol::Ref<GUIContent> title, brisol::Ref<GUIStyle> style,
                         brisol::Ref<GUISkin> skin, bool forceRectOnLayout);
    static void DragWindow(Rect position);
    // The native window code runs a window's function through this.
    static void CallWindowDelegate(brisol::Ref<WindowFunction> func, int32_t id, brisol::Ref<GUISkin> skin,
                                   int32_t forceRect, float width, float height, brisol::Ref<GUIStyle> style);

    // Text fields.
    static void EditText(Rect position, int32_t id, brisol::Ref<GUIContent> content, bool multiline,
                         int32_t maxLength, brisol::Ref<GUIStyle> style);
    // No overload returns the edited string: it is left in the content, and GUILayout::DoTextField
    // reads it back from there after the call.
    static void EditText(Rect position, int32_t id, brisol::Ref<GUIContent> content, bool multiline,
                         int32_t maxLength, brisol::Ref<GUIStyle> style,
                         brisol::Ref<brisol::String> secureText);
    static void EditText(Rect position, int32_t id, brisol::Ref<GUIContent> content, bool multiline,
                         int32_t maxLength, brisol::Ref<GUIStyle> style,
                         brisol::Ref<brisol::String> secureText, char16_t maskChar);
    // Only this path is given secureText and maskChar; the key path below has neither parameter.
    static void HandleTouchTextInput(Rect position, int32_t id, brisol::Ref<GUIContent> content,
                                     bool multiline, int32_t maxLength, brisol::Ref<GUIStyle> style,
                                     brisol::Ref<brisol::String> secureText, char16_t maskChar,
                                     brisol::Ref<GUITextEditor> editor);
    static void HandleKeyTextInput(Rect position, int32_t id, brisol::Ref<GUIContent> content, bool multiline,
                                   int32_t maxLength, brisol::Ref<GUIStyle> style,
                                   brisol::Ref<GUITextEditor> editor);
    static brisol::Ref<brisol::String> MaskedText(brisol::Ref<brisol::String> text, char16_t maskChar);

    // Sliders, scroll bars and scroll areas.
    static float Slider(Rect position, float value, float size, float start, float end,
                        brisol::Ref<GUIStyle> slider, brisol::Ref<GUIStyle> thumb, bool horiz, int32_t id);
    static float HorizontalScrollbar(Rect position, float value, float size, float leftValue,
                                     float rightValue, brisol::Ref<GUIStyle> style);
    static float VerticalScrollbar(Rect position, float value, float size, float topValue, float bottomValue,
                                   brisol::Ref<GUIStyle> style);
    // Serves both directions: with horiz false, the left and right parameters stand for the top
    // and bottom ones.
    static float ScrollbarCore(Rect position, float value, float size, float leftValue, float rightValue,
                               brisol::Ref<GUIStyle> style, brisol::Ref<GUIStyle> thumbStyle,
                               brisol::Ref<GUIStyle> leftButton, brisol::Ref<GUIStyle> rightButton,
                               bool horiz);
    static bool ScrollStepButton(int32_t scrollerId, Rect rect, brisol::Ref<GUIStyle> style);
    // Takes the current scroll position and returns the one to use from now on; the caller stores
    // it and passes it in again at the next event. GUILayout passes a viewRect that starts at 0,0
    // and has the size of the scrolled content.
    static Vector2 BeginScrollArea(Rect position, Vector2 scrollPosition, Rect viewRect,
                                   bool alwaysShowHorizontal, bool alwaysShowVertical,
                                   brisol::Ref<GUIStyle> horizontalScrollbar,
                                   brisol::Ref<GUIStyle> verticalScrollbar, brisol::Ref<GUIStyle> background);
    static void EndScrollArea(bool handleScrollWheel);

    // The suffixes that name a scroll bar's parts after the bar style's name.
    static constexpr const char* kThumbSuffix = "thumb";
    // With a bar style named "bar", the thumb is "barthumb" and this button is "barleftbutton".
    // Left and right belong to horizontal bars, up and down to vertical ones.
    static constexpr const char* kLeftButtonSuffix = "leftbutton";
    static constexpr const char* kRightButtonSuffix = "rightbutton";
    static constexpr const char* kUpButtonSuffix = "upbutton";
    static constexpr const char* kDownButtonSuffix = "downbutton";
};

} // namespace OrvexEngine
