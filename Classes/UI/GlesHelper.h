#pragma once
// The display surfaces of OpenGL ES: for each display the layer it presents
// to, the GL objects the engine renders into (the layer's renderbuffer, an
// offscreen target when the engine renders at another size, a multisampled
// framebuffer, one depth buffer), the engine render surfaces over them, and
// the per-frame resolve, blit, discard and present.

#include "Classes/UI/CVTextureCache.h"

#include <cstdint>
#include <memory>

#include <EGL/egl.h>

struct RenderSurfaceBase;
namespace gles
{
class Context;
class DrawableLayer;
} // namespace gles

enum DisplaySurfaceAPI : int32_t
{
    apiOpenGLES2 = 2,
    apiOpenGLES3 = 3,
    apiMetal = 4,
};

// What every display's record begins with, whatever its API.
struct OrvexDisplaySurfaceBase
{
    // The colour surface the engine renders into: the multisampled
    // renderbuffer, else the offscreen texture, else the layer's renderbuffer.
    RenderSurfaceBase* engineColorBuffer = nullptr;
    // Its depth (a surface without storage when there is no depth buffer).
    RenderSurfaceBase* engineDepthBuffer = nullptr;
    // Over the layer's renderbuffer, only when the engine renders elsewhere.
    RenderSurfaceBase* systemColorBuffer = nullptr;
    RenderSurfaceBase* systemDepthBuffer = nullptr;
    uint32_t targetWidth = 0;
    uint32_t targetHeight = 0;
    uint32_t systemWidth = 0;
    uint32_t systemHeight = 0;
    int32_t msaaSampleCount = 0; // 0 and 1: off
    // 1: the offscreen target is made even at the layer's size, through a
    // texture cache over a pixel buffer when the cache can make one.
    int32_t useTextureCache = 0;
    int32_t srgbWrite = 0;
    int32_t noDepthStencil = 0;
    // 1: a pending screenshot is taken from this display at present.
    int32_t screenshotsEnabled = 0;
    int32_t api = 0;
    // Where the offscreen target came from when a texture cache made it.
    CVTextureCacheRef textureCache;
    CVTextureCacheTextureRef textureCacheImage;
    CVPixelBufferRef textureCachePixelBuffer;
};

struct OrvexDisplaySurfaceGLES : OrvexDisplaySurfaceBase
{
    gles::DrawableLayer* layer = nullptr; // the view's
    std::unique_ptr<gles::Context> context; // shares the master context's objects
    uint32_t systemFramebuffer = 0;
    uint32_t systemColorRenderbuffer = 0; // storage from the layer
    uint32_t targetFramebuffer = 0; // 0: the engine renders straight into the layer
    uint32_t targetColorTexture = 0;
    uint32_t msaaFramebuffer = 0;
    uint32_t msaaColorRenderbuffer = 0;
    // Over targetColorTexture when both a multisampled framebuffer and a target exist.
    RenderSurfaceBase* resolvedTargetBuffer = nullptr;
    // Attached to the first of the multisampled, target and system framebuffers.
    uint32_t depthRenderbuffer = 0;
    uint32_t colorFormat = 0;
    uint32_t depthFormat = 0;
};

// Render width and height of 0 or below follow the layer.
struct RenderingSurfaceParams
{
    int32_t msaaSampleCount;
    int32_t renderW;
    int32_t renderH;
    int32_t srgb;
    int32_t disableDepthAndStencil;
    int32_t useCVTextureCache;
};

// Set once by InitRenderingGLES from the context's extensions.
extern bool FrameDiscardSupported;
extern bool FrameMultisampleSupported;
extern bool PackedDepthStencilSupported;

// After the graphics device exists: the three extension flags.
void InitRenderingGLES();

// Each Create first destroys what it makes. Every operation runs in the
// surface's context.
void CreateSystemSurfaceGLES(OrvexDisplaySurfaceGLES* surface);
void DestroySystemSurfaceGLES(OrvexDisplaySurfaceGLES* surface);
void CreateTargetSurfaceGLES(OrvexDisplaySurfaceGLES* surface);
void DestroyTargetSurfaceGLES(OrvexDisplaySurfaceGLES* surface);
void CreateDepthSurfaceGLES(OrvexDisplaySurfaceGLES* surface);
void DestroyDepthSurfaceGLES(OrvexDisplaySurfaceGLES* surface);
void CreateEngineSurfacesGLES(OrvexDisplaySurfaceGLES* surface);
void DestroyEngineSurfacesGLES(OrvexDisplaySurfaceGLES* surface);

// Resolve, screenshot, blit onto the layer and discard, before presenting.
void PreparePresentGLES(OrvexDisplaySurfaceGLES* surface);
void PresentGLES(OrvexDisplaySurfaceGLES* surface);
void StartFrameRenderingGLES(OrvexDisplaySurfaceGLES* surface);
void EndFrameRenderingGLES(OrvexDisplaySurfaceGLES* surface);

// A context of the share's API whose objects are the share's.
std::unique_ptr<gles::Context> CreateEAGLContext(gles::Context* share);
// Makes the context current (null: none); false when the platform refuses.
bool SetCurrentEAGLContext(gles::Context* context);
// Gives the renderbuffer bound to GL_RENDERBUFFER the layer's storage; a
// null layer releases it.
bool SetRenderbufferStorageFromLayer(gles::Context* context, gles::DrawableLayer* layer);

// Makes a context current for its lifetime when it is not already, and
// restores the one current before.
class ScopedEAGLContext
{
public:
    explicit ScopedEAGLContext(gles::Context* context);
    explicit ScopedEAGLContext(OrvexDisplaySurfaceBase* surface);
    ~ScopedEAGLContext();
    ScopedEAGLContext(const ScopedEAGLContext&) = delete;
    ScopedEAGLContext& operator=(const ScopedEAGLContext&) = delete;

private:
    bool m_Switched = false;
    EGLDisplay m_Display = EGL_NO_DISPLAY;
    EGLContext m_Context = EGL_NO_CONTEXT;
    EGLSurface m_Draw = EGL_NO_SURFACE;
    EGLSurface m_Read = EGL_NO_SURFACE;
};

// Prints "OpenGLES error 0x%04X in %s:%i\n" when GL reports an error.
void CheckGLError(const char* file, int line);
