/*
 * Builds, resolves, presents and tears down the OpenGL ES side of one display's surface record.
 * Drawing goes to a multisampled framebuffer, an offscreen target texture or the system
 * framebuffer over the layer, with one depth buffer attached to whichever is drawn into. Creation
 * runs system, target, depth, then engine surfaces, since each step reads names and formats the
 * earlier ones left in the record. At the end of a frame PreparePresentGLES brings the image to
 * the system framebuffer, and PresentGLES shows it. Three process-wide flags, filled by
 * InitRenderingGLES, decide which paths are open.
 */
#include "Classes/UI/GlesHelper.h"

#include "Classes/Orvex/RenderingAPI.h"
#include "Classes/UI/OrvexAppController.h"
#include "Classes/UI/ShellPlatform.h"
#include "Runtime/Player/DisplaySurfaceEntryPoints.h"

#include "platform/gles/DrawableLayer.h"
#include "platform/gles/EGLLayer.h"

#include <GLES3/gl3.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// All three stay false until InitRenderingGLES has run; a surface built before that gets no
// multisampled buffer and a depth buffer without stencil.
bool FrameDiscardSupported = false;
bool FrameMultisampleSupported = false;
bool PackedDepthStencilSupported = false;

namespace
{
constexpr const char* kSourcePath = "Classes/UI/GlesHelper.cpp";
// These values name the same formats in the ES 2 extensions and in ES 3, so one constant serves
// both.
constexpr GLenum kColorFormatRGBA8 = 0x8058;
constexpr GLenum kDepth24Stencil8 = 0x88F0;
constexpr GLenum kDepthComponent24 = 0x81A6;
constexpr int kBindForDrawing = 0;
constexpr int kBindForReading = 1;

// The do/while makes the call one statement, so it can stand unbraced before an else. An error
// left by an earlier unwrapped call is reported at the next wrapped line.
#define GLES_CHK(expression)                                                                                 \
    do                                                                                                       \
    {                                                                                                        \
        expression;                                                                                          \
        CheckGLError(kSourcePath, __LINE__);                                                                 \
    } while (false)

// The extension entry points of OpenGL ES 2 contexts, where the platform has them.
using RenderbufferStorageMultisampleAPPLE = void (*)(GLenum, GLsizei, GLenum, GLsizei, GLsizei);
using ResolveMultisampleFramebufferAPPLE = void (*)();
using DiscardFramebufferEXT = void (*)(GLenum, GLsizei, const GLenum*);

// A non-null answer does not prove support: EGL may return a pointer for a function the context
// lacks. The extension calls here are reached only under the flags InitRenderingGLES sets.
template <typename Function>
Function Lookup(const char* name)
{
    return reinterpret_cast<Function>(eglGetProcAddress(name));
}

bool IsGLES3(const OrvexDisplaySurfaceGLES* surface)
{
    return surface->context != nullptr && surface->context->GetAPI() > 2;
}

// With msaaSampleCount 4 but no multisample support this is false, and the surface is built
// single-sampled. Creation and present both ask here, so the count must not change between them
// without the target being made again.
bool MultisampleOn(const OrvexDisplaySurfaceGLES* surface)
{
    return FrameMultisampleSupported && surface->msaaSampleCount > 1;
}

GLsizei Width(uint32_t value)
{
    return static_cast<GLsizei>(value);
}

// Gives storage to the renderbuffer the caller has bound. Colour and depth both come through here,
// which keeps their sample counts equal, as a complete framebuffer requires.
void MultisampleStorage(const OrvexDisplaySurfaceGLES* surface, GLenum format)
{
    const GLsizei width = Width(surface->targetWidth);
    const GLsizei height = Width(surface->targetHeight);
    if (IsGLES3(surface))
        GLES_CHK(glRenderbufferStorageMultisample(GL_RENDERBUFFER, surface->msaaSampleCount, format, width,
                                                  height));
    else if (auto storage =
                 Lookup<RenderbufferStorageMultisampleAPPLE>("glRenderbufferStorageMultisampleAPPLE"))
        GLES_CHK(storage(GL_RENDERBUFFER, surface->msaaSampleCount, format, width, height));
}

// Tells the driver that the contents may be dropped, which spares tile-based GPUs a write to
// memory. The attachments are undefined afterwards, so nothing may read them until they are drawn
// or cleared again.
void Discard(const OrvexDisplaySurfaceGLES* surface, GLenum target, GLsizei count, const GLenum* attachments)
{
    if (IsGLES3(surface))
        GLES_CHK(glInvalidateFramebuffer(target, count, attachments));
    else if (auto discard = Lookup<DiscardFramebufferEXT>("glDiscardFramebufferEXT"))
        GLES_CHK(discard(target, count, attachments));
}

// The name is zeroed in the record itself, because zero there means no such object: later steps
// choose their path by it, and a second delete does nothing.
void DeleteRenderbuffer(uint32_t& name)
{
    if (name == 0)
        return;
    GLES_CHK(glDeleteRenderbuffers(1, &name));
    name = 0;
}

// Renderbuffers and textures attached to the framebuffer are not deleted with it; the callers deal
// with those names separately.
void DeleteFramebuffer(uint32_t& name)
{
    if (name == 0)
        return;
    GLES_CHK(glDeleteFramebuffers(1, &name));
    name = 0;
}

// The offscreen target from a texture cache over a pixel buffer of the
// render size; nothing is kept when the cache cannot make it.
void CreateCacheTarget(OrvexDisplaySurfaceGLES* surface)
{
    surface->textureCache = CreateCVTextureCache();
    if (surface->textureCache != nullptr)
        surface->textureCacheImage = CreateCVTextureCacheTexture(surface->textureCache, surface->targetWidth,
                                                                 surface->targetHeight, &surface->textureCachePixelBuffer);
    surface->targetColorTexture = GetGLTextureFromCVTextureCache(surface->textureCacheImage);
    // On success textureCacheImage stays set, which is how DestroyTargetSurfaceGLES knows that the
    // texture name is not its own to delete.
    if (surface->targetColorTexture != 0)
        return;
    // CreateTargetSurfaceGLES now falls back to an ordinary texture. The image must be null by
    // then, or that texture would be taken for the cache's and never deleted.
    surface->textureCacheImage = nullptr;
    surface->textureCachePixelBuffer = nullptr;
    surface->textureCache = nullptr;
}

// Clears the pointer in the record, so later null tests, such as the one on resolvedTargetBuffer
// before the blit, do not meet a stale address.
void ReleaseEngineSurface(RenderSurfaceBase*& surface)
{
    if (surface != nullptr)
        DestroyRenderSurface(surface);
    surface = nullptr;
}
} // namespace

