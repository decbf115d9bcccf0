/*
 * Checks what the framebuffer cache does at the edges of a render pass: dropping contents that are
 * no longer needed, clearing, and queueing mipmap generation. A test sets a target, may mark
 * surfaces for discard, and then ends the pass, clears or sets another target. GL invalidations
 * are counted by a trace, while clears, queued mipmaps and finished passes are recorded by the
 * device double. The cache writes its marks into the surfaces themselves, so tests read loadAction
 * and discardRequested straight from them.
 */
#include "Runtime/GfxDevice/GLES/FramebufferCacheGLES.h"

#include "tests/Runtime/GfxDevice/GLES/GLApiFixture.h"
#include "tests/support/GLESDeviceDouble.h"
#include "tests/support/TracingGL.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using Clear = GLESDeviceDouble::Clear;

namespace
{
// Provides one colour and one depth surface, both 16x16, with a cache whose default framebuffer is
// set up. Capability flags in caps are changed by the tests to play different devices.
class FramebufferPasses : public GLApiOnMesa
{
protected:
    void SetUp() override
    {
        GLApiOnMesa::SetUp();
        cache.SetupDefaultFramebuffer(0);
        color = Surface(1, kTexFormatRGBA32, true);
        depth = Surface(2, kRTFormatDepth, false);
    }
    void TearDown() override
    {
        for (GLuint texture : textures)
        {
            GLuint name = texture;
            api.DeleteTexture(name);
        }
        for (GLuint renderbuffer : renderbuffers)
            api.gl.DeleteRenderbuffers(1, &renderbuffer);
        GLApiOnMesa::TearDown();
    }

    // A 16x16 surface over a texture of its own; depth surfaces take a
    // renderbuffer with stencil.
    RenderSurfaceGLES Surface(TextureID id, int format, bool isColor)
    {
        RenderSurfaceGLES surface;
        surface.width = surface.height = 16;
        surface.samples = 1;
        surface.dim = 2;
        surface.colorSurface = isColor ? 1 : 0;
        if (isColor)
        {
            const int row = api.GetTables().TextureFormatRow(format, false);
            const GLuint texture = api.CreateTexture(2, row, 1, 16, 16, 1);
            textures.push_back(texture);
            device.RegisterTexture(id, texture);
            surface.textureID = id;
            surface.formatRow = row;
            return surface;
        }
        api.gl.GenRenderbuffers(1, &surface.renderbuffer);
        api.gl.BindRenderbuffer(GL_RENDERBUFFER, surface.renderbuffer);
        // The storage has stencil, and the format row set below has to say so too, because the
        // cache decides from the surface's format whether stencil is cleared.
        api.gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, 16, 16);
        renderbuffers.push_back(surface.renderbuffer);
        surface.formatRow = api.GetTables().RenderTextureFormatRow(kRTFormatDepth, false);
        return surface;
    }

    GLESDeviceDouble device{api};
    FramebufferCacheGLES cache{api, device};
    std::vector<GLuint> textures;
    std::vector<GLuint> renderbuffers;
    // Setups refer to these two by pointer, so what the cache changes during a pass is visible
    // here.
    RenderSurfaceGLES color;
    RenderSurfaceGLES depth;
};

