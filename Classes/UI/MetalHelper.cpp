/*
 * Builds the Metal textures and engine render surfaces of one display record and takes that record
 * through each frame. The textures must exist before CreateEngineSurfacesMTL, which wraps them. A
 * frame runs through StartFrameRenderingMTL, PreparePresentMTL, PresentMTL and
 * EndFrameRenderingMTL in that order. Which textures are non-null selects one of three layouts: an
 * offscreen target blitted to the drawable, a multisampled texture resolved straight into the
 * drawable, or drawing into the drawable itself.
 */
#include "Classes/UI/MetalHelper.h"

#include "Classes/UI/OrvexAppController.h"
#include "Classes/UI/RenderPluginDelegate.h"
#include "Classes/UI/ShellPlatform.h"
#include "Runtime/Player/DisplaySurfaceEntryPoints.h"

#include "platform/metal/ClassLookup.h"
#include "platform/metal/CommandBuffer.h"
#include "platform/metal/Device.h"
#include "platform/metal/MetalLayer.h"
#include "platform/metal/PixelBuffer.h"
#include "platform/metal/Texture.h"

#include <cstdlib>

namespace
{
using metalkit::PixelFormat;
using metalkit::TextureDescriptor;
using metalkit::TextureType;

// Shared by the layer and the offscreen colour textures, so a change of srgbWrite needs both the
// system and the target surface created again.
PixelFormat LayerFormat(const OrvexDisplaySurfaceMTL* surface)
{
    return surface->srgbWrite != 0 ? PixelFormat::BGRA8Unorm_sRGB : PixelFormat::BGRA8Unorm;
}

// The engine's view of the render size: a 1280 by 720 target with 4 samples gives {1280, 720, 1,
// 4, 1}.
RenderSurfaceDescription TargetDescription(const OrvexDisplaySurfaceMTL* surface)
{
    return {static_cast<int32_t>(surface->targetWidth), static_cast<int32_t>(surface->targetHeight), 1,
            surface->msaaSampleCount, 1};
}

// The drawable's texture holds one sample per pixel, whatever msaaSampleCount says.
RenderSurfaceDescription SystemDescription(const OrvexDisplaySurfaceMTL* surface)
{
    return {static_cast<int32_t>(surface->systemWidth), static_cast<int32_t>(surface->systemHeight), 1, 1, 1};
}

// Sample counts of 0 and 1 both mean no multisampling.
bool Multisampled(const OrvexDisplaySurfaceMTL* surface)
{
    return surface->msaaSampleCount > 1;
}

// A render-size 2D texture, multisampled when `samples` is above 1.
TextureDescriptor TargetTextureDescriptor(const OrvexDisplaySurfaceMTL* surface, PixelFormat format,
                                          int32_t samples)
{
    TextureDescriptor descriptor;
    // Metal takes a sample count above 1 only with the multisample texture type, so type and count
    // are derived from the same test. With samples 0 or 1 this gives a plain 2D texture with
    // sampleCount 1.
    descriptor.textureType = samples > 1 ? TextureType::Type2DMultisample : TextureType::Type2D;
    descriptor.pixelFormat = format;
    descriptor.width = surface->targetWidth;
    descriptor.height = surface->targetHeight;
    descriptor.depth = 1;
    descriptor.arrayLength = 1;
    descriptor.mipmapLevelCount = 1;
    descriptor.sampleCount = samples > 1 ? static_cast<metalkit::NSUInteger>(samples) : 1;
    return descriptor;
}

// Gives null when the record has no device or the device makes no texture; the code that follows
// treats a null texture as an absent one. A null label leaves the texture unnamed.
std::shared_ptr<metalkit::Texture> NewTexture(const OrvexDisplaySurfaceMTL* surface,
                                              const TextureDescriptor& descriptor, const char* label)
{
    if (surface->device == nullptr)
        return nullptr;
    std::shared_ptr<metalkit::Texture> texture = surface->device->newTextureWithDescriptor(descriptor);
    if (texture != nullptr && label != nullptr)
        texture->setLabel(label);
    return texture;
}

// Metal's descriptor class, looked up by name once; a platform without it
// makes no depth textures.
bool HasTextureDescriptorClass()
{
    static const metalkit::ClassHandle* descriptorClass = metalkit::ClassNamed("MTLTextureDescriptor");
    return descriptorClass != nullptr;
}

// Takes the pointer by reference and clears it, so releasing the same slot twice destroys the
// surface once.
void ReleaseEngineSurface(RenderSurfaceBase*& surface)
{
    if (surface != nullptr)
        DestroyRenderSurface(surface);
    surface = nullptr;
}

// A texture cache target: the cache's texture over a pixel buffer of the
// render size; false (nothing kept) when the cache cannot give one.
bool CreateCacheTarget(OrvexDisplaySurfaceMTL* surface)
{
    surface->textureCache = CreateCVTextureCache();
    if (surface->textureCache == nullptr)
        return false;
    surface->textureCacheImage = CreateCVTextureCacheTexture(surface->textureCache, surface->targetWidth,
                                                             surface->targetHeight, &surface->textureCachePixelBuffer);
    surface->targetColorTexture = GetMetalTextureFromCVTextureCache(surface->textureCacheImage);
    return surface->targetColorTexture != nullptr;
}
} // namespace

