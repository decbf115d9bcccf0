#pragma once

#include "Runtime/Animator/Halvane/ValueArrayBlend.h"

#include <cstdint>
#include <span>

// Moving a sampled clip's curves into the values they animate. A clip's
// curves are floats in curve order; which curves feed which value is the
// clip's bindings, one entry per value of each kind.
namespace halvane::animation
{
struct ClipBindings
{
    // The first of three curves (x, y, z); -1 when the value is not animated.
    OffsetArray<int16_t> m_PositionCurveIndices;
    // The first of four curves (x, y, z, w), -1 for none; a rotation without
    // them may be animated by three angle curves in degrees instead.
    OffsetArray<int16_t> m_QuaternionCurveIndices;
    OffsetArray<int16_t> m_EulerCurveIndices;
    OffsetArray<int16_t> m_EulerRotationOrders;
    OffsetArray<int16_t> m_ScaleCurveIndices;
    OffsetArray<int16_t> m_FloatCurveIndices;
    // Object-reference curves: the sampled value is a row of the table.
    OffsetArray<int16_t> m_IntCurveIndices;
    // Rows of a stride the caller knows, each opening with a 32-bit
    // instance id.
    OffsetArray<uint8_t> m_ObjectReferenceTable;
};

// Every position, rotation, scale, float and int of `output` from its curves,
// marked written; a value without curves takes its default and the mark
// `unanimatedMark` (true when defaults count as written). Curves past the
// sampled ones read 0, and so does a reference row past the table. Bools are
// not touched.
void ClipCurvesToValues(const ValueArray& defaults, std::span<const float> curves,
                        const ClipBindings& bindings, uint32_t rowStride, ValueArray& output,
                        ValueArrayMask& mask, bool unanimatedMark);

// For every masked position, rotation, scale and float that has curves: its
// value at the clip's loop start, at its loop stop, and in the clip's
// reference pose (the loop start when the clip has none). Rotations bound to
// angle curves are converted as they are when sampled. Values without curves
// are left as they are.
void ClipReferenceValues(const ClipMuscleConstant& constant, const ClipBindings& bindings,
                         const ValueArrayMask& mask, ValueArray& loopStart, ValueArray& loopStop,
                         ValueArray& reference);
} // namespace halvane::animation
