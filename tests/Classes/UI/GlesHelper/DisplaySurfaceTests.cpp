// The display surfaces of the shell on the engine's OpenGL ES device, on
// Mesa: the engine renders a frame into whatever the record's layout makes
// its back buffer, the present resolves, blits and presents into the layer,
// and the layer's presented image is what is checked.
#include "Classes/Orvex/RenderingAPI.h"
#include "Classes/UI/GlesHelper.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/PlatformEntry/ScreenManager.h"
#include "Runtime/BaseClasses/ClassRegistry.h"
#include "Runtime/BaseClasses/EngineClassList.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Player/DisplaySurfaceEntryPoints.h"
#include "Runtime/Player/LowerResBlitTexture.h"
#include "Runtime/Textures/TextureClasses.h"
#include "tests/support/TemporaryHome.h"

#include "platform/gles/DrawableLayer.h"
#include "platform/gles/EGLLayer.h"
#include "platform/gles/MasterContextGLES.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Drives one display record through creation, an engine frame and a present on an OpenGL ES 3
// context, then checks the presented pixels and the GL objects behind them. Recreate turns a
// Layout into the record's surfaces, RenderQuadrantsAndPresent draws and presents four colours,
// and QuadrantCentres reads them back for comparison with ExpectedCentres. The remaining tests
// look at who owns which GL name when surfaces are rebuilt or destroyed. This global hands the
// current fixture's context to the engine through the callback that SetUp installs.
gles::Context* g_MainContext = nullptr;

struct Layout
{
    const char* name;
    int renderW; // 0: the layer's size
    int renderH;
    int msaa;
    int noDepthStencil;
};

using Color = std::array<uint8_t, 4>;
// Quadrants in GL order: bottom left, bottom right, top left, top right.
constexpr float kQuadrantColors[4][4] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};

// The engine's device on the main display's context, which shares the
// master context's objects, as the shell sets them up; one display record
// over a 2x layer of 64 x 32 points.
class DisplaySurfaceOnMesa : public ::testing::Test
{
protected:
    // Each step feeds the next: the API choice precedes the contexts, the master context exists
    // before the display context made from it, and the context source and the factory are
    // registered before the device is created from them.
    void SetUp() override
    {
        gles::SetHeadless(true);
        SetOrvexSelectedRenderingAPI(kOrvexRenderingAPIOpenGLES3);
        std::string error;
        master = gles::Context::Create(kOrvexRenderingAPIOpenGLES3, &error);
        ASSERT_NE(master, nullptr) << error;
        surface.context = CreateEAGLContext(master.get());
        ASSERT_NE(surface.context, nullptr);
        surface.api = apiOpenGLES3;
        layer.width = 64;
        layer.height = 32;
        // 64 x 32 points at scale 2 give a layer of 128 x 64 pixels, the size that the "half size"
        // layouts halve.
        layer.contentsScale = 2;
        surface.layer = &layer;
        g_MainContext = surface.context.get();
        SetShellMainGLESContextSource([] { return g_MainContext; });
        RegisterGfxDeviceGLESFactory();
        device = static_cast<GfxDeviceGLES*>(CreateGfxDevice(0));
        ASSERT_NE(device, nullptr);
        InitRenderingGLES();
    }

    // The surfaces are destroyed while the device and the context still exist, because releasing
    // them needs both.
    void TearDown() override
    {
        DestroySystemSurfaceGLES(&surface);
        DestroyTargetSurfaceGLES(&surface);
        DestroyDepthSurfaceGLES(&surface);
        DestroyEngineSurfacesGLES(&surface);
        // Unset before the delete so that the engine's global pointer never refers to a freed
        // device.
        SetGfxDevice(nullptr);
        delete device;
        SetShellMainGLESContextSource(nullptr);
        gles::Context::ClearCurrent();
    }