void InitRenderingMTL()
{
    FrameMultisampleSupported = true;
}

void CreateSystemSurfaceMTL(OrvexDisplaySurfaceMTL* surface)
{
    // Drops the texture of the last drawable, which was made with the layer's earlier settings.
    DestroySystemSurfaceMTL(surface);
    const PixelFormat format = LayerFormat(surface);
    if (metalkit::MetalLayer* layer = surface->layer.get())
    {
        // The drawable is presented through the command buffer in PresentMTL, not together with a
        // Core Animation transaction.
        layer->presentsWithTransaction = false;
        layer->drawsAsynchronously = true;
        layer->backgroundColor = {0, 0, 0, 1};
        layer->device = surface->device;
        layer->pixelFormat = format;
        // The screenshot and the final blit read the drawable's texture.
        layer->framebufferOnly = false;
    }
    // Recorded even when the display has no layer.
    surface->colorFormat = static_cast<uint32_t>(format);
}

void DestroySystemSurfaceMTL(OrvexDisplaySurfaceMTL* surface)
{
    surface->systemColorTexture = nullptr;
}

void CreateTargetSurfaceMTL(OrvexDisplaySurfaceMTL* surface)
{
    DestroyTargetSurfaceMTL(surface);
    // Must match the layer's format: without an offscreen target the multisampled texture resolves
    // into the drawable's texture, and Metal requires both sides of a resolve to share one pixel
    // format.
    const PixelFormat format = LayerFormat(surface);
    // An offscreen target is needed when sizes differ, such as 960 by 540 shown on 1920 by 1080,
    // or when a texture cache is asked for. With equal sizes and no cache, targetColorTexture
    // stays null, and that null is what the later functions test.
    if (surface->targetWidth != surface->systemWidth || surface->targetHeight != surface->systemHeight ||
        surface->useTextureCache != 0)
    {
        if (surface->useTextureCache == 0 || !CreateCacheTarget(surface))
        {
            // A cache target that failed part way can leave its cache, image or pixel buffer in
            // the record; they are cleared before a plain texture takes over.
            surface->textureCache = nullptr;
            surface->textureCacheImage = nullptr;
            surface->textureCachePixelBuffer = nullptr;
            surface->targetColorTexture = NewTexture(surface, TargetTextureDescriptor(surface, format, 1), nullptr);
        }
        if (surface->targetColorTexture != nullptr)
            surface->targetColorTexture->setLabel("targetColorRT");
    }
    // Independent of the offscreen target: at equal sizes this is the only colour texture made
    // here.
    if (Multisampled(surface))
        surface->targetAAColorTexture =
            NewTexture(surface, TargetTextureDescriptor(surface, format, surface->msaaSampleCount), "targetAAColorRT");
}

void DestroyTargetSurfaceMTL(OrvexDisplaySurfaceMTL* surface)
{
    surface->targetColorTexture = nullptr;
    surface->targetAAColorTexture = nullptr;
    surface->textureCacheImage = nullptr;
    surface->textureCachePixelBuffer = nullptr;
    surface->textureCache = nullptr;
}

void CreateDepthSurfaceMTL(OrvexDisplaySurfaceMTL* surface)
{
    DestroyDepthSurfaceMTL(surface);
    if (!HasTextureDescriptorClass())
        return;
    // Size and sample count follow the colour texture the engine draws to, since Metal requires
    // the attachments of one render pass to agree on the sample count.
    surface->depthTexture = NewTexture(
        surface, TargetTextureDescriptor(surface, PixelFormat::Depth32Float, surface->msaaSampleCount), nullptr);
    surface->stencilTexture = NewTexture(
        surface, TargetTextureDescriptor(surface, PixelFormat::Stencil8, surface->msaaSampleCount), nullptr);
}

void DestroyDepthSurfaceMTL(OrvexDisplaySurfaceMTL* surface)
{
    surface->depthTexture = nullptr;
    surface->stencilTexture = nullptr;
}

