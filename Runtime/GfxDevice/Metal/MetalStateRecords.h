#pragma once

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

#include <cstdint>

// The device's state handles: each holds a copy of the engine descriptor it
// was made from. Equal descriptors share one record, so keys built from
// record addresses compare bytewise.
struct BlendStateMetal
{
    GfxBlendState source;
};
struct DepthStateMetal
{
    GfxDepthState source;
};
struct StencilStateMetal
{
    GfxStencilState source;
};
struct RasterStateMetal
{
    GfxRasterState source;
};

// What a depth-stencil state is made from. Compared as bytes: the tail is
// explicit so no padding byte is left undefined.
struct MetalDepthStencilKey
{
    const DepthStateMetal* depth = nullptr;
    const StencilStateMetal* stencil = nullptr; // may be null
    uint8_t invertProjection = 0;
    uint8_t hasDepthAttachment = 0;
    uint8_t hasStencilAttachment = 0;
    uint8_t unused[5] = {0, 0, 0, 0, 0};
};
static_assert(sizeof(MetalDepthStencilKey) == 24);
