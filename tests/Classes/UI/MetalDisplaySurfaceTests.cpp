// The shell's Metal display surfaces over the Metal kit, with the recording
// engine standing in for the engine's surfaces: which texture the engine
// renders into for each layout, what the present blits and presents, and what
// a frame without a drawable or without its texture does. The texture cache's
// Metal half is checked here too, over the kit's pixel buffers.
#include "Classes/Orvex/RenderingAPI.h"
#include "Classes/UI/CVTextureCache.h"
#include "Classes/UI/MetalHelper.h"
#include "Classes/UI/OrvexAppController.h"
#include "Classes/UI/ShellCallbacksInstaller.h"
#include "Classes/UI/ShellPlatform.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "tests/support/engine/RecordingEngine.h"

#include "platform/foundation/AssertionHandler.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/metal/CommandBuffer.h"
#include "platform/metal/CommandQueue.h"
#include "platform/metal/Device.h"
#include "platform/metal/Faults.h"
#include "platform/metal/MetalLayer.h"
#include "platform/metal/PixelBuffer.h"
#include "platform/metal/Texture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace
{
using recording_engine::MetalTexturesOf;
using metalkit::PixelFormat;

// Width and height differ so that swapping them shows up, and both halve evenly to the 32 x 16
// render size used below.
constexpr uint32_t kLayerWidth = 64;
constexpr uint32_t kLayerHeight = 32;

// What a test asks of the display surface; Recreate copies it into the surface's fields. A msaa of
// 0 means a single sample, and the last two fields are switches of 0 or 1.
struct Layout
{
    uint32_t renderW; // 0: the layer's size
    uint32_t renderH;
    int32_t msaa;
    int32_t useTextureCache;
    int32_t srgb;
};

// Metal selected the way the shell selects it, and one display record over a
// 64 x 32 pixel layer, made as the display connection makes it.
class MetalDisplaySurface : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The recording, the faults and the noted assertion failures are shared by the process and
        // must be empty before a test counts anything in them.
        recording_engine::Reset();
        ResetRenderingState();
        metalkit::ResetFaults();
        foundation::TakeAssertionFailures();
        InstallShellCallbacks();
        foundation::DeviceProfile profile;
        profile.metalOffered = true;
        profile.systemVersion = "8.0";
        // The profile has to be in place before InitShellPlatformFlags runs, and the engine's
        // preferred API before SelectRenderingAPI; the assertion below stops the test if Metal was
        // not chosen.
        foundation::SetDeviceProfile(profile);
        InitShellPlatformFlags();
        recording_engine::GetKnobs().preferredAPIs = {kOrvexRenderingAPIMetal};
        OrvexAppController controller;
        controller.SelectRenderingAPI();
        ASSERT_EQ(GetSelectedRenderingAPI(), kOrvexRenderingAPIMetal);
        // Saved before InitRenderingMTL, since the flag is global and TearDown has to give back
        // the value from before.
        m_SavedMultisample = FrameMultisampleSupported;
        InitRenderingMTL();

        // The layer is held by the fixture as well as by the surface, so a test can read what was
        // presented. Queue and textures must belong to the surface's one device, so the queue is
        // made from it.
        layer = std::make_shared<metalkit::MetalLayer>();
        layer->drawableSize = {kLayerWidth, kLayerHeight};
        surface.layer = layer;
        surface.device = metalkit::CreateSystemDefaultDevice();
        surface.commandQueue = surface.device->newCommandQueue();
        surface.api = apiMetal;
    }

    void TearDown() override
    {
        // A test may stop between the start and the end of a frame, so the frame is ended first to
        // let go of its drawable; the surfaces are destroyed after that.
        EndFrameRenderingMTL(&surface);
        DestroySystemSurfaceMTL(&surface);
        DestroyTargetSurfaceMTL(&surface);
        DestroyDepthSurfaceMTL(&surface);
        DestroyEngineSurfacesMTL(&surface);
        FrameMultisampleSupported = m_SavedMultisample;
        ResetRenderingState();
        SetShellRenderingAPI(kOrvexRenderingAPINone);
        // The flags are worked out again after the default profile is back, otherwise later tests
        // would still see a device that offers Metal.
        foundation::SetDeviceProfile(foundation::DeviceProfile());
        InitShellPlatformFlags();
        // Some tests leave a fault status set when they end; clearing it here keeps it from
        // failing texture creation elsewhere.
        metalkit::ResetFaults();
        recording_engine::Reset();
    }

    // Builds the surfaces for a layout, on a fresh surface or over those of an earlier layout.
    // Tests call it repeatedly without destroying anything in between, so the create functions
    // have to replace or drop what they find.
    void Recreate(const Layout& layout)
    {
        surface.systemWidth = kLayerWidth;
        surface.systemHeight = kLayerHeight;
        // A size of 0 falls back to the layer's: {0, 0} gives a 64 x 32 target, {32, 16} a target
        // of a quarter of the pixels that needs scaling up to the layer.
        surface.targetWidth = layout.renderW > 0 ? layout.renderW : kLayerWidth;
        surface.targetHeight = layout.renderH > 0 ? layout.renderH : kLayerHeight;
        surface.msaaSampleCount = layout.msaa;
        surface.useTextureCache = layout.useTextureCache;
        surface.srgbWrite = layout.srgb;
        CreateSystemSurfaceMTL(&surface);
        CreateTargetSurfaceMTL(&surface);
        CreateDepthSurfaceMTL(&surface);
        // Comes last because the engine's surfaces are made over the textures that the steps
        // before it create.
        CreateEngineSurfacesMTL(&surface);
    }

    // The display's present at the end of a frame: the engine's frame command
    // buffer gets the drawable, then the engine commits it.
    void PresentAndCommit()
    {
        std::shared_ptr<metalkit::CommandBuffer> commandBuffer = surface.commandQueue->commandBuffer();
        // The knob holds a bare pointer, so the local shared pointer must keep the command buffer
        // alive until the knob is cleared at the end.
        recording_engine::GetKnobs().metalCommandBuffer = commandBuffer.get();
        PreparePresentMTL(&surface);
        PresentMTL(&surface);
        commandBuffer->commit();
        // Committed work may finish later; waiting here lets a test read the layer's presented
        // image straight after this call.
        surface.commandQueue->WaitUntilIdle();
        recording_engine::GetKnobs().metalCommandBuffer = nullptr;
    }

    // Turns a texture into a word that a table can hold and a failure can print, with separate
    // words for no texture and for one without a label.
    static std::string LabelOf(const std::shared_ptr<metalkit::Texture>& texture)
    {
        return texture == nullptr ? "none" : texture->label().empty() ? "unlabelled" : texture->label();
    }

    std::string Named(const std::shared_ptr<metalkit::Texture>& texture) const
    {
        // The drawable's texture is known by identity, not by label. The null check is needed
        // because between frames systemColorTexture is null too, and a null texture would then be
        // called "drawable".
        if (texture != nullptr && texture == surface.systemColorTexture)
            return "drawable";
        return LabelOf(texture);
    }

    std::shared_ptr<metalkit::MetalLayer> layer;
    OrvexDisplaySurfaceMTL surface;

