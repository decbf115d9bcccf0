/*
 * Keeps one process-wide finger and drives it from press, move and release calls. A press binds
 * the finger to a view, and later actions go to that view whatever view they are passed.
 */
#include "Classes/UI/PointerInput.h"

#include "platform/foundation/Clock.h"

namespace
{
struct Pointer
{
    foundation::PointerFinger finger;
    // Weak, so a finger that is down does not keep a removed view alive.
    std::weak_ptr<foundation::View> view;
};

Pointer& GetPointer()
{
    static Pointer pointer;
    return pointer;
}
} // namespace

void ApplyPointer(PointerAction action, const std::shared_ptr<foundation::View>& view,
                  foundation::Point location)
{
    Pointer& pointer = GetPointer();
    const double now = foundation::GetClockTime();
    if (action == PointerAction::Press)
    {
        // A second press before the release is dropped, so the first touch keeps its view.
        if (pointer.finger.IsDown() || !view)
            return;
        pointer.view = view;
        pointer.finger.Press(view.get(), location, now);
        return;
    }
    // The view the finger is on lives at least as long as this delivery.
    const std::shared_ptr<foundation::View> held = pointer.view.lock();
    if (!held)
    {
        pointer.finger.Forget();
        return;
    }
    if (action == PointerAction::Move)
        pointer.finger.Move(location, now);
    else
        pointer.finger.Release(location, now);
}
