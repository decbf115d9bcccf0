#include "Runtime/Audio/AudioCustomFilter.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// A script's block of `frames` frames handed back into an output of another
// width: each frame keeps its common channels, the rest are zero, and nothing
// is written past the output (a guard after it stays untouched).
TEST(AudioCustomFilter, AScriptsBlockFillsOnlyTheOutputsChannels)
{
    const struct
    {
        int in, out;
    } widths[] = {{2, 2}, {2, 1}, {6, 2}, {1, 2}};
    constexpr unsigned int kFrames = 4;
    constexpr float kGuard = 12345.0f;
    for (const auto& w : widths)
    {
        std::vector<float> block(kFrames * unsigned(w.in));
        for (size_t i = 0; i < block.size(); ++i)
            block[i] = float(i + 1);
        std::vector<float> output(kFrames * unsigned(w.out) + 8, kGuard);
        CopyFilterFrames(block.data(), w.in, output.data(), w.out, kFrames);
        for (unsigned int frame = 0; frame < kFrames; ++frame)
            for (int channel = 0; channel < w.out; ++channel)
            {
                const float expected = channel < w.in ? block[frame * unsigned(w.in) + unsigned(channel)] : 0.0f;
                EXPECT_EQ(output[frame * unsigned(w.out) + unsigned(channel)], expected)
                    << w.in << " into " << w.out << ", frame " << frame << ", channel " << channel;
            }
        for (size_t i = kFrames * unsigned(w.out); i < output.size(); ++i)
            EXPECT_EQ(output[i], kGuard) << w.in << " into " << w.out;
    }
}
} // namespace
