#pragma once

#include "Runtime/Animator/Halvane/ValueArray.h"

// Blending value arrays: which slots a playable wrote (a mask, one byte per
// slot) and how much weight each slot gathered (one float per slot). Bools
// and triggers are never blended, so masks and weights hold none.
namespace halvane::animation
{
template <class T>
struct ValueArrayPerKind
{
    OffsetArray<T> m_IntValues;
    OffsetArray<T> m_FloatValues;
    OffsetArray<T> m_PositionValues;
    OffsetArray<T> m_QuaternionValues;
    OffsetArray<T> m_ScaleValues;
};

using ValueArrayMask = ValueArrayPerKind<uint8_t>;
using ValueArrayWeight = ValueArrayPerKind<float>;

// visit(the records' int arrays...), then their float, position, quaternion
// and scale arrays: the kinds masks and weights hold, which a ValueArray
// holds too.
template <class Visit, class... Records>
void ForEachKind(Visit visit, Records&... records)
{
    visit(records.m_IntValues...);
    visit(records.m_FloatValues...);
    visit(records.m_PositionValues...);
    visit(records.m_QuaternionValues...);
    visit(records.m_ScaleValues...);
}

// Every entry of every kind set to `value`.
template <class T>
void SetEveryEntry(ValueArrayPerKind<T>& record, T value)
{
    ForEachKind(
        [value](OffsetArray<T>& entries)
        {
            if (entries.size() != 0)
                std::fill_n(entries.data(), entries.size(), value);
        },
        record);
}

// Every entry 0; null, with nothing left taken, when the allocator runs dry.
// Destroys accept null.
ValueArrayMask* CreateValueArrayMask(const ValueArrayConstant& constant, memory::Allocator& allocator);
void DestroyValueArrayMask(ValueArrayMask* mask, memory::Allocator& allocator);
ValueArrayWeight* CreateValueArrayWeight(const ValueArrayConstant& constant, memory::Allocator& allocator);
void DestroyValueArrayWeight(ValueArrayWeight* weights, memory::Allocator& allocator);

void SetValueArrayMask(ValueArrayMask& mask, uint8_t value);
inline void ClearValueArrayMask(ValueArrayMask& mask)
{
    SetValueArrayMask(mask, 0);
}
void AndValueArrayMask(ValueArrayMask& destination, const ValueArrayMask& source);
void InvertValueArrayMask(ValueArrayMask& mask);

// Adds one mixer input of weight `weight` over the slots its mask holds. The
// first input to reach a slot resets it; an int takes the heaviest input's
// value, the earliest among equals.
void ValueArrayAccumulate(ValueArray& accumulator, ValueArrayWeight& weights, ValueArrayMask& touched,
                          const ValueArray& input, const ValueArrayMask& inputMask, float weight);

// Completes a partial total weight with the defaults (when given) and makes
// the rotations unit again.
void ValueArrayBlendFinish(ValueArray& accumulator, const ValueArrayMask& touched,
                           const ValueArrayWeight& weights, const ValueArray* defaults);

enum class LayerBlendMode
{
    kOverride,
    kAdditive,
};

// Applies one layer over the output. `held` marks slots still at their
// default: a layer blends those from the default, not from whatever the
// output held before, and clears the mark.
void ValueArrayLayerBlend(const ValueArray& defaults, const ValueArray& layer,
                          const ValueArrayMask& layerMask, float weight, LayerBlendMode mode,
                          ValueArray& output, ValueArrayMask& held);
} // namespace halvane::animation