private:
    bool m_SavedMultisample = false;
};

TEST_F(MetalDisplaySurface, EachLayoutRendersIntoItsTextureAndBlitsOnlyFromAnOffscreenTarget)
{
    // Two questions decide a row. A render size unlike the layer's needs targetColorRT and one
    // blit to the drawable; at the layer's size the drawable is used directly. With 4 samples the
    // engine draws into targetAAColorRT, which is resolved into whichever of those two textures
    // the size calls for. So "msaa 4 at half size" goes from targetAAColorRT to targetColorRT by
    // the resolve, then to the drawable by the blit.
    const struct
    {
        const char* name;
        Layout layout;
        const char* engineColor; // after the frame's start
        const char* engineResolve;
        const char* systemColor; // "none": no system surface
        size_t blits;
    } cases[] = {
        {"layer size", {0, 0, 0, 0, 0}, "drawable", "none", "none", 0},
        {"half size", {32, 16, 0, 0, 0}, "targetColorRT", "none", "drawable", 1},
        {"msaa 4 at layer size", {0, 0, 4, 0, 0}, "targetAAColorRT", "drawable", "none", 0},
        {"msaa 4 at half size", {32, 16, 4, 0, 0}, "targetAAColorRT", "targetColorRT", "drawable", 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The recorded blits add up over frames, so they are cleared for the count to belong to
        // this case.
        recording_engine::GetKnobs().systemSurfaceBlits.clear();
        Recreate(c.layout);
        // The drawable is fetched at the frame's start, so the engine's surfaces can be compared
        // with it only from here on.
        StartFrameRenderingMTL(&surface);
        ASSERT_NE(surface.systemColorTexture, nullptr);

        const recording_engine::MetalSurfaceTextures color = MetalTexturesOf(surface.engineColorBuffer);
        EXPECT_EQ(Named(color.texture), c.engineColor);
        EXPECT_EQ(Named(color.second), c.engineResolve);
        EXPECT_EQ(surface.engineColorBuffer->width, static_cast<int>(surface.targetWidth));
        // A layout's sample count of 0 reaches the engine as 1.
        EXPECT_EQ(surface.engineColorBuffer->samples, c.layout.msaa > 1 ? c.layout.msaa : 1);
        // System surfaces exist just where a blit needs a destination; without one the engine's
        // own surfaces already lead to the drawable.
        EXPECT_EQ(surface.systemColorBuffer == nullptr, std::string(c.systemColor) == "none");
        EXPECT_EQ(surface.systemDepthBuffer == nullptr, std::string(c.systemColor) == "none");
        if (surface.systemColorBuffer != nullptr)
        {
            EXPECT_EQ(Named(MetalTexturesOf(surface.systemColorBuffer).texture), c.systemColor);
            // The blit's destination keeps the layer's width of 64 even when the engine renders 32
            // wide.
            EXPECT_EQ(surface.systemColorBuffer->width, static_cast<int>(kLayerWidth));
        }
        if (surface.targetAAColorTexture != nullptr)
        {
            EXPECT_EQ(surface.targetAAColorTexture->textureType(), metalkit::TextureType::Type2DMultisample);
            EXPECT_EQ(surface.targetAAColorTexture->sampleCount(), 4u);
        }

        // Depth and stencil are their own textures of the render size and samples.
        const recording_engine::MetalSurfaceTextures depth = MetalTexturesOf(surface.engineDepthBuffer);
        ASSERT_NE(depth.texture, nullptr);
        ASSERT_NE(depth.second, nullptr);
        EXPECT_EQ(depth.texture->pixelFormat(), PixelFormat::Depth32Float);
        EXPECT_EQ(depth.second->pixelFormat(), PixelFormat::Stencil8);
        EXPECT_EQ(depth.texture->width(), surface.targetWidth);
        EXPECT_EQ(depth.texture->sampleCount(), c.layout.msaa > 1 ? 4u : 1u);

        PresentAndCommit();
        const auto& blits = recording_engine::GetKnobs().systemSurfaceBlits;
        ASSERT_EQ(blits.size(), c.blits);
        if (!blits.empty())
        {
            // The order is the source colour, the destination colour and the destination depth.
            const std::array<void*, 3> expected{surface.engineColorBuffer, surface.systemColorBuffer,
                                                surface.systemDepthBuffer};
            EXPECT_EQ(blits[0], expected);
        }
        EndFrameRenderingMTL(&surface);
        // The frame's end must drop the drawable and its texture, because the layer hands out a
        // limited number of drawables and a held one cannot be used again.
        EXPECT_EQ(surface.drawable, nullptr);
        EXPECT_EQ(surface.systemColorTexture, nullptr);
    }
}

TEST_F(MetalDisplaySurface, TheLayerTakesTheSurfacesFormatAndItsDeviceAndStaysReadable)
{
    // The second round works on the layer and surface of the first, so it also shows that a
    // changed sRGB setting reaches an existing layer.
    for (const int32_t srgb : {0, 1})
    {
        SCOPED_TRACE(srgb);
        Recreate({32, 16, 0, 0, srgb});
        const PixelFormat format = srgb != 0 ? PixelFormat::BGRA8Unorm_sRGB : PixelFormat::BGRA8Unorm;
        EXPECT_EQ(layer->pixelFormat, format);
        EXPECT_EQ(surface.colorFormat, static_cast<uint32_t>(format));
        EXPECT_EQ(layer->device, surface.device);
        // Metal lets a framebuffer-only texture serve as a render target and little else; turned
        // off, the drawable can also be read and copied.
        EXPECT_FALSE(layer->framebufferOnly);
        EXPECT_FALSE(layer->presentsWithTransaction);
        EXPECT_TRUE(layer->drawsAsynchronously);
        EXPECT_EQ(layer->backgroundColor, (std::array<double, 4>{0, 0, 0, 1}));
        // The half-size layout is used so that an offscreen target exists, which has to share the
        // layer's format.
        ASSERT_NE(surface.targetColorTexture, nullptr);
        EXPECT_EQ(surface.targetColorTexture->pixelFormat(), format);
        EXPECT_EQ(surface.targetColorTexture->width(), 32u);
        EXPECT_EQ(surface.targetColorTexture->height(), 16u);
    }
}

TEST_F(MetalDisplaySurface, AtLayerSizeWhatTheEngineRendersIsWhatTheLayerShows)
{
    Recreate({0, 0, 0, 0, 0});
    StartFrameRenderingMTL(&surface);
    // At the layer's size and without multisampling this is the drawable's own texture, so bytes
    // written to it should be shown with no blit between.
    const std::shared_ptr<metalkit::Texture> target = MetalTexturesOf(surface.engineColorBuffer).texture;
    ASSERT_NE(target, nullptr);
    // The engine's clear, made by hand: one BGRA colour edge to edge.
    const std::array<unsigned char, 4> bgra{0x10, 0x80, 0xF0, 0xFF};
    // Four bytes a pixel: 64 x 32 x 4 makes 8192 bytes, in rows of 256.
    std::vector<unsigned char> pixels(kLayerWidth * kLayerHeight * 4);
    for (size_t i = 0; i < pixels.size(); i += 4)
        std::memcpy(&pixels[i], bgra.data(), 4);
    target->replaceRegionmipmapLevelwithBytesbytesPerRow(metalkit::RegionMake2D(0, 0, kLayerWidth, kLayerHeight), 0,
                                                         pixels.data(), kLayerWidth * 4);
    PresentAndCommit();

    const metalkit::PresentedImage shown = layer->Presented();
    EXPECT_EQ(shown.presentCount, 1u);
    EXPECT_EQ(shown.width, kLayerWidth);
    // The whole image is compared, so a shifted, flipped or converted copy fails as well as a
    // missing one.
    EXPECT_EQ(shown.bytes, pixels);
}

TEST_F(MetalDisplaySurface, AFrameWithoutADrawablePresentsNothingAndKeepsTheEngineSurface)
{
    Recreate({0, 0, 0, 0, 0});
    StartFrameRenderingMTL(&surface);
    // Remembered from a complete frame, since the next one is expected to leave the engine's
    // surface as this frame set it.
    const std::shared_ptr<metalkit::Texture> previous = MetalTexturesOf(surface.engineColorBuffer).texture;
    PresentAndCommit();
    EndFrameRenderingMTL(&surface);
    ASSERT_EQ(layer->Presented().presentCount, 1u);

    // Lets one request for a drawable fail, the one made by the frame start below.
    metalkit::Faults().nilDrawables = 1;
    StartFrameRenderingMTL(&surface);
    EXPECT_EQ(surface.drawable, nullptr);
    // The engine still needs something to render into, so its surface keeps the texture of the
    // frame before instead of losing it.
    EXPECT_EQ(MetalTexturesOf(surface.engineColorBuffer).texture, previous);
    PresentAndCommit();
    // The count stays at the 1 of the first frame: the second runs through present and commit
    // without showing anything.
    EXPECT_EQ(layer->Presented().presentCount, 1u);
    // Unlike a drawable that comes without its texture, a missing drawable leaves the cameras
    // attached.
    EXPECT_TRUE(recording_engine::GetKnobs().camerasDetachedFromDisplay.empty());
}

TEST_F(MetalDisplaySurface, ADrawableWithoutTextureDetachesTheDisplaysCameras)
{
    Recreate({32, 16, 0, 0, 0});
    // Here a drawable is handed out but has no texture, a different failure from getting no
    // drawable.
    metalkit::Faults().drawablesWithoutTexture = 1;
    StartFrameRenderingMTL(&surface);
    // The cameras to detach are named by the surfaces they render to, the engine's colour and
    // depth pair of this display.
    const std::vector<std::pair<void*, void*>> expected{{surface.engineColorBuffer, surface.engineDepthBuffer}};
    EXPECT_EQ(recording_engine::GetKnobs().camerasDetachedFromDisplay, expected);
    EXPECT_EQ(surface.systemColorTexture, nullptr);
    // At half size the system surface exists, and its texture must be cleared so that no blit goes
    // to the texture of an older frame.
    EXPECT_EQ(MetalTexturesOf(surface.systemColorBuffer).texture, nullptr);
}

TEST_F(MetalDisplaySurface, APendingScreenshotIsTakenFromTheEngineSurfacesBeforeTheBlit)
{
    Recreate({32, 16, 0, 0, 0});
    recording_engine::Knobs& knobs = recording_engine::GetKnobs();
    // The request stays pending through both rounds, so the surface's own switch alone decides
    // whether a screenshot is taken.
    knobs.screenshotPending = true;
    for (const int32_t enabled : {0, 1})
    {
        SCOPED_TRACE(enabled);
        surface.screenshotsEnabled = enabled;
        // Both records are cleared per round, so the second round's numbers do not include the
        // first's.
        knobs.displayRenderTargets.clear();
        knobs.screenshotsCaptured = 0;
        StartFrameRenderingMTL(&surface);
        PresentAndCommit();
        EndFrameRenderingMTL(&surface);
        EXPECT_EQ(knobs.screenshotsCaptured, enabled);
        // For a capture the display's render target is set to the engine's pair, which has the 32
        // x 16 render size, not the layer's. With the switch off the target is left alone.
        const std::vector<std::pair<void*, void*>> expected =
            enabled != 0 ? std::vector<std::pair<void*, void*>>{{surface.engineColorBuffer, surface.engineDepthBuffer}}
                         : std::vector<std::pair<void*, void*>>{};
        EXPECT_EQ(knobs.displayRenderTargets, expected);
    }
}

TEST_F(MetalDisplaySurface, ATextureCacheTargetIsThePixelBuffersMemoryAndAFailedCacheFallsBackToAPlainTexture)
{
    // The cache is asked for even at the layer's size.
    Recreate({0, 0, 0, 1, 0});
    // At the layer's size a plain layout has no offscreen target, so this texture is there because
    // the cache was asked for.
    ASSERT_NE(surface.targetColorTexture, nullptr);
    ASSERT_NE(surface.textureCachePixelBuffer, nullptr);
    EXPECT_EQ(surface.targetColorTexture->label(), "targetColorRT");
    const std::array<unsigned char, 4> bgra{1, 2, 3, 4};
    // One texel is written through the texture and read back through the pixel buffer. Equal bytes
    // mean that both stand for the same memory.
    surface.targetColorTexture->replaceRegionmipmapLevelwithBytesbytesPerRow(metalkit::RegionMake2D(0, 0, 1, 1), 0,
                                                                             bgra.data(), 4);
    // The buffer's base address is meant to be used between Lock and Unlock, so the comparison
    // sits inside the pair.
    surface.textureCachePixelBuffer->Lock();
    EXPECT_EQ(std::memcmp(surface.textureCachePixelBuffer->baseAddress(), bgra.data(), 4), 0);
    surface.textureCachePixelBuffer->Unlock();

    // From here the cache cannot be created. The number is a marker to find again in the printed
    // line.
    metalkit::Faults().textureCacheCreateStatus = -6660;
    testing::internal::CaptureStdout();
    Recreate({0, 0, 0, 1, 0});
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("Error at CVOpenGLESTextureCacheCreate: -6660"), std::string::npos) << printed;
    ASSERT_NE(surface.targetColorTexture, nullptr);
    // The surface still held the cache and buffer of the first Recreate, so these checks also show
    // that the old ones were dropped.
    EXPECT_EQ(surface.textureCache, nullptr);
    EXPECT_EQ(surface.textureCachePixelBuffer, nullptr);
    // The fallback has the same label, size and format as the cache's texture, so rendering goes
    // on with only the shared memory gone.
    EXPECT_EQ(surface.targetColorTexture->label(), "targetColorRT");
    EXPECT_EQ(surface.targetColorTexture->width(), kLayerWidth);
    EXPECT_EQ(surface.targetColorTexture->pixelFormat(), PixelFormat::BGRA8Unorm);
}

