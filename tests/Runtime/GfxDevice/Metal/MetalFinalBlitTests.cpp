/*
 * Checks the last step of a frame, which draws a source texture over a destination surface as one
 * quad. PrepareFinalBlit makes or reuses a pipeline that fits the destination's format, and
 * DoFinalBlit then draws through MetalRenderPasses, which holds the command buffer and the open
 * encoder. The passes need a command buffer before either a pass or the blit can be encoded. What
 * was drawn is read from the device's recorder after the commit, together with the validation log.
 */
#include "Runtime/GfxDevice/Metal/MetalFinalBlit.h"
#include "Runtime/GfxDevice/Metal/MetalRenderPasses.h"
#include "Runtime/GfxDevice/Metal/RenderSurfaceMetal.h"
#include "platform/metal/Buffer.h"
#include "platform/metal/CommandBuffer.h"
#include "platform/metal/CommandQueue.h"
#include "platform/metal/Device.h"
#include "platform/metal/Library.h"
#include "platform/metal/Recorder.h"
#include "platform/metal/StateObjects.h"
#include "platform/metal/Texture.h"
#include "platform/metal/ValidationLog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace
{
using metalkit::PixelFormat;

class MetalFinalBlitTest : public ::testing::Test
{
protected:
    RenderSurfaceMetal Surface(PixelFormat format, int width, int height, bool backBuffer)
    {
        metalkit::TextureDescriptor d;
        d.pixelFormat = format;
        d.width = width;
        d.height = height;
        RenderSurfaceMetal surface{};
        surface.width = width;
        surface.height = height;
        surface.samples = 1;
        surface.colorSurface = 1;
        surface.backBuffer = backBuffer ? 1 : 0;
        surface.texture = device->newTextureWithDescriptor(d);
        return surface;
    }

    std::shared_ptr<metalkit::Device> device = std::make_shared<metalkit::Device>("blit device");
    // Initialised from the device, so it has to be declared after it.
    MetalFinalBlit blit{device};
};

TEST_F(MetalFinalBlitTest, DisplaysOfOneFormatShareThePipelineAndAnotherFormatRebuildsIt)
{
    const RenderSurfaceMetal first = Surface(PixelFormat::BGRA8Unorm, 320, 240, true);
    const RenderSurfaceMetal second = Surface(PixelFormat::BGRA8Unorm, 640, 480, true);
    const RenderSurfaceMetal wide = Surface(PixelFormat::RGBA16Float, 320, 240, true);

    ASSERT_TRUE(blit.PrepareFinalBlit(first));
    // Taken by value, so it still names the first pipeline after the blit has moved on to another
    // one.
    const auto shared = blit.Pipeline();
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->label(), "Final Blit");
    EXPECT_EQ(shared->descriptor.colorAttachments[0].pixelFormat, PixelFormat::BGRA8Unorm);
    // Without blending the quad replaces what the destination held, and without a depth format the
    // pipeline suits a pass that has colour alone.
    EXPECT_FALSE(shared->descriptor.colorAttachments[0].blendingEnabled);
    EXPECT_EQ(shared->descriptor.depthAttachmentPixelFormat, PixelFormat::Invalid);
    EXPECT_EQ(shared->descriptor.sampleCount, 1u);
    EXPECT_EQ(shared->descriptor.vertexFunction->name(), "vprog");
    EXPECT_EQ(shared->descriptor.fragmentFunction->name(), "fshader");
    EXPECT_EQ(shared->descriptor.vertexDescriptor->attributes[0].format, metalkit::VertexFormat::Float4);
    // One Float4 is 16 bytes and carries both position and texture coordinate, so a single
    // attribute is enough for a vertex.
    EXPECT_EQ(shared->descriptor.vertexDescriptor->layouts[0].stride, 16u);

    // The size differs, 640 by 480 against 320 by 240, but the format is the same. Size plays no
    // part in the choice of pipeline.
    ASSERT_TRUE(blit.PrepareFinalBlit(second));
    EXPECT_EQ(blit.Pipeline(), shared);

    ASSERT_TRUE(blit.PrepareFinalBlit(wide));
    ASSERT_TRUE(blit.Pipeline());
    EXPECT_NE(blit.Pipeline(), shared);
    EXPECT_EQ(blit.Pipeline()->descriptor.colorAttachments[0].pixelFormat, PixelFormat::RGBA16Float);
}

