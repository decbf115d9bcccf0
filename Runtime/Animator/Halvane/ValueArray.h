#pragma once

#include "Runtime/Animation/Clips/BlobArrays.h"
#include "Runtime/Animation/Clips/MuscleClip.h"
#include "Runtime/Animator/Halvane/Allocator.h"

#include <algorithm>
#include <cstdint>

// The animated values that are not muscles, one slot per value, kept by kind.
// Which slots exist and of which kind is the ValueArrayConstant's.
namespace halvane::animation
{
enum ValueType : uint32_t
{
    kFloatValue = 1,
    kIntValue = 3,
    kBoolValue = 4,
    kPositionValue = 6,
    kQuaternionValue = 7,
    kScaleValue = 8,
    kTriggerValue = 9,
    // What a fresh constant holds until its slots are given their kinds.
    kUnsetValue = 10,
};

struct ValueArray
{
    OffsetArray<bool> m_BoolValues;
    OffsetArray<int32_t> m_IntValues;
    OffsetArray<float> m_FloatValues;
    OffsetArray<float4> m_PositionValues;
    OffsetArray<float4> m_QuaternionValues;
    OffsetArray<float4> m_ScaleValues;

    static const char* GetTypeString() { return "ValueArray"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferOffsetArray(m_BoolValues, "m_BoolValues", transfer);
        TransferOffsetArray(m_IntValues, "m_IntValues", transfer);
        TransferOffsetArray(m_FloatValues, "m_FloatValues", transfer);
        TransferOffsetArray(m_PositionValues, "m_PositionValues", transfer);
        TransferOffsetArray(m_QuaternionValues, "m_QuaternionValues", transfer);
        TransferOffsetArray(m_ScaleValues, "m_ScaleValues", transfer);
    }
};

// Records come from `allocator` and go back to it with their destroy; null,
// with nothing left taken, when it runs dry. Destroys accept null.
ValueArrayConstant* CreateValueArrayConstant(uint32_t type, uint32_t count, memory::Allocator& allocator);
void DestroyValueArrayConstant(ValueArrayConstant* constant, memory::Allocator& allocator);

// The first slot whose id is `id`, else -1 (also for no constant).
int32_t FindValueIndex(const ValueArrayConstant* constant, uint32_t id);

// Room for every slot of the constant, each at its kind's default: false, 0,
// 0.0, position (0, 0, 0, 0), rotation (0, 0, 0, 1), scale (1, 1, 1, 1).
ValueArray* CreateValueArray(const ValueArrayConstant& constant, memory::Allocator& allocator);
void DestroyValueArray(ValueArray* values, memory::Allocator& allocator);

// Every slot back at its kind's default, as CreateValueArray leaves it: a
// record kept from frame to frame then reads as a fresh one.
void ResetValueArray(ValueArray& values);

// Per kind, the elements both arrays hold.
void ValueArrayCopy(const ValueArray& source, ValueArray& destination);

// How many of the constant's slots are of `type`, or of `otherType` when one
// is given.
uint32_t CountValueSlots(const ValueArrayConstant& constant, uint32_t type, uint32_t otherType = 0);

// The element at a signed index, or null for one the array does not hold.
template <class T>
T* ElementAt(OffsetArray<T>& array, int32_t index)
{
    return index >= 0 && static_cast<uint32_t>(index) < array.size() ? array.data() + index : nullptr;
}
template <class T>
const T* ElementAt(const OffsetArray<T>& array, int32_t index)
{
    return index >= 0 && static_cast<uint32_t>(index) < array.size() ? array.data() + index : nullptr;
}

// The elements every one of the arrays holds.
template <class... Arrays>
uint32_t CommonSize(const Arrays&... arrays)
{
    return std::min({arrays.size()...});
}
} // namespace halvane::animation
