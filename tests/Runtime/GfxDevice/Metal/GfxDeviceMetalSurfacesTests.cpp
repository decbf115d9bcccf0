// The device's texture ids over its textures and surfaces: a render texture's
// id names its surface's texture, another id may share it, and the final blit
// draws whatever an id names into a display's drawable.
#include "Runtime/GfxDevice/TextureFormat.h"
#include "platform/metal/StateObjects.h"
#include "tests/Runtime/GfxDevice/Metal/MetalDeviceFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace
{
using metalkit::PixelFormat;

constexpr int kRenderTextureARGB32 = 0;

class MetalDeviceSurfaces : public MetalDeviceFixture
{
protected:
    metalkit::Texture* NativeOf(TextureID id) { return reinterpret_cast<metalkit::Texture*>(device->GetNativeTexturePointer(id)); }
};

TEST_F(MetalDeviceSurfaces, ARenderTexturesIdNamesItsSurfacesTextureUntilTheSurfaceGoes)
{
    const TextureID id = device->CreateTextureID();
    RenderSurfaceBase* surface = device->CreateRenderColorSurface(id, 16, 8, 1, 1, 2, kRenderTextureARGB32, 0);
    auto* metal = static_cast<RenderSurfaceMetal*>(surface);
    ASSERT_TRUE(metal->texture);
    EXPECT_EQ(NativeOf(id), metal->texture.get());
    EXPECT_EQ(metal->texture->pixelFormat(), PixelFormat::BGRA8Unorm);
    device->SetRenderSurfaceName(surface, "shadow map");
    EXPECT_EQ(metal->texture->label(), "shadow map");

    const std::weak_ptr<metalkit::Texture> texture = metal->texture;
    device->DestroyRenderSurface(surface);
    EXPECT_EQ(device->GetNativeTexturePointer(id), 0);
    EXPECT_TRUE(texture.expired());
}

// The lower-resolution blit texture registers the pointer of a surface's
// texture under its own id: it shares the surface's texture, so a surface
// made again (its old texture released) leaves no dangling pointer behind.
TEST_F(MetalDeviceSurfaces, ANativePointerTheDeviceHoldsIsSharedUnderTheNewId)
{
    const TextureID surfaceId = device->CreateTextureID();
    RenderSurfaceBase* surface = device->CreateRenderColorSurface(surfaceId, 4, 4, 1, 1, 2, kRenderTextureARGB32, 0);
    const TextureID blitId = device->CreateTextureID();
    device->RegisterNativeTexture(blitId, device->GetNativeTexturePointer(surfaceId), 2);
    metalkit::Texture* shared = NativeOf(blitId);
    ASSERT_NE(shared, nullptr);

    const std::weak_ptr<metalkit::Texture> texture = static_cast<RenderSurfaceMetal*>(surface)->texture;
    device->DestroyRenderSurface(surface);
    EXPECT_FALSE(texture.expired());
    EXPECT_EQ(NativeOf(blitId), shared);

    device->UnregisterNativeTexture(blitId);
    EXPECT_TRUE(texture.expired());
    EXPECT_EQ(device->GetNativeTexturePointer(blitId), 0);
}

TEST_F(MetalDeviceSurfaces, UploadsThroughTheDeviceFillTheTextureOfTheirIdAndShortDataMakesNone)
{
    const TextureID id = device->CreateTextureID();
    const std::vector<uint8_t> pixels(2 * 2 * 4, 0x7F);
    device->UploadTexture2D(id, 2, pixels.data(), pixels.size() - 1, 2, 2, kTexFormatRGBA32, 1, 0, 0, 0);
    EXPECT_EQ(device->GetNativeTexturePointer(id), 0);

    device->UploadTexture2D(id, 2, pixels.data(), pixels.size(), 2, 2, kTexFormatRGBA32, 1, 0, 0, 0);
    metalkit::Texture* texture = NativeOf(id);
    ASSERT_NE(texture, nullptr);
    std::vector<uint8_t> read(pixels.size());
    texture->getBytesbytesPerRowfromRegionmipmapLevel(read.data(), 8, metalkit::RegionMake2D(0, 0, 2, 2), 0);
    EXPECT_EQ(read, pixels);

    device->DeleteTexture(id);
    EXPECT_EQ(device->GetNativeTexturePointer(id), 0);
}

// A display at half its layer's size: the frame rendered offscreen is drawn
// over the drawable by the blit, through the id the engine names it by.
TEST_F(MetalDeviceSurfaces, TheSystemSurfaceBlitDrawsTheIdsTextureOverTheDrawable)
{
    RenderSurfaceMetal drawable = MakeSurface(PixelFormat::BGRA8Unorm, 320, 240, true, true);
    const TextureID offscreenId = device->CreateTextureID();
    RenderSurfaceBase* offscreen =
        device->CreateRenderColorSurface(offscreenId, 160, 120, 1, 1, 2, kRenderTextureARGB32, 0);
    const TextureID unknownId = device->CreateTextureID();

    device->BlitToSystemSurface(unknownId, *offscreen, &drawable);
    device->BlitToSystemSurface(offscreenId, *offscreen, &drawable);
    if (auto buffer = device->EndFrameCommandBuffer())
        buffer->commit();

    const auto buffers = Committed();
    ASSERT_EQ(buffers.size(), 1u);
    ASSERT_EQ(buffers[0].encoders.size(), 1u) << "a blit of an id naming nothing encodes nothing";
    const metalkit::RecordedEncoder& blit = buffers[0].encoders[0];
    EXPECT_EQ(blit.pass.colorAttachments[0].texture, drawable.texture);
    const metalkit::RecordedCall* draw =
        FindCall(blit, "drawIndexedPrimitivesindexCountindexTypeindexBufferindexBufferOffset");
    ASSERT_NE(draw, nullptr);
    EXPECT_EQ(draw->bound->fragmentTextures.at(0), static_cast<RenderSurfaceMetal*>(offscreen)->texture);
    ASSERT_TRUE(device->FinalBlit().Pipeline());
    EXPECT_EQ(device->FinalBlit().Pipeline()->descriptor.label, "Final Blit");
    device->DestroyRenderSurface(offscreen);
}
// A multisampled display target resolves into a plain texture when its pass
// stores: that one is drawn, as a multisampled texture cannot be sampled.
TEST_F(MetalDeviceSurfaces, TheBlitOfAMultisampledEngineSurfaceDrawsItsResolveTexture)
{
    RenderSurfaceMetal drawable = MakeSurface(PixelFormat::BGRA8Unorm, 320, 240, true, true);
    const auto samples = MakeTexture(PixelFormat::BGRA8Unorm, 160, 120, 4);
    const auto resolved = MakeTexture(PixelFormat::BGRA8Unorm, 160, 120);
    RenderSurfaceMetal* engine =
        device->Surfaces().SetupExternalColorSurface(nullptr, samples, resolved, {160, 120, 1, 4, 1});

    device->BlitToSystemSurface(engine->textureID, *engine, &drawable);
    if (auto buffer = device->EndFrameCommandBuffer())
        buffer->commit();

    const auto buffers = Committed();
    ASSERT_EQ(buffers.size(), 1u);
    ASSERT_EQ(buffers[0].encoders.size(), 1u);
    const metalkit::RecordedCall* draw =
        FindCall(buffers[0].encoders[0], "drawIndexedPrimitivesindexCountindexTypeindexBufferindexBufferOffset");
    ASSERT_NE(draw, nullptr);
    EXPECT_EQ(draw->bound->fragmentTextures.at(0), resolved);
    device->Surfaces().DestroyExternalSurface(engine);
}
} // namespace
