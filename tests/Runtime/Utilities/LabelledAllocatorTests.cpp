#include "Runtime/Utilities/LabelledAllocator.h"

#include "tests/support/RecordingAllocator.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace
{
TEST(LabelledAllocator, ContainerBlocksComeAndGoUnderTheLabel)
{
    RecordingAllocator recorder;
    {
        using Map = std::map<int, double, std::less<int>, LabelledAllocator<std::pair<const int, double>>>;
        Map map{LabelledAllocator<std::pair<const int, double>>(recorder.Label())};
        for (int i = 0; i < 10; ++i)
            map[i] = i * 0.5;
        EXPECT_EQ(recorder.LiveBlockCount(), 10u) << "one node per entry";

        std::vector<int, LabelledAllocator<int>> values{LabelledAllocator<int>(recorder.Label())};
        values.assign(100, 7);
        EXPECT_EQ(recorder.LiveBlockCount(), 11u);
        EXPECT_TRUE(recorder.IsLive(values.data()));
        EXPECT_EQ(map.at(9), 4.5);
    }
    EXPECT_EQ(recorder.LiveBlockCount(), 0u);
}

TEST(LabelledAllocator, AllocatorsAreEqualExactlyWhenTheirLabelsAre)
{
    EXPECT_TRUE(LabelledAllocator<int>(kMemVertexData) == LabelledAllocator<char>(kMemVertexData));
    EXPECT_FALSE(LabelledAllocator<int>(kMemVertexData) == LabelledAllocator<int>(kMemString));
}
} // namespace
