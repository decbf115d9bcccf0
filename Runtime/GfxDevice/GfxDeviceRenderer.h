#pragma once

#include <cstdint>

// Which graphics API a device drives, as the device records it. Kept apart
// from RendererType, the numbering of renderer components.
enum GfxDeviceRenderer : int32_t
{
    kGfxRendererNone = 0,
    kGfxRendererNoneSelected = 4,
    kGfxRendererOpenGLES20 = 8,
    kGfxRendererOpenGLES3x = 11,
    kGfxRendererMetal = 16,
    kGfxRendererOpenGLCore = 17, // accepted by the GL code paths, never created here
};

// The renderers that run on the GL layer.
constexpr bool IsGLRenderer(int32_t renderer)
{
    return renderer == kGfxRendererOpenGLES20 || renderer == kGfxRendererOpenGLES3x ||
           renderer == kGfxRendererOpenGLCore;
}

// The kind of a renderer component, as its constructor records it.
enum RendererType : int32_t
{
    kRendererMesh = 1,
    kRendererSkinnedMesh = 2,
    kRendererTrail = 6,
    kRendererLine = 7,
    kRendererParticleSystem = 8,
};
