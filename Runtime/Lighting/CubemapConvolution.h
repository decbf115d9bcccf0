#pragma once

#include <cstdint>

class RenderTexture;

// Filters mip levels [firstMip, lastMip] of a cube render texture for glossy
// reflections, with `scratch` as the intermediate target. The cube filters
// are not part of this player yet: the mips stay as rendered.
void ConvolveCubemap(RenderTexture& cube, RenderTexture& scratch, int32_t firstMip, int32_t lastMip);
