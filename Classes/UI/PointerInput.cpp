#include "Classes/UI/PointerInput.h"

#include "platform/foundation/Clock.h"

void ApplyPointer(PointerAction action, foundation::View* view, foundation::Point location)
{
    static foundation::PointerFinger pointer;
    const double now = foundation::GetClockTime();
    switch (action)
    {
    case PointerAction::Press:
        pointer.Press(view, location, now);
        break;
    case PointerAction::Move:
        pointer.Move(location, now);
        break;
    case PointerAction::Release:
        pointer.Release(location, now);
        break;
    }
}
