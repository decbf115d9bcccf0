#pragma once

#include "Runtime/GfxDevice/GLES/GLHeaders.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

class GfxDevice;

// What the GL layer's blit and framebuffers ask of the OpenGL ES device:
// its render states (through the device interface), the GL texture behind an
// engine texture id, the program binding of a draw, the end of a pass and
// its clears.
class GfxDeviceGLESHooks
{
public:
    virtual ~GfxDeviceGLESHooks() = default;
    virtual GfxDevice& GetDevice() = 0;
    // 0 when the id has no GL texture.
    virtual GLuint GetGLTexture(TextureID texture) = 0;
    // Makes the program current for the next draw.
    virtual void BindProgram(GLuint program) = 0;
    // Work the device holds back for the pass that is ending (pending draws).
    virtual void FinishPassWork() = 0;
    // A surface whose mipmaps are regenerated from level 0 after its pass.
    virtual void AddPendingMipmapSurface(RenderSurfaceBase& surface) = 0;
    // The surface is being destroyed: drop every reference the device keeps.
    virtual void ForgetSurface(RenderSurfaceBase& surface) = 0;
    // Clears the bound framebuffer's colour, depth and stencil as asked, with
    // the write masks the clear needs forced on.
    virtual void ClearWithMasks(bool clearColor, bool clearDepth, bool clearStencil, const float color[4], float depth,
                                int stencil) = 0;
};