// Reads one error, which also clears it, and only prints: the caller carries on after a failed
// call. GL_INVALID_ENUM, for example, shows as 0x0500.
void CheckGLError(const char* file, int line)
{
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR)
        std::printf("OpenGLES error 0x%04X in %s:%i\n", error, file, line);
}

void InitRenderingGLES()
{
    const int api = GetShellRenderingAPI();
    if (api != apiOpenGLES2 && api != apiOpenGLES3)
        ReportShellAssertionFailure("api == apiOpenGLES2 || api == apiOpenGLES3");
    // In ES 3 framebuffer invalidation, multisampled renderbuffers and packed depth-stencil are
    // core features, so no extension is asked for.
    if (api == apiOpenGLES3)
    {
        FrameDiscardSupported = FrameMultisampleSupported = PackedDepthStencilSupported = true;
        return;
    }
    FrameDiscardSupported = HasGLExtension("GL_EXT_discard_framebuffer");
    FrameMultisampleSupported = HasGLExtension("GL_APPLE_framebuffer_multisample");
    PackedDepthStencilSupported = HasGLExtension("GL_OES_packed_depth_stencil");
}

// The new context takes its API version from the shared one. Textures and renderbuffers are
// visible across the sharegroup but framebuffer objects are not, so a display's framebuffers have
// to be used in its own context. A null share or a failed creation gives null.
std::unique_ptr<gles::Context> CreateEAGLContext(gles::Context* share)
{
    if (share == nullptr)
        return nullptr;
    std::string error;
    std::unique_ptr<gles::Context> context = gles::Context::Create(share->GetAPI(), &error, share);
    if (context == nullptr)
        std::fprintf(stderr, "display context: %s\n", error.c_str());
    return context;
}

