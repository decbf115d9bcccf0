/*
 * Checks how chosen targets, clears and rectangles turn into Metal render passes. Choosing targets
 * only records them; an encoder appears once BeginPass or EnsurePass runs, and ending the pass
 * returns to the back buffers. Some tests look at the descriptor built by MakeMetalPassDescriptor,
 * others at the live encoder or at what the device's recorder kept after a commit. A command
 * buffer must be set before a pass is opened, and a new one is needed after each commit.
 */
#include "Runtime/GfxDevice/Metal/MetalRenderPasses.h"
#include "Runtime/GfxDevice/Metal/RenderSurfaceMetal.h"
#include "platform/metal/CommandBuffer.h"
#include "platform/metal/CommandQueue.h"
#include "platform/metal/Device.h"
#include "platform/metal/Recorder.h"
#include "platform/metal/RenderCommandEncoder.h"
#include "platform/metal/Texture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using metalkit::LoadAction;
using metalkit::PixelFormat;
using metalkit::StoreAction;

// Supplies 320 x 320 back surfaces, a command buffer and factories for other surfaces. The passes
// object is built from the back surfaces while they are still empty; SetUp then fills those same
// objects in place, so their addresses stay valid as the fallback targets.
class MetalRenderPassesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        backColor = MakeSurface(PixelFormat::BGRA8Unorm, 320, 320, 1, true);
        backColor.backBuffer = 1;
        backDepth = MakeSurface(PixelFormat::Depth32Float, 320, 320, 1, false);
        backDepth.backBuffer = 1;
        passes.SetCommandBuffer(queue->commandBuffer());
    }

    std::shared_ptr<metalkit::Texture> MakeTexture(PixelFormat format, int width, int height, int samples,
                                                   int slices = 1)
    {
        metalkit::TextureDescriptor d;
        d.pixelFormat = format;
        d.width = width;
        d.height = height;
        d.sampleCount = samples;
        // The sample count is tested first, so a multisampled request is never made a cube, even
        // with six slices.
        d.textureType = samples > 1 ? metalkit::TextureType::Type2DMultisample
                        : slices == 6 ? metalkit::TextureType::TypeCube
                                      : metalkit::TextureType::Type2D;
        return device->newTextureWithDescriptor(d);
    }

    RenderSurfaceMetal MakeSurface(PixelFormat format, int width, int height, int samples, bool color, int slices = 1)
    {
        RenderSurfaceMetal surface{};
        surface.width = width;
        surface.height = height;
        surface.samples = samples;
        surface.colorSurface = color ? 1 : 0;
        surface.texture = MakeTexture(format, width, height, samples, slices);
        // Only multisampled colour gets a single-sampled companion to resolve into. A depth
        // surface leaves secondTexture empty, since that slot holds its stencil texture.
        if (samples > 1 && color)
            surface.secondTexture = MakeTexture(format, width, height, 1);
        return surface;
    }

    static RenderTargetSetup Setup(RenderSurfaceMetal* color, RenderSurfaceMetal* depth, int cubeFace = -1)
    {
        // Value initialisation leaves the load and store actions and the mip level at 0, which
        // means load, store and the top level unless a test changes them.
        RenderTargetSetup setup{};
        setup.color[0] = color;
        setup.colorCount = 1;
        setup.depth = depth;
        setup.cubeFace = cubeFace;
        return setup;
    }

    // Ends the frame and answers what the queue recorded of it.
    metalkit::RecordedCommandBuffer Commit()
    {
        // Taking the buffer removes it from the passes object, so a test that goes on to open
        // another pass has to set a new one first. The wait makes texture contents readable by the
        // CPU when this returns.
        auto buffer = passes.TakeCommandBuffer();
        buffer->commit();
        buffer->waitUntilCompleted();
        const auto committed = device->CommandRecorder().CommittedBuffers();
        // The newest committed buffer is the one just finished, which lets looping tests inspect
        // their own round only.
        return committed.back();
    }

    std::shared_ptr<metalkit::Device> device = std::make_shared<metalkit::Device>("passes device");
    std::shared_ptr<metalkit::CommandQueue> queue = device->newCommandQueue();
    RenderSurfaceMetal backColor{};
    RenderSurfaceMetal backDepth{};
    MetalRenderPasses passes{backColor, backDepth};
};

