/*
 * Checks how the Metal device runs frames: which passes it opens on which surfaces, how clears,
 * viewports and target changes reach them, and how pixels are read back or grabbed. The tests work
 * on a display pair and a small offscreen pair of surfaces, and look at the committed command
 * buffers or at pixels in memory. A frame goes from StartFrame through target changes and draws to
 * FinishFrame, which commits it. Pixel tests first fill a texture with values that encode their
 * own position, so a wrong row or column shows in the result.
 */
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Textures/ImageReference.h"
#include "tests/Runtime/GfxDevice/Metal/MetalDeviceFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{
using metalkit::LoadAction;
using metalkit::PixelFormat;

// Owns the surfaces that the device is given by pointer, so a change made to a member, such as a
// new drawable texture, is what the next StartFrame hands over.
class MetalDeviceFrames : public MetalDeviceFixture
{
protected:
    void SetUp() override
    {
        MetalDeviceFixture::SetUp();
        // The hook captures nothing, so its counter has to be static. It is set to zero for each
        // test, or counts would carry over from the one before.
        shell.startFrameRenderingAllDisplays = [] { ++s_FrameStarts; };
        s_FrameStarts = 0;
        // The last two arguments say whether the surface holds colour and whether it belongs to
        // the back buffer. The offscreen pair leaves the latter out.
        displayColor = MakeSurface(PixelFormat::BGRA8Unorm, 320, 320, true, true);
        displayDepth = MakeSurface(PixelFormat::Depth32Float, 320, 320, false, true);
        target = MakeSurface(PixelFormat::RGBA8Unorm, 8, 4, true);
        targetDepth = MakeSurface(PixelFormat::Depth32Float, 8, 4, false);
    }

    // Passes no buffers and no ranges, so no geometry is drawn and the pixels stay as they are. It
    // is used to make the device open its pass on the current targets.
    void Draw() { device->DrawBuffers(nullptr, nullptr, 0, nullptr, 0, nullptr, BindingSlotSet{}); }

    RenderTargetSetup Setup(RenderSurfaceBase* color, RenderSurfaceBase* depth)
    {
        // The address of the parameter serves as an array of one colour surface.
        return MakeRenderTargetSetup(1, &color, depth, 0, -1, 0);
    }

    // The frame as the platform layer runs it, up to the commit.
    void StartFrame()
    {
        device->StartFrame(&displayColor, &displayDepth);
        device->BeginFrame();
    }
    void FinishFrame()
    {
        // The frame is ended and presented before its command buffer is taken. The caller does the
        // commit, and there may be no buffer to take.
        device->EndFrame();
        device->PresentFrame();
        if (auto buffer = device->EndFrameCommandBuffer())
            buffer->commit();
    }

    // Pixels of level 0, rows top-down as Metal keeps them.
    static void Fill(metalkit::Texture& texture, const std::vector<uint32_t>& pixels)
    {
        // The row length assumes four bytes per pixel, and the vector has to hold width x height
        // entries.
        texture.replaceRegionmipmapLevelwithBytesbytesPerRow(
            metalkit::RegionMake2D(0, 0, texture.width(), texture.height()), 0, pixels.data(), texture.width() * 4);
    }
    static std::vector<uint32_t> RowsOf(int width, int height)
    {
        // A pixel holds its row in the second byte and its column in the lowest, so column 6 of
        // row 2 is 0xFF000206. This works for sizes up to 256.
        std::vector<uint32_t> pixels;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels.push_back(0xFF000000u | static_cast<uint32_t>(y) << 8 | static_cast<uint32_t>(x));
        return pixels;
    }

    static inline int s_FrameStarts = 0;
    RenderSurfaceMetal displayColor{};
    RenderSurfaceMetal displayDepth{};
    RenderSurfaceMetal target{};
    RenderSurfaceMetal targetDepth{};
};

