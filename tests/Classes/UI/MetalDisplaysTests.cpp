// Display connections with Metal selected, over the Metal kit and the
// recording engine: a display's record carries the view's Metal layer, the
// shell's device and a queue of its own; activation, the frame hooks and the
// present go to the Metal surfaces, and the engine finds the device and the
// main display's queue through the shell's callbacks.
#include "Classes/Orvex/RenderingAPI.h"
#include "Classes/UI/DisplayManager.h"
#include "Classes/UI/OrvexAppController.h"
#include "Classes/UI/OrvexView.h"
#include "Classes/UI/ShellCallbacksInstaller.h"
#include "Classes/UI/ShellPlatform.h"
#include "tests/support/TemporaryHome.h"
#include "tests/support/engine/RecordingEngine.h"

#include "platform/foundation/AssertionHandler.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/Screen.h"
#include "platform/metal/CommandBuffer.h"
#include "platform/metal/CommandQueue.h"
#include "platform/metal/Device.h"
#include "platform/metal/Faults.h"
#include "platform/metal/MetalLayer.h"
#include "platform/metal/Texture.h"

#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Fixture that selects Metal before each test and leaves no API selected after it. The display
// manager, the shell's API choice, the screens, the device profile and the engine's knobs all
// outlive a test object, so SetUp clears what an earlier test may have left and TearDown puts the
// defaults back.
class MetalDisplays : public ::testing::Test
{
protected:
    void SetUp() override
    {
        recording_engine::Reset();
        DisplayManager::Destroy();
        ResetRenderingState();
        foundation::ResetScreens();
        metalkit::ResetFaults();
        foundation::TakeAssertionFailures();
        InstallShellCallbacks();
        // The profile goes in before the platform flags are initialised and the API is selected,
        // and TearDown keeps the same order when it restores the default profile.
        foundation::DeviceProfile profile;
        profile.metalOffered = true;
        profile.systemVersion = "8.0";
        foundation::SetDeviceProfile(profile);
        InitShellPlatformFlags();
        recording_engine::GetKnobs().preferredAPIs = {kOrvexRenderingAPIMetal};
        controller.SelectRenderingAPI();
        // A fatal failure here makes GoogleTest skip the test body, so no test goes on with
        // another API; TearDown still runs.
        ASSERT_EQ(GetShellRenderingAPI(), kOrvexRenderingAPIMetal);
        OrvexRenderingView::InitializeForAPI(kOrvexRenderingAPIMetal);
        DisplayManager::Initialize();
    }
    void TearDown() override
    {
        // The folder is static state and would otherwise outlive the TemporaryFolder a test
        // pointed it at.
        DisplayManager::SetScreenshotFolder("");
        DisplayManager::Destroy();
        ResetRenderingState();
        SetShellRenderingAPI(kOrvexRenderingAPINone);
        foundation::ResetScreens();
        OrvexRenderingView::InitializeForAPI(0);
        foundation::SetDeviceProfile(foundation::DeviceProfile());
        InitShellPlatformFlags();
        metalkit::ResetFaults();
        recording_engine::Reset();
    }

    static std::shared_ptr<foundation::Screen> Connect()
    {
        // 640 by 360 points at scale 2 are 1280 by 720 pixels, the same as the screen's single
        // mode. The tests expect the drawable size and systemWidth in these pixels.
        auto screen =
            std::make_shared<foundation::Screen>(foundation::Rect{0, 0, 640, 360}, 2.0f, std::nullopt,
                                                 std::vector<foundation::ScreenMode>{{1280, 720}});
        foundation::ConnectScreen(screen);
        return screen;
    }

    OrvexAppController controller;
};

