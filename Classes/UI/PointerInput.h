#pragma once
// The desktop's one pointer, from the window system or a replayed input file,
// acting as one finger on the content view: a press begins a touch, moves
// while pressed move it, the release ends it. Positions are points in the
// view. Main thread only.

#include "platform/foundation/Touch.h"

#include <memory>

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

// A press without a view is ignored. The finger keeps the view it went down
// on; once that view is gone the finger is dropped without a word, as the
// platform drops the touches of a removed view.
void ApplyPointer(PointerAction action, const std::shared_ptr<foundation::View>& view,
                  foundation::Point location);
