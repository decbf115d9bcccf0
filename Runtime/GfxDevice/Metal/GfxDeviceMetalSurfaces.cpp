/*
 * Carries out the device's render surface calls by casting the engine's base records to their
 * Metal type and handing them to MetalRenderSurfaces. Null surfaces end a call early, except in
 * DeallocRenderSurface, which passes its pointer on unchanged. Before either destroy call removes
 * a surface, the pass state is made to drop it, with the back buffer records as the new targets.
 * The final blit is encoded here too, through the shared m_Passes, and leaves the cached device
 * state invalid.
 */
#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"

#include <algorithm>
#include <iterator>

namespace
{
RenderSurfaceMetal* AsMetal(RenderSurfaceBase* surface)
{
    // The cast is not checked at run time, so each surface given to the device must really be a
    // RenderSurfaceMetal.
    return static_cast<RenderSurfaceMetal*>(surface);
}
} // namespace

void GfxDeviceMetal::ResolveColorSurface(RenderSurfaceBase* source, RenderSurfaceBase* destination)
{
    if (source != nullptr && destination != nullptr && source != destination)
        m_Surfaces.ResolveColorSurface(*AsMetal(source), *AsMetal(destination));
}

void GfxDeviceMetal::DiscardContents(RenderSurfaceBase*& surface)
{
    if (surface != nullptr)
        MetalRenderSurfaces::DiscardContents(*AsMetal(surface));
}

void GfxDeviceMetal::CopyRenderSurfaceDesc(RenderSurfaceBase* destination, const RenderSurfaceBase* source)
{
    if (destination != nullptr && source != nullptr)
        MetalRenderSurfaces::CopyDescription(*AsMetal(destination), *static_cast<const RenderSurfaceMetal*>(source));
}

RenderSurfaceBase* GfxDeviceMetal::AllocRenderSurface(bool isColor)
{
    return MetalRenderSurfaces::NewRecord(isColor);
}

void GfxDeviceMetal::DeallocRenderSurface(RenderSurfaceBase* surface)
{
    MetalRenderSurfaces::DeleteRecord(surface);
}

bool GfxDeviceMetal::CreateColorSurfacePlatform(RenderSurfaceBase* surface, int format)
{
    return surface != nullptr && m_Surfaces.CreateColorSurface(*AsMetal(surface), format);
}

bool GfxDeviceMetal::CreateDepthSurfacePlatform(RenderSurfaceBase* surface, int depthFormat)
{
    return surface != nullptr && m_Surfaces.CreateDepthSurface(*AsMetal(surface), depthFormat);
}

void GfxDeviceMetal::DestroyRenderSurfacePlatform(RenderSurfaceBase* surface)
{
    if (surface == nullptr)
        return;
    // This must come first: otherwise m_Passes would go on naming a surface that has been
    // destroyed.
    LetGoOfChosenTarget(surface);
    m_Surfaces.DestroySurface(*AsMetal(surface));
}

void GfxDeviceMetal::SetRenderSurfaceName(RenderSurfaceBase* surface, const char* name)
{
    if (surface != nullptr)
        MetalRenderSurfaces::SetName(*AsMetal(surface), name);
}

void GfxDeviceMetal::LetGoOfChosenTarget(const RenderSurfaceBase* surface)
{
    const RenderTargetSetup& targets = m_Passes.Targets();
    // One match in depth or in any color slot is enough. A null surface would match an empty slot,
    // which is why both callers return on null before they get here.
    const bool chosen = targets.depth == surface ||
                        std::find(std::begin(targets.color), std::end(targets.color), surface) != std::end(targets.color);
    if (!chosen)
        return;
    RenderSurfaceBase* color = &m_BackBufferColorRecord;
    // The whole setup is replaced, not just the matching slot: a surface found only as the second
    // color also takes the first color and the depth out of the setup.
    m_Passes.SetTargets(MakeRenderTargetSetup(1, &color, &m_BackBufferDepthRecord, 0, -1, 0));
}

void GfxDeviceMetal::DestroyExternalSurface(RenderSurfaceBase* surface)
{
    if (surface == nullptr)
        return;
    // These members are plain pointers compared by address, so they are cleared while the surface
    // still exists.
    if (m_DisplayColor == surface)
        m_DisplayColor = nullptr;
    if (m_DisplayDepth == surface)
        m_DisplayDepth = nullptr;
    LetGoOfChosenTarget(surface);
    m_Surfaces.DestroyExternalSurface(AsMetal(surface));
}

void GfxDeviceMetal::BlitToSystemSurface(TextureID source, const RenderSurfaceBase& engineColor,
                                         RenderSurfaceBase* systemColor)
{
    if (systemColor == nullptr)
        return;
    const TextureMetal* record = m_Textures.Find(source);
    if (record == nullptr || !record->texture)
        return;
    // The engine's pass resolved its samples there when it stored.
    const auto& engine = static_cast<const RenderSurfaceMetal&>(engineColor);
    const std::shared_ptr<metalkit::Texture>& texture =
        record->texture == engine.texture && engine.secondTexture ? engine.secondTexture : record->texture;
    EnsureCommandBuffer();
    // A failed preparation skips the blit, but the state is still invalidated below.
    if (m_FinalBlit.PrepareFinalBlit(*AsMetal(systemColor)))
        m_FinalBlit.DoFinalBlit(m_Passes, texture);
    // The blit's pass is not the engine's: the next draw sets its state again.
    InvalidateState();
}
