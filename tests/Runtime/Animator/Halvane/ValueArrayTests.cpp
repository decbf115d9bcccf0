/*
 * Checks how value arrays are created, reset, laid out as a blob and copied, and how a slot is
 * looked up by id. All tests but the copy test start from OneSlotPerKind and its seven-slot table.
 * Arrays are compared whole through Elements and Floats, so a missing or extra element fails just
 * as a wrong one does. A slot's position in the table and its index in the typed array are
 * separate numbers, and the lookup answers with the position.
 */
#include "Runtime/Animator/Halvane/ValueArray.h"
#include "tests/support/AnimatorConstants.h"
#include "tests/support/CountingRecordAllocator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
using namespace halvane::animation;
using animator_constants::Blob;

// Flattens each vector into its x, y, z and w lanes, so two slots give eight floats and a failed
// comparison prints plain numbers.
std::vector<float> Floats(const OffsetArray<float4>& array)
{
    std::vector<float> lanes;
    for (uint32_t i = 0; i < array.size(); ++i)
        lanes.insert(lanes.end(),
                     {array.data()[i].x, array.data()[i].y, array.data()[i].z, array.data()[i].w});
    return lanes;
}

template <class T>
std::vector<T> Elements(const OffsetArray<T>& array)
{
    // An array without elements becomes an empty vector without its data pointer being asked for.
    return array.size() != 0 ? std::vector<T>(array.data(), array.data() + array.size()) : std::vector<T>{};
}

// One slot of every kind, ids 10, 11, ... in table order.
ValueArrayConstant* OneSlotPerKind(halvane::memory::Allocator& allocator)
{
    const uint32_t kinds[] = {kBoolValue,       kIntValue,   kFloatValue,  kPositionValue,
                              kQuaternionValue, kScaleValue, kTriggerValue};
    // The kind passed here is only a placeholder: the loop below gives each slot its own type
    // before the table is used.
    ValueArrayConstant* constant = CreateValueArrayConstant(kUnsetValue, std::size(kinds), allocator);
    uint32_t boolIndex = 0;
    for (uint32_t i = 0; i < std::size(kinds); ++i)
    {
        ValueConstant& slot = constant->m_ValueArray.data()[i];
        slot.m_Type = kinds[i];
        slot.m_ID = 10 + i;
        // Bools and triggers share the bool array, so they count up together: the bool gets index
        // 0 and the trigger index 1. Each other kind occurs once and sits at index 0 of its own
        // array; listing one of them twice would need a counter for it too.
        slot.m_Index = kinds[i] == kBoolValue || kinds[i] == kTriggerValue ? boolIndex++ : 0;
    }
    return constant;
}

TEST(ValueArray, StartsAtEachKindsDefault)
{
    CountingAllocator allocator;
    ValueArray* values = CreateValueArray(*OneSlotPerKind(allocator), allocator);
    ASSERT_NE(values, nullptr);
    // Two elements, because the trigger's slot lies in this array beside the bool's.
    EXPECT_EQ(Elements(values->m_BoolValues), (std::vector<bool>{false, false}));
    EXPECT_EQ(Elements(values->m_IntValues), (std::vector<int32_t>{0}));
    EXPECT_EQ(Elements(values->m_FloatValues), (std::vector<float>{0.0f}));
    EXPECT_EQ(Floats(values->m_PositionValues), (std::vector<float>{0, 0, 0, 0}));
    // All zeros would be no valid rotation, and a zero scale would collapse what it is applied to,
    // so these two kinds start at the identity and at ones.
    EXPECT_EQ(Floats(values->m_QuaternionValues), (std::vector<float>{0, 0, 0, 1}));
    EXPECT_EQ(Floats(values->m_ScaleValues), (std::vector<float>{1, 1, 1, 1}));
}

