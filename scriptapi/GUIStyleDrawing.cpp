/*
 * Draws GUI styles by packing the script-side arguments and handing them to native calls. The Draw
 * overloads with explicit state flags end in Internal_Draw, while those with a control id end in
 * Internal_Draw2, which passes the id instead of hover, active and focus flags. The cursor and
 * text selection paths also read the current event, the skin's settings and the clock. Each native
 * call object is a function-local static, built on the first call with the native signature as its
 * string and reused afterwards.
 */
#include "scriptapi/Debug.h"
#include "scriptapi/Event.h"
#include "scriptapi/GUISkin.h"
#include "scriptapi/GUIStyle.h"
#include "scriptapi/GUIUtility.h"
#include "scriptapi/InternalCall.h"
#include "scriptapi/Time.h"

#include <cmath>

namespace OrvexEngine
{

namespace
{

// Native calls take booleans as int32_t, even where the signature string says System.Boolean, so
// each bool is turned into exactly 0 or 1 first.
int32_t Flag(bool value)
{
    return value ? 1 : 0;
}

float GetCursorFlashOffset()
{
    static InternalCall<float()> icall{"OrvexEngine.GUIStyle::Internal_GetCursorFlashOffset()"};
    return icall();
}

// The skin is asked for on each call and not kept, so a change of the current skin shows in the
// next draw. Without a current skin this raises a null reference.
Ref<GUISettings> CurrentSettings()
{
    Ref<GUISkin> skin = GUISkin::get_current();
    if (skin.IsNull())
        brisol::RaiseNullReference();
    return skin->get_settings();
}

} // namespace

// Blinks the cursor: it has its colour in the first half of each period of cursorFlashSpeed
// seconds and is fully transparent in the second half. With speed 1 and phase 2.3 the fraction is
// 0.3 and the cursor shows; at phase 2.7 it is 0.7 and the cursor is hidden. A negative phase
// gives a negative fraction, which also shows it.
Color GUIStyle::CursorColorOfFrame()
{
    Ref<GUISettings> settings = CurrentSettings();
    const float speed = settings->get_cursorFlashSpeed();
    const float phase = Time::get_realtimeSinceStartup() - GetCursorFlashOffset();
    // The zero test must come first: fmod by zero gives NaN, which fails the comparison and would
    // hide the cursor for good. Speed 0 thus means a steady cursor.
    if (speed == 0.0f || std::fmod(phase, speed) / speed < 0.5f)
        return settings->get_cursorColor();
    return Color(0.0f, 0.0f, 0.0f, 0.0f);
}

void GUIStyle::Internal_Draw(brisol::IntPtr target, Rect position, Ref<GUIContent> content, bool isHover,
                             bool isActive, bool on, bool hasKeyboardFocus)
{
    static InternalCall<void(brisol::Object*, Internal_DrawArguments*)> icall{
        "OrvexEngine.GUIStyle::Internal_Draw(OrvexEngine.GUIContent,OrvexEngine.Internal_DrawArguments&)"};
    // The struct lives on this stack frame, so its address is good only until the function
    // returns.
    Internal_DrawArguments arguments;
    arguments.target = target;
    arguments.position = position;
    arguments.isHover = Flag(isHover);
    arguments.isActive = Flag(isActive);
    arguments.on = Flag(on);
    arguments.hasKeyboardFocus = Flag(hasKeyboardFocus);
    icall(content.Get(), &arguments);
}

void GUIStyle::Draw(Rect position, bool isHover, bool isActive, bool on, bool hasKeyboardFocus)
{
    Internal_Draw(GetPtr(), position, GUIContent::get_none(), isHover, isActive, on, hasKeyboardFocus);
}

void GUIStyle::Draw(Rect position, Ref<brisol::String> text, bool isHover, bool isActive, bool on,
                    bool hasKeyboardFocus)
{
    Internal_Draw(GetPtr(), position, GUIContent::Temp(std::move(text)), isHover, isActive, on, hasKeyboardFocus);
}

void GUIStyle::Draw(Rect position, Ref<Texture> image, bool isHover, bool isActive, bool on, bool hasKeyboardFocus)
{
    Internal_Draw(GetPtr(), position, GUIContent::Temp(std::move(image)), isHover, isActive, on, hasKeyboardFocus);
}

void GUIStyle::Draw(Rect position, Ref<GUIContent> content, bool isHover, bool isActive, bool on,
                    bool hasKeyboardFocus)
{
    Internal_Draw(GetPtr(), position, std::move(content), isHover, isActive, on, hasKeyboardFocus);
}

void GUIStyle::Draw(Rect position, Ref<GUIContent> content, int32_t controlID)
{
    Draw(position, std::move(content), controlID, false);
}

void GUIStyle::Draw(Rect position, Ref<GUIContent> content, int32_t controlID, bool on)
{
    // Null content is logged and skipped here instead of raising an exception, so one bad control
    // does not end the caller's GUI pass.
    if (content.IsNull())
    {
        Debug::LogError(brisol::NewStringFromUTF8("Style.Draw may not be called with GUIContent that is null."));
        return;
    }
    Internal_Draw2(GetPtr(), position, std::move(content), controlID, on);
}

void GUIStyle::Internal_Draw2(brisol::IntPtr style, Rect position, Ref<GUIContent> content, int32_t controlID,
                              bool on)
{
    static InternalCall<void(brisol::IntPtr, Rect*, brisol::Object*, int32_t, int32_t)> icall{
        "OrvexEngine.GUIStyle::INTERNAL_CALL_Internal_Draw2(System.IntPtr,OrvexEngine.Rect&,OrvexEngine."
        "GUIContent,System.Int32,System.Boolean)"};
    // The rectangle goes by address to match Rect& in the signature. It is this function's own
    // copy, so the caller's rectangle cannot change through it.
    icall(style, &position, content.Get(), controlID, Flag(on));
}

void GUIStyle::Internal_DrawPrefixLabel(brisol::IntPtr style, Rect position, Ref<GUIContent> content,
                                        int32_t controlID, bool on)
{
    static InternalCall<void(brisol::IntPtr, Rect*, brisol::Object*, int32_t, int32_t)> icall{
        "OrvexEngine.GUIStyle::INTERNAL_CALL_Internal_DrawPrefixLabel(System.IntPtr,OrvexEngine.Rect&,"
        "OrvexEngine.GUIContent,System.Int32,System.Boolean)"};
    icall(style, &position, content.Get(), controlID, Flag(on));
}

void GUIStyle::Internal_DrawCursor(brisol::IntPtr style, Rect position, Ref<GUIContent> content, int32_t pos,
                                   Color cursorColor)
{
    static InternalCall<void(brisol::IntPtr, Rect*, brisol::Object*, int32_t, Color*)> icall{
        "OrvexEngine.GUIStyle::INTERNAL_CALL_Internal_DrawCursor(System.IntPtr,OrvexEngine.Rect&,OrvexEngine."
        "GUIContent,System.Int32,OrvexEngine.Color&)"};
    icall(style, &position, content.Get(), pos, &cursorColor);
}

// Paints in Repaint events and returns quietly in others, but raises a null reference when there
// is no current event. The control id parameter is unnamed because it plays no part here.
void GUIStyle::DrawCursor(Rect position, Ref<GUIContent> content, int32_t, int32_t character)
{
    Ref<Event> current = Event::get_current();
    if (current.IsNull())
        brisol::RaiseNullReference();
    if (current->get_type() != EventType::Repaint)
        return;
    Internal_DrawCursor(GetPtr(), position, std::move(content), character, CursorColorOfFrame());
}

// Gathers the state that the explicit Draw overloads get from their caller: hover from the mouse
// position, active from the hot control and focus from the keyboard control.
void GUIStyle::DrawWithTextSelection(Rect position, Ref<GUIContent> content, int32_t controlID,
                                     int32_t firstSelectedCharacter, int32_t lastSelectedCharacter,
                                     bool drawSelectionAsComposition)
{
    static InternalCall<void(brisol::Object*, Internal_DrawWithTextSelectionArguments*)> icall{
        "OrvexEngine.GUIStyle::Internal_DrawWithTextSelection(OrvexEngine.GUIContent,OrvexEngine.Internal_"
        "DrawWithTextSelectionArguments&)"};
    const Color cursorColor = CursorColorOfFrame();
    Ref<Event> current = Event::get_current();
    if (current.IsNull())
        brisol::RaiseNullReference();
    const Vector2 mouse = current->get_mousePosition();

    Internal_DrawWithTextSelectionArguments arguments;
    arguments.target = GetPtr();
    arguments.position = position;
    arguments.firstPos = firstSelectedCharacter;
    arguments.lastPos = lastSelectedCharacter;
    arguments.cursorColor = cursorColor;
    arguments.selectionColor = CurrentSettings()->get_selectionColor();
    // The rectangle is half open: with x 10 and width 50, a mouse at 10 is inside and one at 60 is
    // outside, so two touching fields never both count as hovered.
    arguments.isHover = Flag(mouse.x >= position.x && mouse.x < position.x + position.width &&
                             mouse.y >= position.y && mouse.y < position.y + position.height);
    arguments.isActive = Flag(controlID == GUIUtility::get_hotControl());
    arguments.on = 0;
    // Owning the keyboard is not enough; get_showKeyboardFocus must agree as well.
    arguments.hasKeyboardFocus = Flag(controlID == GUIUtility::get_keyboardControl() && get_showKeyboardFocus());
    arguments.drawSelectionAsComposition = Flag(drawSelectionAsComposition);
    icall(content.Get(), &arguments);
}

void GUIStyle::DrawWithTextSelection(Rect position, Ref<GUIContent> content, int32_t controlID,
                                     int32_t firstSelectedCharacter, int32_t lastSelectedCharacter)
{
    DrawWithTextSelection(position, std::move(content), controlID, firstSelectedCharacter, lastSelectedCharacter,
                          false);
}

} // namespace OrvexEngine
