#pragma once

#include "Runtime/Math/ColorRGBAf.h"

#include <cstdint>

class GfxDevice;
class ShaderPropertySheet;
struct BindingSlotSet;

// Device-only drawing helpers of the cameras and image blits.
namespace GraphicsHelper
{
// Clears (flags: 1 colour, 2 depth, 4 stencil) through the device when the
// viewport covers the whole target; a smaller viewport is cleared by drawing
// a quad over it, which writes no depth or stencil value of its own.
void Clear(uint32_t clearFlags, const ColorRGBAf& color, float depth, int stencil,
           const ShaderPropertySheet* properties);
// Draws the built-in clear shader's pass (flags & 7) over the viewport;
// nothing without that shader or when it does not have its 8 passes.
void ClearWithQuad(uint32_t clearFlags, const ColorRGBAf& color, const ShaderPropertySheet* properties);
} // namespace GraphicsHelper

// The unit square at z 0.1 in white, with texture coordinates up to
// (uMax, vMax); flipV mirrors them vertically.
void DrawTexturedQuad(GfxDevice& device, const BindingSlotSet* channels, bool flipV, float uMax, float vMax);
