#pragma once
// The desktop's one pointer, from the window system or a replayed input file,
// acting as one finger on the content view: a press begins a touch, moves
// while pressed move it, the release ends it. Positions are points in the
// view. Main thread only.

#include "platform/foundation/Touch.h"

namespace foundation
{
class View;
}

enum class PointerAction
{
    Press,
    Move,
    Release,
};

// A press without a view is ignored.
void ApplyPointer(PointerAction action, foundation::View* view, foundation::Point location);