// A record kept across frames is reset instead of made again: after every
// slot was written it must read exactly as a fresh one.
TEST(ValueArray, ResetReadsAsAFreshArray)
{
    CountingAllocator allocator;
    const ValueArrayConstant& constant = *OneSlotPerKind(allocator);
    ValueArray& fresh = *CreateValueArray(constant, allocator);
    ValueArray& kept = *CreateValueArray(constant, allocator);
    // Each slot gets a value other than its default, so a kind the reset passed over would show up
    // below.
    std::fill_n(kept.m_BoolValues.data(), kept.m_BoolValues.size(), true);
    kept.m_IntValues.data()[0] = 7;
    kept.m_FloatValues.data()[0] = 2.5f;
    for (OffsetArray<float4>* vectors : {&kept.m_PositionValues, &kept.m_QuaternionValues, &kept.m_ScaleValues})
        vectors->data()[0] = float4{3, 4, 5, 6};

    ResetValueArray(kept);

    EXPECT_EQ(Elements(kept.m_BoolValues), Elements(fresh.m_BoolValues));
    EXPECT_EQ(Elements(kept.m_IntValues), Elements(fresh.m_IntValues));
    EXPECT_EQ(Elements(kept.m_FloatValues), Elements(fresh.m_FloatValues));
    EXPECT_EQ(Floats(kept.m_PositionValues), Floats(fresh.m_PositionValues));
    EXPECT_EQ(Floats(kept.m_QuaternionValues), Floats(fresh.m_QuaternionValues));
    EXPECT_EQ(Floats(kept.m_ScaleValues), Floats(fresh.m_ScaleValues));
}

TEST(ValueArray, ReadsBackEqualFromABlobAtAnotherAddress)
{
    CountingAllocator allocator;
    ValueArray& values = *CreateValueArray(*OneSlotPerKind(allocator), allocator);
    // Index 1 is the trigger's slot. Setting the last bool rather than the first catches a layout
    // that keeps only one element.
    values.m_BoolValues.data()[1] = true;
    values.m_IntValues.data()[0] = -7;
    values.m_FloatValues.data()[0] = 2.5f;
    values.m_PositionValues.data()[0] = float4{1, 2, 3, 4};
    values.m_QuaternionValues.data()[0] = float4{0.5f, 0.5f, 0.5f, 0.5f};
    values.m_ScaleValues.data()[0] = float4{2, 3, 4, 1};

    Blob<ValueArray> blob(values);
    Blob<ValueArray> copy(blob.Get()); // laid out again from the blob itself
    // Both placements are compared with the original values rather than with each other, so the
    // same error made twice cannot cancel out.
    for (ValueArray* placed : {&blob.Get(), &copy.Get()})
    {
        EXPECT_EQ(Elements(placed->m_BoolValues), Elements(values.m_BoolValues));
        EXPECT_EQ(Elements(placed->m_IntValues), Elements(values.m_IntValues));
        EXPECT_EQ(Elements(placed->m_FloatValues), Elements(values.m_FloatValues));
        EXPECT_EQ(Floats(placed->m_PositionValues), Floats(values.m_PositionValues));
        EXPECT_EQ(Floats(placed->m_QuaternionValues), Floats(values.m_QuaternionValues));
        EXPECT_EQ(Floats(placed->m_ScaleValues), Floats(values.m_ScaleValues));
    }
    EXPECT_EQ(copy.Size(), blob.Size());
}

TEST(ValueArray, FindValueIndexTakesTheFirstMatch)
{
    CountingAllocator allocator;
    ValueArrayConstant* constant = OneSlotPerKind(allocator);
    // Slot 5 had id 15 and now shares 12 with slot 2, so the search has to stop at the lower
    // position.
    constant->m_ValueArray.data()[5].m_ID = 12;
    EXPECT_EQ(FindValueIndex(constant, 12), 2);
    // The trigger with id 16 is found at table position 6, although its m_Index in the bool array
    // is 1.
    EXPECT_EQ(FindValueIndex(constant, 16), 6);
    EXPECT_EQ(FindValueIndex(constant, 99), -1);
    EXPECT_EQ(FindValueIndex(nullptr, 12), -1);
    EXPECT_EQ(FindValueIndex(CreateValueArrayConstant(kFloatValue, 0, allocator), 0), -1);
}

TEST(ValueArray, CopyTakesWhatBothArraysHold)
{
    CountingAllocator allocator;
    ValueArray& three = *CreateValueArray(*CreateValueArrayConstant(kFloatValue, 3, allocator), allocator);
    ValueArray& two = *CreateValueArray(*CreateValueArrayConstant(kFloatValue, 2, allocator), allocator);
    for (uint32_t i = 0; i < 3; ++i)
        three.m_FloatValues.data()[i] = 1.0f + i;
    // The copy stops at the shorter array, so the 3 in the third slot has nowhere to go and is
    // dropped.
    ValueArrayCopy(three, two);
    EXPECT_EQ(Elements(two.m_FloatValues), (std::vector<float>{1, 2}));
    two.m_FloatValues.data()[0] = 9.0f;
    // In the other direction slots 0 and 1 are overwritten, and slot 2 keeps its 3.
    ValueArrayCopy(two, three);
    EXPECT_EQ(Elements(three.m_FloatValues), (std::vector<float>{9, 2, 3}));
}
} // namespace
