#pragma once

#include "Runtime/GfxDevice/GLES/FramebufferCacheGLES.h"

class GLApi;
class GfxDeviceGLESHooks;
class ImageReference;

// The OpenGL ES device's work on render surfaces between the device
// interface and the framebuffer layer: GL storage, resolves of multisampled
// surfaces, copies of the current target into textures (grabs) and pixel
// read-back. The current target is the framebuffer layer's active setup.
class RenderSurfacesGLES
{
public:
    RenderSurfacesGLES(GLApi& api, GfxDeviceGLESHooks& device) : m_Api(api), m_Device(device) {}

    // Gives the surface its format row and, unless it has no storage, its
    // renderbuffer or texture (the texture id gets a GL texture when it has
    // none). The sample count is clamped to what the context has.
    void CreateStorage(RenderSurfaceGLES& surface, int formatRow);

    // Copies a multisampled colour surface into a single-sampled one; a
    // non-colour surface is reported and nothing is done.
    void ResolveColorSurface(FramebufferCacheGLES& framebuffers, RenderSurfaceGLES* source,
                             RenderSurfaceGLES* destination);
    // The current target's depth into the depth surface's texture.
    void ResolveDepthIntoTexture(FramebufferCacheGLES& framebuffers, RenderSurfaceGLES& depth);
    // Copies a rectangle of the current target's first colour surface into
    // level 0 of the destination's texture at (0, 0).
    void GrabIntoRenderTexture(FramebufferCacheGLES& framebuffers, RenderSurfaceGLES* destination, int x, int y,
                               int width, int height);
    // Reads a rectangle of the current target into the image at (destX,
    // destY), converting to the image's format; the rectangle is clipped to
    // the image. False for an image format it cannot read into.
    bool ReadbackImage(FramebufferCacheGLES& framebuffers, const ImageReference& image, int x, int y, int width,
                       int height, int destX, int destY);
    // A rectangle of the framebuffer bound for reading (the back buffer when
    // none is) as 8-bit RGBA.
    void CaptureScreenshot(FramebufferCacheGLES& framebuffers, int x, int y, int width, int height,
                           uint8_t* rgba32);

    // True when reading the source needs a single-sampled copy first.
    bool IsResolveNeeded(const RenderSurfaceGLES& source, const RenderSurfaceGLES* destination) const;

private:
    // Applies pending target changes; the setup now bound.
    const RenderTargetSetup& BindCurrentTarget(FramebufferCacheGLES& framebuffers);
    GLuint FramebufferOf(FramebufferCacheGLES& framebuffers, RenderSurfaceGLES& surface);

    GLApi& m_Api;
    GfxDeviceGLESHooks& m_Device;
};

// Colour and alpha channels of a format row's GL format; false when the
// format is not one whose channels are known.
bool ChannelCounts(const GLApi& api, int formatRow, int& colorChannels, int& alphaChannels);
