#pragma once
// The display surfaces of Metal: for each display its layer and the
// drawable of the frame, the offscreen target when the engine renders at
// another size (or into a texture cache's pixel buffer), a multisampled
// colour texture, the depth and stencil textures, the engine render surfaces
// over them, and the per-frame present onto the drawable. Main thread only.

#include "Classes/UI/GlesHelper.h"

#include <cstdint>
#include <memory>

namespace metalkit
{
class CommandQueue;
class Device;
class Drawable;
class MetalLayer;
class Texture;
} // namespace metalkit

struct OrvexDisplaySurfaceMTL : OrvexDisplaySurfaceBase
{
    std::shared_ptr<metalkit::MetalLayer> layer; // the view's
    std::shared_ptr<metalkit::Device> device;
    // The engine takes its command buffers from the main display's queue.
    std::shared_ptr<metalkit::CommandQueue> commandQueue;
    // Set only between the start and the end of a frame.
    std::shared_ptr<metalkit::Drawable> drawable;
    std::shared_ptr<metalkit::Texture> systemColorTexture;
    // Null when the engine renders straight into the drawable.
    std::shared_ptr<metalkit::Texture> targetColorTexture;
    std::shared_ptr<metalkit::Texture> targetAAColorTexture; // null without MSAA
    std::shared_ptr<metalkit::Texture> depthTexture;
    std::shared_ptr<metalkit::Texture> stencilTexture;
    uint32_t colorFormat = 0;
    uint32_t depthFormat = 0;
};

// After the engine reports graphics initialised: Metal always multisamples.
void InitRenderingMTL();

// Each Create first releases what it makes.
void CreateSystemSurfaceMTL(OrvexDisplaySurfaceMTL* surface);
void DestroySystemSurfaceMTL(OrvexDisplaySurfaceMTL* surface);
void CreateTargetSurfaceMTL(OrvexDisplaySurfaceMTL* surface);
void DestroyTargetSurfaceMTL(OrvexDisplaySurfaceMTL* surface);
void CreateDepthSurfaceMTL(OrvexDisplaySurfaceMTL* surface);
void DestroyDepthSurfaceMTL(OrvexDisplaySurfaceMTL* surface);
void CreateEngineSurfacesMTL(OrvexDisplaySurfaceMTL* surface);
void DestroyEngineSurfacesMTL(OrvexDisplaySurfaceMTL* surface);

// Takes the layer's next drawable and points the engine's surfaces at it.
void StartFrameRenderingMTL(OrvexDisplaySurfaceMTL* surface);
// Screenshot, then the offscreen target's blit onto the drawable.
void PreparePresentMTL(OrvexDisplaySurfaceMTL* surface);
// Schedules the drawable's present on the engine's frame command buffer.
void PresentMTL(OrvexDisplaySurfaceMTL* surface);
// Lets the drawable go.
void EndFrameRenderingMTL(OrvexDisplaySurfaceMTL* surface);
