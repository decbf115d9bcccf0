#pragma once

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "platform/metal/RenderPassDescriptor.h"

#include <cstdint>

// Which attachments a pass clears as it begins.
enum MetalClearFlags : uint32_t
{
    kMetalClearColor = 1u << 0,
    kMetalClearDepth = 1u << 1,
    kMetalClearStencil = 1u << 2,
};

struct MetalPassClear
{
    uint32_t flags = 0;
    float color[4] = {0, 0, 0, 0};
    float depth = 1.0f;
    uint32_t stencil = 0;
};

// The slice a setup renders to: its cube face, kept within the six faces.
int MetalTargetSlice(const RenderTargetSetup& setup);

// The pass a target setup begins with. Surfaces are RenderSurfaceMetal; one
// without a texture gets no attachment.
metalkit::RenderPassDescriptor MakeMetalPassDescriptor(const RenderTargetSetup& setup, const MetalPassClear& clear);
