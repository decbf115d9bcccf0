#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"


RenderSurfaceBase* GfxDeviceMetal::AllocRenderSurface(bool isColor)
{
    auto* surface = new RenderSurfaceMetal{};
    surface->volumeDepth = 1;
    surface->colorSurface = isColor ? 1 : 0;
    return surface;
}

void GfxDeviceMetal::DeallocRenderSurface(RenderSurfaceBase* surface)
{
    delete static_cast<RenderSurfaceMetal*>(surface);
}

void GfxDeviceMetal::CopyRenderSurfaceDesc(RenderSurfaceBase* destination, const RenderSurfaceBase* source)
{
    if (destination != nullptr && source != nullptr && destination != source)
        *static_cast<RenderSurfaceMetal*>(destination) = *static_cast<const RenderSurfaceMetal*>(source);
}

void GfxDeviceMetal::DestroyRenderSurfacePlatform(RenderSurfaceBase* surface)
{
    if (surface == nullptr)
        return;
    auto* metal = static_cast<RenderSurfaceMetal*>(surface);
    metal->texture.reset();
    metal->secondTexture.reset();
}
