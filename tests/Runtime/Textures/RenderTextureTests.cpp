/*
 * Drives RenderTexture against a recording device, so that sizes, samples, load actions, freed ids
 * and resolves can be compared as plain values. The fixture sets the capabilities and a back
 * buffer; a test then configures a texture through its setters, makes its surfaces with Create or
 * by activating it, and checks the device's records and the captured log. Setters come before
 * Create, because a created texture refuses them until it is released. Activation ends in
 * device.activeTargets, where a missing or failed target shows up as the back buffer.
 */
#include "Runtime/Textures/Image.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/Texture2D.h"
#include "tests/Runtime/Textures/TextureTestDevice.h"
#include "tests/support/HeldBatchDeleteWorker.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PngRoundTrip.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

namespace
{
// Gives each test a device that supports render textures, cube maps and multisampling. Tests
// switch single capabilities off or on from this common start, and a change made partway applies
// to whatever the test does afterwards.
class RenderTextureTest : public TextureTest
{
protected:
    void SetUp() override
    {
        TextureTest::SetUp();
        caps->hasRenderTextures = true;
        caps->hasRenderToCubemap = true;
        caps->maxRenderTextureSize = 2048;
        caps->npotRenderTextureSupport = 2;
        caps->hasMultiSample = true;
        caps->hasNativeDepthTexture = true;
        caps->supportsRenderTextureFormat[kRTFormatARGB32] = true;
        caps->supportsRenderTextureFormat[kRTFormatDepth] = true;
        // Bit n stands for n samples, so this mask allows 1, 2 and 4 but not 8. A request for 8
        // has to fall back to 4.
        caps->supportedMSAASampleCounts[kRTFormatARGB32] = (1 << 1) | (1 << 2) | (1 << 4);
        // The back buffer the recording device presents.
        backBufferColor.colorSurface = 1;
        backBufferColor.width = 320;
        backBufferColor.height = 200;
        // The device is handed the addresses of the fixture's own records, and tests compare
        // target pointers with what the device returns for them.
        device.SetBackBufferColorDepthSurface(&backBufferColor, &backBufferDepth);
    }
    void TearDown() override
    {
        // The hooks are set through a free function and are not part of the fixture. Without this
        // reset, a hook installed by one test would still be called for textures released in the
        // next.
        SetRenderTextureCameraHooks({});
        TextureTest::TearDown();
    }

    // Sets the size and nothing more: no surfaces are made, so the caller can still use the other
    // setters before calling Create or SetActive.
    RenderTexture& NewRenderTexture(int width, int height)
    {
        RenderTexture& texture = *Make<RenderTexture>();
        texture.SetWidth(width);
        texture.SetHeight(height);
        return texture;
    }