TEST_F(MetalDeviceFrames, AClearAfterChoosingTargetsIsTheLoadActionOfTheOnePassThatDraws)
{
    StartFrame();
    device->SetRenderTargets(Setup(&target, &targetDepth));
    const float red[4] = {1, 0, 0, 1};
    // Nothing has been drawn on the new targets yet, so this clear can become part of opening the
    // pass. Its depth of 0.5 is looked for in the descriptor below.
    device->Clear(kMetalClearColor | kMetalClearDepth, red, 0.5f, 0);
    Draw();
    // A clear after the draw is a quad's work: the pass goes on.
    device->Clear(kMetalClearColor, red, 1.0f, 0);
    Draw();
    FinishFrame();
    const auto committed = Committed();
    ASSERT_EQ(committed.size(), 1u);
    // A second encoder would mean that the later clear had closed the pass and opened another.
    ASSERT_EQ(committed[0].encoders.size(), 1u);
    const metalkit::RenderPassDescriptor& pass = committed[0].encoders[0].pass;
    EXPECT_EQ(pass.colorAttachments[0].texture, target.texture);
    EXPECT_EQ(pass.colorAttachments[0].loadAction, LoadAction::Clear);
    EXPECT_EQ(pass.colorAttachments[0].clearColor.red, 1.0);
    EXPECT_EQ(pass.depthAttachment.loadAction, LoadAction::Clear);
    EXPECT_EQ(pass.depthAttachment.clearDepth, 0.5);
}

TEST_F(MetalDeviceFrames, EachFrameIsOneCommandBufferOnTheDisplaysSurfacesAndReportsItsCompletion)
{
    std::vector<std::shared_ptr<metalkit::Texture>> drawables;
    for (int frame = 1; frame <= 2; ++frame)
    {
        // A new drawable every frame.
        displayColor.texture = MakeTexture(PixelFormat::BGRA8Unorm, 320, 320);
        // Keeps the textures alive and in frame order, so that each can be compared with the pass
        // of its frame.
        drawables.push_back(displayColor.texture);
        StartFrame();
        device->BeginFrame(); // a second start within the frame takes no new drawable
        EXPECT_NE(device->CurrentCommandBuffer(), nullptr);
        Draw();
        FinishFrame();
        EXPECT_EQ(device->CurrentCommandBuffer(), nullptr);
    }
    const auto committed = Committed();
    ASSERT_EQ(committed.size(), 2u);
    // The hook ran once per frame although BeginFrame was called twice in each.
    EXPECT_EQ(s_FrameStarts, 2);
    for (size_t i = 0; i < committed.size(); ++i)
    {
        ASSERT_EQ(committed[i].encoders.size(), 1u);
        const auto& color = committed[i].encoders[0].pass.colorAttachments[0];
        EXPECT_EQ(color.texture, drawables[i]);
        // The frame starts by keeping what the display holds.
        EXPECT_EQ(color.loadAction, LoadAction::Load);
    }
    EXPECT_EQ(device->Frames().FrameCounter(), 2u);
    EXPECT_EQ(device->Frames().LastCompletedFrame(), 2u);
}

TEST_F(MetalDeviceFrames, TheBackBufferSharesTheDisplaysTexturesForAsLongAsTheDeviceLives)
{
    // A weak pointer does not keep the texture alive, so expired() tells whether somebody else
    // still does.
    const std::weak_ptr<metalkit::Texture> drawable = displayColor.texture;
    StartFrame();
    displayColor.texture.reset(); // the shell lets go of its drawable
    ASSERT_FALSE(drawable.expired());
    // displayColor no longer has a texture at this point, so this one comes from a surface that
    // the device keeps for itself.
    EXPECT_EQ(static_cast<RenderSurfaceMetal*>(device->GetBackBufferColorSurface())->texture, drawable.lock());
    EXPECT_EQ(device->GetBackBufferColorSurface()->backBuffer, 1);
    FinishFrame();
    Committed();
    device.reset();
    EXPECT_TRUE(drawable.expired());
}