// Null makes no context current and counts as success. A context that is already current is left
// alone, along with the drawables bound to it.
bool SetCurrentEAGLContext(gles::Context* context)
{
    if (context == nullptr)
    {
        gles::Context::ClearCurrent();
        return true;
    }
    return context->IsCurrent() || context->MakeCurrentSurfaceless();
}

// Both callers here bind the system colour renderbuffer first. A null layer is passed on as it is,
// which the teardown uses to let go of the layer's storage.
bool SetRenderbufferStorageFromLayer(gles::Context* context, gles::DrawableLayer* layer)
{
    return context != nullptr && gles::RenderbufferStorageFromLayer(*context, layer);
}

ScopedEAGLContext::ScopedEAGLContext(gles::Context* context)
{
    // No switch is needed here, so nothing is saved or put back. An inner scope on the same
    // context therefore leaves the outer scope's switch in place.
    if (context == nullptr || context->IsCurrent())
        return;
    // Saved before the switch, as afterwards these queries would answer for the new context. The
    // destructor needs all four to restore the caller's state.
    m_Display = eglGetCurrentDisplay();
    m_Context = eglGetCurrentContext();
    m_Draw = eglGetCurrentSurface(EGL_DRAW);
    m_Read = eglGetCurrentSurface(EGL_READ);
    // Display contexts draw only into framebuffers of their own: no drawable.
    m_Switched = context->MakeCurrentSurfaceless();
}

// Null and Metal records pass null on and switch nothing. The api test has to come before the
// cast, which is not checked at run time.
ScopedEAGLContext::ScopedEAGLContext(OrvexDisplaySurfaceBase* surface)
    : ScopedEAGLContext(surface != nullptr && surface->api != apiMetal
                            ? static_cast<OrvexDisplaySurfaceGLES*>(surface)->context.get()
                            : nullptr)
{
}

ScopedEAGLContext::~ScopedEAGLContext()
{
    if (!m_Switched)
        return;
    // When no context was current, the saved display is EGL_NO_DISPLAY and eglMakeCurrent could
    // not use it, so the current context is cleared instead.
    if (m_Context == EGL_NO_CONTEXT)
        gles::Context::ClearCurrent();
    else
        eglMakeCurrent(m_Display, m_Draw, m_Read, m_Context);
}

// The destroy at the start also deletes a depth buffer that belonged to the system framebuffer, so
// the depth and engine surfaces have to be made again after this.
void CreateSystemSurfaceGLES(OrvexDisplaySurfaceGLES* surface)
{
    DestroySystemSurfaceGLES(surface);
    ScopedEAGLContext scope(surface);
    // The layer is set up before the renderbuffer takes its storage from it. Its RGBA8 format
    // matches the colorFormat recorded below.
    if (surface->layer != nullptr)
    {
        surface->layer->opaque = true;
        surface->layer->drawableProperties.retainedBacking = false;
        surface->layer->drawableProperties.colorFormat = gles::kDrawableColorFormatRGBA8;
    }
    // The multisampled colour buffer and the engine surfaces are made with this format too, so
    // this step has to come before them.
    surface->colorFormat = kColorFormatRGBA8;
    GLES_CHK(glGenRenderbuffers(1, &surface->systemColorRenderbuffer));
    GLES_CHK(glBindRenderbuffer(GL_RENDERBUFFER, surface->systemColorRenderbuffer));
    SetRenderbufferStorageFromLayer(surface->context.get(), surface->layer);
    GLES_CHK(glGenFramebuffers(1, &surface->systemFramebuffer));
    BindDefaultFramebufferGLES(kBindForDrawing, surface->systemFramebuffer);
    GLES_CHK(glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                       surface->systemColorRenderbuffer));
}

