/*
 * Takes drawables from a layer, clears and presents them, and checks the image the layer then
 * shows. The fixture's layer shares the device of the queue, and a present is recorded in the same
 * command buffer as the clear, so the image appears once that buffer has run. The other tests
 * cover drawables that are missing or lack a texture, a change of size or format, and textures
 * that refuse to be read back.
 */
#include "platform/metal/MetalLayer.h"
#include "tests/platform/metal/MetalKitTest.h"

using namespace metalkit;

class LayerTest : public MetalKitTest
{
protected:
    void SetUp() override
    {
        layer.device = device;
        // Switched off so that the textures' bytes may be read; the last test turns it on to see
        // the refusal.
        layer.framebufferOnly = false;
        layer.drawableSize = CGSize{4, 2};
    }

    // Fills the drawable without drawing anything: the clear on load writes the color, and storing
    // keeps it when the pass ends. The present is recorded after the pass and before the commit.
    void ClearAndPresent(const std::shared_ptr<Drawable>& drawable, ClearColor color)
    {
        auto buffer = queue->commandBuffer();
        RenderPassDescriptor pass;
        pass.colorAttachments[0].texture = drawable->texture();
        pass.colorAttachments[0].loadAction = LoadAction::Clear;
        pass.colorAttachments[0].storeAction = StoreAction::Store;
        pass.colorAttachments[0].clearColor = color;
        buffer->renderCommandEncoderWithDescriptor(pass)->endEncoding();
        buffer->presentDrawable(drawable);
        CommitAndWait(buffer);
    }

    MetalLayer layer;
};

TEST_F(LayerTest, APresentedDrawableBecomesTheLayersImageAfterItsBuffersWork)
{
    auto first = layer.nextDrawable();
    ASSERT_TRUE(first && first->texture());
    EXPECT_EQ(first->texture()->pixelFormat(), PixelFormat::BGRA8Unorm);
    EXPECT_EQ(first->texture()->width(), 4u);
    ClearAndPresent(first, ClearColor{0, 0, 1, 1});
    PresentedImage shown = layer.Presented();
    EXPECT_EQ(shown.presentCount, 1u);
    EXPECT_EQ(shown.width, 4u);
    // The first texel. Bytes lie in the order blue, green, red, alpha, so opaque blue reads 255,
    // 0, 0, 255.
    EXPECT_EQ(std::vector<unsigned char>(shown.bytes.begin(), shown.bytes.begin() + 4),
              (std::vector<unsigned char>{255, 0, 0, 255}));

    auto second = layer.nextDrawable();
    EXPECT_NE(second->texture(), first->texture()) << "drawables rotate over their textures";
    ClearAndPresent(second, ClearColor{0, 1, 0, 1});
    shown = layer.Presented();
    EXPECT_EQ(shown.presentCount, 2u);
    // The last texel this time, which shows that the clear reached the far corner.
    EXPECT_EQ(std::vector<unsigned char>(shown.bytes.end() - 4, shown.bytes.end()),
              (std::vector<unsigned char>{0, 255, 0, 255}));
    const auto presents = device->CommandRecorder().CommittedBuffers();
    // Each ClearAndPresent commits one buffer, so index 1 is the second one, and it must name the
    // second drawable alone.
    EXPECT_EQ(presents[1].presentedDrawables, (std::vector<std::uint64_t>{second->objectId()}));
}

TEST_F(LayerTest, InjectedFaultsGiveNilDrawablesAndDrawablesWithoutTexture)
{
    // Both faults are set at once and used up one after the other: the first call gives no
    // drawable, the second one without a texture, the third a complete one.
    Faults().nilDrawables = 1;
    Faults().drawablesWithoutTexture = 1;
    EXPECT_EQ(layer.nextDrawable(), nullptr);
    auto bare = layer.nextDrawable();
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->texture(), nullptr);
    EXPECT_TRUE(layer.nextDrawable()->texture()) << "each fault counts down";

    MetalLayer noDevice;
    noDevice.drawableSize = CGSize{4, 4};
    EXPECT_EQ(noDevice.nextDrawable(), nullptr);
}

TEST_F(LayerTest, AResizedLayerHandsOutTexturesOfItsNewSize)
{
    // Makes a texture of the old size first, so one kept from before the change would show up in
    // the loop below.
    EXPECT_EQ(layer.nextDrawable()->texture()->height(), 2u);
    layer.drawableSize = CGSize{8, 6};
    layer.pixelFormat = PixelFormat::BGRA8Unorm_sRGB;
    for (int i = 0; i < 4; ++i)
    {
        auto texture = layer.nextDrawable()->texture();
        EXPECT_EQ(texture->height(), 6u);
        EXPECT_EQ(texture->pixelFormat(), PixelFormat::BGRA8Unorm_sRGB);
    }
}

TEST_F(LayerTest, AFramebufferOnlyLayersTexturesCannotBeReadBack)
{
    layer.framebufferOnly = true;
    auto drawable = layer.nextDrawable();
    // Room for 4 x 2 texels of 4 bytes, filled with a pattern that must survive, since a refused
    // read writes nothing.
    std::vector<unsigned char> bytes(32, 0x5A);
    drawable->texture()->getBytesbytesPerRowfromRegionmipmapLevel(bytes.data(), 16, RegionMake2D(0, 0, 4, 2), 0);
    EXPECT_EQ(bytes, std::vector<unsigned char>(32, 0x5A));
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("framebuffer-only"), std::string::npos);

    layer.framebufferOnly = false;
    // Reads from three drawables in a row. The error count stays at 1, so none of them still has a
    // texture from the time the flag was on.
    for (int i = 0; i < 3; ++i)
        layer.nextDrawable()->texture()->getBytesbytesPerRowfromRegionmipmapLevel(bytes.data(), 16,
                                                                                  RegionMake2D(0, 0, 4, 2), 0);
    EXPECT_EQ(Errors().size(), 1u);
}