// With both capabilities on, ending the pass gives one invalidation and one clear, and the next
// target gives one more invalidation. With invalidation alone, nothing happens until the next
// target. With neither, the contents are simply left.
TEST_F(FramebufferPasses, MarkedContentsAreDroppedTheWayTheDevicePrefers)
{
    // A clearing device drops them when the pass ends; an invalidating one
    // when the next target is set (and at the pass end too when it clears).
    const struct
    {
        bool invalidate;
        bool clear;
        int invalidatedAtPassEnd;
        size_t clears;
        int invalidatedAtNextTarget;
    } cases[] = {
        {true, true, 1, 1, 1}, {true, false, 0, 0, 1}, {false, true, 0, 1, 0}, {false, false, 0, 0, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "invalidate " << c.invalidate << " clear " << c.clear);
        // Both flags are set before the target, so the whole round sees the same device.
        caps.gles.hasInvalidateFramebuffer = c.invalidate;
        caps.gles.isPowerVROrMali = c.clear;
        device.clears.clear();
        cache.SetRenderTarget(MakeRenderTargetSetup(&color, &depth));
        cache.MarkDiscard(color);
        cache.MarkDiscard(depth);
        // The trace starts after the marks, so only what ending the pass sends is counted.
        TracingGL trace(api);
        cache.EndPass();
        // The second call finds no open pass; were it handled again, the counts below would
        // double.
        cache.EndPass();
        EXPECT_EQ(trace.Count("glInvalidateFramebuffer"), c.invalidatedAtPassEnd)
            << "a closed pass ends once";
        ASSERT_EQ(device.clears.size(), c.clears);
        if (c.clears != 0)
        {
            // Colour and depth were both marked, and a depth surface with stencil brings its
            // stencil along, so a single clear covers all three.
            EXPECT_EQ(device.clears[0], (Clear{true, true, true}));
        }
        EXPECT_EQ(color.loadAction, 0) << "the pass end consumes the load actions";
        EXPECT_EQ(depth.loadAction, 0);
        // Counting starts afresh, so the invalidation at the next target is told apart from the
        // one at the pass end.
        trace.Reset();
        cache.SetRenderTarget(MakeRenderTargetSetup(&color, nullptr));
        EXPECT_EQ(trace.Count("glInvalidateFramebuffer"), c.invalidatedAtNextTarget);
        EXPECT_EQ(color.discardRequested, 0);
        // Closes the pass opened by the second target, so the next case starts without one.
        cache.EndPass();
    }
}

// Marking a surface that is not part of the active setup must leave it untouched. Otherwise its
// contents would be dropped later, when it next becomes a target. Here other was never set, and
// depth is missing from this setup.
TEST_F(FramebufferPasses, OnlySurfacesOfTheActiveSetupAreMarked)
{
    RenderSurfaceGLES other = Surface(3, kTexFormatRGBA32, true);
    cache.SetRenderTarget(MakeRenderTargetSetup(&color, nullptr));
    cache.MarkDiscard(other);
    cache.MarkDiscard(depth);
    EXPECT_EQ(other.discardRequested, 0);
    EXPECT_EQ(other.loadAction, 0);
    EXPECT_EQ(depth.discardRequested, 0);
    TracingGL trace(api);
    cache.EndPass();
    EXPECT_EQ(trace.Count("glInvalidateFramebuffer"), 0);
    EXPECT_TRUE(device.clears.empty());
}

TEST_F(FramebufferPasses, ADiscardRequestIsFlushedBeforeTheNextTarget)
{
    // With clearing off, the invalidation is the one way left to drop the contents. The pass is
    // not ended by the test, so setting the next target has to do it.
    caps.gles.isPowerVROrMali = false;
    cache.SetRenderTarget(MakeRenderTargetSetup(&color, nullptr));
    cache.BindCurrent(FramebufferCacheGLES::kActiveSetup);
    cache.MarkDiscard(color);
    EXPECT_EQ(color.discardRequested, 1);
    TracingGL trace(api);
    cache.SetRenderTarget(MakeRenderTargetSetup(&color, &depth));
    EXPECT_EQ(trace.Count("glInvalidateFramebuffer"), 1);
    EXPECT_EQ(color.discardRequested, 0);
}

// The first half clears colour and depth over the whole target, which already overwrites the
// marked colour. The second half clears depth alone inside an 8x8 corner of the 16x16 target, so
// the colour still needs its own clear, which is recorded ahead of the requested one.
TEST_F(FramebufferPasses, AWholeTargetClearReplacesThePassEndClear)
{
    cache.SetRenderTarget(MakeRenderTargetSetup(&color, &depth));
    cache.MarkDiscard(color);
    const float black[4] = {0, 0, 0, 0};
    cache.ClearTarget(1 | 2, black, 1.0f, 0);
    EXPECT_THAT(device.clears, ElementsAre(Clear{true, true, false}))
        << "only the asked clear; the marked colour needs no clear of its own";

    // The record is emptied so that the second expectation lists the clears of this half alone.
    device.clears.clear();
    cache.SetRenderTarget(MakeRenderTargetSetup(&color, &depth));
    cache.SetViewport({0, 0, 8, 8});
    cache.MarkDiscard(color);
    cache.ClearTarget(2, black, 1.0f, 0);
    EXPECT_THAT(device.clears, ElementsAre(Clear{true, false, false}, Clear{false, true, false}))
        << "a partial clear leaves the pass end's clear in place";
}