TEST_F(MetalRenderPassesTest, ClearRightAfterChoosingTargetsIsTheLoadActionOfTheOnePassThatDraws)
{
    RenderSurfaceMetal color = MakeSurface(PixelFormat::RGBA8Unorm, 64, 32, 1, true);
    RenderSurfaceMetal depth = MakeSurface(PixelFormat::Depth32Float, 64, 32, 1, false);
    passes.SetTargets(Setup(&color, &depth));
    EXPECT_EQ(passes.Encoder(), nullptr) << "choosing targets alone opens no pass";

    MetalPassClear clear;
    clear.flags = kMetalClearColor | kMetalClearDepth;
    clear.color[0] = 0.25f;
    clear.depth = 0.5f;
    passes.BeginPass(clear);
    // If this opened a second pass, the record would hold two encoders, and the later one would no
    // longer carry the clear.
    passes.EnsurePass(); // what a draw does first: the open pass stays
    ASSERT_NE(passes.Encoder(), nullptr);
    passes.Encoder()->setViewport(metalkit::Viewport{0, 0, 64, 32, 0, 1});

    const auto record = Commit();
    ASSERT_EQ(record.encoders.size(), 1u);
    const auto& pass = record.encoders[0].pass;
    EXPECT_EQ(pass.colorAttachments[0].loadAction, LoadAction::Clear);
    // Exact comparison works because 0.25 and 0.5 are represented exactly in both float and
    // double.
    EXPECT_EQ(pass.colorAttachments[0].clearColor.red, 0.25);
    EXPECT_EQ(pass.depthAttachment.loadAction, LoadAction::Clear);
    EXPECT_EQ(pass.depthAttachment.clearDepth, 0.5);
    EXPECT_EQ(pass.colorAttachments[0].storeAction, StoreAction::Store);
    EXPECT_EQ(pass.depthAttachment.storeAction, StoreAction::Store);
}

TEST_F(MetalRenderPassesTest, LoadAndStoreActionsFollowTheSetupAndTheSampleCount)
{
    struct Case
    {
        const char* name;
        int samples;
        uint8_t load, store;
        LoadAction colorLoad;
        StoreAction colorStore, depthStore;
    };
    // Load 0 keeps the contents and 2 discards them; store 0 keeps and 1 discards. With 4 samples
    // the colour is resolved whatever the store value, so {4, 2, 1} still gives
    // MultisampleResolve, while multisampled depth is dropped even when the setup asks to keep it.
    const Case cases[] = {
        {"kept", 1, 0, 0, LoadAction::Load, StoreAction::Store, StoreAction::Store},
        {"not needed", 1, 2, 1, LoadAction::DontCare, StoreAction::DontCare, StoreAction::DontCare},
        {"multisampled kept", 4, 0, 0, LoadAction::Load, StoreAction::MultisampleResolve, StoreAction::DontCare},
        {"multisampled not needed", 4, 2, 1, LoadAction::DontCare, StoreAction::MultisampleResolve,
         StoreAction::DontCare},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RenderSurfaceMetal color = MakeSurface(PixelFormat::RGBA8Unorm, 16, 16, c.samples, true);
        RenderSurfaceMetal depth = MakeSurface(PixelFormat::Depth32Float, 16, 16, c.samples, false);
        RenderTargetSetup setup = Setup(&color, &depth);
        setup.colorLoadAction[0] = setup.depthLoadAction = c.load;
        setup.colorStoreAction[0] = setup.depthStoreAction = c.store;
        // The descriptor is built directly from the setup, so this test needs no open pass. The
        // default clear has to leave the load actions to the setup.
        const auto pass = MakeMetalPassDescriptor(setup, MetalPassClear{});
        EXPECT_EQ(pass.colorAttachments[0].loadAction, c.colorLoad);
        EXPECT_EQ(pass.colorAttachments[0].storeAction, c.colorStore);
        EXPECT_EQ(pass.depthAttachment.storeAction, c.depthStore);
        // With one sample secondTexture is null, so this also checks that no resolve target is
        // attached.
        EXPECT_EQ(pass.colorAttachments[0].resolveTexture, color.secondTexture);
    }
}