    // What the display connection's recreation does for a layout.
    void Recreate(const Layout& layout)
    {
        surface.systemWidth = static_cast<uint32_t>(layer.GetPixelWidth());
        surface.systemHeight = static_cast<uint32_t>(layer.GetPixelHeight());
        // Zero falls back to the layer's size: {0, 0} gives a 128 x 64 target, while {64, 32}
        // gives one that differs from the layer and so needs an offscreen surface.
        surface.targetWidth = layout.renderW > 0 ? static_cast<uint32_t>(layout.renderW) : surface.systemWidth;
        surface.targetHeight = layout.renderH > 0 ? static_cast<uint32_t>(layout.renderH) : surface.systemHeight;
        surface.msaaSampleCount = FrameMultisampleSupported ? layout.msaa : 0;
        surface.noDepthStencil = layout.noDepthStencil;
        // The engine's surfaces come last because they wrap the GL names made by the three calls
        // before them.
        CreateSystemSurfaceGLES(&surface);
        CreateTargetSurfaceGLES(&surface);
        CreateDepthSurfaceGLES(&surface);
        CreateEngineSurfacesGLES(&surface);
        // The engine must be given the new pair after each rebuild, since the previous surfaces
        // may have been replaced.
        SetMainDisplaySurfaces(surface.engineColorBuffer, surface.engineDepthBuffer);
    }

    // One engine frame of four coloured quadrants, presented.
    void RenderQuadrantsAndPresent()
    {
        BeginMainDisplayFrame(surface.engineColorBuffer, surface.engineDepthBuffer);
        device->BeginFrame();
        const int width = static_cast<int>(surface.targetWidth);
        const int height = static_cast<int>(surface.targetHeight);
        for (int quadrant = 0; quadrant < 4; ++quadrant)
        {
            // The rectangle is x, y, width, height from the bottom left. In a 128 x 64 target
            // quadrant 1 is {64, 0, 64, 32} and quadrant 3 is {64, 32, 64, 32}.
            const int rect[4] = {(quadrant % 2) * width / 2, (quadrant / 2) * height / 2, width / 2, height / 2};
            device->SetScissorRect(rect);
            // A scissored clear colours one quadrant without any shader or geometry, and four
            // different colours make a flipped or mirrored present visible.
            device->Clear(1 | 2 | 4, kQuadrantColors[quadrant], 1.0f, 0);
        }
        // GL's scissor also clips blits and draws, so leaving it on could cut the present down to
        // the last quadrant.
        device->DisableScissor();
        device->EndFrame();
        PreparePresentGLES(&surface);
        PresentGLES(&surface);
    }

    // The presented image's pixel at the centre of each quadrant, in GL order.
    std::vector<Color> QuadrantCentres()
    {
        // Reading the image back needs the display's context to be current.
        ScopedEAGLContext scope(&surface);
        std::vector<uint8_t> rgba;
        int width = 0, height = 0;
        EXPECT_TRUE(layer.ReadPresentedImage(rgba, width, height));
        std::vector<Color> centres;
        // If the read fails the list stays empty and cannot equal the four expected colours, and
        // no pixel is indexed.
        for (int quadrant = 0; quadrant < 4 && !rgba.empty(); ++quadrant)
        {
            // Centres lie far from the quadrant borders, so blending at the edges by scaling or by
            // the resolve does not affect them.
            const int x = (quadrant % 2) * width / 2 + width / 4;
            const int glY = (quadrant / 2) * height / 2 + height / 4;
            // The image is stored top row first while the quadrants count from the bottom, hence
            // the flip. For 128 x 64, quadrant 0 has x 32 and glY 16, so row 47 and byte (47 * 128
            // + 32) * 4 = 24192.
            const size_t at = (static_cast<size_t>(height - 1 - glY) * width + x) * 4;
            centres.push_back({rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]});
        }
        return centres;
    }

    // The components are 0 or 1, so scaling by 255 is exact: yellow becomes {255, 255, 0, 255}.
    static std::vector<Color> ExpectedCentres()
    {
        std::vector<Color> expected;
        for (const auto& color : kQuadrantColors)
            expected.push_back({static_cast<uint8_t>(color[0] * 255), static_cast<uint8_t>(color[1] * 255),
                                static_cast<uint8_t>(color[2] * 255), 255});
        return expected;
    }

    // The program is zero until a present has needed a scaled draw, which makes it a trace of
    // whether the blit path ran.
    bool BlitProgramBuilt()
    {
        ScopedEAGLContext scope(&surface);
        device->FollowCurrentContext();
        return device->Framebuffers().GetBlitProgram().program != 0;
    }

    // Members are destroyed in reverse order, so the record and its context go before the layer it
    // points to and before the master context.
    std::unique_ptr<gles::Context> master;
    gles::DrawableLayer layer;
    OrvexDisplaySurfaceGLES surface;
    GfxDeviceGLES* device = nullptr;
};

