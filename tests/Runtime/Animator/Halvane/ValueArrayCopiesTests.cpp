/*
 * Checks copying between value arrays whose layouts differ, and copying or filling the constants,
 * masks and weights that go with them. Two numberings matter throughout: a slot is a position in
 * the whole layout, while an index counts within one kind. Maps speak in slots, whereas the masked
 * copy pairs elements by kind and index. Entries that fit nothing are skipped, so many checks look
 * for a value that was there before the call.
 */
#include "Runtime/Animator/Halvane/ValueArrayCopies.h"
#include "tests/support/AnimatorConstants.h"
#include "tests/support/CountingRecordAllocator.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using namespace halvane::animation;
using animator_constants::ValueConstantOfKinds;

// Turns a vector into something googletest can compare and print lane by lane. Exact equality is
// fine here because copying does no arithmetic.
std::vector<float> Lanes(const float4& v)
{
    return {v.x, v.y, v.z, v.w};
}

// Two arrays laid out differently: the source holds float, position, int,
// quaternion; the destination position, float, scale, float, bool. Values
// are numbered so each copied element shows where it came from.
class Between : public testing::Test
{
protected:
    // The two destination floats get values the source does not hold, so an untouched slot is told
    // apart from a copied one. Scale and bool keep what CreateValueArray gave them.
    Between()
    {
        source->m_FloatValues.data()[0] = 1.5f;
        source->m_PositionValues.data()[0] = float4{1, 2, 3, 0};
        source->m_IntValues.data()[0] = 42;
        source->m_QuaternionValues.data()[0] = float4{0.6f, 0, 0, 0.8f};
        destination->m_FloatValues.data()[0] = -1.0f;
        destination->m_FloatValues.data()[1] = -2.0f;
    }

    // Members are initialized in declaration order: the allocator first, then the constants that
    // use it, then the arrays made from those constants. Reordering them would read pointers not
    // yet set.
    CountingAllocator allocator;
    ValueArrayConstant* sourceConstant =
        ValueConstantOfKinds({kFloatValue, kPositionValue, kIntValue, kQuaternionValue}, allocator);
    ValueArrayConstant* destinationConstant =
        ValueConstantOfKinds({kPositionValue, kFloatValue, kScaleValue, kFloatValue, kBoolValue}, allocator);
    ValueArray* source = CreateValueArray(*sourceConstant, allocator);
    ValueArray* destination = CreateValueArray(*destinationConstant, allocator);
};

TEST_F(Between, GatherPullsEachSlotFromTheSourceSlotOfItsKindThatTheMapNames)
{
    // One entry per destination slot: a match, a match into the second float
    // (index 1 of its kind), a kind mismatch, none, and a slot past the
    // source.
    const int32_t map[] = {1, -1, 1, 0, 99};
    // Slot by slot: position takes source slot 1, the first float has -1 and stays, scale names a
    // position and is refused, the second float takes source slot 0, and the bool names slot 99 of
    // a four-slot source.
    ValueArrayGather(*sourceConstant, *source, *destinationConstant, *destination, map);
    EXPECT_EQ(Lanes(destination->m_PositionValues.data()[0]), (std::vector<float>{1, 2, 3, 0}));
    EXPECT_EQ(destination->m_FloatValues.data()[0], -1.0f);
    EXPECT_EQ(destination->m_FloatValues.data()[1], 1.5f);
    // Still the created scale of one, not the position 1, 2, 3 that the map pointed at.
    EXPECT_EQ(Lanes(destination->m_ScaleValues.data()[0]), (std::vector<float>{1, 1, 1, 1}));
    EXPECT_FALSE(destination->m_BoolValues.data()[0]);
}

TEST_F(Between, ScatterPushesEachSourceSlotToTheDestinationSlotTheMapNames)
{
    // One entry per source slot: the float to the second float slot, the
    // position onto the scale slot (kinds differ), the int nowhere, the
    // rotation past the destination.
    const int32_t map[] = {3, 2, -1, 7};
    // Here the map is indexed by source slot, so it has four entries where gather needed five.
    // Source slot 0 goes to destination slot 3, which is float index 1; slot 7 lies beyond the
    // five destination slots.
    ValueArrayScatter(*sourceConstant, *source, *destinationConstant, *destination, map);
    EXPECT_EQ(destination->m_FloatValues.data()[0], -1.0f);
    EXPECT_EQ(destination->m_FloatValues.data()[1], 1.5f);
    EXPECT_EQ(Lanes(destination->m_ScaleValues.data()[0]), (std::vector<float>{1, 1, 1, 1}));
    // No map entry names destination slot 0, so the position remains as created.
    EXPECT_EQ(Lanes(destination->m_PositionValues.data()[0]), (std::vector<float>{0, 0, 0, 0}));
}

TEST_F(Between, AShortMapCoversOnlyTheSlotsItHasEntriesFor)
{
    const int32_t map[] = {1};
    // The span carries the length, which is how the copy knows to stop after slot 0. The remaining
    // destination slots act as if unmapped, so the second float keeps its -2.
    ValueArrayGather(*sourceConstant, *source, *destinationConstant, *destination, std::span(map, 1));
    EXPECT_EQ(destination->m_PositionValues.data()[0].y, 2.0f);
    EXPECT_EQ(destination->m_FloatValues.data()[1], -2.0f);
}