TEST_F(MetalDisplaySurface, A320By240CacheTextureIsBGRA8OverItsPixelBuffer)
{
    const CVTextureCacheRef cache = CreateCVTextureCache();
    ASSERT_NE(cache, nullptr);
    // An output parameter that the call below fills; it is read after the texture has been found
    // valid.
    CVPixelBufferRef pixelBuffer;
    const CVTextureCacheTextureRef texture = CreateCVTextureCacheTexture(cache, 320, 240, &pixelBuffer);
    ASSERT_NE(texture, nullptr);
    ASSERT_NE(pixelBuffer, nullptr);
    EXPECT_EQ(pixelBuffer->width(), 320u);
    EXPECT_EQ(pixelBuffer->height(), 240u);
    EXPECT_EQ(pixelBuffer->pixelFormatType(), metalkit::kCVPixelFormatType_32BGRA);
    const std::shared_ptr<metalkit::Texture> metal = GetMetalTextureFromCVTextureCache(texture);
    ASSERT_NE(metal, nullptr);
    EXPECT_EQ(metal->pixelFormat(), PixelFormat::BGRA8Unorm);
    EXPECT_EQ(metal->width(), 320u);
    EXPECT_EQ(metal->height(), 240u);
    // Equal addresses prove that the texture lies directly over the buffer's bytes and is not a
    // copy of them.
    EXPECT_EQ(metal->Texels().bytes.data(), pixelBuffer->Storage()->bytes.data());

    // The other API's texture is a programming error that answers none.
    EXPECT_EQ(GetGLTextureFromCVTextureCache(texture), 0u);
    // The recorded text is the condition that did not hold: the GL accessor demands that Metal is
    // not the selected API.
    EXPECT_EQ(foundation::TakeAssertionFailures(),
              std::vector<std::string>{"OrvexSelectedRenderingAPI() != apiMetal"});
}