// Ownership of the depth buffer is judged by the target and multisampled names as they stand now.
// After DestroyTargetSurfaceGLES both are 0, so a call that follows it deletes the depth buffer as
// well.
void DestroySystemSurfaceGLES(OrvexDisplaySurfaceGLES* surface)
{
    ScopedEAGLContext scope(surface);
    GLES_CHK(glBindRenderbuffer(GL_RENDERBUFFER, 0));
    BindDefaultFramebufferGLES(kBindForDrawing, 0);
    if (surface->systemColorRenderbuffer != 0)
    {
        // Bound again because the layer's storage is released through the bound renderbuffer,
        // which has to happen while the name still exists.
        GLES_CHK(glBindRenderbuffer(GL_RENDERBUFFER, surface->systemColorRenderbuffer));
        SetRenderbufferStorageFromLayer(surface->context.get(), nullptr);
        GLES_CHK(glBindRenderbuffer(GL_RENDERBUFFER, 0));
        DeleteRenderbuffer(surface->systemColorRenderbuffer);
    }
    // Without a target or multisampled framebuffer the depth buffer was the system framebuffer's.
    if (surface->targetFramebuffer == 0 && surface->msaaFramebuffer == 0)
        DeleteRenderbuffer(surface->depthRenderbuffer);
    DeleteFramebuffer(surface->systemFramebuffer);
}

void CreateTargetSurfaceGLES(OrvexDisplaySurfaceGLES* surface)
{
    DestroyTargetSurfaceGLES(surface);
    ScopedEAGLContext scope(surface);
    // A 960 x 540 target on a 1920 x 1080 layer gets a texture that is scaled up at present. A
    // 1920 x 1080 target without the texture cache needs none: targetFramebuffer stays 0 and
    // drawing goes straight to the system framebuffer.
    const bool offscreen = surface->targetWidth != surface->systemWidth ||
                           surface->targetHeight != surface->systemHeight || surface->useTextureCache == 1;
    if (offscreen)
    {
        GLint previousTexture = 0;
        // The texture binding belongs to the context and outlives this call, so it is put back at
        // the end of the block.
        GLES_CHK(glGetIntegerv(GL_TEXTURE_BINDING_2D, &previousTexture));
        if (surface->useTextureCache == 1)
            CreateCacheTarget(surface);
        if (surface->targetColorTexture == 0)
        {
            GLES_CHK(glGenTextures(1, &surface->targetColorTexture));
            GLES_CHK(glBindTexture(GL_TEXTURE_2D, surface->targetColorTexture));
            // The default minification filter expects mipmaps, which this texture lacks; it would
            // be incomplete and sample as black. ES 2 also demands edge clamping for sizes that
            // are not powers of two.
            GLES_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR));
            GLES_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR));
            GLES_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE));
            GLES_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE));
            GLES_CHK(glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, Width(surface->targetWidth),
                                  Width(surface->targetHeight), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr));
        }
        GLES_CHK(glGenFramebuffers(1, &surface->targetFramebuffer));
        BindDefaultFramebufferGLES(kBindForDrawing, surface->targetFramebuffer);
        GLES_CHK(glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                                        surface->targetColorTexture, 0));
        GLES_CHK(glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previousTexture)));
    }
    // Independent of the offscreen choice: the multisampled buffer can stand before the target
    // texture or directly before the system framebuffer, and PreparePresentGLES resolves it into
    // whichever exists.
    if (MultisampleOn(surface))
    {
        GLES_CHK(glGenRenderbuffers(1, &surface->msaaColorRenderbuffer));
        GLES_CHK(glBindRenderbuffer(GL_RENDERBUFFER, surface->msaaColorRenderbuffer));
        GLES_CHK(glGenFramebuffers(1, &surface->msaaFramebuffer));
        BindDefaultFramebufferGLES(kBindForDrawing, surface->msaaFramebuffer);
        MultisampleStorage(surface, surface->colorFormat);
        GLES_CHK(glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                           surface->msaaColorRenderbuffer));
    }
}

