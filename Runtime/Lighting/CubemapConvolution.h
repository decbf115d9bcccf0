#pragma once

#include <cstdint>

class RenderTexture;

// Fills mip levels [firstMip, lastMip] of the source cube with blurred copies
// of the level above, ping-ponging with `other` (odd levels are blurred into
// it and copied back). With `remap`, once the chain reaches the 1 x 1 level,
// each level is then replaced by a trilinear sample of the blurred chain at
// the level a glossiness curve gives it. Face mask bits 0-5 select the faces
// drawn; `keepSource` keeps the source's level above the first from being
// copied into `other`. 1 when the source ends complete down to its 1 x 1
// level with face 5 drawn (it is then filtered trilinearly), 0 otherwise, -1
// when a texture or a shader is missing or the two cubes differ in size.
// Only levels both cubes have are drawn.
int CubemapCopyAndBlur(RenderTexture* source, RenderTexture* other, bool keepSource, uint32_t faceMask,
                       int32_t firstMip, int32_t lastMip, bool remap);

// The level the remap samples for mip `mip` of a cube of `size`.
float CubemapRemapSampleLevel(int32_t mip, int32_t size);

// Blurs mip levels [firstMip, lastMip] of all six faces of a cube render
// texture for glossy reflections, `scratch` (of the same size) serving as
// the other texture, finished with the glossiness remap.
void ConvolveCubemap(RenderTexture& cube, RenderTexture& scratch, int32_t firstMip, int32_t lastMip);
