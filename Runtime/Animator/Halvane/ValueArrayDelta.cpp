/*
 * Takes differences between value arrays and adds them by weight. Both functions pass a per-kind
 * formula to a loop that visits the marked elements, and both put a rotation difference on the
 * right, so reference times difference gives the value back. The add works out its difference from
 * a and b itself and needs no earlier subtraction.
 */
#include "Runtime/Animator/Halvane/ValueArrayDelta.h"

#include "Runtime/Animator/Halvane/QuaternionMath.h"

#include <algorithm>

namespace halvane::animation
{
namespace
{
using namespace math;

// Works in place, so running it twice on the same values subtracts the reference twice.
template <class T, class Change>
void SubtractEach(const OffsetArray<T>& reference, OffsetArray<T>& values, const OffsetArray<uint8_t>& mask,
                  Change change)
{
    for (uint32_t i = 0, n = CommonSize(reference, values, mask); i < n; ++i)
        if (mask.data()[i])
            values.data()[i] = change(reference.data()[i], values.data()[i]);
}

template <class T, class Change>
void AddEach(const OffsetArray<T>& a, const OffsetArray<T>& b, OffsetArray<T>& output,
             const OffsetArray<uint8_t>& mask, Change change)
{
    for (uint32_t i = 0, n = CommonSize(a, b, output, mask); i < n; ++i)
        if (mask.data()[i])
            output.data()[i] = change(a.data()[i], b.data()[i], output.data()[i]);
}
} // namespace

void ValueArraySubtractReference(const ValueArray& reference, ValueArray& values, const ValueArrayMask& mask)
{
    const auto difference = [](const float4& r, const float4& v) { return Sub(v, r); };
    SubtractEach(reference.m_PositionValues, values.m_PositionValues, mask.m_PositionValues, difference);
    SubtractEach(reference.m_ScaleValues, values.m_ScaleValues, mask.m_ScaleValues, difference);
    // The conjugate equals the inverse for unit rotations only, so the reference must be
    // normalized.
    SubtractEach(reference.m_QuaternionValues, values.m_QuaternionValues, mask.m_QuaternionValues,
                 [](const float4& r, const float4& v) { return QuatNormalize(QuatMul(QuatConj(r), v)); });
    SubtractEach(reference.m_FloatValues, values.m_FloatValues, mask.m_FloatValues,
                 [](float r, float v) { return v - r; });
}

void ValueArrayAddWeightedDelta(const ValueArray& a, const ValueArray& b, ValueArray& output, float weight,
                                const ValueArrayMask& mask)
{
    // The output's old value is a term, so calls stack: with a 5, b 2, weight 0.5 and output 10,
    // the result is 11.5.
    const auto vectors = [weight](const float4& x, const float4& y, const float4& out)
    { return Add(out, Scale(Sub(x, y), weight)); };
    AddEach(a.m_PositionValues, b.m_PositionValues, output.m_PositionValues, mask.m_PositionValues, vectors);
    AddEach(a.m_ScaleValues, b.m_ScaleValues, output.m_ScaleValues, mask.m_ScaleValues, vectors);
    // The inverse of y times x is the turn from b to a. Normalizing keeps rounding from building
    // up over repeated additions.
    AddEach(a.m_QuaternionValues, b.m_QuaternionValues, output.m_QuaternionValues, mask.m_QuaternionValues,
            [weight](const float4& x, const float4& y, const float4& out)
            { return QuatNormalize(QuatMul(out, WeightRotation(QuatMul(QuatConj(y), x), weight))); });
    AddEach(a.m_FloatValues, b.m_FloatValues, output.m_FloatValues, mask.m_FloatValues,
            [weight](float x, float y, float out) { return out + weight * (x - y); });
}
} // namespace halvane::animation
