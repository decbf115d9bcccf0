#pragma once

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

#include <memory>

namespace metalkit
{
class Texture;
}

// A render surface of the Metal device: the engine's record plus its
// textures. The second texture is the resolve target of a multisampled colour
// surface, or the stencil texture of a depth surface.
struct RenderSurfaceMetal : RenderSurfaceBase
{
    std::shared_ptr<metalkit::Texture> texture;
    std::shared_ptr<metalkit::Texture> secondTexture;
};