// The cast is unchecked: the surface must be non-null and must come from the GLES device.
const RenderSurfaceGLES& AsGLES(const RenderSurfaceBase* surface)
{
    return *static_cast<const RenderSurfaceGLES*>(surface);
}

TEST_F(DisplaySurfaceOnMesa, EveryLayoutPresentsTheFrameIntoTheLayer)
{
    const Layout layouts[] = {
        {"layer size", 0, 0, 0, 0},
        {"half size", 64, 32, 0, 0},
        {"4x MSAA", 0, 0, 4, 0},
        {"4x MSAA at half size", 64, 32, 4, 0},
        {"no depth or stencil", 0, 0, 0, 1},
    };
    // The layouts follow one another on the same record without a teardown, so each change of
    // layout is exercised too.
    for (const Layout& layout : layouts)
    {
        SCOPED_TRACE(layout.name);
        Recreate(layout);
        // The layer's count runs on across layouts, so only the difference shows that this frame
        // was presented exactly once.
        const int presentsBefore = layer.GetPresentCount();
        RenderQuadrantsAndPresent();
        EXPECT_EQ(layer.GetPresentCount(), presentsBefore + 1);
        EXPECT_EQ(QuadrantCentres(), ExpectedCentres());
    }
}

TEST_F(DisplaySurfaceOnMesa, ALayerSizedTargetRendersStraightIntoTheLayer)
{
    Recreate({"layer size", 0, 0, 0, 0});
    // With the target as large as the layer there is nothing to copy, so no separate system
    // surfaces are made and the engine draws into the layer's own renderbuffer.
    EXPECT_EQ(surface.systemColorBuffer, nullptr);
    EXPECT_EQ(surface.systemDepthBuffer, nullptr);
    EXPECT_EQ(surface.targetFramebuffer, 0u);
    EXPECT_EQ(AsGLES(surface.engineColorBuffer).renderbuffer, surface.systemColorRenderbuffer);
    EXPECT_EQ(AsGLES(surface.engineDepthBuffer).renderbuffer, surface.depthRenderbuffer);
    RenderQuadrantsAndPresent();
    EXPECT_FALSE(BlitProgramBuilt());
}

TEST_F(DisplaySurfaceOnMesa, AHalfSizeTargetIsOffscreenAndBlittedUp)
{
    Recreate({"half size", 64, 32, 0, 0});
    ASSERT_NE(surface.targetColorTexture, 0u);
    EXPECT_EQ(surface.engineColorBuffer->width, 64);
    ASSERT_NE(surface.systemColorBuffer, nullptr);
    // The engine renders 64 pixels wide while the present draws into a 128-pixel surface over the
    // layer's renderbuffer.
    EXPECT_EQ(surface.systemColorBuffer->width, 128);
    EXPECT_EQ(AsGLES(surface.systemColorBuffer).renderbuffer, surface.systemColorRenderbuffer);
    // Only a multisampled offscreen target needs a resolved surface; here the engine's colour
    // surface is itself the source of the blit.
    EXPECT_EQ(surface.resolvedTargetBuffer, nullptr);
    RenderQuadrantsAndPresent();
    EXPECT_TRUE(BlitProgramBuilt());
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    ScopedEAGLContext scope(&surface);
    ASSERT_TRUE(layer.ReadPresentedImage(rgba, width, height));
    EXPECT_EQ(width, 128);
    EXPECT_EQ(height, 64);
}

