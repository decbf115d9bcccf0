/*
 * Binds scissor rectangles through MetalRenderPasses and reads back what the encoder holds.
 * Surface makes the records for a 100 by 80 back buffer pair and an offscreen texture; each case
 * picks a color target, opens a pass on it, sets one rectangle and compares. The cases share one
 * command buffer, which is committed after the device's validation log has been found empty.
 */
#include "Runtime/GfxDevice/Metal/MetalRenderPasses.h"
#include "Runtime/GfxDevice/Metal/RenderSurfaceMetal.h"
#include "platform/metal/CommandBuffer.h"
#include "platform/metal/CommandQueue.h"
#include "platform/metal/Device.h"
#include "platform/metal/RenderCommandEncoder.h"
#include "platform/metal/Texture.h"
#include "platform/metal/ValidationLog.h"

#include <climits>
#include <gtest/gtest.h>

#include <memory>

namespace
{
RenderSurfaceMetal Surface(metalkit::Device& device, metalkit::PixelFormat format, bool color, bool backBuffer)
{
    metalkit::TextureDescriptor d;
    d.pixelFormat = format;
    d.width = 100;
    d.height = 80;
    RenderSurfaceMetal surface{};
    surface.width = 100;
    surface.height = 80;
    surface.samples = 1;
    surface.colorSurface = color ? 1 : 0;
    surface.backBuffer = backBuffer ? 1 : 0;
    surface.texture = device.newTextureWithDescriptor(d);
    return surface;
}

// Rectangles the engine sets (a GUI clip partly off screen, a camera rect
// past the edge) may leave the target; Metal refuses a scissor that does,
// and the draws would keep the previous one. Each is cut to the target.
TEST(MetalScissorClip, ScissorsOutsideTheTargetAreCutToIt)
{
    auto device = std::make_shared<metalkit::Device>("scissor device");
    auto queue = device->newCommandQueue();
    RenderSurfaceMetal backColor = Surface(*device, metalkit::PixelFormat::BGRA8Unorm, true, true);
    RenderSurfaceMetal backDepth = Surface(*device, metalkit::PixelFormat::Depth32Float, false, true);
    RenderSurfaceMetal texture = Surface(*device, metalkit::PixelFormat::RGBA8Unorm, true, false);
    MetalRenderPasses passes{backColor, backDepth};
    passes.SetCommandBuffer(queue->commandBuffer());

    struct Case
    {
        const char* name;
        bool backBuffer;
        int rect[4];
        metalkit::ScissorRect expected;
    };
    // In a texture y is kept: 60 to 160 is cut to 60 to 80, height 20. In a back buffer y is
    // flipped as well: -30 to 20 is cut to 0 to 20, then measured from the other edge, 80 - 20 =
    // 60. An origin beyond the right edge gives an empty rectangle at that edge, x 100 and width
    // 0.
    const Case cases[] = {
        {"past the right and top", false, {50, 60, 100, 100}, {50, 60, 50, 20}},
        {"left of and below the origin", false, {-10, -20, 40, 50}, {0, 0, 30, 30}},
        {"wider than any target", false, {0, 0, INT_MAX, INT_MAX}, {0, 0, 100, 80}},
        {"a sum that wraps", false, {INT_MAX, 0, INT_MAX, 10}, {100, 0, 0, 10}},
        {"below a back buffer's bottom", true, {0, -30, 100, 50}, {0, 60, 100, 20}},
    };
    for (const Case& c : cases)
    {
        RenderTargetSetup setup{};
        setup.color[0] = c.backBuffer ? &backColor : &texture;
        setup.colorCount = 1;
        setup.cubeFace = -1;
        passes.SetTargets(setup);
        // The scissor is read back from the encoder, which must exist first, so targets and pass
        // come before SetScissor.
        passes.EnsurePass();
        ASSERT_NE(passes.Encoder(), nullptr) << c.name;
        passes.SetScissor(c.rect);
        // Neighbouring cases expect different rectangles, so one that was refused and left the
        // previous scissor bound would show here.
        const metalkit::ScissorRect& bound = passes.Encoder()->Bound().scissor;
        EXPECT_EQ(bound.x, c.expected.x) << c.name;
        EXPECT_EQ(bound.y, c.expected.y) << c.name;
        EXPECT_EQ(bound.width, c.expected.width) << c.name;
        EXPECT_EQ(bound.height, c.expected.height) << c.name;
    }
    EXPECT_TRUE(device->Validation().Errors().empty());
    passes.CommitAndWait();
}
} // namespace
