/*
 * Checks how the framebuffer cache maps render target setups to GL framebuffers and what it does
 * when surfaces are destroyed. The tests build surfaces over real GL objects, ask the cache for
 * framebuffers and then query GL itself for completeness and attachments. Texture names and
 * texture deletion go through a device double, which records calls, while log capture and GL
 * tracing show warnings and redundant calls. The default framebuffer counts as an entry, so a
 * cache with nothing else in it reports 1.
 */
#include "Runtime/GfxDevice/GLES/FramebufferCacheGLES.h"

#include "tests/Runtime/GfxDevice/GLES/GLApiFixture.h"
#include "tests/support/GLESDeviceDouble.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TracingGL.h"

namespace
{
// Holds a cache over a live GL context, with the default framebuffer set up, and deletes the
// textures made by the tests afterwards.
class FramebufferCache : public GLApiOnMesa
{
protected:
    void SetUp() override
    {
        GLApiOnMesa::SetUp();
        cache.SetupDefaultFramebuffer(0);
    }
    void TearDown() override
    {
        // The textures are deleted before the base TearDown, which removes the vertex array and
        // clears CurrentGLApi.
        for (GLuint texture : textures)
        {
            GLuint name = texture;
            api.DeleteTexture(name);
        }
        GLApiOnMesa::TearDown();
    }

    // A colour surface over a new 16x16 texture of the dimension (2 or 4).
    RenderSurfaceGLES ColorTexture(TextureID id, int dimension)
    {
        const int row = api.GetTables().TextureFormatRow(kTexFormatRGBA32, false);
        const GLuint texture = api.CreateTexture(dimension, row, 1, 16, 16, 1);
        textures.push_back(texture);
        // The surface carries only the id; registering it tells the device double which GL texture
        // stands behind that id.
        device.RegisterTexture(id, texture);
        RenderSurfaceGLES surface;
        surface.textureID = id;
        surface.width = surface.height = 16;
        surface.samples = 1;
        surface.dim = dimension;
        surface.colorSurface = 1;
        surface.formatRow = row;
        return surface;
    }

    // Leaves the framebuffer bound for drawing, so that the caller can query its attachments next;
    // the caller binds 0 again when done.
    GLenum Status(GLuint framebuffer)
    {
        api.BindFramebuffer(0, framebuffer);
        return api.gl.CheckFramebufferStatus(GL_DRAW_FRAMEBUFFER);
    }

    GLESDeviceDouble device{api};
    // Built from api and device, so it must stay declared after device; api belongs to the base
    // class and outlives both.
    FramebufferCacheGLES cache{api, device};
    std::vector<GLuint> textures;
};

// The face is part of what identifies a framebuffer. Without it the second setup would get the
// first one's framebuffer and draw into the wrong face.
TEST_F(FramebufferCache, SetupsDifferingOnlyInCubeFaceGetTheirOwnFramebuffers)
{
    RenderSurfaceGLES cube = ColorTexture(5, 4);
    RenderTargetSetup first = MakeRenderTargetSetup(&cube, nullptr);
    first.cubeFace = 0;
    RenderTargetSetup second = first;
    second.cubeFace = 1;
    const GLuint a = cache.GetOrCreateFramebuffer(first);
    const GLuint b = cache.GetOrCreateFramebuffer(second);
    EXPECT_NE(a, b);
    // Asking again for the first setup must find the existing entry; the count of 3 below is the
    // default framebuffer plus a and b.
    EXPECT_EQ(cache.GetOrCreateFramebuffer(first), a);
    EXPECT_EQ(cache.GetFramebufferCount(), 3u) << "with the default framebuffer";
    EXPECT_EQ(Status(a), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    GLint face = 0;
    api.gl.GetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                               GL_FRAMEBUFFER_ATTACHMENT_TEXTURE_CUBE_MAP_FACE, &face);
    EXPECT_EQ(face, GL_TEXTURE_CUBE_MAP_POSITIVE_X);
    EXPECT_EQ(Status(b), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    api.gl.GetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                               GL_FRAMEBUFFER_ATTACHMENT_TEXTURE_CUBE_MAP_FACE, &face);
    // Face 1 is the GL enumerant after POSITIVE_X, so a cube face index is a plain offset from it.
    EXPECT_EQ(face, GL_TEXTURE_CUBE_MAP_POSITIVE_X + 1);
    api.BindFramebuffer(0, 0);
}

// A surface flagged kSurfaceNoStorage has nothing to attach, so it is left out of the key, and the
// framebuffer has to be complete with depth alone.
TEST_F(FramebufferCache, AColourSurfaceWithoutStorageMakesADepthOnlyFramebuffer)
{
    RenderSurfaceGLES dummy;
    dummy.flags = kSurfaceNoStorage;
    dummy.width = dummy.height = 16;
    RenderSurfaceGLES depth;
    depth.width = depth.height = 16;
    depth.formatRow = api.GetTables().DepthFormatRow(2);
    depth.renderbuffer = api.CreateRenderbuffer(1, depth.formatRow, 16, 16);
    const RenderTargetSetup setup = MakeRenderTargetSetup(&dummy, &depth);
    EXPECT_EQ(FramebufferKeyGLES::Of(setup).colorCount, 0);
    const GLuint framebuffer = cache.GetOrCreateFramebuffer(setup);
    EXPECT_EQ(Status(framebuffer), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    GLint stencil = 0;
    api.gl.GetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_STENCIL_ATTACHMENT,
                                               GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &stencil);
    EXPECT_EQ(static_cast<GLuint>(stencil), depth.renderbuffer)
        << "a depth-stencil format is both attachments";
    api.BindFramebuffer(0, 0);
    // Destroying a surface also removes the framebuffers built on it, which brings the count from
    // 2 back to the default one.
    cache.DestroySurface(depth);
    EXPECT_EQ(cache.GetFramebufferCount(), 1u);
}

TEST_F(FramebufferCache, DestroyingTheActiveRenderTextureFallsBackToTheDefaultFramebuffer)
{
    RenderSurfaceGLES color = ColorTexture(9, 2);
    const GLuint framebuffer = cache.SetRenderTarget(MakeRenderTargetSetup(&color, nullptr));
    cache.BindCurrent(1);
    EXPECT_EQ(api.GetBoundFramebuffer(0), framebuffer);
    // Capture starts right before the destroy, so the single entry expected below comes from that
    // call.
    LogCapture log;
    cache.DestroySurface(color);
    const std::vector<LogCapture::Entry> entries = log.Take();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].message,
              "RenderTexture warning: Destroying active render texture. Switching to main context.");
    // GL is asked directly, so the check does not rest on the binding the api remembers; the start
    // value of -1 cannot be mistaken for framebuffer 0.
    GLint bound = -1;
    api.gl.GetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(bound, 0);
    EXPECT_EQ(cache.GetCurrentFramebuffer(), cache.GetDefaultFramebuffer());
    EXPECT_EQ(cache.GetFramebufferCount(), 1u);
    EXPECT_FALSE(glIsFramebuffer(framebuffer));
    // The cache leaves deleting the texture to the device, so the double's call count shows that
    // it asked once.
    EXPECT_EQ(device.device.CountCalls("DeleteTexture"), 1);
}