    // The device copies whole surface records: its own 16 bytes follow the head.
    struct RecordingDeviceSurface : RenderSurfaceBase
    {
        // Gives the record a tail beyond RenderSurfaceBase, so copying a whole device record from
        // the back buffer stays inside the object.
        unsigned char deviceFields[16];
    };
    RecordingDeviceSurface backBufferColor{};
    RecordingDeviceSurface backBufferDepth{};
};

TEST_F(RenderTextureTest, CreateChecksSizeFormatAndCapabilities)
{
    struct Case
    {
        int width, height, dimension, format;
        bool created;
        const char* message; // null: no message
        int createdSide;
    };
    // A side of 4096 is over the limit of 2048 and is still created, at 2048, while 3000 is
    // refused as too large. The 256 by 256 cube in format 1 is refused although hasRenderToCubemap
    // is set, so that refusal does not come from the capability.
    const Case cases[] = {
        {0, 256, 2, 0, false, "RenderTexture.Create failed: width & height must be larger than 0", 0},
        {256, 128, 4, 0, false,
         "RenderTexture.Create failed: cube maps must be power of two and width must match height", 0},
        {256, 256, 4, 1, false, "RenderTexture.Create failed: cubemap not supported.", 0},
        {4096, 4096, 2, 0, true, nullptr, 2048},
        {3000, 3000, 2, 0, false, "RenderTexture.Create failed: requested size is too large.", 0},
        {64, 64, 2, kRTFormatARGBHalf, false, "RenderTexture.Create failed: format unsupported.", 0},
        {64, 64, 3, 0, false, "RenderTexture.Create failed: volume texture not supported.", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " dimension " << c.dimension);
        // A new capture for each case keeps the messages of one case out of the next comparison.
        LogCapture log;
        RenderTexture& texture = NewRenderTexture(c.width, c.height);
        texture.SetDimension(c.dimension);
        texture.SetColorFormat(c.format);
        EXPECT_EQ(texture.Create(), c.created);
        EXPECT_EQ(texture.IsCreated(), c.created);
        // Taken after both created checks, so a message logged by either call would be seen as
        // well.
        const std::vector<std::string> messages = log.TakeMessages();
        if (c.message != nullptr)
            EXPECT_THAT(messages, ElementsAre(c.message));
        else
            EXPECT_THAT(messages, IsEmpty());
        if (c.created)
        {
            EXPECT_EQ(texture.GetDataWidth(), c.createdSide);
            // The reduced size has to reach the surface too, not just the texture's reported
            // width.
            EXPECT_EQ(texture.GetColorSurface()->width, c.createdSide);
        }
        else
            EXPECT_EQ(texture.GetColorSurface(), nullptr) << "a refused texture keeps no surface";
    }
    // Lowered after the table, whose cases run with support at 2. The size 100 by 60 is far below
    // the limit of 2048, so the power-of-two rule is what refuses it.
    caps->npotRenderTextureSupport = 0;
    LogCapture log;
    EXPECT_FALSE(NewRenderTexture(100, 60).Create());
    EXPECT_THAT(log.TakeMessages(),
                ElementsAre("RenderTexture.Create failed: non-power-of-two sizes not supported."));
}

// Unused assets are destroyed in batches: cleaned up at once, freed later on
// the batch-delete worker. The device's texture ids are the main thread's:
// both of a render texture go back before the destruction returns.
TEST_F(RenderTextureTest, ATextureFreedOnTheBatchDeleteWorkerGivesBackItsIdsBeforeTheDestructionReturns)
{
    HeldBatchDeleteWorker worker;
    RenderTexture& texture = NewRenderTexture(16, 16);
    // Both ids are read without a call to Create: a texture owns them before it has surfaces. They
    // are stored now because the texture cannot be asked once it is destroyed.
    const TextureID color = texture.GetTextureID();
    const TextureID depth = texture.GetDepthTextureID();
    // Equal ids would make the list of two freed ids below meaningless.
    ASSERT_NE(color, depth);
    const int32_t instanceID = texture.GetInstanceID();
    DeleteObjectsInBatches(&instanceID, 1);
    // Checked straight after the call, with the worker object still in scope. The order in which
    // the two ids come back is left open.
    EXPECT_THAT(device.freedTextureIDs, UnorderedElementsAre(color, depth));
}

TEST_F(RenderTextureTest, SamplesFollowTheDeviceMasksAndOnlyPlainTexturesKeepThem)
{
    RenderTexture& flat = NewRenderTexture(64, 64);
    // 8 is a valid setting, so it is accepted here and lowered when the surfaces are made.
    flat.SetAntiAliasing(8);
    ASSERT_TRUE(flat.Create());
    EXPECT_EQ(flat.GetColorSurface()->samples, 4) << "the masks allow 4 at most";
    ASSERT_NE(flat.GetResolveSurface(), nullptr) << "no automatic resolve: a single-sample copy is sampled";
    EXPECT_EQ(flat.GetResolveSurface()->samples, 1);
    // The texture's id belongs to the single-sample resolve surface, since that is the copy
    // shaders sample. The multisampled colour surface therefore carries id 0.
    EXPECT_EQ(flat.GetResolveSurface()->textureID, flat.GetTextureID());
    EXPECT_EQ(flat.GetColorSurface()->textureID, 0u);
    EXPECT_FALSE(flat.IsDepthTextureInUse()) << "a multisampled depth surface is not sampled";

    RenderTexture& cube = NewRenderTexture(64, 64);
    cube.SetDimension(4);
    // The same request on a cube map gives one sample, and with nothing to resolve there is no
    // resolve surface.
    cube.SetAntiAliasing(8);
    ASSERT_TRUE(cube.Create());
    EXPECT_EQ(cube.GetColorSurface()->samples, 1);
    EXPECT_EQ(cube.GetResolveSurface(), nullptr);
}

TEST_F(RenderTextureTest, SettersRefuseOnceCreatedAndCheckValuesFirst)
{
    LogCapture log;
    RenderTexture& texture = NewRenderTexture(128, 64);
    // None of the three values is valid, and each is dropped with its own message. The texture
    // keeps its earlier settings, which is why Create still succeeds below.
    texture.SetAntiAliasing(3);
    texture.SetDepthFormat(3);
    texture.SetColorFormat(22);
    EXPECT_THAT(log.TakeMessages(),
                ElementsAre("Invalid antiAliasing value (must be 1, 2, 4 or 8)", "Invalid DepthBufferFormat!",
                            "Invalid RenderTextureFormat!"));
    ASSERT_TRUE(texture.Create());
    texture.SetWidth(32);
    texture.SetHeight(32);
    // With the texture created, 3 still gets the message about the value and not the one about
    // creation, so the value is checked first. The valid 2 on the next line gets past that check
    // and meets the second one.
    texture.SetAntiAliasing(3);
    texture.SetAntiAliasing(2);
    texture.SetDimension(4);
    texture.SetColorFormat(kRTFormatDepth);
    texture.SetDepthFormat(0);
    EXPECT_THAT(log.TakeMessages(),
                ElementsAre("Setting width of already created render texture is not supported!",
                            "Setting height of already created render texture is not supported!",
                            "Invalid antiAliasing value (must be 1, 2, 4 or 8)",
                            "Setting anti-aliasing of already created render texture is not supported!",
                            "Setting dimension of already created render texture is not supported!",
                            "Setting color format of already created render texture is not supported!",
                            "Setting depth format of already created render texture is not supported!"));
    EXPECT_EQ(texture.GetDataWidth(), 128);
    EXPECT_EQ(texture.GetDataHeight(), 64);
    // Still 1 after the refused 3 and 2: a refusal leaves the field as it was.
    EXPECT_EQ(texture.GetAntiAliasing(), 1);
    EXPECT_EQ(texture.GetDimension(), 2);

    // Releasing the surfaces lifts the refusal, so the same setter now works without a message.
    texture.Release();
    texture.SetWidth(32);
    EXPECT_THAT(log.TakeMessages(), IsEmpty());
    EXPECT_EQ(texture.GetDataWidth(), 32);
}

TEST_F(RenderTextureTest, DepthTextureWithoutDepthBufferGetsSixteenBits)
{
    LogCapture log;
    RenderTexture& texture = NewRenderTexture(64, 64);
    texture.SetColorFormat(kRTFormatDepth);
    // 0 asks for no depth buffer, which a depth format cannot do without, as depth is the very
    // content to be sampled.
    texture.SetDepthFormat(0);
    const bool created = texture.Create();
    // Take gives whole entries with their type, needed here because the message has to be a
    // warning: the creation goes ahead with a changed setting.
    const std::vector<LogCapture::Entry> entries = log.Take();
    ASSERT_TRUE(created);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].message,
              "RenderTexture.Create: Depth|ShadowMap RenderTexture requested without a depth "
              "buffer. Changing to a 16 bit depth buffer.");
    EXPECT_EQ(entries[0].type, kLogTypeWarning);
    // The correction is stored in the texture itself: format 0 has become 1, the 16 bit one.
    EXPECT_EQ(texture.GetDepthFormat(), 1);
    // In a depth format the main texture id sits on the depth surface, and the colour surface has
    // id 0.
    EXPECT_EQ(texture.GetDepthSurface()->textureID, texture.GetTextureID()) << "sampled as the main texture";
    EXPECT_EQ(texture.GetColorSurface()->textureID, 0u);
}