// A display rendering at half its layer's size: the frame goes to an
// offscreen target, then the blit draws it over the drawable.
TEST_F(MetalFinalBlitTest, TheBlitIsARecordedQuadDrawIntoTheDestination)
{
    RenderSurfaceMetal drawable = Surface(PixelFormat::BGRA8Unorm, 320, 240, true);
    // Flagged as a back buffer but given no texture, so the blit has to work with colour alone.
    RenderSurfaceMetal depth{};
    depth.backBuffer = 1;
    RenderSurfaceMetal offscreen = Surface(PixelFormat::BGRA8Unorm, 160, 120, false);
    MetalRenderPasses passes(drawable, depth);
    auto queue = device->newCommandQueue();
    passes.SetCommandBuffer(queue->commandBuffer());
    RenderTargetSetup setup{};
    setup.color[0] = &offscreen;
    setup.colorCount = 1;
    setup.cubeFace = -1;
    passes.SetTargets(setup);
    // Opens the offscreen encoder. The blit then meets a pass that is still running and must end
    // it before it can start one on the drawable, since a command buffer has one open encoder at a
    // time.
    passes.EnsurePass();
    ASSERT_NE(passes.Encoder(), nullptr);

    ASSERT_TRUE(blit.PrepareFinalBlit(drawable));
    blit.DoFinalBlit(passes, offscreen.texture);
    // The blit also ends its own encoder, so a later draw would have to open a new pass.
    EXPECT_EQ(passes.Encoder(), nullptr);
    passes.CommitAndWait();

    const auto buffers = device->CommandRecorder().CommittedBuffers();
    ASSERT_EQ(buffers.size(), 1u);
    const auto& encoders = buffers[0].encoders;
    // The first encoder is the offscreen pass opened above, the second the blit's own.
    ASSERT_EQ(encoders.size(), 2u);
    EXPECT_TRUE(encoders[0].ended);
    const auto& pass = encoders[1].pass.colorAttachments[0];
    EXPECT_EQ(pass.texture, drawable.texture);
    // The quad covers the whole target, so loading the old contents would be wasted work. The
    // result must be stored, or it would be lost when the pass ends.
    EXPECT_EQ(pass.loadAction, metalkit::LoadAction::DontCare);
    EXPECT_EQ(pass.storeAction, metalkit::StoreAction::Store);
    EXPECT_TRUE(encoders[1].ended);

    // Points into the local list of buffers, which therefore has to outlive the checks below. If
    // several draws matched, the last would be kept.
    const metalkit::RecordedCall* draw = nullptr;
    for (const auto& call : encoders[1].calls)
        if (call.name == "drawIndexedPrimitivesindexCountindexTypeindexBufferindexBufferOffset")
            draw = &call;
    ASSERT_NE(draw, nullptr);
    // Six 16-bit indices from offset 0 make two triangles out of the four corners.
    EXPECT_EQ(draw->values, (std::vector<double>{double(metalkit::PrimitiveType::Triangle), 6,
                                                 double(metalkit::IndexType::UInt16), 0}));
    const metalkit::BoundState& bound = *draw->bound;
    EXPECT_EQ(bound.pipeline, blit.Pipeline());
    // With culling off, the winding of the two triangles cannot make the quad vanish.
    EXPECT_EQ(bound.cullMode, metalkit::CullMode::None);
    EXPECT_EQ(bound.fragmentTextures.at(0), offscreen.texture);
    const auto& quad = *bound.vertexBuffers.at(0).buffer;
    // Four vertices of 16 bytes each.
    ASSERT_EQ(quad.length(), 64u);
    // Each group of four is x, y, u, v. The top left corner (-1, 1) reads texel origin (0, 0) and
    // the bottom left (-1, -1) reads (0, 1): v runs against y because Metal puts a texture's
    // origin at the top while clip space points up.
    const float expected[16] = {-1, 1, 0, 0, -1, -1, 0, 1, 1, -1, 1, 1, 1, 1, 1, 0};
    EXPECT_EQ(std::memcmp(quad.contents(), expected, sizeof(expected)), 0);
    EXPECT_TRUE(device->Validation().Errors().empty());
}

TEST_F(MetalFinalBlitTest, ADrawableWithoutTextureGetsNoPass)
{
    RenderSurfaceMetal drawable{};
    drawable.backBuffer = 1;
    RenderSurfaceMetal depth{};
    MetalRenderPasses passes(drawable, depth);
    auto queue = device->newCommandQueue();
    passes.SetCommandBuffer(queue->commandBuffer());
    const RenderSurfaceMetal source = Surface(PixelFormat::BGRA8Unorm, 160, 120, false);

    // Preparing succeeds even though there is no texture to draw to, so a true result does not
    // promise that a pass will follow.
    EXPECT_TRUE(blit.PrepareFinalBlit(drawable));
    blit.DoFinalBlit(passes, source.texture);
    passes.CommitAndWait();
    const auto buffers = device->CommandRecorder().CommittedBuffers();
    // The command buffer is still committed, just with nothing encoded in it.
    ASSERT_EQ(buffers.size(), 1u);
    EXPECT_TRUE(buffers[0].encoders.empty());
    EXPECT_TRUE(device->Validation().Errors().empty());
}
} // namespace
