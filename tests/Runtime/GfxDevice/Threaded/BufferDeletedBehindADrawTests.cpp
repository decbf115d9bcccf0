/*
 * Runs many short draws through the threaded client and deletes each draw's buffers straight after
 * issuing it, to check that deletion stays behind the draws in the command order. The client
 * forwards to a recording device that notes the bytes each draw read, and the test looks at those
 * notes after FinishRendering. The same test runs for both flag values.
 */
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClientFactory.h"
#include "tests/support/RecordingGfxDevice.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int32_t kRenderer = 11;
RecordingGfxDevice* g_Real = nullptr;

GfxDevice* MakeDevice(int32_t renderer, bool)
{
    // Nothing here deletes the real device; the pointer is kept so that the test can look at what
    // arrived.
    g_Real = new RecordingGfxDevice(renderer);
    return g_Real;
}

class BufferDeletedBehindADraw : public testing::TestWithParam<uint32_t>
{
protected:
    void SetUp() override
    {
        SetRealGfxDeviceFactory(kRenderer, &MakeDevice);
        device.reset(static_cast<GfxDeviceClient*>(CreateGfxDeviceClientOrDirect(kRenderer, GetParam())));
        ASSERT_NE(device, nullptr);
        SetGfxDevice(device.get());
    }
    void TearDown() override
    {
        device.reset();
        SetGfxDevice(nullptr);
        SetRealGfxDevice(nullptr);
        SetRealGfxDeviceFactory(kRenderer, nullptr);
        SetGfxThreadingMode(0);
    }

    ScopedGraphicsCaps caps;
    std::unique_ptr<GfxDeviceClient> device;
};

// The buffers are deleted while the draws naming them may not have run yet:
// each draw still reads the bytes its buffers held, then the buffers go.
TEST_P(BufferDeletedBehindADraw, EachDrawReadsItsBuffersBeforeTheyGo)
{
    // Compared as a difference, so buffers the device may own from set-up don't matter.
    const int before = g_Real->liveBuffers;
    const uint16_t indices[3] = {2, 1, 0};
    VertexChannelLayout layout{};
    layout.channels[kShaderChannelVertex] = {0, 0, 0, 1};
    VertexDeclaration* declaration = device->GetVertexDeclaration(layout);
    BindingSlotSet channels;
    channels.Bind(kShaderChannelVertex, 0);
    const DrawBuffersRange range = {kPrimitiveTriangles, 0, 3, 0, 0, 3, 0};
    constexpr int kDraws = 50;
    for (int draw = 0; draw < kDraws; ++draw)
    {
        // Twelve bytes make three vertices of stride 4, filled with the draw's number: draw 7 must
        // read twelve 7s, and a neighbour's data would show. The vector dies with the iteration,
        // so the client has to be done with its memory by then.
        const std::vector<uint8_t> vertices(12, uint8_t(draw));
        GfxBuffer* vertexBuffer = device->CreateVertexBuffer();
        GfxBuffer* indexBuffer = device->CreateIndexBuffer();
        device->UpdateBuffer(vertexBuffer, 0, 0, vertices.size(), vertices.data(), 0);
        device->UpdateBuffer(indexBuffer, 0, 0, sizeof(indices), indices, 0);
        const VertexStreamSource stream = {vertexBuffer, 4};
        device->DrawBuffers(indexBuffer, &stream, 1, &range, 1, declaration, channels);
        device->DeleteBuffer(vertexBuffer);
        device->DeleteBuffer(indexBuffer);
    }
    // Waits for the render thread, if there is one; until then g_Real->draws may be incomplete and
    // still changing.
    device->FinishRendering();

    ASSERT_EQ(g_Real->draws.size(), size_t(kDraws));
    for (int draw = 0; draw < kDraws; ++draw)
    {
        EXPECT_EQ(g_Real->draws[draw].vertices, std::vector<uint8_t>(12, uint8_t(draw))) << "draw " << draw;
        EXPECT_EQ(g_Real->draws[draw].indices, std::vector<uint16_t>(indices, indices + 3)) << "draw " << draw;
    }
    EXPECT_EQ(g_Real->liveBuffers, before);
}

INSTANTIATE_TEST_SUITE_P(Flags, BufferDeletedBehindADraw, testing::Values(0u, 1u),
                         [](const testing::TestParamInfo<uint32_t>& info) {
                             return "Flags" + std::to_string(info.param);
                         });
} // namespace