void CreateEngineSurfacesMTL(OrvexDisplaySurfaceMTL* surface)
{
    const RenderSurfaceDescription target = TargetDescription(surface);
    const RenderSurfaceDescription system = SystemDescription(surface);
    // With multisampling the engine draws into the AA texture and resolves into
    // targetColorTexture. When that one is null, the resolve destination is missing until
    // StartFrameRenderingMTL supplies the drawable's texture.
    if (surface->targetAAColorTexture != nullptr)
        surface->engineColorBuffer = SetupExternalColorSurfaceMTL(
            surface->engineColorBuffer, surface->targetAAColorTexture, surface->targetColorTexture, target);
    else if (surface->targetColorTexture != nullptr)
        surface->engineColorBuffer =
            SetupExternalColorSurfaceMTL(surface->engineColorBuffer, surface->targetColorTexture, nullptr, target);
    else
        // The drawable's texture joins it at every frame start.
        surface->engineColorBuffer = ResetRenderSurface(surface->engineColorBuffer, true, system);
    surface->engineDepthBuffer =
        SetupExternalDepthSurfaceMTL(surface->engineDepthBuffer, surface->depthTexture, surface->stencilTexture, target);

    // The system surfaces serve only as the destination of the blit. Releasing them first means
    // that a display going back from an offscreen target to direct drawing keeps none.
    ReleaseEngineSurface(surface->systemColorBuffer);
    ReleaseEngineSurface(surface->systemDepthBuffer);
    if (surface->targetColorTexture != nullptr)
    {
        // Made without a texture; StartFrameRenderingMTL puts the drawable's texture into the
        // colour surface each frame.
        surface->systemColorBuffer = ResetRenderSurface(nullptr, true, system);
        surface->systemDepthBuffer = ResetRenderSurface(nullptr, false, system);
    }
}

void DestroyEngineSurfacesMTL(OrvexDisplaySurfaceMTL* surface)
{
    ReleaseEngineSurface(surface->engineColorBuffer);
    ReleaseEngineSurface(surface->engineDepthBuffer);
    ReleaseEngineSurface(surface->systemColorBuffer);
    ReleaseEngineSurface(surface->systemDepthBuffer);
}

void StartFrameRenderingMTL(OrvexDisplaySurfaceMTL* surface)
{
    if (surface->layer == nullptr)
        return;
    surface->drawable = surface->layer->nextDrawable();
    // nextDrawable can come back empty when the layer has none to give. The engine's surfaces are
    // then left as they were, and PresentMTL does nothing for this frame.
    if (surface->drawable == nullptr)
        return;
    surface->systemColorTexture = surface->drawable->texture();
    if (surface->systemColorTexture == nullptr)
    {
        DetachCamerasFromDisplay(surface->engineColorBuffer, surface->engineDepthBuffer);
        return;
    }
    // The offscreen target is tested first: when it exists, the AA texture already resolves into
    // it and the drawable is needed only for the blit. Otherwise the drawable becomes the resolve
    // destination, or the render texture itself when there is no AA texture.
    if (surface->targetColorTexture != nullptr)
        surface->systemColorBuffer = SetupExternalColorSurfaceMTL(surface->systemColorBuffer,
                                                                  surface->systemColorTexture, nullptr,
                                                                  SystemDescription(surface));
    else if (surface->targetAAColorTexture != nullptr)
        surface->engineColorBuffer = SetupExternalColorSurfaceMTL(
            surface->engineColorBuffer, surface->targetAAColorTexture, surface->systemColorTexture,
            TargetDescription(surface));
    else
        surface->engineColorBuffer = SetupExternalColorSurfaceMTL(
            surface->engineColorBuffer, surface->systemColorTexture, nullptr, TargetDescription(surface));
}

void PreparePresentMTL(OrvexDisplaySurfaceMTL* surface)
{
    if (surface->screenshotsEnabled != 0 && IsScreenshotPending())
    {
        // The capture runs with the engine's own buffers set as render targets, before the blit
        // below turns to the system surfaces.
        SetDisplayRenderTargets(surface->engineColorBuffer, surface->engineDepthBuffer);
        CaptureScreenshotNow();
    }
    if (surface->targetColorTexture != nullptr)
    {
        // CreateEngineSurfacesMTL makes both surfaces whenever there is an offscreen target, so a
        // null one here means that the target was created without that call following it.
        if (surface->systemColorBuffer == nullptr || surface->systemDepthBuffer == nullptr)
        {
            // The record is broken beyond repair: the blit would write through freed surfaces.
            ReportShellAssertionFailure("surface->systemColorBuffer != 0 && surface->systemDepthBuffer != 0");
            std::abort();
        }
        BlitToSystemSurface(surface->engineColorBuffer, surface->systemColorBuffer, surface->systemDepthBuffer);
    }
    // Told after the blit, and also in the layouts that need no blit.
    if (RenderPluginDelegate* plugin = GetAppRenderDelegate();
        plugin != nullptr && plugin->RespondsToFrameResolved())
        plugin->OnFrameResolved();
}

void PresentMTL(OrvexDisplaySurfaceMTL* surface)
{
    // Null when StartFrameRenderingMTL found no layer or no drawable.
    if (surface->drawable == nullptr)
        return;
    // Presented when the engine commits the frame's command buffer.
    if (metalkit::CommandBuffer* commandBuffer = MetalCurrentCommandBuffer())
        commandBuffer->presentDrawable(surface->drawable);
}

void EndFrameRenderingMTL(OrvexDisplaySurfaceMTL* surface)
{
    // A layer has only a few drawables to lend, so one held past its frame could leave
    // nextDrawable waiting.
    surface->systemColorTexture = nullptr;
    surface->drawable = nullptr;
}