TEST_F(RenderTextureTest, MemoryIsAccountedWhileCreatedAndReleaseTellsTheCameras)
{
    // The lambda below captures nothing, so the list it fills has to be static. A static outlives
    // the test body, hence the clear before use when tests are repeated in one process.
    static std::vector<std::pair<RenderTexture*, RenderSurfaceBase*>> released;
    released.clear();
    RenderTextureCameraHooks hooks;
    hooks.surfaceReleased = [](RenderTexture& texture, RenderSurfaceBase* surface)
    { released.emplace_back(&texture, surface); };
    SetRenderTextureCameraHooks(hooks);

    RenderTexture& texture = NewRenderTexture(64, 32);
    ASSERT_TRUE(texture.Create());
    // 4 bytes of colour and 4 of depth per pixel.
    EXPECT_EQ(device.GetFrameStats().renderTextureBytes, 64 * 32 * 8);
    // Fetched before the release, because the hook reports these pointers. Afterwards they are
    // compared but not followed.
    RenderSurfaceBase* color = texture.GetColorSurface();
    RenderSurfaceBase* depth = texture.GetDepthSurface();
    texture.Release();
    EXPECT_FALSE(texture.IsCreated());
    EXPECT_EQ(device.GetFrameStats().renderTextureBytes, 0);
    // The order counts here: the colour surface is reported first, then the depth surface.
    EXPECT_THAT(released, ElementsAre(std::make_pair(&texture, color), std::make_pair(&texture, depth)));
    texture.Release();
    EXPECT_EQ(released.size(), 2u) << "a second release finds nothing to destroy";

    // Makes surface creation fail in the device after the texture's own checks have passed. The
    // failed attempt must add nothing to the accounted bytes, or the total would drift with every
    // retry.
    device.failSurfacePlatform = true;
    LogCapture log;
    EXPECT_FALSE(texture.Create());
    EXPECT_THAT(log.TakeMessages(), ElementsAre("RenderTexture.Create failed"));
    EXPECT_EQ(device.GetFrameStats().renderTextureBytes, 0);
}

