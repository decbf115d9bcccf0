#pragma once

// OrvexEngine.SliderHandler: one slider call's input and drawing, built for
// each call from the control's values and asked once for the new value. A
// press on the thumb drags it; a press on the track pages (repeated while the
// pointer stays down) or, without paging, jumps to the pointer.

#include "platform/brisol/Ref.h"
#include "platform/brisol/Registration.h"
#include "scriptapi/Rect.h"

#include <cstdint>

namespace OrvexEngine
{

class Event;
class GUIStyle;
class SliderState;

struct SliderHandler
{
    BRISOL_CLASS(SliderHandler, void)

public:
    SliderHandler() = default;
    SliderHandler(Rect position, float currentValue, float size, float start, float end,
                  brisol::Ref<GUIStyle> slider, brisol::Ref<GUIStyle> thumb, bool horiz, int32_t id);

    float Handle();

    Rect position;
    float currentValue;
    float size;
    float start;
    float end;
    brisol::Ref<GUIStyle> slider;
    brisol::Ref<GUIStyle> thumb;
    bool horiz;
    int32_t id;

private:
    float OnMouseDown();
    float OnMouseDrag();
    float OnMouseUp();
    float OnRepaint();

    bool IsEmptySlider() const;
    bool SupportsPageMovements() const;
    float PageMovementValue() const;
    float PageUpMovementBound() const;
    float ValueForCurrentMousePosition() const;
    float Clamp(float value) const;
    float ClampedCurrentValue() const;
    float MinValue() const;
    float MaxValue() const;
    float MousePosition() const;
    // Zero when thumb and padding fill the track: no room to move.
    float PixelsPerValue() const;
    bool HasRoomToMove() const;
    float ThumbSize() const;
    float PaddingSum() const;
    Rect ThumbRect() const;
    Rect ThumbSelectionRect() const;
    int32_t CurrentScrollTroughSide() const;
    void StartDraggingWithValue(float dragStartValue) const;
    brisol::Ref<SliderState> GetSliderState() const;
    brisol::Ref<Event> CurrentEvent() const;
};

} // namespace OrvexEngine
