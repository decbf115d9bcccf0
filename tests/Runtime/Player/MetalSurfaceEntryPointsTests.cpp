// The shell's Metal surfaces through the engine's entry points: a layer's
// textures wrapped as engine surfaces under texture ids, storage-less
// stand-ins, and freeing a surface the device still has chosen.
#include "Runtime/Player/DisplaySurfaceEntryPoints.h"
#include "platform/metal/Texture.h"
#include "tests/Runtime/Player/MetalDeviceOnShell.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
class MetalSurfaceEntryPoints : public MetalDeviceOnShell
{
protected:
    std::shared_ptr<metalkit::Texture> Texture(metalkit::PixelFormat format, int samples = 1)
    {
        metalkit::TextureDescriptor d;
        d.pixelFormat = format;
        d.width = 64;
        d.height = 32;
        d.sampleCount = samples;
        d.textureType = samples > 1 ? metalkit::TextureType::Type2DMultisample : metalkit::TextureType::Type2D;
        return kitDevice->newTextureWithDescriptor(d);
    }
    static RenderSurfaceMetal* Metal(RenderSurfaceBase* surface) { return static_cast<RenderSurfaceMetal*>(surface); }

    const RenderSurfaceDescription description{64, 32, 1, 4, 1};
};

// Each frame the shell wraps the frame's drawable into the surface it made
// before: the surface keeps its id, which names the new texture from then on.
TEST_F(MetalSurfaceEntryPoints, ALayersTexturesBecomeASurfaceWhoseIdNamesTheTextureOfTheFrame)
{
    const auto multisampled = Texture(metalkit::PixelFormat::BGRA8Unorm, 4);
    const auto firstDrawable = Texture(metalkit::PixelFormat::BGRA8Unorm);
    RenderSurfaceBase* color = SetupExternalColorSurfaceMTL(nullptr, multisampled, firstDrawable, description);
    ASSERT_NE(color, nullptr);
    EXPECT_EQ(color->colorSurface, 1);
    EXPECT_EQ(color->width, 64);
    EXPECT_EQ(color->height, 32);
    EXPECT_EQ(color->samples, 4);
    EXPECT_EQ(color->backBuffer, 1);
    EXPECT_EQ(Metal(color)->secondTexture, firstDrawable) << "the resolve target";
    const TextureID id = color->textureID;
    ASSERT_NE(id, 0);
    EXPECT_EQ(device->GetNativeTexturePointer(id), reinterpret_cast<intptr_t>(multisampled.get()));

    const auto nextDrawable = Texture(metalkit::PixelFormat::BGRA8Unorm);
    EXPECT_EQ(SetupExternalColorSurfaceMTL(color, nextDrawable, nullptr, description), color);
    EXPECT_EQ(color->textureID, id);
    EXPECT_EQ(device->GetNativeTexturePointer(id), reinterpret_cast<intptr_t>(nextDrawable.get()));

    const auto depthTexture = Texture(metalkit::PixelFormat::Depth32Float);
    const auto stencilTexture = Texture(metalkit::PixelFormat::Stencil8);
    RenderSurfaceBase* depth = SetupExternalDepthSurfaceMTL(nullptr, depthTexture, stencilTexture, description);
    ASSERT_NE(depth, nullptr);
    EXPECT_EQ(depth->colorSurface, 0);
    EXPECT_EQ(Metal(depth)->texture, depthTexture);
    EXPECT_EQ(Metal(depth)->secondTexture, stencilTexture);

    // A display without a target texture until its drawable comes: no storage.
    EXPECT_EQ(ResetRenderSurface(color, true, description), color);
    EXPECT_EQ(Metal(color)->texture, nullptr);
    EXPECT_EQ(color->textureID, 0);
    EXPECT_NE(color->flags & kSurfacePlatformFailed, 0u);
    EXPECT_EQ(device->GetNativeTexturePointer(id), 0) << "the old id names nothing";
    DestroyRenderSurface(color);
    DestroyRenderSurface(depth);
}

// The shell frees a display's surfaces when it makes them again; the device
// had them as the back buffer's source and as the chosen targets.
TEST_F(MetalSurfaceEntryPoints, FreeingTheChosenDisplaySurfacesLeavesTheDeviceOnItsOwnRecords)
{
    RenderSurfaceBase* color =
        SetupExternalColorSurfaceMTL(nullptr, Texture(metalkit::PixelFormat::BGRA8Unorm), nullptr, description);
    RenderSurfaceBase* depth =
        SetupExternalDepthSurfaceMTL(nullptr, Texture(metalkit::PixelFormat::Depth32Float), nullptr, description);
    RecreateDisplaySurface(color, depth);
    ASSERT_EQ(device->GetActiveRenderColorSurface(0), color);

    DestroyRenderSurface(color);
    DestroyRenderSurface(depth);
    EXPECT_EQ(device->GetActiveRenderColorSurface(0), device->GetBackBufferColorSurface());
    EXPECT_EQ(device->GetActiveRenderDepthSurface(), device->GetBackBufferDepthSurface());
    // A frame begun now copies no freed surface into the back buffer.
    device->BeginFrame();
    device->EndFrame();
}
} // namespace
