#include "Runtime/Lighting/LightManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
TEST(LightManager, AHundredThousandLightsLinkWalkAndUnlinkInAnyOrder)
{
    constexpr size_t kCount = 100000;
    std::vector<std::unique_ptr<LightListNode>> nodes;
    {
        LightManager manager;
        for (size_t i = 0; i < kCount; ++i)
        {
            nodes.push_back(std::make_unique<LightListNode>(nullptr));
            manager.AddLight(*nodes.back());
        }
        EXPECT_EQ(manager.CountLights(), kCount);
        // Adding a linked light moves it to the tail.
        manager.AddLight(*nodes.front());
        EXPECT_EQ(manager.CountLights(), kCount);
        // Every other node goes away first; the manager's end unlinks the rest.
        for (size_t i = 1; i < kCount; i += 2)
            nodes[i].reset();
        EXPECT_EQ(manager.CountLights(), kCount / 2);
    }
    for (const auto& node : nodes)
    {
        if (node)
        {
            EXPECT_FALSE(node->IsLinked());
        }
    }
}
} // namespace
