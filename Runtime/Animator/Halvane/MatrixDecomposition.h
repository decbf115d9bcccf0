#pragma once

#include "Runtime/Animator/Halvane/SkeletonMatrices.h"

// A node matrix taken back apart into translation, rotation and scale.
namespace halvane::animation
{
// The rotation comes from the first column and the part of the second
// across it (both normalised), the third axis their cross product; the
// scales are the columns measured along those axes, so a mirroring matrix
// gets a negative z scale. Columns too short to give axes fall back to the
// world's, the scales then the columns' components along them.
xform MatrixToXform(const NodeMatrix& m);
} // namespace halvane::animation