TEST_F(RenderTextureTest, ActiveTargetsSwitchViewportsAndReleaseLeavesTheBackBuffer)
{
    RenderTexture& texture = NewRenderTexture(128, 64);
    // The second argument is the mip level and the last one holds the flags. Create was not
    // called, so activation has to do it.
    ASSERT_TRUE(RenderTexture::SetActive(&texture, 0, -1, 0));
    EXPECT_TRUE(texture.IsCreated()) << "made the target, created on demand";
    EXPECT_EQ(RenderTexture::GetActive(0), &texture);
    EXPECT_THAT(std::vector<int>(device.GetViewport(), device.GetViewport() + 4), ElementsAre(0, 0, 128, 64));

    LogCapture log;
    // Releasing the active target is allowed but logged. The device is moved to the back buffer,
    // as it would otherwise keep drawing into surfaces that are gone.
    texture.Release();
    EXPECT_THAT(log.TakeMessages(),
                ElementsAre("Releasing render texture that is set to be RenderTexture.active!"));
    EXPECT_EQ(RenderTexture::GetActive(0), nullptr);
    EXPECT_EQ(device.GetActiveRenderColorSurface(0), device.GetBackBufferColorSurface());

    RenderTexture& volume = NewRenderTexture(16, 16);
    // Both capabilities are switched on so that the refusal below comes from SetActive and not
    // from missing volume support.
    caps->has3DTexture = caps->hasRenderTo3D = true;
    volume.SetDimension(3);
    volume.SetVolumeDepth(4);
    EXPECT_FALSE(RenderTexture::SetActive(&volume, 0, -1, 0));
    EXPECT_THAT(log.TakeMessages(), ElementsAre("3D RenderTexture cannot be set as active render target"));
}

TEST_F(RenderTextureTest, LoadedFieldsAreRepaired)
{
    // The setters stand in for the values a damaged file could hold; AwakeFromLoad does the
    // repair.
    RenderTexture& texture = NewRenderTexture(-5, 6);
    texture.SetDimension(4);
    texture.SetColorFormat(kRTFormatShadowMap);
    texture.AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_EQ(texture.GetDataWidth(), 1);
    // The width is raised from -5 to 1 and the height follows it, although its own 6 would have
    // been valid.
    EXPECT_EQ(texture.GetDataHeight(), 1) << "a cube is as high as it is wide";
    EXPECT_EQ(texture.GetSettings().m_WrapMode, 1);
}

// The whole path from a target back to a texture: pixels read from the
// device, written as PNG, loaded into a texture.
TEST_F(RenderTextureTest, PixelsReadBackFromATargetSurviveAPngRoundTrip)
{
    // Two different odd numbers, so swapped axes or an assumed power-of-two row length would
    // change pixels.
    constexpr int kWidth = 23, kHeight = 9;
    RenderTexture& target = NewRenderTexture(kWidth, kHeight);
    ASSERT_TRUE(RenderTexture::SetActive(&target, 0, -1, 0));
    device.captureSucceeds = true;
    Image readBack(kWidth, kHeight, kTexFormatRGBA32);
    ASSERT_TRUE(device.CaptureScreenshot(0, 0, kWidth, kHeight, readBack.GetImageData()));

    // PNG is lossless, so not one pixel may differ after writing and loading.
    EXPECT_EQ(PixelsChangedByPngRoundTrip(readBack, *Make<Texture2D>()), 0);
}

