#pragma once

#include "Runtime/Animator/Halvane/ValueArrayBlend.h"

#include <cstdint>
#include <span>

// Moving values between arrays laid out by different constants, or between
// arrays of one constant under a mask. Whole elements are copied; a slot or
// index that names nothing the records hold is passed over.
namespace halvane::animation
{
// `count` slots copied from the first slots of `source`; slots the source
// lacks keep the kind of a fresh constant, which no array counts.
ValueArrayConstant* CopyValueArrayConstant(const ValueArrayConstant& source, uint32_t count,
                                           memory::Allocator& allocator);

// For each destination slot i whose map entry names a source slot of the same
// kind, the destination value of slot i takes that source slot's value. The
// map holds one entry per destination slot, -1 for none.
void ValueArrayGather(const ValueArrayConstant& sourceConstant, const ValueArray& source,
                      const ValueArrayConstant& destinationConstant, ValueArray& destination,
                      std::span<const int32_t> map);

// The other way round: the map holds one entry per source slot, naming the
// destination slot its value goes to, -1 for none.
void ValueArrayScatter(const ValueArrayConstant& sourceConstant, const ValueArray& source,
                       const ValueArrayConstant& destinationConstant, ValueArray& destination,
                       std::span<const int32_t> map);

// Per kind, every element the mask marks. Masks hold no bools, so bools stay.
void ValueArrayMaskedCopy(const ValueArray& source, ValueArray& destination, const ValueArrayMask& mask);

// Entry by entry over the destination's entries; those the source lacks were
// not written by it and read 0.
void CopyValueArrayMask(ValueArrayMask& destination, const ValueArrayMask& source);

void SetValueArrayWeight(ValueArrayWeight& weights, float value);
} // namespace halvane::animation
