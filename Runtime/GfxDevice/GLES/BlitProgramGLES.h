#pragma once

#include "Runtime/GfxDevice/GLES/GLHeaders.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

#include <string>

class GLApi;
class GfxDeviceGLESHooks;
struct DeviceBlendState;
struct DeviceDepthState;
struct DeviceStencilState;
struct DeviceRasterState;

// The small program that draws a texture over the current render target:
// one triangle covering the viewport.
struct BlitProgramGLES
{
    GLuint program = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLint textureLocation = -1;
    GLint uvOffsetAndScaleLocation = -1;
    const DeviceDepthState* depthState = nullptr;
    const DeviceStencilState* stencilState = nullptr;
    const DeviceBlendState* blendState = nullptr;
    const DeviceRasterState* rasterState = nullptr;
};

// The blit's two stage texts for the level. mode 0 writes alpha 1, mode 1
// copies alpha; srgbConvert encodes the colour to sRGB.
std::string BlitVertexSource(int level);
std::string BlitFragmentSource(int level, int mode, bool srgbConvert);

// Nothing when the record has a program. False (reported) when a stage
// fails to compile or the program fails to link.
bool BuildBlitProgram(GLApi& api, GfxDeviceGLESHooks& device, BlitProgramGLES& blit, int mode,
                      bool srgbConvert);
void DestroyBlitProgram(GLApi& api, BlitProgramGLES& blit);
void BlitTexture(GLApi& api, GfxDeviceGLESHooks& device, const BlitProgramGLES& blit, TextureID texture);

struct BlitRect
{
    int x, y, width, height;
};
// Draws the source rectangle of the texture (in texels) into the
// destination rectangle of the target; the device's viewport and scissor
// are as they were afterwards. A texture without size draws nothing.
void BlitTextureRect(GLApi& api, GfxDeviceGLESHooks& device, const BlitProgramGLES& blit, TextureID texture,
                     const BlitRect& source, int textureWidth, int textureHeight,
                     const BlitRect& destination);
