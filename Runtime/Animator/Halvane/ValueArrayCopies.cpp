/*
 * Moves stored values between value arrays without blending them. Gather and scatter both walk
 * slots in order and hand each pair to one per-slot copy, which requires equal kinds; they differ
 * in which side the map names. The masked copy and the mask copy use no slots and pair elements by
 * index, kind by kind, so their arrays need a common layout.
 */
#include "Runtime/Animator/Halvane/ValueArrayCopies.h"

#include <algorithm>

namespace halvane::animation
{
namespace
{
template <class T>
void CopyElement(const OffsetArray<T>& from, uint32_t fromIndex, OffsetArray<T>& to, uint32_t toIndex)
{
    if (fromIndex < from.size() && toIndex < to.size())
        to.data()[toIndex] = from.data()[fromIndex];
}

// One type serves both sides, so the caller must have found the kinds equal. Indices count within
// a kind's array, not across slots. Bools and triggers share m_BoolValues, and a kind without a
// case copies nothing.
void CopySlotValue(uint32_t type, const ValueArray& from, uint32_t fromIndex, ValueArray& to,
                   uint32_t toIndex)
{
    switch (type)
    {
    case kFloatValue:
        CopyElement(from.m_FloatValues, fromIndex, to.m_FloatValues, toIndex);
        break;
    case kIntValue:
        CopyElement(from.m_IntValues, fromIndex, to.m_IntValues, toIndex);
        break;
    case kBoolValue:
    case kTriggerValue:
        CopyElement(from.m_BoolValues, fromIndex, to.m_BoolValues, toIndex);
        break;
    case kPositionValue:
        CopyElement(from.m_PositionValues, fromIndex, to.m_PositionValues, toIndex);
        break;
    case kQuaternionValue:
        CopyElement(from.m_QuaternionValues, fromIndex, to.m_QuaternionValues, toIndex);
        break;
    case kScaleValue:
        CopyElement(from.m_ScaleValues, fromIndex, to.m_ScaleValues, toIndex);
        break;
    default:
        break;
    }
}

void CopyMatchingSlot(const ValueArrayConstant& sourceConstant, int32_t sourceSlot, const ValueArray& source,
                      const ValueArrayConstant& destinationConstant, int32_t destinationSlot,
                      ValueArray& destination)
{
    const ValueConstant* from = ElementAt(sourceConstant.m_ValueArray, sourceSlot);
    const ValueConstant* to = ElementAt(destinationConstant.m_ValueArray, destinationSlot);
    // Slot numbers give way to each side's own m_Index here: slot 5 may be float 2 in the source
    // while its partner is float 0 in the destination.
    if (from != nullptr && to != nullptr && from->m_Type == to->m_Type)
        CopySlotValue(from->m_Type, source, from->m_Index, destination, to->m_Index);
}

template <class T>
void MaskedCopy(const OffsetArray<T>& from, OffsetArray<T>& to, const OffsetArray<uint8_t>& mask)
{
    for (uint32_t i = 0, n = std::min({from.size(), to.size(), mask.size()}); i < n; ++i)
        if (mask.data()[i])
            to.data()[i] = from.data()[i];
}

void CopyEntries(OffsetArray<uint8_t>& to, const OffsetArray<uint8_t>& from)
{
    const uint32_t common = std::min(to.size(), from.size());
    if (common != 0)
        std::copy_n(from.data(), common, to.data());
    // Stale marks must not survive past the source's end: with 5 entries and a source of 3,
    // entries 0 to 2 are copied and 3 and 4 become 0.
    if (to.size() > common)
        std::fill(to.data() + common, to.data() + to.size(), uint8_t{0});
}

} // namespace

ValueArrayConstant* CopyValueArrayConstant(const ValueArrayConstant& source, uint32_t count,
                                           memory::Allocator& allocator)
{
    ValueArrayConstant* copy = CreateValueArrayConstant(kUnsetValue, count, allocator);
    if (copy == nullptr)
        return nullptr;
    ValueConstant* slots = copy->m_ValueArray.data();
    // Slots are copied whole, m_Index included, so a kept slot still names the same element of its
    // kind. With 3 source slots and a count of 5, slots 3 and 4 get ValueConstant{}; with a count
    // of 2, the third is dropped.
    for (uint32_t i = 0; i < copy->m_ValueArray.size(); ++i)
        slots[i] = i < source.m_ValueArray.size() ? source.m_ValueArray.data()[i] : ValueConstant{};
    return copy;
}

void ValueArrayGather(const ValueArrayConstant& sourceConstant, const ValueArray& source,
                      const ValueArrayConstant& destinationConstant, ValueArray& destination,
                      std::span<const int32_t> map)
{
    const size_t count = std::min<size_t>(map.size(), destinationConstant.m_ValueArray.size());
    // With the map {3, -1}, slot 0 takes source slot 3 and slot 1 keeps its value, as do slots
    // beyond a short map.
    for (size_t i = 0; i < count; ++i)
        CopyMatchingSlot(sourceConstant, map[i], source, destinationConstant, static_cast<int32_t>(i),
                         destination);
}

void ValueArrayScatter(const ValueArrayConstant& sourceConstant, const ValueArray& source,
                       const ValueArrayConstant& destinationConstant, ValueArray& destination,
                       std::span<const int32_t> map)
{
    const size_t count = std::min<size_t>(map.size(), sourceConstant.m_ValueArray.size());
    // Entries may name the same destination slot, and the later source slot then wins: with {2,
    // -1, 2}, source slot 2 overwrites what slot 0 left, if the kinds match.
    for (size_t i = 0; i < count; ++i)
        CopyMatchingSlot(sourceConstant, static_cast<int32_t>(i), source, destinationConstant, map[i],
                         destination);
}

void ValueArrayMaskedCopy(const ValueArray& source, ValueArray& destination, const ValueArrayMask& mask)
{
    ForEachKind([](const auto& from, auto& to, const OffsetArray<uint8_t>& marked)
                { MaskedCopy(from, to, marked); },
                source, destination, mask);
}

void CopyValueArrayMask(ValueArrayMask& destination, const ValueArrayMask& source)
{
    ForEachKind(CopyEntries, destination, source);
}

void SetValueArrayWeight(ValueArrayWeight& weights, float value)
{
    SetEveryEntry(weights, value);
}
} // namespace halvane::animation