TEST_F(MetalDeviceFrames, OnlyNewSurfacesMipOrFaceSwitchTargets)
{
    StartFrame();
    device->SetRenderTargets(Setup(&target, &targetDepth));
    const int switches = device->GetFrameStats().counters.renderTargetSwitches;
    // A different load action on the same surfaces is not a switch, so the counter has to stay
    // where it was.
    target.loadAction = kLoadActionDontCare;
    device->SetRenderTargets(Setup(&target, &targetDepth));
    EXPECT_EQ(device->GetFrameStats().counters.renderTargetSwitches, switches);
    // Dropping the depth surface is a change of targets even though the colour surface stays the
    // same.
    device->SetRenderTargets(Setup(&target, nullptr));
    EXPECT_EQ(device->GetFrameStats().counters.renderTargetSwitches, switches + 1);
    EXPECT_EQ(device->GetActiveRenderColorSurface(0), &target);
    EXPECT_EQ(device->GetActiveRenderDepthSurface(), nullptr);
    EXPECT_EQ(device->GetActiveRenderTargetCount(), 1);
}

TEST_F(MetalDeviceFrames, AViewportIsFlippedOnTheBackBufferAndKeptAsSet)
{
    const int rect[4] = {0, 0, 100, 50};
    struct Case
    {
        bool backBuffer;
        double originY;
    };
    // Metal counts y from the top. On the 320 high back buffer a 50 high viewport at the bottom
    // starts at 320 - 0 - 50 = 270, while on a texture y stays 0.
    for (const Case& c : {Case{true, 270.0}, Case{false, 0.0}})
    {
        RenderSurfaceMetal surface = MakeSurface(PixelFormat::BGRA8Unorm, 320, 320, true, c.backBuffer);
        StartFrame();
        device->SetRenderTargets(Setup(&surface, nullptr));
        device->SetViewport(rect);
        device->SetScissorRect(rect);
        Draw();
        // The getters return the rectangle as it was set; the flip shows only in the recorded
        // call.
        EXPECT_EQ(std::vector<int>(device->GetViewport(), device->GetViewport() + 4),
                  std::vector<int>(rect, rect + 4));
        EXPECT_EQ(std::vector<int>(device->GetScissorRect(), device->GetScissorRect() + 4),
                  std::vector<int>(rect, rect + 4));
        FinishFrame();
        const auto committed = Committed();
        // Recordings of the earlier case are not cleared, so the last command buffer is the one of
        // this case.
        const metalkit::RecordedEncoder& encoder = committed.back().encoders.at(0);
        const metalkit::RecordedCall* viewport = nullptr;
        for (const auto& call : encoder.calls)
            if (call.name == "setViewport")
                viewport = &call; // the last one applied
        ASSERT_NE(viewport, nullptr);
        // The values are x, y, width and height, followed by the depth range from 0 to 1.
        EXPECT_EQ(viewport->values, (std::vector<double>{0.0, c.originY, 100.0, 50.0, 0.0, 1.0}))
            << c.backBuffer;
    }
}

TEST_F(MetalDeviceFrames, ReadingBackCountsRowsFromTheBottomAndStaysInsideTheImage)
{
    Fill(*target.texture, RowsOf(8, 4));
    StartFrame();
    device->SetRenderTargets(Setup(&target, nullptr));
    Draw();

    struct Case
    {
        int x, y, width, height, destX, destY;
        // What the image's bottom-left pixel and the pixel right of it hold, 0 untouched.
        uint32_t first, second;
    };
    // A pixel's expected value gives its Metal row: surface row 0 is Metal row 3, hence
    // 0xFF000300. A start at -1 moves the surface's first column to image column 1, so the pixel
    // before it stays 0.
    const Case cases[] = {
        {0, 0, 8, 1, 0, 0, 0xFF000300u, 0xFF000301u}, // the bottom row is Metal's last
        {2, 3, 2, 1, 0, 0, 0xFF000002u, 0xFF000003u}, // y 3 from the bottom is the top row
        {0, 0, 8, 4, 3, 0, 0u, 0u},                   // placed at column 3: the first columns keep 0
        {-1, -1, 8, 8, 0, 0, 0u, 0u},                 // cut to the surface, pixels keep their place
        {-1, 0, 8, 4, 0, 0, 0u, 0xFF000300u},
        {0, 0, 8, 4, 9, 9, 0u, 0u},                   // wholly outside the image
    };
    for (const Case& c : cases)
    {
        // A 4 x 2 image with guard pixels after it.
        std::vector<uint32_t> memory(4 * 2 + 4, 0u);
        ImageReference image(4, 2, 16, kTexFormatRGBA32, memory.data());
        // Success is expected even when the rectangle misses the image entirely and nothing is
        // written.
        EXPECT_TRUE(device->ReadbackImage(image, c.x, c.y, c.width, c.height, c.destX, c.destY));
        // The image's rows run bottom-up from its data.
        uint32_t first = memory[0];
        uint32_t second = memory[1];
        EXPECT_EQ(first, c.first) << c.x << "," << c.y << " at " << c.destX;
        EXPECT_EQ(second, c.second) << c.x << "," << c.y << " at " << c.destX;
        // Index 4 + 1 is row 1, column 1 of an image four pixels wide. The cut must not slide the
        // remaining pixels to the image's corner.
        if (c.x == -1 && c.y == -1)
            EXPECT_EQ(memory[4 + 1], 0xFF000300u) << "surface (0, 0) belongs at image (1, 1)";
        for (size_t guard = 8; guard < memory.size(); ++guard)
            EXPECT_EQ(memory[guard], 0u) << "written past the image";
        // The device goes on recording on the same targets.
        EXPECT_NE(device->CurrentCommandBuffer(), nullptr);
        EXPECT_EQ(device->GetActiveRenderColorSurface(0), &target);
    }
}

