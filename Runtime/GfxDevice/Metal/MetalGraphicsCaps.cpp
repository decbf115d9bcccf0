#include "Runtime/GfxDevice/Metal/MetalGraphicsCaps.h"

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/RenderTextureFormat.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Logging/Console.h"
#include "platform/metal/Device.h"

#include <bit>
#include <cstdint>

namespace
{
void MarkTextureFormats(GraphicsCaps& caps, int first, int last, bool supported)
{
    for (int format = first; format <= last; ++format)
        caps.supportsTextureFormat[format] = supported;
}

// Mobile GPUs share system memory: a quarter of it (rounded up to a power of
// two first) is what textures can count on.
float VideoMemoryMB(int physicalMemoryMB)
{
    if (physicalMemoryMB <= 0)
        return 0.0f;
    return static_cast<float>(std::bit_ceil(static_cast<uint32_t>(physicalMemoryMB)) / 4);
}

int32_t SampleCountMask(const metalkit::Device& device)
{
    int32_t mask = 0;
    for (int samples : {2, 4, 8})
        if (device.supportsTextureSampleCount(static_cast<metalkit::NSUInteger>(samples)))
            mask |= 1 << samples;
    return mask;
}
} // namespace

void FillMetalGraphicsCaps(GraphicsCaps& caps, const metalkit::Device& device, int physicalMemoryMB)
{
    PrintConsole("Initializing Metal device caps: %s\n", device.name().c_str());
    caps.rendererString = device.name();
    caps.vendorString = "Apple";
    caps.versionString = caps.fixedVersionString = caps.driverVersionString = "Metal";
    caps.vendorId = caps.rendererId = 0;

    caps.shaderLevel = 30;
    caps.alwaysAvailableChannels = 134;
    caps.usesOpenGLTextureCoords = false;
    caps.maxAnisotropy = 16;
    caps.hasAnisoFilter = true;
    caps.maxTextureUnits = 16;
    caps.maxTextureSize = caps.maxCubeMapSize = caps.maxRenderTextureSize = 4096;
    caps.maxMRTs = 4;
    caps.has3DTexture = true;
    caps.npotSupport = caps.npotRenderTextureSupport = 2;
    caps.hasSRGBReadWrite = true;
    caps.hasRenderTextures = true;
    caps.hasTimerQuery = false;
    caps.hasComputeShaders = false;
    caps.hasTransformFeedback = false;
    caps.isDesktopGL = false;
    caps.videoMemoryMB = VideoMemoryMB(physicalMemoryMB);

    // Uncompressed formats, PVRTC and EAC/ETC2 sample natively; the 16-bit
    // integer formats do not. Everything else keeps its default, so crunched,
    // ETC, ATC and ASTC textures are decompressed on upload.
    MarkTextureFormats(caps, 14, 20, true);
    MarkTextureFormats(caps, 30, 33, true);
    MarkTextureFormats(caps, 41, 47, true);
    MarkTextureFormats(caps, 9, 12, false);

    for (int format = 0; format < kRenderTextureFormatCount; ++format)
        caps.supportsRenderTextureFormat[format] = format <= 19 && format != 10;

    const int32_t samples = SampleCountMask(device);
    for (int32_t& entry : caps.supportedMSAASampleCounts)
        entry = samples;
}
