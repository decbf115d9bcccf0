/*
 * Checks how a normalised time becomes a time within a clip, together with the position inside the
 * cycle and the number of cycles, for looping and held clips played either way.
 */
#include "Runtime/Animator/Halvane/ClipTime.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
using halvane::animation::ComputeClipTime;

TEST(ClipTime, WrapsLoopsHoldsOthersAndRunsBackwards)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct
    {
        const char* name;
        // The returned time is start plus the wrapped position times the length. With offset 0.5,
        // 0.75 becomes 1.25: one cycle and 0.25 left, so 1 + 0.25 * 2 = 1.5. A held clip ignores
        // the offset for its position but not for the cycles, where 0.6 + 0.5 gives 1. Playing
        // backwards mirrors the position, 0.25 to 0.75.
        float normalizedTime, start, stop, cycleOffset;
        bool loop;
        float direction;
        bool negative;
        float time, wrapped, cycles;
    } cases[] = {
        {"loop past one cycle", 1.25f, 0, 2, 0, true, 1, false, 0.5f, 0.25f, 1},
        {"no loop holds at the stop", 1.25f, 0, 2, 0, false, 1, false, 2.0f, 1.0f, 1},
        {"below 0 wraps back into the cycle", -0.25f, 0, 1, 0, true, 1, true, 0.75f, 0.75f, 0},
        {"backwards below 0", -0.25f, 0, 1, 0, true, -1, true, 0.25f, 0.25f, 0},
        {"only the direction's sign counts", -0.25f, 0, 1, 0, true, -0.1f, true, 0.25f, 0.25f, 0},
        {"cycle offset shifts a loop", 0.25f, 1, 3, 0.5f, true, 1, false, 2.5f, 0.75f, 0},
        {"cycle offset carries into a cycle", 0.75f, 1, 3, 0.5f, true, 1, false, 1.5f, 0.25f, 1},
        {"cycle offset leaves a held clip", 0.6f, 0, 2, 0.5f, false, 1, false, 1.2f, 0.6f, 1},
        {"no loop holds at the start", -3.0f, 0, 2, 0, false, 1, false, 0.0f, 0.0f, -3},
        {"no loop below 0 ignores negative", -0.25f, 0, 1, 0, false, 1, true, 0.0f, 0.0f, 0},
        {"no loop backwards", 0.25f, 0, 2, 0, false, -1, false, 1.5f, 0.75f, 0},
    };
    for (const auto& c : cases)
    {
        // No case expects -99, so an output that was never written shows up as a mismatch.
        float wrapped = -99.0f;
        float cycles = -99.0f;
        const float time = ComputeClipTime(c.normalizedTime, c.start, c.stop, c.cycleOffset, c.loop, c.direction,
                                           c.negative, wrapped, cycles);
        EXPECT_FLOAT_EQ(time, c.time) << c.name;
        EXPECT_FLOAT_EQ(wrapped, c.wrapped) << c.name;
        EXPECT_FLOAT_EQ(cycles, c.cycles) << c.name;
    }

    // A held clip given no number at all stays at its start.
    float wrapped;
    float cycles;
    // Comparisons with NaN are false, so limiting the position to 0 and 1 has to be written such
    // that NaN ends at 0. The cycle count is left unchecked here.
    EXPECT_EQ(ComputeClipTime(nan, 1, 3, 0, false, 1, false, wrapped, cycles), 1.0f);
    EXPECT_EQ(wrapped, 0.0f);
}
} // namespace