TEST_F(MetalDisplays, AnActivatedDisplayGetsAMetalRecordOverItsViewsLayerAndAcquiresADrawable)
{
    const std::shared_ptr<foundation::Screen> screen = Connect();
    // The returned resolution is not used. The call is made for its effect on the display at index
    // 1, whose surface, layer and drawable are checked next.
    GetDisplaySystemResolution(1);
    DisplayConnection* connection = DisplayManager::Instance()->Display(screen.get());
    ASSERT_NE(connection, nullptr);
    OrvexDisplaySurfaceMTL* surface = connection->SurfaceMTL();
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(connection->GetSurface(), surface);
    EXPECT_EQ(surface->api, apiMetal);

    const auto* view = dynamic_cast<const OrvexRenderingView*>(connection->GetView().get());
    // The display hands out its view as a more general type, and GetMetalLayer() needs the
    // rendering view, so a failed cast has to end the test before the pointer is used.
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(surface->layer, view->GetMetalLayer());
    ASSERT_NE(surface->layer, nullptr);
    EXPECT_EQ(surface->layer->drawableSize.width, 1280);
    EXPECT_EQ(surface->layer->drawableSize.height, 720);
    ASSERT_NE(surface->device, nullptr);
    EXPECT_EQ(surface->device.get(), GetMetalDevice());
    EXPECT_NE(surface->commandQueue, nullptr);
    EXPECT_EQ(surface->systemWidth, 1280u);
    EXPECT_EQ(surface->targetColorTexture, nullptr) << "the layer's size renders into the drawable";
    EXPECT_NE(surface->engineColorBuffer, nullptr);
    EXPECT_NE(surface->engineDepthBuffer, nullptr);
    ASSERT_NE(surface->drawable, nullptr) << "activation starts the display's frame";
    // With no offscreen target the engine's colour buffer wraps the system colour texture itself,
    // so what the engine draws needs no copy to reach the drawable.
    EXPECT_EQ(recording_engine::MetalTexturesOf(surface->engineColorBuffer).texture, surface->systemColorTexture);

    // The OpenGL ES record of a Metal display is a programming error.
    foundation::TakeAssertionFailures();
    // Asking for the wrong record returns null and also records the failed condition's text. The
    // failures were taken just before, so the list must hold this single entry.
    EXPECT_EQ(connection->SurfaceGLES(), nullptr);
    EXPECT_EQ(foundation::TakeAssertionFailures(), std::vector<std::string>{"_surface->api != apiMetal"});
}

TEST_F(MetalDisplays, TheFrameHooksAndThePresentReachTheMetalSurfaces)
{
    const std::shared_ptr<foundation::Screen> screen = Connect();
    GetDisplaySystemResolution(1);
    DisplayManager* manager = DisplayManager::Instance();
    DisplayConnection* connection = manager->Display(screen.get());
    OrvexDisplaySurfaceMTL* surface = connection->SurfaceMTL();
    ASSERT_NE(surface, nullptr);
    // Ends the frame that activation had started, which lets go of its drawable. The
    // StartFrameRendering() below then has to acquire a new one.
    manager->EndFrameRendering();
    EXPECT_EQ(surface->drawable, nullptr);

    manager->StartFrameRendering();
    ASSERT_NE(surface->drawable, nullptr);
    // The command buffer comes from the display's own queue. The knob holds a bare pointer, so
    // this shared_ptr has to keep the buffer alive until the knob is set back to null.
    std::shared_ptr<metalkit::CommandBuffer> commandBuffer = surface->commandQueue->commandBuffer();
    recording_engine::GetKnobs().metalCommandBuffer = commandBuffer.get();
    connection->Present();
    commandBuffer->commit();
    // The layer's present count is read only after the buffer is committed and the queue is idle,
    // so that the present has gone through by then.
    surface->commandQueue->WaitUntilIdle();
    recording_engine::GetKnobs().metalCommandBuffer = nullptr;
    manager->EndFrameRendering();
    EXPECT_EQ(surface->layer->Presented().presentCount, 1u);
    EXPECT_EQ(connection->GetPresentedFrameCount(), 1);

    // A resolution asked for takes effect after the present: an offscreen target.
    connection->RequestRenderingResolution({640, 360});
    // This present finds the request for 640 by 360, which is smaller than the 1280 by 720 layer.
    // The drawable's texture no longer fits as the render target, so the surface gets a colour
    // texture of its own plus a separate system colour buffer.
    connection->Present();
    EXPECT_EQ(surface->targetWidth, 640u);
    ASSERT_NE(surface->targetColorTexture, nullptr);
    EXPECT_EQ(surface->targetColorTexture->label(), "targetColorRT");
    EXPECT_NE(surface->systemColorBuffer, nullptr);
}

TEST_F(MetalDisplays, TheEngineFindsTheDeviceAndTheMainDisplaysQueueThroughTheShellsCallbacks)
{
    const ShellCallbacks& callbacks = recording_engine::GetShellCallbacks();
    ASSERT_NE(callbacks.getMetalDevice, nullptr);
    ASSERT_NE(callbacks.getMetalCommandQueue, nullptr);
    ASSERT_NE(callbacks.initMainDisplayRendering, nullptr);
    // Compares addresses, so it relies on repeated calls for the default device giving the same
    // object.
    EXPECT_EQ(callbacks.getMetalDevice(), metalkit::CreateSystemDefaultDevice().get());
    EXPECT_EQ(callbacks.getMetalCommandQueue(), nullptr) << "no main display record yet";

    // Run through the callback table, as the engine would do it. This gives the main display its
    // record, and the queue callback that answered null above must now answer with that record's
    // queue.
    callbacks.initMainDisplayRendering();
    const OrvexDisplaySurfaceMTL* main = DisplayManager::Instance()->MainDisplay()->SurfaceMTL();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(callbacks.getMetalCommandQueue(), main->commandQueue.get());
    // Without this check the equality above would also hold for two null pointers.
    EXPECT_NE(main->commandQueue, nullptr);
    // With Metal there is no current OpenGL ES context to answer.
    EXPECT_EQ(GetCurrentEAGLContext(), nullptr);
}

