// A frame of a hundred thousand state objects and twenty thousand draws, each
// with its own colour: every draw reaches the command buffer reading its own
// constants, the constant buffers grow with the draws, and the pipeline and
// depth-stencil caches do not.
#include "platform/metal/Buffer.h"
#include "tests/Runtime/GfxDevice/Metal/MetalDeviceDrawsFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace
{
class MetalDeviceManyDraws : public MetalDeviceDraws
{
};

TEST_F(MetalDeviceManyDraws, EveryDrawOfAHugeFrameReadsItsOwnConstants)
{
    constexpr int kStateObjects = 100000;
    constexpr int kStatesPerDraw = 5;
    constexpr int kDraws = kStateObjects / kStatesPerDraw;
    StartFrame();
    for (int i = 0; i < kStateObjects; ++i)
    {
        GfxRasterState raster{};
        raster.depthBias = i;
        device->SetRasterState(device->CreateRasterState(raster));
        if (i % kStatesPerDraw != 0)
            continue;
        const float color[4] = {float(i / kStatesPerDraw), 0.0f, 0.0f, 1.0f};
        BindMaterial(color);
        DrawMesh();
    }
    EXPECT_EQ(device->PipelineStateCount(), 1u);
    EXPECT_LE(device->DepthStencilStateCount(), 1u);
    const metalkit::RecordedCommandBuffer recorded = FinishFrame();

    const auto draws = Draws(recorded);
    ASSERT_EQ(draws.size(), size_t(kDraws));
    std::set<const metalkit::Buffer*> buffers;
    for (int i = 0; i < kDraws; i += 97)
    {
        const auto& bound = draws[size_t(i)].bound->fragmentBuffers.at(0);
        buffers.insert(bound.buffer.get());
        float red = -1.0f;
        std::memcpy(&red, static_cast<const uint8_t*>(bound.buffer->contents()) + bound.offset, sizeof(red));
        EXPECT_EQ(red, float(i)) << "draw " << i;
    }
    // Each draw takes at most two blocks of two 256-byte regions.
    const size_t drawsPerBuffer = MetalConstantRing::kBufferSize / (2 * 512);
    EXPECT_LE(buffers.size(), kDraws / drawsPerBuffer + 2);
}
} // namespace
