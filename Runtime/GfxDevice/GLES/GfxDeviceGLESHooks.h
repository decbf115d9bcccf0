#pragma once

#include "Runtime/GfxDevice/GLES/GLHeaders.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

class GfxDevice;

// What the GL layer's blit and framebuffers ask of the OpenGL ES device:
// its render states (through the device interface), the GL texture behind an
// engine texture id, and the program binding of a draw.
class GfxDeviceGLESHooks
{
public:
    virtual ~GfxDeviceGLESHooks() = default;
    virtual GfxDevice& GetDevice() = 0;
    // 0 when the id has no GL texture.
    virtual GLuint GetGLTexture(TextureID texture) = 0;
    // Makes the program current for the next draw.
    virtual void BindProgram(GLuint program) = 0;
};
