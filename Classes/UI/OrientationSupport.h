#pragma once
// Interface orientations (1 portrait, 2 upside down, 3 landscape right,
// 4 landscape left, 0 unknown) and the rotations between them.

#include "platform/foundation/ViewTree.h"

// Values outside 0..4 become 1.
int ClampInterfaceOrientation(int orientation);
int ControllerInterfaceOrientation(const foundation::ViewController& controller);

// The orientation reached from `orientation` by the rotation in `transform`
// (0, 90, -90 or 180 degrees). An orientation outside 1..4 under a rotation
// is printed and returned unchanged; another angle is an assertion failure
// and leaves the orientation as it is.
int OrientationAfterTransform(int orientation, const foundation::AffineTransform& transform);

// Half a turn for 2, a quarter turn for 3, minus a quarter turn for 4.
foundation::AffineTransform RotationTransformForOrientation(int orientation);
// The rotation that takes content shown for `from` to `to`.
foundation::AffineTransform RelativeRotationTransform(int from, int to);

// Turns `view` so that it shows orientation `orientation` whatever the
// controller's orientation, resizing its bounds to match.
void ApplyOrientationTransform(const foundation::ViewController& controller, foundation::View& view,
                               int orientation);