// The depth buffer is left alone and keeps its old size and sample count, so
// CreateDepthSurfaceGLES has to follow a change of target.
void DestroyTargetSurfaceGLES(OrvexDisplaySurfaceGLES* surface)
{
    ScopedEAGLContext scope(surface);
    // A cache's texture is the cache texture's own: it goes with it.
    if (surface->targetColorTexture != 0 && surface->textureCacheImage == nullptr)
        GLES_CHK(glDeleteTextures(1, &surface->targetColorTexture));
    // Cleared only after the test above, which needs textureCacheImage to tell whose texture it
    // was.
    surface->targetColorTexture = 0;
    surface->textureCacheImage = nullptr;
    surface->textureCachePixelBuffer = nullptr;
    surface->textureCache = nullptr;
    BindDefaultFramebufferGLES(kBindForDrawing, 0);
    BindDefaultFramebufferGLES(kBindForReading, 0);
    DeleteFramebuffer(surface->targetFramebuffer);
    DeleteRenderbuffer(surface->msaaColorRenderbuffer);
    DeleteFramebuffer(surface->msaaFramebuffer);
}

void CreateDepthSurfaceGLES(OrvexDisplaySurfaceGLES* surface)
{
    // Comes before the noDepthStencil test, so turning that setting on also removes a depth buffer
    // made earlier.
    DestroyDepthSurfaceGLES(surface);
    if (surface->noDepthStencil == 1)
        return;
    ScopedEAGLContext scope(surface);
    // The fallback format holds depth only, and no separate stencil buffer is made.
    surface->depthFormat = PackedDepthStencilSupported ? kDepth24Stencil8 : kDepthComponent24;
    GLES_CHK(glGenRenderbuffers(1, &surface->depthRenderbuffer));
    GLES_CHK(glBindRenderbuffer(GL_RENDERBUFFER, surface->depthRenderbuffer));
    if (MultisampleOn(surface))
        MultisampleStorage(surface, surface->depthFormat);
    else
        GLES_CHK(glRenderbufferStorage(GL_RENDERBUFFER, surface->depthFormat, Width(surface->targetWidth),
                                       Width(surface->targetHeight)));
    // Depth goes where the scene is drawn: multisampled first, then target, then system. The
    // target surface must therefore be made before this. Target-size storage fits the system
    // framebuffer too, as that is chosen only when both sizes are equal.
    const uint32_t framebuffer = surface->msaaFramebuffer != 0     ? surface->msaaFramebuffer
                                 : surface->targetFramebuffer != 0 ? surface->targetFramebuffer
                                                                   : surface->systemFramebuffer;
    BindDefaultFramebufferGLES(kBindForDrawing, framebuffer);
    GLES_CHK(glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                       surface->depthRenderbuffer));
    if (PackedDepthStencilSupported)
        GLES_CHK(glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                           surface->depthRenderbuffer));
}

void DestroyDepthSurfaceGLES(OrvexDisplaySurfaceGLES* surface)
{
    if (surface->depthRenderbuffer == 0)
        return;
    ScopedEAGLContext scope(surface);
    // Deleting a renderbuffer takes it off the bound framebuffer only: the
    // system framebuffer a layer-size surface drew into would keep the old
    // depth buffer's storage alive after a switch to an offscreen target.
    for (const uint32_t framebuffer :
         {surface->systemFramebuffer, surface->targetFramebuffer, surface->msaaFramebuffer})
    {
        if (framebuffer == 0)
            continue;
        BindDefaultFramebufferGLES(kBindForDrawing, framebuffer);
        GLES_CHK(glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0));
        // Detaching where nothing was attached is no error, so depth-only buffers take the same
        // path.
        GLES_CHK(glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0));
    }
    DeleteRenderbuffer(surface->depthRenderbuffer);
}

