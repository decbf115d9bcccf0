// GUI sliders, scroll bars and scroll areas.

#include "scriptapi/GUI.h"

#include "platform/brisol/StringFunctions.h"
#include "platform/brisol/TimeSpan.h"
#include "platform/brisol/Type.h"
#include "scriptapi/Event.h"
#include "scriptapi/GUIContent.h"
#include "scriptapi/GUIScrollAreaState.h"
#include "scriptapi/GUISkin.h"
#include "scriptapi/GUIStyle.h"
#include "scriptapi/GUIUtility.h"
#include "scriptapi/InternalCall.h"
#include "scriptapi/LayoutStack.h"
#include "scriptapi/Mathf.h"
#include "scriptapi/ScriptCast.h"
#include "scriptapi/SliderHandler.h"

namespace OrvexEngine
{

using brisol::Ref;

namespace
{

// A held step button waits this long after its first step, then repeats at the shorter interval
// below.
constexpr int32_t kFirstStepDelayMs = 250;
constexpr int32_t kStepRepeatMs = 30;
// Distance scrolled for one unit of the wheel event's delta.
constexpr float kWheelScrollUnits = 20.0f;

// Finds the style of a bar's part by name: the bar style's own name plus the suffix, looked up in
// the current skin. A renamed bar style thus needs matching part styles. If the name is not found,
// GetStyle logs a warning and gives the skin's error style.
Ref<GUIStyle> PartStyle(const Ref<GUIStyle>& barStyle, const char* suffix)
{
    if (barStyle.IsNull())
        brisol::RaiseNullReference();
    Ref<brisol::String> name =
        brisol::Concat(barStyle->get_name().Get(), brisol::NewStringFromUTF8(suffix).Get());
    return GUI::get_skin()->GetStyle(name);
}

bool IsNone(const Ref<GUIStyle>& style)
{
    // Compares identity, not looks: a separate style that happens to be empty does not count as
    // none.
    return style.Get() == GUIStyle::get_none().Get();
}

void PushClip(Rect screenRect, Vector2 scrollOffset)
{
    Vector2 renderOffset(0.0f, 0.0f);
    static InternalCall<void(Rect*, Vector2*, Vector2*, int32_t)> icall{
        "OrvexEngine.GUIClip::INTERNAL_CALL_Push(OrvexEngine.Rect&,OrvexEngine.Vector2&,OrvexEngine.Vector2&,"
        "System.Boolean)"};
    icall(&screenRect, &scrollOffset, &renderOffset, 0);
}

void PopClip()
{
    static InternalCall<void()> icall{"OrvexEngine.GUIClip::Pop()"};
    icall();
}

// The three ids a bar takes in the events in which it is not shown.
void SkipScrollbarIds()
{
    // The hints follow the order in which ScrollbarCore uses them, the slider first and then its
    // two buttons. Taking the same number of ids keeps the ids of later controls equal between
    // events, whether or not the bar is shown.
    GUIUtility::GetControlID(*GUI::sliderHint, FocusType::Passive);
    GUIUtility::GetControlID(*GUI::repeatButtonHint, FocusType::Passive);
    GUIUtility::GetControlID(*GUI::repeatButtonHint, FocusType::Passive);
}

} // namespace

float GUI::Slider(Rect position, float value, float size, float start, float end, Ref<GUIStyle> slider,
                  Ref<GUIStyle> thumb, bool horiz, int32_t id)
{
    GUIUtility::AssertInsideGUI();
    // The handler lives for this one call, so the caller must pass the same id in each event for a
    // drag to be recognised.
    SliderHandler handler(position, value, size, start, end, std::move(slider), std::move(thumb), horiz, id);
    return handler.Handle();
}

float GUI::HorizontalScrollbar(Rect position, float value, float size, float leftValue, float rightValue,
                               Ref<GUIStyle> style)
{
    Ref<GUIStyle> thumb = PartStyle(style, kThumbSuffix);
    Ref<GUIStyle> left = PartStyle(style, kLeftButtonSuffix);
    Ref<GUIStyle> right = PartStyle(style, kRightButtonSuffix);
    return ScrollbarCore(position, value, size, leftValue, rightValue, style, thumb, left, right, true);
}

float GUI::VerticalScrollbar(Rect position, float value, float size, float topValue, float bottomValue,
                             Ref<GUIStyle> style)
{
    // The up and down styles go in as ScrollbarCore's left and right buttons, which there mean the
    // start and the end of the bar.
    Ref<GUIStyle> thumb = PartStyle(style, kThumbSuffix);
    Ref<GUIStyle> up = PartStyle(style, kUpButtonSuffix);
    Ref<GUIStyle> down = PartStyle(style, kDownButtonSuffix);
    return ScrollbarCore(position, value, size, topValue, bottomValue, style, thumb, up, down, false);
}

float GUI::ScrollbarCore(Rect position, float value, float size, float leftValue, float rightValue,
                         Ref<GUIStyle> style, Ref<GUIStyle> thumbStyle, Ref<GUIStyle> leftButton,
                         Ref<GUIStyle> rightButton, bool horiz)
{
    GUIUtility::AssertInsideGUI();
    // The slider's id is taken before the buttons run, and both buttons pass it on as the id of
    // the bar being held.
    const int32_t id = GUIUtility::GetControlID(*sliderHint, FocusType::Passive, position);
    const float lw = leftButton->get_fixedWidth();
    const float lh = leftButton->get_fixedHeight();
    const float rw = rightButton->get_fixedWidth();
    const float rh = rightButton->get_fixedHeight();
    Rect sliderRect, minRect, maxRect;
    if (horiz)
    {
        // The buttons take their fixed widths off the ends. For x 10, width 200 and buttons of 15,
        // the slider starts at 25 and is 170 wide, and the end button starts at 195.
        sliderRect = Rect(position.x + lw, position.y, position.width - lw - rw, position.height);
        minRect = Rect(position.x, position.y, lw, position.height);
        maxRect = Rect(position.x + position.width - rw, position.y, rw, position.height);
    }
    else
    {
        sliderRect = Rect(position.x, position.y + lh, position.width, position.height - lh - rh);
        minRect = Rect(position.x, position.y, position.width, lh);
        maxRect = Rect(position.x, position.y + position.height - rh, position.width, rh);
    }
    value = Slider(sliderRect, value, size, leftValue, rightValue, style, thumbStyle, horiz, id);

    Ref<Event> event = Event::get_current();
    // Read after the slider and before the buttons, because a button that consumes the release
    // changes the event's type to Used. The check below then sees that a button took it.
    const bool wasMouseUp = event->get_type() == EventType::MouseUp;
    // The range may run backwards. With a left value of 100 and a right value of 0 the direction
    // is -1, so the first button adds a step and still moves towards the left value.
    const float direction = leftValue < rightValue ? 1.0f : -1.0f;
    if (ScrollStepButton(id, minRect, leftButton))
        value -= *scrollStepSize * direction;
    if (ScrollStepButton(id, maxRect, rightButton))
        value += *scrollStepSize * direction;
    // Ends the hold, so the next press counts as a first press and steps at once.
    if (wasMouseUp && event->get_type() == EventType::Used)
        scrollControlId = 0;

    // The value is the near edge of the visible part, so its size comes off the upper limit: a
    // range of 0 to 100 with a size of 30 allows 0 to 70.
    if (leftValue < rightValue)
        return Mathf::Clamp(value, leftValue, rightValue - size);
    return Mathf::Clamp(value, rightValue, leftValue - size);
}

// Turns a held button into timed steps and returns true in the events where the value should move.
// The held bar's id and the next step time are shared by all bars, so one hold is tracked at a
// time.
bool GUI::ScrollStepButton(int32_t scrollerId, Rect rect, Ref<GUIStyle> style)
{
    if (!RepeatButton(rect, GUIContent::get_none(), std::move(style), FocusType::Passive))
        return false;
    // Kept before the overwrite, as it tells a new press from a continued hold.
    const int32_t previous = *scrollControlId;
    scrollControlId = scrollerId;
    const brisol::DateTime now = brisol::DateTime::get_Now();
    bool step;
    if (previous != scrollerId)
    {
        nextScrollStepTime = now.AddMilliseconds(kFirstStepDelayMs);
        step = true;
    }
    else if (now >= *nextScrollStepTime)
    {
        // Counted from now, not from the time the step was due, so a late event gives one step and
        // no burst of missed ones. Held from 0 ms, steps come at the first events from 0, 250 and
        // then about 280 ms.
        nextScrollStepTime = now.AddMilliseconds(kStepRepeatMs);
        step = true;
    }
    else
        step = false;
    // Repeating depends on further events arriving while the button is held, so a repaint asks for
    // the next one.
    if (Event::get_current()->get_type() == EventType::Repaint)
        InternalRepaintEditorWindow();
    return step;
}

Vector2 GUI::BeginScrollArea(Rect position, Vector2 scrollPosition, Rect viewRect, bool alwaysShowHorizontal,
                             bool alwaysShowVertical, Ref<GUIStyle> horizontalScrollbar,
                             Ref<GUIStyle> verticalScrollbar, Ref<GUIStyle> background)
{
    GUIUtility::AssertInsideGUI();
    // The id finds the same state object again in later events, which lets EndScrollArea hand a
    // position to the next call of this method.
    const int32_t id = GUIUtility::GetControlID(*scrollAreaHint, FocusType::Passive);
    Ref<GUIScrollAreaState> state =
        CastTo<GUIScrollAreaState>(GUIUtility::GetStateObject(brisol::TypeOf<GUIScrollAreaState>(), id));
    // A wheel turn is handled in EndScrollArea, when the caller already has this method's result.
    // Its position therefore waits in the state and replaces the caller's argument once.
    if (state->apply)
    {
        scrollPosition = state->scrollPosition;
        state->apply = false;
    }
    state->position = position;
    state->scrollPosition = scrollPosition;
    state->viewRect = viewRect;
    state->visibleRect = Rect(viewRect.x, viewRect.y, position.width, position.height);
    (*scrollAreaStates)->Push(state);

    Rect clip = position;
    Ref<Event> event = Event::get_current();
    const EventType type = event->get_type();
    if (type == EventType::Layout)
    {
        // Three ids for each of the two bars, matching the events in which bars are handled.
        SkipScrollbarIds();
        SkipScrollbarIds();
    }
    else if (type != EventType::Used)
    {
        bool horizontal = alwaysShowHorizontal;
        bool vertical = alwaysShowVertical;
        const float hh = horizontalScrollbar->get_fixedHeight();
        const float ht = static_cast<float>(horizontalScrollbar->get_margin()->get_top());
        const float vw = verticalScrollbar->get_fixedWidth();
        const float vl = static_cast<float>(verticalScrollbar->get_margin()->get_left());
        // Shared by the two places that can find a horizontal bar necessary. It changes the
        // captured locals and must run at most once, since the clip shrinks with each call.
        const auto reserveHorizontal = [&]
        {
            state->visibleRect.height = position.height - hh + ht;
            clip.height -= hh + ht;
            horizontal = true;
        };
        // One bar can force the other. In a 100 by 100 area with bars of 15 and no margins,
        // content of 90 by 120 fits in width at first; the vertical bar then leaves 85, so a
        // horizontal bar is needed too.
        if (horizontal || viewRect.width > clip.width)
            reserveHorizontal();
        if (vertical || viewRect.height > clip.height)
        {
            state->visibleRect.width = position.width - vw + vl;
            clip.width -= vw + vl;
            vertical = true;
            if (!horizontal && viewRect.width > clip.width)
                reserveHorizontal();
        }

        // Painted before the bars so that they appear on top of it.
        if (type == EventType::Repaint && !IsNone(background))
            background->Draw(position, position.Contains(event->get_mousePosition()), false,
                             horizontal && vertical, false);

        // The thumb size is limited to the view's width. When the bar is forced on for content of
        // 50 in a clip of 100, size and range are both 50 and the only position left is 0.
        if (horizontal && !IsNone(horizontalScrollbar))
            scrollPosition.x = HorizontalScrollbar(
                Rect(position.x, position.y + position.height - hh, clip.width, hh), scrollPosition.x,
                Mathf::Min(clip.width, viewRect.width), 0.0f, viewRect.width, horizontalScrollbar);
        else
        {
            // A bar styled as none is hidden but still scrolls, so its position is kept in range:
            // a view of 300 in an area of 200 allows 0 to 100. A bar that is merely not needed
            // sets the position to 0.
            SkipScrollbarIds();
            scrollPosition.x =
                IsNone(horizontalScrollbar)
                    ? Mathf::Clamp(scrollPosition.x, 0.0f, Mathf::Max(viewRect.width - position.width, 0.0f))
                    : 0.0f;
        }
        // The clip has already lost the bar's width and left margin, so the bar starts one margin
        // to the right of it.
        if (vertical && !IsNone(verticalScrollbar))
            scrollPosition.y = VerticalScrollbar(Rect(clip.x + clip.width + vl, clip.y, vw, clip.height),
                                                 scrollPosition.y, Mathf::Min(clip.height, viewRect.height),
                                                 0.0f, viewRect.height, verticalScrollbar);
        else
        {
            SkipScrollbarIds();
            scrollPosition.y = IsNone(verticalScrollbar)
                                   ? Mathf::Clamp(scrollPosition.y, 0.0f,
                                                  Mathf::Max(viewRect.height - position.height, 0.0f))
                                   : 0.0f;
        }
    }

    // Pushed for all event types, because EndScrollArea pops without looking at the type. The
    // offset is negative to move the content against the scroll direction, and rounded so that it
    // lands on whole units: a position of 30.4 shifts a view starting at 0 by -30.
    PushClip(clip, Vector2(Mathf::Round(-scrollPosition.x - viewRect.x),
                           Mathf::Round(-scrollPosition.y - viewRect.y)));
    // The caller has to keep this and pass it in again, as the bars' changes are not written to
    // the state.
    return scrollPosition;
}

void GUI::EndScrollArea(bool handleScrollWheel)
{
    GUIUtility::AssertInsideGUI();
    Ref<GUIScrollAreaState> state = CastTo<GUIScrollAreaState>((*scrollAreaStates)->Peek());
    // The clip and the state are both popped before the early return below, keeping the two stacks
    // level in all events. It also has to precede the mouse test, since the area's position is
    // given in the coordinates outside the clip.
    PopClip();
    (*scrollAreaStates)->Pop();
    Ref<Event> event = Event::get_current();
    if (!handleScrollWheel || event->get_type() != EventType::ScrollWheel ||
        !state->position.Contains(event->get_mousePosition()))
        return;
    const Vector2 delta = event->get_delta();
    // The upper limit is what does not fit: with a view of 400 and 100 visible it is 300, so a
    // delta of 3 from 280 asks for 340 and stops at 300.
    state->scrollPosition.x = Mathf::Clamp(state->scrollPosition.x + delta.x * kWheelScrollUnits, 0.0f,
                                           state->viewRect.width - state->visibleRect.width);
    state->scrollPosition.y = Mathf::Clamp(state->scrollPosition.y + delta.y * kWheelScrollUnits, 0.0f,
                                           state->viewRect.height - state->visibleRect.height);
    state->apply = true;
    // Nested areas end from the inside out. Once the event is used, an enclosing area no longer
    // sees a wheel event and stays still.
    event->Use();
}

} // namespace OrvexEngine
