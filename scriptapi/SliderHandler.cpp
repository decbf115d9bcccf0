/*
 * Runs one slider or scrollbar for one GUI event and returns the value it should have afterwards.
 * Handle picks a method by event type; the handler never changes its own currentValue, so the
 * caller has to keep the result and pass it in next time. What must outlast an event lives
 * elsewhere: the hot control, the next step time and track side in the GUI classes, and the drag
 * start in the SliderState for this id. A press either starts a drag or pages, and later drag or
 * repaint events carry that on.
 */
#include "scriptapi/SliderHandler.h"

#include "platform/brisol/DateTime.h"
#include "platform/brisol/Type.h"
#include "scriptapi/Event.h"
#include "scriptapi/GUI.h"
#include "scriptapi/GUIContent.h"
#include "scriptapi/GUIStyle.h"
#include "scriptapi/GUIUtility.h"
#include "scriptapi/ScriptCast.h"
#include "scriptapi/SliderState.h"

#include <algorithm>

namespace OrvexEngine
{

using brisol::Ref;

BRISOL_REGISTER(SliderHandler, "OrvexEngine", "OrvexEngine")
void SliderHandler::Bind(brisol::ClassBuilder<SliderHandler>& c)
{
    c.Field("position", &SliderHandler::position, brisol::kFieldPrivate);
    c.Field("currentValue", &SliderHandler::currentValue, brisol::kFieldPrivate);
    c.Field("size", &SliderHandler::size, brisol::kFieldPrivate);
    c.Field("start", &SliderHandler::start, brisol::kFieldPrivate);
    c.Field("end", &SliderHandler::end, brisol::kFieldPrivate);
    c.Field("slider", &SliderHandler::slider, brisol::kFieldPrivate);
    c.Field("thumb", &SliderHandler::thumb, brisol::kFieldPrivate);
    c.Field("horiz", &SliderHandler::horiz, brisol::kFieldPrivate);
    c.Field("id", &SliderHandler::id, brisol::kFieldPrivate);
    c.Method<&SliderHandler::Handle>("Handle");
}

namespace
{

constexpr float kMinThumbSelection = 12.0f;
constexpr float kPageStep = 0.9f;
constexpr int32_t kFirstPageDelayMs = 250;
constexpr int32_t kPageRepeatMs = 30;

// Widened to the minimum, centred, along each axis on which it is narrower.
Rect Widened(Rect rect)
{
    // A thumb 4 wide at x 50 becomes 12 wide at x 46, so its centre stays in place.
    if (rect.width < kMinThumbSelection)
    {
        rect.x -= (kMinThumbSelection - rect.width) * 0.5f;
        rect.width = kMinThumbSelection;
    }
    if (rect.height < kMinThumbSelection)
    {
        rect.y -= (kMinThumbSelection - rect.height) * 0.5f;
        rect.height = kMinThumbSelection;
    }
    return rect;
}

} // namespace

// start may be greater than end, which turns the slider's direction round; size is the stretch of
// values the thumb itself covers, 0 for a plain slider.
SliderHandler::SliderHandler(Rect inPosition, float inCurrentValue, float inSize, float inStart, float inEnd,
                             Ref<GUIStyle> inSlider, Ref<GUIStyle> inThumb, bool inHoriz, int32_t inId)
    : position(inPosition), currentValue(inCurrentValue), size(inSize), start(inStart), end(inEnd),
      slider(std::move(inSlider)), thumb(std::move(inThumb)), horiz(inHoriz), id(inId)
{
}

float SliderHandler::Handle()
{
    // The methods below use both styles without a check, so a missing one ends here with the value
    // unchanged.
    if (slider.IsNull() || thumb.IsNull())
        return currentValue;
    switch (CurrentEvent()->GetTypeForControl(id))
    {
    case EventType::MouseDown:
        return OnMouseDown();
    case EventType::MouseDrag:
        return OnMouseDrag();
    case EventType::MouseUp:
        return OnMouseUp();
    case EventType::Repaint:
        return OnRepaint();
    default:
        return currentValue;
    }
}

float SliderHandler::OnMouseDown()
{
    Ref<Event> event = CurrentEvent();
    if (!position.Contains(event->get_mousePosition()) || IsEmptySlider())
        return currentValue;
    // Side 0 means that no track press is in progress; paging sets 1 or -1 further down.
    GUI::set_scrollTrackSide(0);
    GUIUtility::set_hotControl(id);
    event->Use();
    if (ThumbSelectionRect().Contains(event->get_mousePosition()))
    {
        // Grabbing the thumb does not move it, so the value is returned as it came and changed
        // stays unset.
        StartDraggingWithValue(ClampedCurrentValue());
        return currentValue;
    }
    GUI::set_changed(true);
    if (SupportsPageMovements())
    {
        // A state left over from an earlier drag would otherwise make the next drag event move the
        // thumb in the middle of paging.
        GetSliderState()->isDragging = false;
        GUI::set_nextScrollStepTime(brisol::DateTime::get_Now().AddMilliseconds(kFirstPageDelayMs));
        GUI::set_scrollTrackSide(CurrentScrollTroughSide());
        return PageMovementValue();
    }
    // Without paging the thumb jumps to the pointer and is dragged from there. The drag starts
    // from the unclamped value, so after a press near an end the thumb stays aligned with the
    // pointer.
    const float value = ValueForCurrentMousePosition();
    StartDraggingWithValue(value);
    return Clamp(value);
}

float SliderHandler::OnMouseDrag()
{
    // Another control may own the pointer, and this one may own it while paging; neither case is a
    // drag here.
    if (GUIUtility::get_hotControl() != id)
        return currentValue;
    Ref<SliderState> state = GetSliderState();
    if (!state->isDragging)
        return currentValue;
    // Used up even if the thumb has no room to move, as the drag still belongs to this control.
    CurrentEvent()->Use();
    if (!HasRoomToMove())
        return currentValue;
    GUI::set_changed(true);
    // Measured from the start of the drag and not from the last event, so rounding and clamping do
    // not add up. With 10 pixels per value, a drag from 4 by 25 pixels gives 6.5.
    return Clamp(state->dragStartValue + (MousePosition() - state->dragStartPos) / PixelsPerValue());
}

float SliderHandler::OnMouseUp()
{
    // The last drag or page step has already returned its value, so letting go just frees the hot
    // control.
    if (GUIUtility::get_hotControl() == id)
    {
        CurrentEvent()->Use();
        GUIUtility::set_hotControl(0);
    }
    return currentValue;
}

float SliderHandler::OnRepaint()
{
    slider->Draw(position, GUIContent::get_none(), id);
    if (!IsEmptySlider())
        thumb->Draw(ThumbRect(), GUIContent::get_none(), id);

    // From here on a held track press is repeated. Repaints drive it because a button held still
    // sends no drag events.
    const Vector2 mouse = CurrentEvent()->get_mousePosition();
    if (GUIUtility::get_hotControl() != id || !position.Contains(mouse) || IsEmptySlider())
        return currentValue;
    if (ThumbRect().Contains(mouse))
    {
        // The thumb has reached the pointer, so paging ends by giving up the hot control. With
        // side 0 the thumb is being dragged and control has to stay.
        if (GUI::get_scrollTrackSide() != 0)
            GUIUtility::set_hotControl(0);
        return currentValue;
    }
    GUI::InternalRepaintEditorWindow();
    const brisol::DateTime now = brisol::DateTime::get_Now();
    // Waits for the step time, and pauses while the pointer is on the other side of the thumb from
    // the press. During a drag the stored side is 0, which never equals 1 or -1, so a drag does
    // not page.
    if (now < GUI::get_nextScrollStepTime() || CurrentScrollTroughSide() != GUI::get_scrollTrackSide())
        return currentValue;
    // Counted from now and not from the time that was due, so a slow frame is not followed by a
    // burst of catch-up steps.
    GUI::set_nextScrollStepTime(now.AddMilliseconds(kPageRepeatMs));
    if (SupportsPageMovements())
    {
        GetSliderState()->isDragging = false;
        GUI::set_changed(true);
        return PageMovementValue();
    }
    return ClampedCurrentValue();
}

bool SliderHandler::IsEmptySlider() const
{
    return start == end;
}

bool SliderHandler::SupportsPageMovements() const
{
    return size != 0.0f && GUI::get_usePageScrollbars();
}

float SliderHandler::PageMovementValue() const
{
    // Nine tenths of a page, so some of the old page stays in view. Size 2 on a range of 0 to 10
    // steps by 1.8, from 4 to 5.8 or 2.2; with start above end the sign flips.
    const float step = size * (start > end ? -1.0f : 1.0f) * kPageStep;
    const float value = MousePosition() > PageUpMovementBound() ? currentValue + step : currentValue - step;
    return Clamp(value);
}

float SliderHandler::PageUpMovementBound() const
{
    // The far edge of the thumb, relative to position like MousePosition, so the two can be
    // compared.
    const Rect thumbRect = ThumbRect();
    return horiz ? thumbRect.get_xMax() - position.x : thumbRect.get_yMax() - position.y;
}

float SliderHandler::ValueForCurrentMousePosition() const
{
    if (!HasRoomToMove())
        return currentValue;
    // Puts the thumb's centre under the pointer. With no padding, length 120, thumb size 20, range
    // 0 to 10 and size 2 there are 10 pixels per value; a pointer at 60 gives 5 - 1 = 4, and the
    // thumb then spans 40 to 80.
    return start + (MousePosition() - ThumbSize() * 0.5f) / PixelsPerValue() - size * 0.5f;
}

float SliderHandler::Clamp(float value) const
{
    // std::clamp needs a low bound no greater than the high one, which the outer max in MaxValue
    // guarantees.
    return std::clamp(value, MinValue(), MaxValue());
}

float SliderHandler::ClampedCurrentValue() const
{
    return Clamp(currentValue);
}

float SliderHandler::MinValue() const
{
    return std::min(start, end);
}

float SliderHandler::MaxValue() const
{
    // A thumb standing for more than the range leaves the value at the low end.
    return std::max(std::max(start, end) - size, MinValue());
}

float SliderHandler::MousePosition() const
{
    const Vector2 mouse = CurrentEvent()->get_mousePosition();
    return horiz ? mouse.x - position.x : mouse.y - position.y;
}

float SliderHandler::PaddingSum() const
{
    Ref<RectOffset> padding = slider->get_padding();
    return static_cast<float>(horiz ? padding->get_horizontal() : padding->get_vertical());
}

float SliderHandler::ThumbSize() const
{
    // A fixed size in the style wins; 0 means none is set, and the padding then gives the smallest
    // thumb.
    const float fixed = horiz ? thumb->get_fixedWidth() : thumb->get_fixedHeight();
    if (fixed != 0.0f)
        return fixed;
    Ref<RectOffset> padding = thumb->get_padding();
    return static_cast<float>(horiz ? padding->get_horizontal() : padding->get_vertical());
}

bool SliderHandler::HasRoomToMove() const
{
    const float length = horiz ? position.width : position.height;
    // Callers test this before dividing by PixelsPerValue, which would be zero without spare
    // length and has no finite result when start equals end.
    return length - PaddingSum() - ThumbSize() > 0.0f && !IsEmptySlider();
}

float SliderHandler::PixelsPerValue() const
{
    const float length = horiz ? position.width : position.height;
    // Negative when start is above end, so moving right or down then lowers the value.
    return (length - PaddingSum() - ThumbSize()) / (end - start);
}

Rect SliderHandler::ThumbRect() const
{
    Ref<RectOffset> padding = slider->get_padding();
    // An empty range would divide by zero, so the scale is 0 there.
    const float ppv = IsEmptySlider() ? 0.0f : PixelsPerValue();
    const float thumbSize = ThumbSize();
    const float value = ClampedCurrentValue();
    const float left = static_cast<float>(padding->get_left());
    const float top = static_cast<float>(padding->get_top());
    if (horiz)
    {
        if (start < end)
            return Rect(position.x + left + (value - start) * ppv, position.y + top, size * ppv + thumbSize,
                        position.height - static_cast<float>(padding->get_vertical()));
        // Here ppv is negative, so value + size is the left edge and subtracting size * ppv widens
        // the thumb. From 10 to 0 with value 4, size 2, ppv -10 and thumb size 20, the offset is
        // 40 and the width 40.
        return Rect(position.x + left + (value + size - start) * ppv, position.y, thumbSize - size * ppv,
                    position.height);
    }
    const float x = position.x + left;
    const float width = position.width - static_cast<float>(padding->get_horizontal());
    if (start < end)
        return Rect(x, position.y + top + (value - start) * ppv, width, size * ppv + thumbSize);
    return Rect(x, position.y + top + (value + size - start) * ppv, width, thumbSize - size * ppv);
}

Rect SliderHandler::ThumbSelectionRect() const
{
    // Used for presses alone; drawing and the repeat test keep the true thumb.
    return Widened(ThumbRect());
}

int32_t SliderHandler::CurrentScrollTroughSide() const
{
    const Vector2 mouse = CurrentEvent()->get_mousePosition();
    const Rect thumbRect = ThumbRect();
    const float pointer = horiz ? mouse.x : mouse.y;
    const float thumbStart = horiz ? thumbRect.x : thumbRect.y;
    // Never 0, as that value is kept for "no track press".
    return pointer > thumbStart ? 1 : -1;
}

void SliderHandler::StartDraggingWithValue(float dragStartValue) const
{
    Ref<SliderState> state = GetSliderState();
    state->dragStartPos = MousePosition();
    state->dragStartValue = dragStartValue;
    state->isDragging = true;
}

Ref<SliderState> SliderHandler::GetSliderState() const
{
    // Looked up by control id, so a later event's handler finds the drag that an earlier one
    // started.
    return CastTo<SliderState>(GUIUtility::GetStateObject(brisol::TypeOf<SliderState>(), id));
}

Ref<Event> SliderHandler::CurrentEvent() const
{
    return Event::get_current();
}

} // namespace OrvexEngine