// With the engine's objects up, the present draws the offscreen frame
// through the engine's one lower-resolution blit texture.
class DisplaySurfaceWithEngineObjects : public DisplaySurfaceOnMesa
{
protected:
    // The object tables and classes must be ready before the first present, because the blit
    // texture is an engine object.
    void SetUp() override
    {
        InitializeObjectTables();
        RegisterEngineClasses();
        RegisterTextureClasses();
        BuildClassDerivationMatrix();
        RunClassInitCallbacks();
        DisplaySurfaceOnMesa::SetUp();
    }
    void TearDown() override
    {
        // Deleted while the device is still alive, since the deletion removes the texture's id
        // from the device's table. The object tables are cleaned up last.
        if (LowerResBlitTexture* blit = GetLowerResBlitTexture())
            DeleteObjectUnderLock(blit);
        DisplaySurfaceOnMesa::TearDown();
        RunClassCleanupCallbacks();
        CleanupObjectTables();
    }
};

TEST_F(DisplaySurfaceWithEngineObjects, AHalfSizeFrameIsDrawnThroughTheBlitTextureAtTheTargetsSize)
{
    Recreate({"half size", 64, 32, 0, 0});
    RenderQuadrantsAndPresent();
    EXPECT_EQ(QuadrantCentres(), ExpectedCentres());

    LowerResBlitTexture* blit = GetLowerResBlitTexture();
    ASSERT_NE(blit, nullptr);
    EXPECT_EQ(GetLowerResBlitTexture(), blit) << "one texture, made once";
    EXPECT_EQ(blit->GetClassID(), ClassID::Texture);
    EXPECT_EQ(blit->GetHideFlags(), 61u);
    EXPECT_EQ(blit->GetDimension(), 2);
    // The texture reports the size of the offscreen target, 64 x 32, and not the layer's 128 x 64.
    EXPECT_EQ(blit->GetDataWidth(), 64);
    EXPECT_EQ(blit->GetDataHeight(), 32);
    EXPECT_NE(blit->GetTextureID(), surface.engineColorBuffer->textureID) << "an id of its own";
    // Two engine ids lead to one GL texture: the blit texture only refers to the shell's texture
    // and does not own it.
    EXPECT_EQ(device->GetNativeTexturePointer(blit->GetTextureID()), static_cast<intptr_t>(surface.targetColorTexture));

    // Deleting it takes its id out of the device's table, never the shell's texture.
    const TextureID id = blit->GetTextureID();
    DeleteObjectUnderLock(blit);
    // An id no longer in the table yields 0, while the engine colour surface's id must still lead
    // to the same GL texture.
    EXPECT_EQ(device->GetNativeTexturePointer(id), 0);
    EXPECT_EQ(device->GetNativeTexturePointer(surface.engineColorBuffer->textureID),
              static_cast<intptr_t>(surface.targetColorTexture));
    {
        // glIsTexture answers for the current context, so the display's is made current; the block
        // ends the scope before the next present.
        ScopedEAGLContext scope(&surface);
        EXPECT_TRUE(glIsTexture(surface.targetColorTexture));
    }

    // The next present makes a new one.
    RenderQuadrantsAndPresent();
    EXPECT_EQ(QuadrantCentres(), ExpectedCentres());
    ASSERT_NE(GetLowerResBlitTexture(), nullptr);
}

TEST_F(DisplaySurfaceOnMesa, MultisamplingRendersIntoItsOwnFramebufferAndResolvesIntoTheTarget)
{
    // Without multisample support Recreate would quietly use 0 samples and the checks below would
    // fail for the wrong reason.
    ASSERT_TRUE(FrameMultisampleSupported);
    Recreate({"4x MSAA", 0, 0, 4, 0});
    EXPECT_NE(surface.msaaFramebuffer, 0u);
    // At the layer's size the samples can resolve straight into the system framebuffer, so there
    // is no target framebuffer in between.
    EXPECT_EQ(surface.targetFramebuffer, 0u);
    EXPECT_EQ(AsGLES(surface.engineColorBuffer).renderbuffer, surface.msaaColorRenderbuffer);
    // GL may grant more samples than were requested, so the test asks only for more than one.
    EXPECT_GT(surface.engineColorBuffer->samples, 1);
    ASSERT_NE(surface.systemColorBuffer, nullptr);
    EXPECT_EQ(surface.resolvedTargetBuffer, nullptr);

    Recreate({"4x MSAA at half size", 64, 32, 4, 0});
    // At half size the resolve needs a single-sampled surface that the blit can then read; it
    // wraps the offscreen texture.
    ASSERT_NE(surface.resolvedTargetBuffer, nullptr);
    EXPECT_NE(surface.resolvedTargetBuffer->textureID, 0);
    EXPECT_EQ(device->GetGLTexture(surface.resolvedTargetBuffer->textureID), surface.targetColorTexture);
}