// The PNG's RGBA pixels, empty when it cannot be read.
std::vector<uint8_t> ReadPNG(const std::string& path, unsigned& width, unsigned& height)
{
    // libpng's simplified API wants a zeroed structure with its version set before the first call.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return {};
    // The format is chosen between the two read calls. It makes libpng convert to four bytes a
    // pixel, and PNG_IMAGE_SIZE depends on it, so it must be set before the buffer is sized.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr))
        return {};
    // The sizes are written only on success; on failure the caller's values stay as they were.
    width = image.width;
    height = image.height;
    return rgba;
}

TEST_F(MetalDisplays, TheMainDisplaysCommittedFrameIsWrittenAndAFrameWithoutADrawableWritesNothing)
{
    DisplayConnection* main = DisplayManager::Instance()->MainDisplay();
    auto view = std::make_shared<OrvexRenderingView>(foundation::Rect{0, 0, 8, 4});
    // At scale 1 the 8 by 4 point view is 8 by 4 pixels, which keeps the frame small. The test
    // still takes the real size from the surface.
    view->contentScaleFactor = 1.0f;
    main->CreateWithWindowAndView(std::make_shared<foundation::Window>(foundation::Rect{0, 0, 8, 4}), view);
    main->RecreateSurface({0, -1, -1, 0, 0, 0});
    OrvexDisplaySurfaceMTL* surface = main->SurfaceMTL();
    ASSERT_NE(surface, nullptr);
    const auto width = static_cast<unsigned>(surface->systemWidth);
    const auto height = static_cast<unsigned>(surface->systemHeight);
    ASSERT_GT(width * height, 0u);
    TemporaryFolder folder;
    DisplayManager::SetScreenshotFolder(folder.Path());

    // Bytes in the texture's order: blue 0x20, green 0x60, red 0xE0, alpha 0xFF. The PNG is read
    // as RGBA, so the first pixel expected at the end is E0 60 20 FF.
    const std::array<unsigned char, 4> bgra{0x20, 0x60, 0xE0, 0xFF};
    // The pass with a drawable comes first and should produce frame-00000.png. The pass without
    // one makes the same calls, so a file from it would show up as frame-00001.png.
    for (const bool drawable : {true, false})
    {
        SCOPED_TRACE(drawable ? "a drawable" : "no drawable");
        // A count of 1 makes the layer refuse a drawable for the frame started next; the assertion
        // after the start confirms that it did.
        metalkit::Faults().nilDrawables = drawable ? 0 : 1;
        DisplayManager::Instance()->StartFrameRendering();
        ASSERT_EQ(surface->drawable != nullptr, drawable);
        if (drawable)
        {
            std::vector<unsigned char> pixels(width * height * 4);
            for (size_t i = 0; i < pixels.size(); i += 4)
                std::memcpy(&pixels[i], bgra.data(), 4);
            // Fills the drawable's texture directly, in place of engine drawing. A row is width *
            // 4 bytes, which is 32 for a width of 8.
            surface->systemColorTexture->replaceRegionmipmapLevelwithBytesbytesPerRow(
                metalkit::RegionMake2D(0, 0, width, height), 0, pixels.data(), width * 4);
        }
        std::shared_ptr<metalkit::CommandBuffer> commandBuffer = surface->commandQueue->commandBuffer();
        recording_engine::GetKnobs().metalCommandBuffer = commandBuffer.get();
        main->Present();
        DisplayManager::Instance()->EndFrameRendering();
        commandBuffer->commit();
        recording_engine::GetKnobs().metalCommandBuffer = nullptr;
        // Called after the commit in both passes, so the missing drawable is what has to stop the
        // second file.
        main->WriteCommittedFrame();
    }

    unsigned pngWidth = 0, pngHeight = 0;
    const std::vector<uint8_t> rgba = ReadPNG(folder / "frame-00000.png", pngWidth, pngHeight);
    // Must be fatal, because the pixel comparison below takes the first four bytes and an empty
    // vector has none.
    ASSERT_FALSE(rgba.empty());
    EXPECT_EQ(pngWidth, width);
    EXPECT_EQ(pngHeight, height);
    EXPECT_EQ((std::vector<uint8_t>(rgba.begin(), rgba.begin() + 4)), (std::vector<uint8_t>{0xE0, 0x60, 0x20, 0xFF}));
    EXPECT_FALSE(std::filesystem::exists(folder / "frame-00001.png"));
}
} // namespace