// The two buffers the engine draws into are handed back to the create calls and replaced by what
// those return; the system and resolved ones are destroyed and made afresh.
void CreateEngineSurfacesGLES(OrvexDisplaySurfaceGLES* surface)
{
    ScopedEAGLContext scope(surface);
    const RenderSurfaceDescription target{static_cast<int32_t>(surface->targetWidth),
                                          static_cast<int32_t>(surface->targetHeight), 1,
                                          surface->msaaSampleCount, 1};
    const RenderSurfaceDescription system{static_cast<int32_t>(surface->systemWidth),
                                          static_cast<int32_t>(surface->systemHeight), 1, 1, 1};
    // Follows the same order of choice as the depth buffer. Texture and renderbuffer are
    // alternatives: the offscreen target is a texture, so its renderbuffer is 0.
    uint32_t framebuffer = surface->systemFramebuffer;
    uint32_t texture = 0;
    uint32_t renderbuffer = surface->systemColorRenderbuffer;
    if (surface->msaaFramebuffer != 0)
    {
        framebuffer = surface->msaaFramebuffer;
        renderbuffer = surface->msaaColorRenderbuffer;
    }
    else if (surface->targetFramebuffer != 0)
    {
        framebuffer = surface->targetFramebuffer;
        texture = surface->targetColorTexture;
        renderbuffer = 0;
    }
    surface->engineColorBuffer = CreateRenderSurfaceGLES(surface->engineColorBuffer, true, texture,
                                                                renderbuffer, surface->colorFormat, target);
    surface->engineDepthBuffer =
        surface->depthRenderbuffer != 0
            ? CreateRenderSurfaceGLES(surface->engineDepthBuffer, false, 0, surface->depthRenderbuffer,
                                             surface->depthFormat, target)
            : ResetRenderSurface(surface->engineDepthBuffer, false, target);
    SetRenderSurfacesFramebufferGLES(surface->engineColorBuffer, surface->engineDepthBuffer, framebuffer);

    // Separate system surfaces exist only when drawing goes elsewhere. Otherwise both stay null
    // and engineColorBuffer already stands for the system renderbuffer.
    ReleaseEngineSurface(surface->systemColorBuffer);
    ReleaseEngineSurface(surface->systemDepthBuffer);
    if (surface->msaaFramebuffer != 0 || surface->targetFramebuffer != 0)
    {
        surface->systemColorBuffer = CreateRenderSurfaceGLES(
            nullptr, true, 0, surface->systemColorRenderbuffer, surface->colorFormat, system);
        surface->systemDepthBuffer = ResetRenderSurface(nullptr, false, system);
        SetRenderSurfacesFramebufferGLES(surface->systemColorBuffer, surface->systemDepthBuffer,
                                         surface->systemFramebuffer);
    }
    ReleaseEngineSurface(surface->resolvedTargetBuffer);
    // With both framebuffers, engineColorBuffer stands for the multisampled renderbuffer, while
    // the resolved image lies in the target texture. The blit at present needs this extra surface
    // to read from.
    if (surface->msaaFramebuffer != 0 && surface->targetFramebuffer != 0)
        surface->resolvedTargetBuffer = CreateRenderSurfaceGLES(
            nullptr, true, surface->targetColorTexture, 0, surface->colorFormat, target);
}

// Has to run while the record still holds its context; with none, the scope switches nothing and
// the surfaces would be destroyed in whichever context is current.
void DestroyEngineSurfacesGLES(OrvexDisplaySurfaceGLES* surface)
{
    ScopedEAGLContext scope(surface);
    ReleaseEngineSurface(surface->engineColorBuffer);
    ReleaseEngineSurface(surface->systemColorBuffer);
    ReleaseEngineSurface(surface->engineDepthBuffer);
    ReleaseEngineSurface(surface->systemDepthBuffer);
    ReleaseEngineSurface(surface->resolvedTargetBuffer);
}