TEST_F(MetalDisplaySurface, CacheFailuresPrintTheirStatusAndAnswerNothing)
{
    // The two statuses fail two successive steps, making the cache and then making a texture in
    // it. Each step prints its own function name and status, which tells a maintainer which one
    // broke.
    const struct
    {
        const char* name;
        int cacheStatus;
        int textureStatus;
        const char* printed;
    } cases[] = {
        {"cache", -6660, 0, "Error at CVOpenGLESTextureCacheCreate: -6660"},
        {"texture", 0, -6661, "Error at CVOpenGLESTextureCacheCreateTextureFromImage: -6661"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Both faults are written in each round, so the second case sets the cache status back to
        // 0 and gets as far as the texture.
        metalkit::Faults().textureCacheCreateStatus = c.cacheStatus;
        metalkit::Faults().textureFromImageStatus = c.textureStatus;
        testing::internal::CaptureStdout();
        const CVTextureCacheRef cache = CreateCVTextureCache();
        CVPixelBufferRef pixelBuffer;
        const CVTextureCacheTextureRef texture =
            cache != nullptr ? CreateCVTextureCacheTexture(cache, 320, 240, &pixelBuffer) : nullptr;
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_NE(printed.find(c.printed), std::string::npos) << printed;
        EXPECT_EQ(texture, nullptr);
        // Asking a missing texture for its Metal texture must answer null as well, so a caller can
        // pass a failed result along.
        EXPECT_EQ(GetMetalTextureFromCVTextureCache(texture), nullptr);
    }
}
} // namespace
