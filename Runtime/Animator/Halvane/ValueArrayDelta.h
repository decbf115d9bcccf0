#pragma once

#include "Runtime/Animator/Halvane/ValueArrayBlend.h"

// Values as differences from a reference, for additive layers: positions,
// scales and floats subtract, rotations compose with the reference's inverse.
// Ints and bools are never differences and are left alone.
namespace halvane::animation
{
// Turns every masked value into its difference from `reference`.
void ValueArraySubtractReference(const ValueArray& reference, ValueArray& values, const ValueArrayMask& mask);

// Adds `weight` times the difference a - b to every masked output value; a
// rotation difference turns the output by that much of its angle.
void ValueArrayAddWeightedDelta(const ValueArray& a, const ValueArray& b, ValueArray& output, float weight,
                                const ValueArrayMask& mask);
} // namespace halvane::animation
