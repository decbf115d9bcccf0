#pragma once

#include "Runtime/Allocator/ChainedAllocator.h"
#include "Runtime/Animation/Clips/BlobArrays.h"
#include "Runtime/Animation/Clips/MuscleClip.h"

#include <algorithm>
#include <cstdint>
#include <new>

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

// Records come from `allocator` and live as long as it does; null when it
// runs dry.
ValueArrayConstant* CreateValueArrayConstant(uint32_t type, uint32_t count, ChainedAllocator& allocator);

// The first slot whose id is `id`, else -1 (also for no constant).
int32_t FindValueIndex(const ValueArrayConstant* constant, uint32_t id);

// Room for every slot of the constant, each at its kind's default: false, 0,
// 0.0, position (0, 0, 0, 0), rotation (0, 0, 0, 1), scale (1, 1, 1, 1).
ValueArray* CreateValueArray(const ValueArrayConstant& constant, ChainedAllocator& allocator);

// Per kind, the elements both arrays hold.
void ValueArrayCopy(const ValueArray& source, ValueArray& destination);

// How many of the constant's slots are of `type`, or of `otherType` when one
// is given.
uint32_t CountValueSlots(const ValueArrayConstant& constant, uint32_t type, uint32_t otherType = 0);

// `count` copies of `fill` from the allocator; the array is left empty, and
// the answer false, when the storage could not be had.
template <class T>
bool FillArray(OffsetArray<T>& array, ChainedAllocator& allocator, uint32_t count, const T& fill)
{
    T* elements = count != 0 ? static_cast<T*>(allocator.Allocate(sizeof(T) * count, alignof(T))) : nullptr;
    if (elements != nullptr)
        std::uninitialized_fill_n(elements, count, fill);
    array.m_Data.Set(elements);
    array.m_Count = elements != nullptr ? count : 0;
    return count == 0 || elements != nullptr;
}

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
