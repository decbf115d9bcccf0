/*
 * Reserves and commits two small blocks and reads the recorded device calls to see which buffers
 * were made. Small requests must still create buffers of the large minimum sizes, so that later
 * blocks fit into them.
 */
#include "Runtime/GfxDevice/Metal/DynamicVBOMetal.h"
#include "tests/support/RecordingGfxDevice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

namespace
{
using ::testing::Contains;

TEST(DynamicVBOMetalTest, BlocksArePackedIntoBuffersOfTheMetalMinimumSizes)
{
    RecordingGfxDevice device;
    std::unique_ptr<DynamicVBO> vbo(CreateDynamicVBOMetal(device));
    DynamicVBOChunkHandle first, second;
    ASSERT_TRUE(vbo->ReserveBlock(12, 3, 3, kPrimitiveTriangles, first));
    vbo->CommitBlock(first, 3, 3);
    ASSERT_TRUE(vbo->ReserveBlock(12, 3, 3, kPrimitiveTriangles, second));
    vbo->CommitBlock(second, 3, 3);

    EXPECT_THAT(device.calls, Contains("UpdateBuffer(4194304)"));
    EXPECT_THAT(device.calls, Contains("UpdateBuffer(65536)"));
    EXPECT_EQ(device.CountCalls("UpdateBuffer"), 2) << "the second block shares the first one's buffers";
    // The first block used 3 vertices of 12 bytes, so the second starts 36 bytes further on in the
    // same buffer, with no gap.
    EXPECT_EQ(static_cast<uint8_t*>(second.vertexData) - static_cast<uint8_t*>(first.vertexData), 36);
}
} // namespace