TEST_F(FramebufferPasses, StencilIsClearedOnlyWhereTheDepthSurfaceHasIt)
{
    const float black[4] = {0, 0, 0, 0};
    // A back buffer's depth always comes with stencil; a texture format
    // without it has none.
    RenderSurfaceGLES backBufferDepth = Surface(4, kRTFormatDepth, false);
    backBufferDepth.backBuffer = 1;
    RenderSurfaceGLES depthOnly = Surface(5, kRTFormatDepth, false);
    // A colour format's row stands in for a format without stencil, which is all the cache has to
    // find out here.
    depthOnly.formatRow = api.GetTables().RenderTextureFormatRow(kRTFormatARGB32, false);
    const struct
    {
        RenderSurfaceGLES* depth;
        // Each case asks for depth and stencil, bits 2 and 4. With no depth surface nothing is
        // left to clear, so no clear may reach the device at all.
        Clear expected;
    } cases[] = {{&backBufferDepth, {false, true, true}},
                 {&depthOnly, {false, true, false}},
                 {nullptr, {false, false, false}}};
    for (const auto& c : cases)
    {
        device.clears.clear();
        cache.SetRenderTarget(MakeRenderTargetSetup(&color, c.depth));
        cache.ClearTarget(2 | 4, black, 1.0f, 0);
        if (c.expected == Clear{false, false, false})
            EXPECT_TRUE(device.clears.empty());
        else
            EXPECT_THAT(device.clears, ElementsAre(c.expected));
    }
}

// Having mipmaps is not enough: only the surface that also carries kSurfaceAutoGenerateMips is
// queued. Both passes are still reported to the device as finished.
TEST_F(FramebufferPasses, SurfacesThatGenerateMipmapsAreQueuedWhenTheirPassEnds)
{
    RenderSurfaceGLES mipmapped = Surface(6, kTexFormatRGBA32, true);
    mipmapped.flags = uint32_t{kSurfaceMipmapped} | uint32_t{kSurfaceAutoGenerateMips};
    RenderSurfaceGLES mipsKept = Surface(7, kTexFormatRGBA32, true);
    mipsKept.flags = kSurfaceMipmapped;
    for (RenderSurfaceGLES* surface : {&mipmapped, &mipsKept})
    {
        cache.SetRenderTarget(MakeRenderTargetSetup(surface, nullptr));
        cache.EndPass();
    }
    // The queue holds the address of the surface itself, not a copy.
    EXPECT_THAT(device.pendingMipmaps, ElementsAre(&mipmapped));
    EXPECT_EQ(device.passesFinished, 2);
}

TEST_F(FramebufferPasses, ActivatingWithDiscardOnLoadDropsTheOldContents)
{
    cache.SetRenderTarget(MakeRenderTargetSetup(&color, &depth));
    cache.EndPass();
    // Without invalidation the dropped contents have to show up as a clear at the pass end, which
    // the device double records.
    caps.gles.hasInvalidateFramebuffer = false;
    // The second argument puts the don't-care load action on every surface of the setup, with no
    // MarkDiscard call. The following pass end then clears colour, depth and stencil together.
    cache.ActivateSetup(FramebufferCacheGLES::kActiveSetup, true);
    EXPECT_EQ(color.loadAction, kLoadActionDontCare);
    EXPECT_EQ(depth.loadAction, kLoadActionDontCare);
    cache.EndPass();
    EXPECT_THAT(device.clears, ElementsAre(Clear{true, true, true}));
}
} // namespace