TEST_F(FramebufferCache, DestroyingASurfaceTwiceDeletesItsObjectsOnce)
{
    RenderSurfaceGLES color = ColorTexture(11, 2);
    // The surface gets a renderbuffer besides its texture, so one destroy has both kinds of object
    // to delete.
    api.gl.GenRenderbuffers(1, &color.renderbuffer);
    const GLuint renderbuffer = color.renderbuffer;
    cache.GetOrCreateFramebuffer(MakeRenderTargetSetup(&color, nullptr));
    cache.DestroySurface(color);
    EXPECT_FALSE(glIsRenderbuffer(renderbuffer));
    // A name GL hands out again must not be taken by the second destroy.
    GLuint reused = 0;
    api.gl.GenRenderbuffers(1, &reused);
    // GL treats a generated name as a renderbuffer only once it has been bound; without this the
    // glIsRenderbuffer check below would be false whatever the second destroy did.
    api.gl.BindRenderbuffer(GL_RENDERBUFFER, reused);
    cache.DestroySurface(color);
    EXPECT_EQ(device.device.CountCalls("DeleteTexture"), 1);
    EXPECT_TRUE(glIsRenderbuffer(reused));
    EXPECT_EQ(cache.GetFramebufferCount(), 1u);
    api.gl.DeleteRenderbuffers(1, &reused);
}

// The setup asks for mip level 2. Without support level 0 is attached and one warning is logged;
// with support level 2 is attached and nothing is logged.
TEST_F(FramebufferCache, MipLevelsOtherThanZeroFallBackWhereTheDeviceCannotRenderToThem)
{
    const struct
    {
        bool supported;
        int attachedLevel;
        size_t warnings;
    } cases[] = {{false, 0, 1}, {true, 2, 0}};
    for (const auto& c : cases)
    {
        caps.gles.hasRenderToMipLevels = c.supported;
        const int row = api.GetTables().TextureFormatRow(kTexFormatRGBA32, false);
        // Five levels are the full chain of a 16x16 texture (16, 8, 4, 2, 1), so level 2 exists
        // and is 4x4.
        const GLuint texture = api.CreateTexture(2, row, 5, 16, 16, 1);
        textures.push_back(texture);
        // The ids are 20 and 21, so the second case does not meet the texture or framebuffer of
        // the first.
        const TextureID id = 20 + static_cast<TextureID>(c.supported);
        device.RegisterTexture(id, texture);
        RenderSurfaceGLES color;
        color.textureID = id;
        color.width = color.height = 16;
        color.samples = 1;
        color.dim = 2;
        RenderTargetSetup setup = MakeRenderTargetSetup(&color, nullptr);
        setup.mipLevel = 2;
        LogCapture log;
        const GLuint framebuffer = cache.GetOrCreateFramebuffer(setup);
        EXPECT_EQ(log.Take().size(), c.warnings);
        api.BindFramebuffer(0, framebuffer);
        GLint level = -1;
        api.gl.GetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                                   GL_FRAMEBUFFER_ATTACHMENT_TEXTURE_LEVEL, &level);
        EXPECT_EQ(level, c.attachedLevel);
        api.BindFramebuffer(0, 0);
    }
}

TEST_F(FramebufferCache, AnUnchangedViewportIsNotSentAgain)
{
    cache.BindCurrent(0);
    // Tracing starts after the bind, so calls made while binding are not counted.
    TracingGL trace(api);
    cache.SetViewport({0, 0, 32, 32});
    cache.SetViewport({0, 0, 32, 32});
    EXPECT_EQ(trace.Count("glViewport"), 1);
    cache.SetScissor({1, 1, 4, 4});
    EXPECT_EQ(trace.Count("glScissor"), 1);
    // Setting the scissor must not send the viewport again; the count stays at the one call from
    // before.
    EXPECT_EQ(trace.Count("glViewport"), 1);
}
} // namespace