TEST_F(DisplaySurfaceOnMesa, NoDepthStencilGivesADepthSurfaceWithoutStorage)
{
    Recreate({"no depth or stencil", 0, 0, 0, 1});
    EXPECT_EQ(surface.depthRenderbuffer, 0u);
    // The engine still gets a depth surface object, marked as having no storage, though no
    // renderbuffer was made for it.
    ASSERT_NE(surface.engineDepthBuffer, nullptr);
    EXPECT_NE(surface.engineDepthBuffer->flags & kSurfaceNoStorage, 0u);
}

TEST_F(DisplaySurfaceOnMesa, DestroyingTheSystemSurfaceKeepsTheDepthOfATargetButNotItsOwn)
{
    Recreate({"half size", 64, 32, 0, 0});
    const uint32_t targetDepth = surface.depthRenderbuffer;
    DestroySystemSurfaceGLES(&surface);
    // An offscreen target owns its depth buffer, so it outlives the system surface. In the
    // layer-sized layout below the system surface is the target, and the depth goes with it.
    EXPECT_EQ(surface.depthRenderbuffer, targetDepth);
    EXPECT_EQ(surface.systemFramebuffer, 0u);

    DestroyTargetSurfaceGLES(&surface);
    Recreate({"layer size", 0, 0, 0, 0});
    DestroySystemSurfaceGLES(&surface);
    EXPECT_EQ(surface.depthRenderbuffer, 0u);
}

TEST_F(DisplaySurfaceOnMesa, ASwitchToAnOffscreenTargetTakesTheOldDepthOffTheSystemFramebuffer)
{
    // The display connection keeps the system surface when only the target
    // changes, so the old depth buffer must not stay attached to it.
    Recreate({"layer size", 0, 0, 0, 0});
    const uint32_t systemFramebuffer = surface.systemFramebuffer;
    // Only the target and depth are rebuilt here, unlike in Recreate, so the system framebuffer
    // keeps its name and could keep its old attachment.
    surface.targetWidth = 64;
    surface.targetHeight = 32;
    CreateTargetSurfaceGLES(&surface);
    CreateDepthSurfaceGLES(&surface);
    ASSERT_EQ(surface.systemFramebuffer, systemFramebuffer);

    ScopedEAGLContext scope(&surface);
    BindFramebufferGLES(0, systemFramebuffer); // for drawing, through the device's cache
    // GL_NONE is 0, so starting at -1 keeps a query that writes nothing from passing as a detached
    // buffer.
    GLint attachedType = -1;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT,
                                          GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &attachedType);
    EXPECT_EQ(attachedType, GL_NONE);
    EXPECT_TRUE(glIsRenderbuffer(surface.depthRenderbuffer)) << "the target's own depth buffer";
}

TEST_F(DisplaySurfaceOnMesa, RecreatingKeepsTheShellsObjectsAliveUnderTheEngine)
{
    // Names freed by one layout are handed out again for the next; the engine
    // must never delete what the shell made, nor keep framebuffers over names
    // that now mean something else.
    const Layout sequence[] = {{"half size", 64, 32, 0, 0},
                               {"layer size", 0, 0, 0, 0},
                               {"4x MSAA at half size", 64, 32, 4, 0},
                               {"half size", 64, 32, 0, 0}};
    for (const Layout& layout : sequence)
    {
        SCOPED_TRACE(layout.name);
        Recreate(layout);
        RenderQuadrantsAndPresent();
        EXPECT_EQ(QuadrantCentres(), ExpectedCentres());
        ScopedEAGLContext scope(&surface);
        EXPECT_TRUE(glIsRenderbuffer(surface.systemColorRenderbuffer));
        // The layer-sized layout has no offscreen texture, and glIsTexture is false for name 0.
        if (surface.targetColorTexture != 0)
        {
            EXPECT_TRUE(glIsTexture(surface.targetColorTexture));
        }
    }
}