// The order is fixed: resolve, screenshot, plugin hook, copy to the system framebuffer, discard.
// Pixels cannot be read from a multisampled framebuffer, so the screenshot follows the resolve,
// and the discards come last because they drop what the copy reads.
void PreparePresentGLES(OrvexDisplaySurfaceGLES* surface)
{
    {
        // This scope ends before the plugin is called, so OnFrameResolved runs with the caller's
        // context current.
        ScopedEAGLContext scope(surface);
        if (MultisampleOn(surface))
        {
            const uint32_t destination =
                surface->targetFramebuffer != 0 ? surface->targetFramebuffer : surface->systemFramebuffer;
            BindDefaultFramebufferGLES(kBindForReading, surface->msaaFramebuffer);
            BindDefaultFramebufferGLES(kBindForDrawing, destination);
            const GLenum depthAndStencil[] = {GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT};
            if (IsGLES3(surface))
            {
                // Only colour is resolved, so the multisampled depth and stencil can be dropped
                // before the blit.
                GLES_CHK(glInvalidateFramebuffer(GL_READ_FRAMEBUFFER, 2, depthAndStencil));
                const GLint width = static_cast<GLint>(surface->targetWidth);
                const GLint height = static_cast<GLint>(surface->targetHeight);
                // ES 3 requires equal rectangles when the source is multisampled, so this step
                // cannot scale. Scaling to the layer's size is left to BlitToSystemSurface.
                GLES_CHK(glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                                           GL_NEAREST));
            }
            else
            {
                if (FrameDiscardSupported)
                    Discard(surface, GL_READ_FRAMEBUFFER, 2, depthAndStencil);
                // The ES 2 resolve takes no arguments: it works from the read framebuffer to the
                // draw framebuffer bound above.
                if (auto resolve =
                        Lookup<ResolveMultisampleFramebufferAPPLE>("glResolveMultisampleFramebufferAPPLE"))
                    GLES_CHK(resolve());
            }
        }
        // With an offscreen target the capture sees the frame at render size, before scaling: 960
        // x 540 in the example of a 1920 x 1080 layer.
        if (surface->screenshotsEnabled != 0 && IsScreenshotPending())
        {
            BindDefaultFramebufferGLES(kBindForReading, surface->targetFramebuffer != 0
                                                     ? surface->targetFramebuffer
                                                     : surface->systemFramebuffer);
            CaptureScreenshotNow();
        }
    }
    if (RenderPluginDelegate* plugin = GetAppRenderDelegate();
        plugin != nullptr && plugin->RespondsToFrameResolved())
        plugin->OnFrameResolved();

    if (surface->targetColorTexture != 0)
    {
        ScopedEAGLContext scope(surface);
        if (surface->systemColorBuffer == nullptr || surface->systemDepthBuffer == nullptr)
        {
            // The record is broken beyond repair: presenting would read freed surfaces.
            ReportShellAssertionFailure("surface->systemColorBuffer != 0 && surface->systemDepthBuffer != 0");
            std::abort();
        }
        BlitToSystemSurface(surface->resolvedTargetBuffer != nullptr ? surface->resolvedTargetBuffer
                                                                     : surface->engineColorBuffer,
                            surface->systemColorBuffer, surface->systemDepthBuffer);
    }

    // The frame has reached the system framebuffer by now, so the other buffers' contents are no
    // longer needed. The next frame cannot build on them.
    if (FrameDiscardSupported)
    {
        ScopedEAGLContext scope(surface);
        const GLenum attachments[] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT};
        if (surface->msaaFramebuffer != 0)
        {
            BindDefaultFramebufferGLES(kBindForReading, surface->msaaFramebuffer);
            Discard(surface, GL_READ_FRAMEBUFFER, 3, attachments);
        }
        if (surface->targetFramebuffer != 0)
        {
            BindDefaultFramebufferGLES(kBindForDrawing, surface->targetFramebuffer);
            Discard(surface, GL_FRAMEBUFFER, 3, attachments);
        }
        BindDefaultFramebufferGLES(kBindForDrawing, surface->systemFramebuffer);
        // Starting at the second entry leaves colour out: the system colour buffer holds the image
        // PresentGLES is about to show, so only depth and stencil go.
        Discard(surface, GL_FRAMEBUFFER, 2, attachments + 1);
    }
}

void PresentGLES(OrvexDisplaySurfaceGLES* surface)
{
    // A record whose system surface has not been made yet is passed over quietly.
    if (surface->context == nullptr || surface->systemColorRenderbuffer == 0)
        return;
    ScopedEAGLContext scope(surface);
    // The present call is given only the context, so the renderbuffer to show has to be bound
    // first.
    GLES_CHK(glBindRenderbuffer(GL_RENDERBUFFER, surface->systemColorRenderbuffer));
    gles::PresentRenderbuffer(*surface->context);
}

void StartFrameRenderingGLES(OrvexDisplaySurfaceGLES*) {}

void EndFrameRenderingGLES(OrvexDisplaySurfaceGLES*) {}
