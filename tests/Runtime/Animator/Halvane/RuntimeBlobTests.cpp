/*
 * Writes a ValueArray into a blob and reads the copy back, to show that an array's count, and not
 * its offset, decides whether elements are written.
 */
#include "Runtime/Animator/Halvane/ValueArray.h"
#include "tests/support/AnimatorConstants.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
using namespace halvane::animation;

TEST(RuntimeBlobTests, AnEmptyArrayIsWrittenWithNoTargetWhateverItsOffsetHeld)
{
    float floats[2] = {0.5f, 1.5f};
    float4 positions[1] = {{1.0f, 2.0f, 3.0f, 0.0f}};
    ValueArray values;
    values.m_FloatValues.m_Count = 2;
    values.m_FloatValues.m_Data.Set(floats);
    values.m_PositionValues.m_Count = 1;
    values.m_PositionValues.m_Data.Set(positions);
    // A stale offset beside a count of 0.
    values.m_IntValues.m_Data.Set(reinterpret_cast<int32_t*>(floats));

    animator_constants::Blob<ValueArray> blob(values);
    const ValueArray& copy = blob.Get();
    // The record and two element blocks: nothing for the stale offset.
    EXPECT_EQ(blob.Size(), sizeof(ValueArray) + sizeof(floats) + sizeof(positions));
    EXPECT_EQ(copy.m_IntValues.size(), 0u);
    // Checked apart from the size, because a count of 0 alone would not show that the stale offset
    // was dropped.
    EXPECT_TRUE(copy.m_IntValues.m_Data.IsNull());
    EXPECT_TRUE(copy.m_BoolValues.m_Data.IsNull());
    ASSERT_EQ(copy.m_FloatValues.size(), 2u);
    // Reading the last element through the copy shows that its offset leads to the copied block.
    EXPECT_EQ(copy.m_FloatValues.data()[1], 1.5f);
    ASSERT_EQ(copy.m_PositionValues.size(), 1u);
    EXPECT_EQ(copy.m_PositionValues.data()[0].z, 3.0f);
}
} // namespace
