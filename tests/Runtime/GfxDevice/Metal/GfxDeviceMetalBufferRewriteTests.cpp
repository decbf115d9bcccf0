// A dynamic buffer filled again after a draw that read it, in the same frame
// or while the queue still holds that draw's frame: the draw keeps the bytes
// it was recorded with.
#include "platform/metal/Buffer.h"
#include "tests/Runtime/GfxDevice/Metal/MetalDeviceDrawsFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
const float kColor[4] = {0.0f, 1.0f, 0.0f, 1.0f};

class MetalDeviceBufferRewrite : public MetalDeviceDraws
{
protected:
    // The mesh's bytes, every one `value`.
    static std::vector<uint8_t> MeshBytes(uint8_t value)
    {
        return std::vector<uint8_t>(kVertices * kStride, value);
    }
    // Replaces the whole content through the device, the way a caller would, and does not touch
    // the buffer object directly.
    void Fill(int usageMode, uint8_t value)
    {
        const std::vector<uint8_t> bytes = MeshBytes(value);
        device->UpdateBuffer(vertexBuffer, usageMode, 0, bytes.size(), bytes.data(), 0);
    }
    // Reads the storage the draw recorded, at vertex buffer slot 1. It is called after the frame
    // is finished, so a later fill of the same storage would show up here as the wrong byte.
    static uint8_t FirstByteDrawn(const metalkit::RecordedCall& draw)
    {
        return static_cast<const uint8_t*>(draw.bound->vertexBuffers.at(1).buffer->contents())[0];
    }
};

constexpr int kDynamicUsages[] = {1, 2};

TEST_F(MetalDeviceBufferRewrite, ADrawKeepsTheBytesOfItsFrameWhenTheBufferIsFilledAgain)
{
    for (const int usage : kDynamicUsages)
    {
        StartFrame();
        BindMaterial(kColor);
        Fill(usage, 0x11);
        DrawMesh();
        // The first draw refers to its storage and holds no copy of the bytes. Filling that
        // storage in place would make both draws read 0x22.
        Fill(usage, 0x22);
        DrawMesh();
        const auto draws = Draws(FinishFrame());

        ASSERT_EQ(draws.size(), 2u);
        EXPECT_EQ(FirstByteDrawn(draws[0]), 0x11) << "usage " << usage;
        EXPECT_EQ(FirstByteDrawn(draws[1]), 0x22) << "usage " << usage;
    }
}

TEST_F(MetalDeviceBufferRewrite, AHeldFramesDrawKeepsItsBytesWhenTheNextFrameFillsTheBuffer)
{
    for (const int usage : kDynamicUsages)
    {
        // Holding the queue before the commit keeps the first frame pending while the next one
        // fills the buffer.
        queue->Hold();
        StartFrame();
        BindMaterial(kColor);
        Fill(usage, 0x33);
        DrawMesh();
        // The frame is closed by hand, in this order, so that it is committed while the queue is
        // still held.
        device->EndFrame();
        device->PresentFrame();
        device->EndFrameCommandBuffer()->commit();

        StartFrame();
        Fill(usage, 0x44);
        DrawMesh();
        queue->Release();
        // Has to be taken before FinishFrame, while the held frame is still the last one
        // committed.
        const auto held = Committed().back();
        const auto next = Draws(FinishFrame());

        ASSERT_EQ(Draws(held).size(), 1u);
        EXPECT_EQ(FirstByteDrawn(Draws(held)[0]), 0x33) << "usage " << usage;
        ASSERT_EQ(next.size(), 1u);
        EXPECT_EQ(FirstByteDrawn(next[0]), 0x44) << "usage " << usage;
    }
}
} // namespace