TEST_F(MetalDeviceFrames, AScreenshotReadsTheDisplaysSurfaceAsRGBA)
{
    Fill(*displayColor.texture, std::vector<uint32_t>(320 * 320, 0xFF112233u)); // B 33, G 22, R 11 in memory order
    StartFrame();
    uint8_t rgba[2 * 2 * 4] = {};
    EXPECT_TRUE(device->CaptureScreenshot(0, 0, 2, 2, rgba));
    // The surface stores blue first, so red and blue have to change places on the way out. All
    // pixels are equal, which leaves the channel order as the thing tested.
    EXPECT_EQ(rgba[0], 0x11);
    EXPECT_EQ(rgba[1], 0x22);
    EXPECT_EQ(rgba[2], 0x33);
    EXPECT_EQ(rgba[3], 0xFF);
    EXPECT_NE(device->CurrentCommandBuffer(), nullptr);
}

TEST_F(MetalDeviceFrames, AGrabIsCutToItsSourceAndDestination)
{
    Fill(*target.texture, RowsOf(8, 4));
    struct Case
    {
        PixelFormat destinationFormat;
        int x, y, width, height;
    };
    // The second destination has another pixel format than the source, and that grab has to pass
    // validation too.
    for (const Case& c : {Case{PixelFormat::RGBA8Unorm, 6, 2, 8, 8}, Case{PixelFormat::RGBA16Float, 6, 2, 8, 8}})
    {
        RenderSurfaceMetal destination = MakeSurface(c.destinationFormat, 4, 4, true);
        kitDevice->Validation().Clear();
        StartFrame();
        device->SetRenderTargets(Setup(&target, nullptr));
        Draw();
        // Asks for 8 x 8 pixels from (6, 2) of an 8 x 4 source, so 2 x 2 remain, and these fit the
        // 4 x 4 destination.
        device->GrabIntoRenderTexture(&destination, nullptr, c.x, c.y, c.width, c.height);
        Draw(); // the pass reopens on the same target
        EXPECT_EQ(device->GetActiveRenderColorSurface(0), &target);
        FinishFrame();
        Committed();
        EXPECT_EQ(kitDevice->Validation().Errors(), std::vector<std::string>{});
        // Only this format has four bytes per pixel, as the 16 byte rows below assume; half floats
        // would need 32.
        if (c.destinationFormat == PixelFormat::RGBA8Unorm)
        {
            std::vector<uint32_t> pixels(16, 0u);
            destination.texture->getBytesbytesPerRowfromRegionmipmapLevel(pixels.data(), 16,
                                                                          metalkit::RegionMake2D(0, 0, 4, 4), 0);
            // Source (6, 2) onwards: only two columns and two rows exist.
            EXPECT_EQ(pixels[0], 0xFF000206u);
            EXPECT_EQ(pixels[1], 0xFF000207u);
            // Column 2 of the destination would come from source column 8, which does not exist,
            // so it is left untouched.
            EXPECT_EQ(pixels[2], 0u);
        }
    }
}
} // namespace
