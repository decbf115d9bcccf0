/*
 * Turns draw sizes into primitive counts, records which channel feeds which vertex slot, and
 * gathers surfaces into a render target setup. Building a setup changes the surfaces passed in,
 * because their pending actions move into it.
 */
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

int32_t GetPrimitiveCount(int32_t count, GfxPrimitiveType topology)
{
    switch (topology)
    {
    case kPrimitiveTriangles:
        return count / 3;
    case kPrimitiveTriangleStrip:
        return count > 2 ? count - 2 : 0;
    case kPrimitiveQuads:
        // The division comes first to drop an incomplete quad: 10 vertices give 10 / 4 * 2 = 4
        // triangles.
        return count / 4 * 2;
    case kPrimitiveLines:
        return count / 2;
    case kPrimitiveLineStrip:
        return count > 1 ? count - 1 : 0;
    case kPrimitivePoints:
        return count;
    }
    return 0;
}

BindingSlotSet::BindingSlotSet() : slotMask(0), channelMask(0)
{
    // Bytes of 0xFF read as -1 in int8_t, which marks a slot as unbound.
    memset(channelOfSlot, 0xFF, sizeof(channelOfSlot));
}

void BindingSlotSet::Bind(int channel, int inputSlot)
{
    if (channel < 0 || channel >= 32)
        return;
    // The channel is noted before the slot is checked, so slot -1 still marks it as used.
    channelMask |= 1u << channel;
    if (inputSlot < 0 || inputSlot >= kSlotCount)
        return;
    channelOfSlot[inputSlot] = static_cast<int8_t>(channel);
    slotMask |= 1u << inputSlot;
}

RenderTargetSetup MakeRenderTargetSetup(int colorCount, RenderSurfaceBase* const* colors,
                                        RenderSurfaceBase* depth, int mipLevel, int cubeFace, int flags)
{
    RenderTargetSetup setup{};
    setup.colorCount = colorCount < 0 ? 0
                       : colorCount > RenderTargetSetup::kMaxColorSurfaces
                           ? RenderTargetSetup::kMaxColorSurfaces
                           : colorCount;
    for (int i = 0; i < setup.colorCount; ++i)
    {
        RenderSurfaceBase* surface = colors[i];
        setup.color[i] = surface;
        if (surface == nullptr)
            continue;
        setup.colorLoadAction[i] = surface->loadAction;
        setup.colorStoreAction[i] = surface->storeAction;
        // Clearing makes the actions count for one setup only; a surface listed twice passes 0 the
        // second time.
        surface->loadAction = 0;
        surface->storeAction = 0;
    }
    setup.depth = depth;
    if (depth != nullptr)
    {
        setup.depthLoadAction = depth->loadAction;
        setup.depthStoreAction = depth->storeAction;
        depth->loadAction = 0;
        depth->storeAction = 0;
    }
    setup.mipLevel = mipLevel;
    setup.cubeFace = cubeFace;
    setup.flags = flags;
    return setup;
}
