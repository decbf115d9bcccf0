/*
 * Creates, finds, resets, copies and frees animated values and the constant that lists their
 * slots. The constant names each slot's kind; CreateValueArray counts the slots of each kind and
 * gives every kind an array of that length. The slots must therefore have their kinds before a
 * value array is made from the constant. Bools and triggers share one array. Creates that fail
 * part way undo their work through the matching destroy.
 */
#include "Runtime/Animator/Halvane/ValueArray.h"

#include "Runtime/Animator/Halvane/OffsetArrayBlocks.h"

#include <algorithm>
#include <new>

namespace halvane::animation
{
namespace
{
using memory::FillOffsetArray;
using memory::FreeOffsetArray;

template <class T>
void FillElements(OffsetArray<T>& array, T value)
{
    if (array.size() != 0)
        std::fill_n(array.data(), array.size(), value);
}

// Arrays of different length are allowed: copying 5 elements into 3 drops the last two, and
// copying 3 into 5 leaves the last two of the destination as they were.
template <class T>
void CopyElements(const OffsetArray<T>& source, OffsetArray<T>& destination)
{
    const uint32_t count = std::min(source.size(), destination.size());
    if (count != 0)
        std::copy_n(source.data(), count, destination.data());
}
} // namespace

// An otherType of 0 means that no second kind is asked for. For the slots float, bool, trigger,
// bool, asking for bools and triggers together gives 3, and asking for bools alone gives 2.
uint32_t CountValueSlots(const ValueArrayConstant& constant, uint32_t type, uint32_t otherType)
{
    const ValueConstant* slots = constant.m_ValueArray.data();
    if (slots == nullptr)
        return 0;
    return static_cast<uint32_t>(std::count_if(slots, slots + constant.m_ValueArray.size(),
                                               [&](const ValueConstant& slot) {
                                                   return slot.m_Type == type ||
                                                          (otherType != 0 && slot.m_Type == otherType);
                                               }));
}

// The slots get a kind and an index but keep the default id, so ids have to be filled in before
// FindValueIndex can tell the slots apart.
ValueArrayConstant* CreateValueArrayConstant(uint32_t type, uint32_t count, memory::Allocator& allocator)
{
    void* memory = allocator.Allocate(sizeof(ValueArrayConstant), alignof(ValueArrayConstant));
    if (memory == nullptr)
        return nullptr;
    auto* constant = new (memory) ValueArrayConstant();
    if (!FillOffsetArray(constant->m_ValueArray, allocator, count, ValueConstant{}))
    {
        DestroyValueArrayConstant(constant, allocator);
        return nullptr;
    }
    for (uint32_t i = 0; i < constant->m_ValueArray.size(); ++i)
    {
        ValueConstant& slot = constant->m_ValueArray.data()[i];
        slot.m_Type = type;
        // With one kind throughout, a slot's place in the list is also its place among the slots
        // of its kind.
        slot.m_Index = i;
    }
    return constant;
}

void DestroyValueArrayConstant(ValueArrayConstant* constant, memory::Allocator& allocator)
{
    if (constant == nullptr)
        return;
    FreeOffsetArray(constant->m_ValueArray, allocator);
    allocator.Deallocate(constant);
}

// The result is a place in the constant's slot list, not the slot's m_Index into the array of its
// kind. In a list of float, bool, float the third slot is found at 2, though it is only the second
// float. The search is linear and stops at the first match.
int32_t FindValueIndex(const ValueArrayConstant* constant, uint32_t id)
{
    if (constant == nullptr || constant->m_ValueArray.data() == nullptr)
        return -1;
    const ValueConstant* slots = constant->m_ValueArray.data();
    for (uint32_t i = 0; i < constant->m_ValueArray.size(); ++i)
        if (slots[i].m_ID == id)
            return static_cast<int32_t>(i);
    return -1;
}

// A slot whose kind is none of those counted here, such as kUnsetValue, gets no room in any array.
ValueArray* CreateValueArray(const ValueArrayConstant& constant, memory::Allocator& allocator)
{
    void* memory = allocator.Allocate(sizeof(ValueArray), alignof(ValueArray));
    if (memory == nullptr)
        return nullptr;
    auto* values = new (memory) ValueArray();
    // The chain stops at the first array that cannot be filled; the arrays after it stay empty,
    // and DestroyValueArray then takes the record as it stands. The defaults here are repeated in
    // ResetValueArray and have to change together with it.
    const bool filled =
        FillOffsetArray(values->m_BoolValues, allocator, CountValueSlots(constant, kBoolValue, kTriggerValue),
                        false) &&
        FillOffsetArray(values->m_IntValues, allocator, CountValueSlots(constant, kIntValue), int32_t{0}) &&
        FillOffsetArray(values->m_FloatValues, allocator, CountValueSlots(constant, kFloatValue), 0.0f) &&
        FillOffsetArray(values->m_PositionValues, allocator, CountValueSlots(constant, kPositionValue),
                        float4{0, 0, 0, 0}) &&
        FillOffsetArray(values->m_QuaternionValues, allocator, CountValueSlots(constant, kQuaternionValue),
                        float4{0, 0, 0, 1}) &&
        FillOffsetArray(values->m_ScaleValues, allocator, CountValueSlots(constant, kScaleValue),
                        float4{1, 1, 1, 1});
    if (filled)
        return values;
    DestroyValueArray(values, allocator);
    return nullptr;
}

// Writes in place and keeps the lengths, so it allocates nothing and cannot fail.
void ResetValueArray(ValueArray& values)
{
    FillElements(values.m_BoolValues, false);
    FillElements(values.m_IntValues, int32_t{0});
    FillElements(values.m_FloatValues, 0.0f);
    FillElements(values.m_PositionValues, float4{0, 0, 0, 0});
    FillElements(values.m_QuaternionValues, float4{0, 0, 0, 1});
    FillElements(values.m_ScaleValues, float4{1, 1, 1, 1});
}

void DestroyValueArray(ValueArray* values, memory::Allocator& allocator)
{
    if (values == nullptr)
        return;
    // The arrays are freed first, because the fields that lead to them lie inside the record's own
    // block.
    FreeOffsetArray(values->m_BoolValues, allocator);
    FreeOffsetArray(values->m_IntValues, allocator);
    FreeOffsetArray(values->m_FloatValues, allocator);
    FreeOffsetArray(values->m_PositionValues, allocator);
    FreeOffsetArray(values->m_QuaternionValues, allocator);
    FreeOffsetArray(values->m_ScaleValues, allocator);
    allocator.Deallocate(values);
}

// Each kind is cut to the shorter side on its own, so a difference in the number of floats does
// not affect the rotations.
void ValueArrayCopy(const ValueArray& source, ValueArray& destination)
{
    CopyElements(source.m_BoolValues, destination.m_BoolValues);
    CopyElements(source.m_IntValues, destination.m_IntValues);
    CopyElements(source.m_FloatValues, destination.m_FloatValues);
    CopyElements(source.m_PositionValues, destination.m_PositionValues);
    CopyElements(source.m_QuaternionValues, destination.m_QuaternionValues);
    CopyElements(source.m_ScaleValues, destination.m_ScaleValues);
}
} // namespace halvane::animation