TEST(ValueArrayMaskedCopy, CopiesMarkedElementsOverTheCommonPrefixAndNoBools)
{
    CountingAllocator allocator;
    ValueArrayConstant* small =
        ValueConstantOfKinds({kFloatValue, kFloatValue, kBoolValue, kIntValue}, allocator);
    ValueArrayConstant* large = ValueConstantOfKinds(
        {kFloatValue, kFloatValue, kFloatValue, kBoolValue, kIntValue, kQuaternionValue}, allocator);
    ValueArray& source = *CreateValueArray(*small, allocator);
    ValueArray& destination = *CreateValueArray(*large, allocator);
    source.m_FloatValues.data()[0] = 5.0f;
    source.m_FloatValues.data()[1] = 6.0f;
    source.m_BoolValues.data()[0] = true;
    source.m_IntValues.data()[0] = 9;
    // Built from the destination's layout, so it has entries for elements the source lacks. Those
    // entries stay marked and still must not cause a read past the source.
    ValueArrayMask& mask = *CreateValueArrayMask(*large, allocator);
    SetValueArrayMask(mask, 1);
    mask.m_FloatValues.data()[1] = 0;

    ValueArrayMaskedCopy(source, destination, mask);
    EXPECT_EQ(destination.m_FloatValues.data()[0], 5.0f);
    EXPECT_EQ(destination.m_FloatValues.data()[1], 0.0f); // not marked
    EXPECT_EQ(destination.m_FloatValues.data()[2], 0.0f); // past the source
    // The int is slot 3 in the small layout and slot 4 in the large one, but index 0 of its kind
    // in both, and that is what pairs them.
    EXPECT_EQ(destination.m_IntValues.data()[0], 9);
    EXPECT_FALSE(destination.m_BoolValues.data()[0]); // masks hold no bools
    // The source has no quaternion at all, so the created identity remains although the mask marks
    // it.
    EXPECT_EQ(destination.m_QuaternionValues.data()[0].w, 1.0f);
}

TEST(CopyValueArrayConstant, CopiesTheLeadingSlotsAndLeavesExtraSlotsOutOfEveryArray)
{
    CountingAllocator allocator;
    const ValueArrayConstant& source =
        *ValueConstantOfKinds({kPositionValue, kFloatValue, kFloatValue, kIntValue}, allocator);
    struct Case
    {
        // The number of slots asked for, which may be fewer or more than the four in the source,
        // followed by the element counts an array made from the copy should have.
        uint32_t count;
        uint32_t positions, floats, ints;
    };
    // Two slots keep the position and one float. Six slots give the same element counts as four,
    // since the two extra slots belong to no kind's array. Zero still yields a valid, empty
    // constant.
    for (const Case& c : {Case{2, 1, 1, 0}, Case{4, 1, 2, 1}, Case{6, 1, 2, 1}, Case{0, 0, 0, 0}})
    {
        ValueArrayConstant* copy = CopyValueArrayConstant(source, c.count, allocator);
        ASSERT_NE(copy, nullptr);
        ASSERT_EQ(copy->m_ValueArray.size(), c.count);
        // Bounded by both sizes: with a count of 6 there are only four source slots to compare
        // with.
        for (uint32_t i = 0; i < c.count && i < source.m_ValueArray.size(); ++i)
        {
            EXPECT_EQ(copy->m_ValueArray.data()[i].m_ID, source.m_ValueArray.data()[i].m_ID);
            EXPECT_EQ(copy->m_ValueArray.data()[i].m_Index, source.m_ValueArray.data()[i].m_Index);
        }
        const ValueArray& values = *CreateValueArray(*copy, allocator);
        EXPECT_EQ(values.m_PositionValues.size(), c.positions) << c.count;
        EXPECT_EQ(values.m_FloatValues.size(), c.floats) << c.count;
        EXPECT_EQ(values.m_IntValues.size(), c.ints) << c.count;
        // Id 103 is the int in slot 3, so it is found only once the copy reaches four slots;
        // counts 2 and 0 give -1.
        EXPECT_EQ(FindValueIndex(copy, 103), c.count > 3 ? 3 : -1) << c.count;
    }
}

TEST(CopyValueArrayMask, TakesTheSourceEntriesAndClearsThoseItLacks)
{
    CountingAllocator allocator;
    ValueArrayMask& source =
        *CreateValueArrayMask(*ValueConstantOfKinds({kFloatValue}, allocator), allocator);
    ValueArrayMask& destination = *CreateValueArrayMask(
        *ValueConstantOfKinds({kFloatValue, kFloatValue, kScaleValue}, allocator), allocator);
    // Starting from all ones makes the clearing visible: the second float and the scale have no
    // source entry and must drop to 0 rather than keep their old mark.
    SetValueArrayMask(destination, 1);
    source.m_FloatValues.data()[0] = 1;
    CopyValueArrayMask(destination, source);
    EXPECT_EQ(destination.m_FloatValues.data()[0], 1);
    EXPECT_EQ(destination.m_FloatValues.data()[1], 0);
    EXPECT_EQ(destination.m_ScaleValues.data()[0], 0);
}

TEST(SetValueArrayWeight, ReachesEveryBlendedKind)
{
    CountingAllocator allocator;
    ValueArrayWeight& weights = *CreateValueArrayWeight(
        *ValueConstantOfKinds(
            {kIntValue, kFloatValue, kPositionValue, kQuaternionValue, kScaleValue, kBoolValue}, allocator),
        allocator);
    // 0.25 is exact in binary, so the values can be compared for equality below.
    SetValueArrayWeight(weights, 0.25f);
    for (const OffsetArray<float>* kind :
         {&weights.m_IntValues, &weights.m_FloatValues, &weights.m_PositionValues,
          &weights.m_QuaternionValues, &weights.m_ScaleValues})
    {
        // Fatal, so that element 0 is not read from a kind whose array came out empty.
        ASSERT_EQ(kind->size(), 1u);
        EXPECT_EQ(kind->data()[0], 0.25f);
    }
}
} // namespace
