/*
 * Sets the capability defaults, derives the deferred rendering support and words the message for a
 * device whose OpenGL version is too low. Callers of GetGraphicsCaps share one object, so
 * FinalizeAfterDeviceInit must run on it after the device has stored its answers there. The
 * message function reads just the caps passed to it, and an empty string means no objection.
 */
#include "Runtime/GfxDevice/GraphicsCaps.h"

#include "Runtime/GfxDevice/GfxDeviceRenderer.h"
#include "Runtime/Utilities/FormatString.h"

GraphicsCaps::GraphicsCaps()
{
    for (int32_t format = 0; format < kTextureFormatCount; ++format)
        supportsTextureFormat[format] = IsUncompressedTextureFormat(format);
    supportsRenderTextureFormat[kRTFormatARGB32] = true;
    supportsRenderTextureFormat[kRTFormatDepth] = true;
    // All bits set, so each sample count reads as supported until the device stores its own mask.
    for (int32_t& counts : supportedMSAASampleCounts)
        counts = -1;
    for (int32_t& counts : supportedMSAASampleCountsSRGB)
        counts = -1;
    for (int32_t& counts : supportedDepthMSAASampleCounts)
        counts = -1;
}

void GraphicsCaps::FinalizeAfterDeviceInit(int physicalMemoryMB)
{
    // An unknown size of 0 passes; otherwise 449 fails and 450 is enough.
    const bool enoughMemory = physicalMemoryMB == 0 || physicalMemoryMB >= 450;
    supportsDeferredLighting = shaderLevel >= 30 && hasRenderTextures &&
                               supportsRenderTextureFormat[kRTFormatDepth] && hasNativeDepthTextureCube &&
                               hasTwoSidedStencil && enoughMemory;
    // The G-buffer is four colour targets sharing one depth-stencil buffer
    // whose stencil carries the lighting marks.
    supportsDeferredShading = supportsDeferredLighting && maxMRTs >= 4 && hasStencil;
}

GraphicsCaps& GetGraphicsCaps()
{
    static GraphicsCaps caps;
    return caps;
}

std::string FormatGraphicsAPIRequirementMessage(const GraphicsCaps& caps, int32_t rendererType)
{
    const int major = caps.gles.majorVersion;
    const int minor = caps.gles.minorVersion;
    // One number to compare: 3.1 becomes 31, while an ES 3.0 context gives 30 and fails the 3.1
    // test below.
    const int version = major * 10 + minor;
    const int level = caps.gles.apiLevel;
    const char* gpu = caps.rendererString.c_str();
    if (rendererType == kGfxRendererMetal)
        return {};
    if ((rendererType == kGfxRendererOpenGLES20 || rendererType == kGfxRendererOpenGLES3x) &&
        (level == 3 || level == 4) && version <= 30)
        return FormatString(
            "OpenGL ES 3.1 is required. Your GPU (%s) or OpenGL ES drivers only supports OpenGL %i.%i", gpu,
            major, minor);
    if (level == 1 && version < 20)
        return FormatString(
            "OpenGL ES 2.0 is required. Your GPU (%s) or OpenGL ES drivers only supports OpenGL %i.%i", gpu,
            major, minor);
    // Must come before the next test, which a version of 0 would also meet, giving a message that
    // names version 0.0.
    if (level == 2 && version == 0)
        return FormatString("Your GPU (%s) or driver doesn't support OpenGL ES 3", gpu);
    if (level == 2 && version < 30)
        return FormatString(
            "OpenGL ES 3.0 is required. Your GPU (%s) or OpenGL ES drivers only supports OpenGL %i.%i", gpu,
            major, minor);
    if (rendererType == kGfxRendererOpenGLCore && version <= 30)
        return FormatString(
            "OpenGL 3.2 is required. Your GPU (%s) or OpenGL drivers only supports OpenGL %i.%i", gpu, major,
            minor);
    return {};
}
