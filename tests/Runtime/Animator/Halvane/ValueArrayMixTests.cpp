#include "Runtime/Animator/Halvane/ValueArrayBlend.h"
#include "tests/support/AnimatorConstants.h"
#include "tests/support/CountingRecordAllocator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
using namespace halvane::animation;
using animator_constants::ValueConstantOfKinds;

// A mixer over three positions and three rotations whose inputs each write
// some of the slots; the output starts with stale numbers no input wrote.
class PartialInputs : public testing::Test
{
protected:
    PartialInputs()
    {
        for (uint32_t i = 0; i < 3; ++i)
        {
            output->m_PositionValues.data()[i] = float4{99, 99, 99, 99};
            output->m_QuaternionValues.data()[i] = float4{0, 0.6f, 0, -0.8f};
            defaults->m_PositionValues.data()[i] = float4{10, 0, 0, 0};
        }
    }

    // An input whose positions are `value` and whose rotations are `rotation`
    // on the slots `written` marks.
    void Accumulate(float weight, float value, const float4& rotation, std::vector<uint8_t> written)
    {
        ValueArray& input = *CreateValueArray(*constant, allocator);
        ValueArrayMask& mask = *CreateValueArrayMask(*constant, allocator);
        for (uint32_t i = 0; i < 3; ++i)
        {
            input.m_PositionValues.data()[i] = float4{value, 2 * value, 0, 0};
            input.m_QuaternionValues.data()[i] = rotation;
            mask.m_PositionValues.data()[i] = written[i];
            mask.m_QuaternionValues.data()[i] = written[i];
        }
        ValueArrayAccumulate(*output, *weights, *outputMask, input, mask, weight);
    }

    CountingAllocator allocator;
    ValueArrayConstant* constant =
        ValueConstantOfKinds({kPositionValue, kPositionValue, kPositionValue, kQuaternionValue,
                              kQuaternionValue, kQuaternionValue},
                             allocator);
    ValueArray* defaults = CreateValueArray(*constant, allocator);
    ValueArray* output = CreateValueArray(*constant, allocator);
    ValueArrayMask* outputMask = CreateValueArrayMask(*constant, allocator);
    ValueArrayWeight* weights = CreateValueArrayWeight(*constant, allocator);
};

TEST_F(PartialInputs, EachSlotSumsOnlyTheInputsThatWroteIt)
{
    ClearValueArrayMask(*outputMask);
    const float h = std::sqrt(0.5f);
    // One slot, then all, then the last two: the later inputs reach slots
    // the earlier ones left, and add to some already summed.
    Accumulate(0.25f, 4.0f, float4{0, 0, 0, 1}, {1, 0, 0});
    Accumulate(0.5f, 2.0f, float4{0, h, 0, h}, {1, 1, 1});
    Accumulate(0.125f, 8.0f, float4{0, -h, 0, -h}, {0, 1, 1});
    const std::vector<float> totals(weights->m_PositionValues.data(), weights->m_PositionValues.data() + 3);
    EXPECT_EQ(totals, (std::vector<float>{0.75f, 0.625f, 0.625f}));
    const std::vector<uint8_t> reached(outputMask->m_PositionValues.data(),
                                       outputMask->m_PositionValues.data() + 3);
    EXPECT_EQ(reached, (std::vector<uint8_t>{1, 1, 1}));

    ValueArrayBlendFinish(*output, *outputMask, *weights, defaults);
    const float4* p = output->m_PositionValues.data();
    EXPECT_NEAR(p[0].x, 0.25f * 4 + 0.5f * 2 + 0.25f * 10, 1e-5f);
    EXPECT_NEAR(p[1].x, 0.5f * 2 + 0.125f * 8 + 0.375f * 10, 1e-5f);
    EXPECT_NEAR(p[2].y, 0.5f * 4 + 0.125f * 16, 1e-5f);
    EXPECT_NEAR(p[2].w, 0.0f, 1e-5f); // the stale 99 is gone
    // Slot 1's second rotation is the first one's negation: summed on one
    // hemisphere they add up instead of cancelling, and the identity default
    // fills the rest.
    const float4& q = output->m_QuaternionValues.data()[1];
    const float y = 0.625f * h, w = 0.625f * h + 0.375f, length = std::sqrt(y * y + w * w);
    EXPECT_NEAR(q.y, y / length, 1e-4f);
    EXPECT_NEAR(q.w, w / length, 1e-4f);
}

TEST_F(PartialInputs, AnInputWritingNothingLeavesEverySlotAsItWas)
{
    ClearValueArrayMask(*outputMask);
    Accumulate(0.5f, 4.0f, float4{0, 0, 0, 1}, {0, 0, 0});
    EXPECT_EQ(output->m_PositionValues.data()[0].x, 99.0f);
    EXPECT_EQ(outputMask->m_PositionValues.data()[0], 0);
    ValueArrayBlendFinish(*output, *outputMask, *weights, defaults);
    EXPECT_EQ(output->m_PositionValues.data()[2].x, 99.0f);
    EXPECT_EQ(output->m_QuaternionValues.data()[2].w, -0.8f);
}
} // namespace