TEST_F(RenderTextureTest, AGrabStartingOutsideTheSourceKeepsOnlyWhatLiesInsideAndFitsTheTarget)
{
    RenderTexture& target = NewRenderTexture(32, 16);
    device.calls.clear();
    // On x, 5 of the 20 columns lie outside, leaving 15. On y, 40 - 3 leaves 37 rows, which the
    // target's height of 16 then cuts to 16.
    target.GrabPixels(-5, -3, 20, 40);
    EXPECT_EQ(device.CountCalls("GrabIntoRenderTexture"), 1);
    EXPECT_THAT(device.calls, Contains("GrabIntoRenderTexture(0, 0, 15, 16)"));
}
} // namespace

namespace
{
// The caller's flags reach the target record moved (bit 1 to bit 3, bits 2
// and 3 to bits 0 and 1, bit 4 kept) and decide the load actions; the
// surfaces' own pending actions are taken over and cleared on the surfaces.
TEST_F(RenderTextureTest, ActivationFlagsBecomeTheTargetRecordsFlagsAndLoadActions)
{
    // The last row combines three flags: 4 becomes 1, 8 becomes 2 and 16 stays, giving 19. Flag 4
    // turns the colour load action into 2 and flag 8 does the same for depth. Flag 1 does not
    // reach the record; it keeps the viewport from being set.
    const struct
    {
        int flags;
        int setupFlags;
        uint8_t colorLoad, depthLoad;
        bool viewportSet;
    } cases[] = {
        {0, 0, 1, 1, true}, {1, 0, 1, 1, false},  {2, 8, 1, 1, true},           {4, 1, 2, 1, true},
        {8, 2, 1, 2, true}, {16, 16, 1, 1, true}, {4 | 8 | 16, 19, 2, 2, true},
    };
    RenderTexture& texture = NewRenderTexture(64, 32);
    ASSERT_TRUE(texture.Create());
    for (const auto& c : cases)
    {
        RenderSurfaceBase* color = texture.GetColorSurface();
        RenderSurfaceBase* depth = texture.GetDepthSurface();
        // Set again in every round, because each activation takes the pending actions and leaves 0
        // behind.
        color->loadAction = depth->loadAction = 1;
        color->storeAction = depth->storeAction = 1;
        // A viewport of width 3 that no activation would produce here, so a width of 64 afterwards
        // proves that the call set it.
        const int stale[4] = {1, 2, 3, 4};
        device.SetViewport(stale);
        RenderTexture* textures[] = {&texture};
        ASSERT_TRUE(RenderTexture::SetActiveMRT(1, &color, depth, textures, 0, -1, c.flags)) << c.flags;
        const RenderTargetSetup& setup = device.activeTargets;
        EXPECT_EQ(setup.flags, c.setupFlags) << c.flags;
        EXPECT_EQ(setup.colorLoadAction[0], c.colorLoad) << c.flags;
        EXPECT_EQ(setup.depthLoadAction, c.depthLoad) << c.flags;
        EXPECT_EQ(setup.colorStoreAction[0], 1) << c.flags;
        // One sum covers the four pending actions. One left behind would be applied a second time
        // at the next activation.
        EXPECT_EQ(color->loadAction + color->storeAction + depth->loadAction + depth->storeAction, 0)
            << c.flags;
        EXPECT_EQ(device.GetViewport()[2] == 64, c.viewportSet) << c.flags;
    }
}

TEST_F(RenderTextureTest, MissingSurfacesAreTheBackBuffersAndMipLevelsStayWithinTheTarget)
{
    RenderTexture& texture = NewRenderTexture(64, 64);
    // Set before Create, along with the mip flag, so that the surfaces are made with levels.
    caps->hasMipmappedRenderTargets = true;
    texture.SetMipMap(true);
    ASSERT_TRUE(texture.Create());
    const struct
    {
        // A 64 by 64 target has levels 0 to 6, from 64 down to 1. Level 10 is therefore lowered to
        // 6, and -2 is raised to 0.
        int requested, expected;
    } levels[] = {{3, 3}, {10, 6}, {-2, 0}};
    for (const auto& level : levels)
    {
        ASSERT_TRUE(RenderTexture::SetActive(&texture, level.requested, -1, 0));
        EXPECT_EQ(device.activeTargets.mipLevel, level.expected) << level.requested;
    }
    // A null texture means the back buffer, and the requested level 5 drops to 0.
    ASSERT_TRUE(RenderTexture::SetActive(nullptr, 5, -1, 0));
    EXPECT_EQ(device.activeTargets.mipLevel, 0) << "the back buffer has one level";
    EXPECT_EQ(device.activeTargets.color[0], device.GetBackBufferColorSurface());
    EXPECT_EQ(device.activeTargets.depth, device.GetBackBufferDepthSurface());

    // The null in the second slot is replaced by the back buffer's colour surface and still
    // counts, so colorCount stays 2.
    RenderSurfaceBase* colors[2] = {texture.GetColorSurface(), nullptr};
    ASSERT_TRUE(RenderTexture::SetActiveMRT(2, colors, nullptr, nullptr, 0, 2, 0));
    EXPECT_EQ(device.activeTargets.colorCount, 2);
    EXPECT_EQ(device.activeTargets.color[1], device.GetBackBufferColorSurface());
    EXPECT_EQ(device.activeTargets.depth, device.GetBackBufferDepthSurface());
    EXPECT_EQ(device.activeTargets.cubeFace, 2);
    ASSERT_TRUE(RenderTexture::SetActiveMRT(1, nullptr, nullptr, nullptr, 0, -1, 0));
    EXPECT_EQ(device.activeTargets.color[0], device.GetBackBufferColorSurface()) << "no surfaces given";

    // Without render textures only the back buffer can be a target.
    caps->hasRenderTextures = false;
    // Real surfaces are passed here, yet the count falls to 1 and the back buffer takes their
    // place.
    ASSERT_TRUE(RenderTexture::SetActiveMRT(2, colors, texture.GetDepthSurface(), nullptr, 0, -1, 0));
    EXPECT_EQ(device.activeTargets.colorCount, 1);
    EXPECT_EQ(device.activeTargets.color[0], device.GetBackBufferColorSurface());
    // The texture was created earlier, but without the capability it is not handed out.
    EXPECT_EQ(RenderTexture::EnsureCreated(&texture), nullptr);
}

TEST_F(RenderTextureTest, ATargetThatCannotBeMadeLeavesTheBackBufferActive)
{
    RenderTexture& texture = NewRenderTexture(64, 64);
    // Activated first, so that the check below can tell a switch to the back buffer from a target
    // that was simply left alone.
    ASSERT_TRUE(RenderTexture::SetActive(&texture, 0, -1, 0));
    RenderTexture& broken = NewRenderTexture(0, 64);
    LogCapture log;
    EXPECT_FALSE(RenderTexture::SetActive(&broken, 0, -1, 0));
    EXPECT_THAT(log.TakeMessages(),
                ElementsAre("RenderTexture.Create failed: width & height must be larger than 0"));
    EXPECT_EQ(device.activeTargets.color[0], device.GetBackBufferColorSurface());
    EXPECT_EQ(RenderTexture::EnsureCreated(nullptr), nullptr);
}

// A multisampled target is resolved when it is left; flag bit 1 resolves it
// even when the new targets keep it bound.
TEST_F(RenderTextureTest, ResolvingAMultisampledTargetThatStaysBoundIsAskedFor)
{
    RenderTexture& texture = NewRenderTexture(64, 64);
    texture.SetAntiAliasing(2);
    ASSERT_TRUE(texture.Create());
    ASSERT_NE(texture.GetResolveSurface(), nullptr);
    ASSERT_TRUE(RenderTexture::SetActive(&texture, 0, -1, 0));
    // The first activation may have its own count, so the later checks are relative to this one.
    const int before = device.CountCalls("ResolveColorSurface");
    // The same target again without flags: it is not left, so nothing is resolved.
    ASSERT_TRUE(RenderTexture::SetActive(&texture, 0, -1, 0));
    EXPECT_EQ(device.CountCalls("ResolveColorSurface"), before);
    ASSERT_TRUE(RenderTexture::SetActive(&texture, 0, -1, 2));
    EXPECT_EQ(device.CountCalls("ResolveColorSurface"), before + 1);
    // Leaving for the back buffer resolves without being asked, which makes two in all.
    ASSERT_TRUE(RenderTexture::SetActive(nullptr, 0, -1, 0));
    EXPECT_EQ(device.CountCalls("ResolveColorSurface"), before + 2);
}
} // namespace