TEST_F(MetalRenderPassesTest, CubeFacesOutsideTheSixRenderToTheNearestSlice)
{
    RenderSurfaceMetal cube = MakeSurface(PixelFormat::RGBA8Unorm, 8, 8, 1, true, 6);
    // Pairs of requested face and expected slice. The face is clamped to 0..5, so -1, the value
    // Setup uses when no face is given, lands on slice 0 and 7 lands on slice 5.
    const int cases[][2] = {{-1, 0}, {0, 0}, {3, 3}, {5, 5}, {7, 5}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c[0]);
        const auto pass = MakeMetalPassDescriptor(Setup(&cube, nullptr, c[0]), MetalPassClear{});
        EXPECT_EQ(pass.colorAttachments[0].slice, static_cast<metalkit::NSUInteger>(c[1]));
    }
}

TEST_F(MetalRenderPassesTest, SurfacesWithoutTexturesGetNoAttachment)
{
    RenderSurfaceMetal bare{};
    bare.width = bare.height = 8;
    RenderSurfaceMetal depth = MakeSurface(PixelFormat::Depth32Float, 8, 8, 1, false);
    // On a depth surface the second texture is the stencil attachment, not a resolve target as it
    // is for colour.
    depth.secondTexture = MakeTexture(PixelFormat::Stencil8, 8, 8, 1);
    const auto pass = MakeMetalPassDescriptor(Setup(&bare, &depth), MetalPassClear{});
    EXPECT_EQ(pass.colorAttachments[0].texture, nullptr);
    EXPECT_EQ(pass.depthAttachment.texture, depth.texture);
    EXPECT_EQ(pass.stencilAttachment.texture, depth.secondTexture);
}

TEST_F(MetalRenderPassesTest, ViewportIsFlippedOnBackBuffersOnly)
{
    const int rect[4] = {0, 0, 100, 50};
    // Same size as the back buffer, so the kind of surface alone can explain a different origin.
    RenderSurfaceMetal texture = MakeSurface(PixelFormat::RGBA8Unorm, 320, 320, 1, true);
    struct Case
    {
        const char* name;
        RenderSurfaceMetal* color;
        double originY;
    };
    // The rectangle counts y from the bottom, and Metal from the top. On the back buffer the
    // origin becomes 320 - 0 - 50 = 270; a render texture keeps 0.
    const Case cases[] = {{"back buffer", &backColor, 270}, {"render texture", &texture, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The previous round committed its buffer, so the next pass needs another.
        passes.SetCommandBuffer(queue->commandBuffer());
        passes.SetTargets(Setup(c.color, nullptr));
        // Set while no encoder exists: the rectangle has to be remembered and applied when
        // EnsurePass creates one.
        passes.SetViewport(rect);
        passes.EnsurePass();
        ASSERT_NE(passes.Encoder(), nullptr);
        EXPECT_EQ(passes.Encoder()->Bound().viewport.originY, c.originY);
        EXPECT_EQ(passes.Encoder()->Bound().viewport.height, 50);
        Commit();
    }
}

TEST_F(MetalRenderPassesTest, EndingAPassFallsBackToTheBackBuffers)
{
    RenderSurfaceMetal texture = MakeSurface(PixelFormat::RGBA8Unorm, 64, 64, 1, true);
    RenderTargetSetup setup = Setup(&texture, nullptr);
    // Level 1 of a 64 pixel wide texture is 64 / 2 = 32 wide, and the default viewport must match
    // the level, not the surface.
    setup.mipLevel = 1;
    passes.SetTargets(setup);
    EXPECT_EQ(passes.PassViewport()[2], 32) << "the mip level shrinks the default viewport";
    passes.EnsurePass();
    passes.EndPass();
    EXPECT_EQ(passes.PassState(), MetalRenderPasses::State::Ended);
    // The whole setup is replaced, not just the surfaces: the mip level goes back to 0 and the
    // viewport to the full 320. A stale level would shrink the next back buffer pass.
    EXPECT_EQ(passes.Targets().color[0], &backColor);
    EXPECT_EQ(passes.Targets().depth, &backDepth);
    EXPECT_EQ(passes.Targets().mipLevel, 0);
    EXPECT_EQ(passes.PassViewport()[2], 320);
}
} // namespace

