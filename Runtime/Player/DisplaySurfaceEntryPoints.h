#pragma once
// The engine's side of the shell's display surfaces: the shell wraps the GL
// objects of each display into engine render surfaces, registers their
// framebuffers, makes the main display's pair the back buffer of every frame
// and has the device blit an offscreen frame onto the display. With the
// entry points of PlayerEntryPoints.h these are all the shell calls on the
// engine; the shell's tests link a recording engine in their place.
//
// GL names are plain unsigned values; 0 means none. Main thread only, with a
// context of the device's sharegroup current.

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/PlatformEntry/ScreenshotCapture.h"

#include <cstdint>
#include <memory>

namespace metalkit
{
class CommandBuffer;
class Texture;
} // namespace metalkit

namespace metalkit
{
class CommandBuffer;
}

// A surface over the shell's GL texture or renderbuffer (GL internal format
// `internalFormat`), sized by the description; `surface` is reused when
// given, else made. Null without an OpenGL ES device.
RenderSurfaceBase* CreateRenderSurfaceGLES(RenderSurfaceBase* surface, bool isColor, uint32_t texture,
                                                  uint32_t renderbuffer, uint32_t internalFormat,
                                                  const RenderSurfaceDescription& description);
// A surface of the description without storage (a display without a depth
// buffer); `surface` is reused when given.
RenderSurfaceBase* ResetRenderSurface(RenderSurfaceBase* surface, bool isColor,
                                           const RenderSurfaceDescription& description);
// Releases a surface made by the two above; the shell's GL objects stay.
void DestroyRenderSurface(RenderSurfaceBase* surface);
// Binding the pair binds the shell's framebuffer (in the current context).
void SetRenderSurfacesFramebufferGLES(RenderSurfaceBase* color, RenderSurfaceBase* depth, uint32_t framebuffer);
// Index 0 binds `framebuffer` (0: the default one) for drawing, 1 for
// reading, through the device's cache.
void BindDefaultFramebufferGLES(int index, uint32_t framebuffer);
// Draws the engine colour surface's texture over the whole system pair.
void BlitToSystemSurface(RenderSurfaceBase* engineColor, RenderSurfaceBase* systemColor,
                         RenderSurfaceBase* systemDepth);
// Whether the current context reports the extension.
bool HasGLExtension(const char* name);

// The main display's surfaces were (re)made: they become the back buffer,
// their size the screen's size, and the render target.
void RecreateDisplaySurface(RenderSurfaceBase* color, RenderSurfaceBase* depth);
// Once per display-link tick before the player loop: the pair becomes the
// frame's back buffer and render target.
void BeginFrameRendering(RenderSurfaceBase* color, RenderSurfaceBase* depth);
// After the player loop and the shell's present: on Metal the frame's command
// buffer is committed; nothing to do on OpenGL ES.
void CommitFrameMetal();
// The command buffer the Metal device records the frame into (the shell
// schedules its drawables' presents on it); null on OpenGL ES or between
// frames.
metalkit::CommandBuffer* MetalCurrentCommandBuffer();
// Makes the pair the render target: one colour surface (none when `color`
// is null), face -1.
void SetDisplayRenderTargets(RenderSurfaceBase* color, RenderSurfaceBase* depth);
// Hands the shell's present callback the statistics of the frame the loop
// presented last (GetPresentedFrameStatistics); the shell presents its displays.
void PresentFrameStats();

// --- Metal: the shell's layer textures wrapped for the engine ---
// A colour surface over `texture`, resolving into `resolveTexture` when it is
// multisampled and one is given; `surface` is reused when given, else made.
RenderSurfaceBase* SetupExternalColorSurfaceMTL(RenderSurfaceBase* surface, std::shared_ptr<metalkit::Texture> texture,
                                                std::shared_ptr<metalkit::Texture> resolveTexture,
                                                const RenderSurfaceDescription& description);
// A depth surface over a depth and a stencil texture; reused or made as above.
RenderSurfaceBase* SetupExternalDepthSurfaceMTL(RenderSurfaceBase* surface, std::shared_ptr<metalkit::Texture> depthTexture,
                                                std::shared_ptr<metalkit::Texture> stencilTexture,
                                                const RenderSurfaceDescription& description);
// Cameras rendering into either surface fall back to the default targets.
void DetachCamerasFromDisplay(RenderSurfaceBase* color, RenderSurfaceBase* depth);