TEST_F(DisplaySurfaceOnMesa, DestroyingEngineSurfacesLeavesTheShellsObjects)
{
    Recreate({"half size", 64, 32, 0, 0});
    RenderQuadrantsAndPresent();
    // Only the engine's wrappers go: their pointers in the record become null while the GL objects
    // they wrapped must survive.
    DestroyEngineSurfacesGLES(&surface);
    EXPECT_EQ(surface.engineColorBuffer, nullptr);
    EXPECT_EQ(surface.systemColorBuffer, nullptr);
    ScopedEAGLContext scope(&surface);
    EXPECT_TRUE(glIsTexture(surface.targetColorTexture));
    EXPECT_TRUE(glIsRenderbuffer(surface.systemColorRenderbuffer));
    EXPECT_TRUE(glIsRenderbuffer(surface.depthRenderbuffer));
    EXPECT_TRUE(glIsFramebuffer(surface.systemFramebuffer));
}

TEST_F(DisplaySurfaceOnMesa, APendingScreenshotIsTakenFromTheFrameAfterItsResolve)
{
    // A multisampled framebuffer cannot be read: the screenshot must come
    // from the single-sampled one the present resolved into.
    CreateScreenManager();
    Recreate({"4x MSAA", 0, 0, 4, 0});
    surface.screenshotsEnabled = 1;
    TemporaryFolder folder;
    const std::string path = folder / "shot.png";
    // The request is only noted here; the frame presented next fulfils it.
    RequestScreenshot(path.c_str());
    RenderQuadrantsAndPresent();
    // The file has to be complete before it is opened below.
    WaitForScreenshotWriter();
    ReleaseScreenManager();
    EXPECT_FALSE(IsScreenshotPending());

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str())) << path;
    // Set between the two libpng calls, this has the image converted to RGBA whatever the file
    // holds, and PNG_IMAGE_SIZE depends on it.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr));
    ASSERT_EQ(image.width, surface.targetWidth);
    ASSERT_EQ(image.height, surface.targetHeight);
    std::vector<Color> centres;
    for (int quadrant = 0; quadrant < 4; ++quadrant)
    {
        const size_t x = (quadrant % 2) * image.width / 2 + image.width / 4;
        const size_t glY = (quadrant / 2) * image.height / 2 + image.height / 4;
        // PNG rows also run from the top, so the same flip applies as in QuadrantCentres.
        const size_t at = ((image.height - 1 - glY) * image.width + x) * 4;
        centres.push_back({rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]});
    }
    EXPECT_EQ(centres, ExpectedCentres());
}

TEST(DisplaySurfaceFlags, AnOpenGLES3ContextHasEveryFramebufferExtensionWithoutAsking)
{
    // The flags are globals that an earlier test may have left true, so they are cleared to show
    // that InitRenderingGLES sets them.
    FrameDiscardSupported = FrameMultisampleSupported = PackedDepthStencilSupported = false;
    SetOrvexSelectedRenderingAPI(kOrvexRenderingAPIOpenGLES3);
    // No device: a query would answer false.
    InitRenderingGLES();
    EXPECT_TRUE(FrameDiscardSupported);
    EXPECT_TRUE(FrameMultisampleSupported);
    EXPECT_TRUE(PackedDepthStencilSupported);
}

TEST(DisplaySurfacePresentDeathTest, AnOffscreenTargetWithoutSystemBuffersStopsThePresent)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    OrvexDisplaySurfaceGLES surface;
    surface.api = apiOpenGLES3;
    // A made-up texture name is enough: the present must stop at its check, before any GL call
    // uses it, because both system buffers of a fresh record are null.
    surface.targetColorTexture = 7;
    EXPECT_DEATH(PreparePresentGLES(&surface), "surface->systemColorBuffer != 0 && surface->systemDepthBuffer != 0");
}
} // namespace