namespace
{
TEST_F(MetalRenderPassesTest, OnlyAChangeOfSurfacesMipOrFaceReselectsTargets)
{
    RenderSurfaceMetal color = MakeSurface(PixelFormat::RGBA8Unorm, 16, 16, 1, true);
    RenderSurfaceMetal other = MakeSurface(PixelFormat::RGBA8Unorm, 16, 16, 1, true);
    const RenderTargetSetup base = Setup(&color, nullptr);
    struct Case
    {
        const char* name;
        // Edits a copy of the base setup; the second argument is a spare surface for cases that
        // need another one. The lambdas capture nothing, so they convert to plain function
        // pointers.
        void (*change)(RenderTargetSetup&, RenderSurfaceMetal&);
        bool reselects;
    };
    const Case cases[] = {
        {"identical", [](RenderTargetSetup&, RenderSurfaceMetal&) {}, false},
        {"load and store actions", [](RenderTargetSetup& s, RenderSurfaceMetal&)
         { s.colorLoadAction[0] = 2, s.colorStoreAction[0] = 1; }, false},
        {"another colour surface", [](RenderTargetSetup& s, RenderSurfaceMetal& o) { s.color[0] = &o; }, true},
        {"a depth surface", [](RenderTargetSetup& s, RenderSurfaceMetal& o) { s.depth = &o; }, true},
        {"the mip level", [](RenderTargetSetup& s, RenderSurfaceMetal&) { s.mipLevel = 1; }, true},
        {"the cube face", [](RenderTargetSetup& s, RenderSurfaceMetal&) { s.cubeFace = 2; }, true},
        {"a second colour surface", [](RenderTargetSetup& s, RenderSurfaceMetal& o)
         { s.color[1] = &o, s.colorCount = 2; }, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each round starts from the base targets with an open pass, so what the previous case
        // selected cannot influence the answer.
        passes.SetTargets(base);
        passes.EnsurePass();
        RenderTargetSetup changed = base;
        c.change(changed, other);
        // True means the targets were really switched. Changed load and store actions alone do not
        // count, because they take effect only when a pass begins and this one is already
        // recording.
        EXPECT_EQ(passes.SelectTargets(changed), c.reselects);
        // A re-selection ends the pass; an ignored one keeps it recording.
        EXPECT_EQ(passes.PassState(), c.reselects ? MetalRenderPasses::State::TargetsChosen
                                                  : MetalRenderPasses::State::Open);
    }
}

TEST_F(MetalRenderPassesTest, AClearAfterADrawIsLeftToAQuad)
{
    RenderSurfaceMetal color = MakeSurface(PixelFormat::RGBA8Unorm, 16, 16, 1, true);
    passes.SetTargets(Setup(&color, nullptr));
    MetalPassClear clear;
    clear.flags = kMetalClearColor;
    // Accepted because targets are chosen and no pass has started on them yet, so the clear can
    // become a load action. The refusals below tell the caller to clear by drawing instead;
    // restarting the pass would wipe or split what it holds.
    EXPECT_TRUE(passes.ClearAsLoadActions(clear));
    passes.EnsurePass();
    EXPECT_FALSE(passes.ClearAsLoadActions(clear)) << "the open pass has drawn";
    passes.EndPass();
    EXPECT_FALSE(passes.ClearAsLoadActions(clear)) << "an ended pass keeps what was drawn";
    const auto record = Commit();
    // The accepted clear and EnsurePass share this one encoder, and the two refused clears add
    // none.
    EXPECT_EQ(record.encoders.size(), 1u) << "no clear restarted the pass";
}
} // namespace

namespace
{
TEST_F(MetalRenderPassesTest, APassOnAnAutoMipmappedTargetRebuildsItsMipsAsItEnds)
{
    struct Case
    {
        const char* name;
        uint32_t flags;
        size_t encoders;
    };
    // Mips are rebuilt only when both flags are set; the extra encoder is the blit that follows
    // the render pass. Either flag alone leaves just the render encoder.
    const Case cases[] = {
        {"mipmapped, mips generated", kSurfaceMipmapped | kSurfaceAutoGenerateMips, 2},
        {"mipmapped only", kSurfaceMipmapped, 1},
        {"generation asked without mips", kSurfaceAutoGenerateMips, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        metalkit::TextureDescriptor d;
        d.pixelFormat = PixelFormat::RGBA8Unorm;
        d.width = d.height = 4;
        // A 4 x 4 texture has three levels: 4, 2 and 1 pixels wide. All three cases get them, so
        // the surface flags alone decide whether a blit happens.
        d.mipmapLevelCount = 3;
        RenderSurfaceMetal color{};
        color.width = color.height = 4;
        color.samples = 1;
        color.flags = c.flags;
        color.texture = device->newTextureWithDescriptor(d);
        passes.SetCommandBuffer(queue->commandBuffer());
        passes.SetTargets(Setup(&color, nullptr));
        MetalPassClear clear;
        clear.flags = kMetalClearColor;
        clear.color[1] = 1.0f;
        passes.BeginPass(clear);
        // The blit is recorded here, into the same command buffer and after the render encoder, so
        // it reads the finished top level.
        passes.EndPass();
        const auto record = Commit();
        ASSERT_EQ(record.encoders.size(), c.encoders);
        if (c.encoders < 2)
            continue;
        EXPECT_EQ(record.encoders[1].kind, metalkit::RecordedEncoder::Kind::Blit);
        // The smallest level holds the cleared colour: the mips were built for real.
        uint8_t texel[4] = {};
        // Level 2 is the single 1 x 1 texel. The pass wrote level 0 only, so a green of 255 can
        // have arrived here only through the blit.
        color.texture->getBytesbytesPerRowfromRegionmipmapLevel(texel, 4, metalkit::RegionMake2D(0, 0, 1, 1), 2);
        EXPECT_EQ(texel[1], 255);
    }
}
} // namespace

namespace
{
TEST_F(MetalRenderPassesTest, AnOpenPassTakesNewRectanglesAtOnce)
{
    passes.SetTargets(Setup(&backColor, &backDepth));
    passes.EnsurePass();
    ASSERT_NE(passes.Encoder(), nullptr);
    // x, y, width and height, with y counted from the bottom of the target.
    const int rect[4] = {10, 20, 30, 40};
    passes.SetScissor(rect);
    const metalkit::ScissorRect& scissor = passes.Encoder()->Bound().scissor;
    EXPECT_EQ(scissor.x, 10u);
    // The flip gives 320 - 20 - 40 = 260, and the viewport below must land on the same origin.
    // Without it the rectangle would sit at 20 from the top.
    EXPECT_EQ(scissor.y, 320u - 20u - 40u) << "flipped on the back buffer";
    EXPECT_EQ(scissor.height, 40u);
    passes.SetViewport(rect);
    EXPECT_EQ(passes.Encoder()->Bound().viewport.originY, 260);
    // Resetting also reaches the open encoder at once: the scissor covers the full 320 rows again
    // instead of waiting for the next pass.
    passes.ResetScissor();
    EXPECT_EQ(passes.Encoder()->Bound().scissor.y, 0u);
    EXPECT_EQ(passes.Encoder()->Bound().scissor.height, 320u);
    Commit();
}
} // namespace
