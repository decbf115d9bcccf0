#pragma once

#include "Runtime/GfxDevice/GLES/GLHeaders.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

#include <cstdint>

// The device's records behind the opaque state handles of the device
// interface: one per distinct descriptor, made on first use and never freed
// before the device, so a handle's address is its identity.

enum BlendStateFlagsGLES : uint16_t
{
    kBlendUsesMinMax = 1u << 0,
    kBlendUsesAdvanced = 1u << 1,
};

struct BlendStateGLES
{
    GfxBlendState source;
    GLenum srcColor, dstColor, srcAlpha, dstAlpha;
    GLenum colorEquation, alphaEquation;
    uint16_t flags;

    // Factors (one, zero, one, zero) write the source unchanged.
    bool Blends() const
    {
        return !(srcColor == GL_ONE && dstColor == GL_ZERO && srcAlpha == GL_ONE && dstAlpha == GL_ZERO);
    }
};

struct DepthStateGLES
{
    GfxDepthState source;
    GLenum function;
};

struct StencilStateGLES
{
    GfxStencilState source;
};

struct RasterStateGLES
{
    GfxRasterState source;
};

// The interface's handles are the records' addresses.
inline const BlendStateGLES* AsGLES(const DeviceBlendState* state)
{
    return reinterpret_cast<const BlendStateGLES*>(state);
}
inline const DepthStateGLES* AsGLES(const DeviceDepthState* state)
{
    return reinterpret_cast<const DepthStateGLES*>(state);
}
inline const StencilStateGLES* AsGLES(const DeviceStencilState* state)
{
    return reinterpret_cast<const StencilStateGLES*>(state);
}
inline const RasterStateGLES* AsGLES(const DeviceRasterState* state)
{
    return reinterpret_cast<const RasterStateGLES*>(state);
}

// A blend record from its descriptor: GL factors and equations, and the
// flags telling which equations need which capability.
BlendStateGLES MakeBlendStateGLES(const GfxBlendState& source);
DepthStateGLES MakeDepthStateGLES(const GfxDepthState& source);
