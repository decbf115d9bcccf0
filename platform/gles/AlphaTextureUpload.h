#pragma once
// Stands in for the platform's own texture upload of the system-font
// plugin: an 8-bit alpha image replaces the content of a GL texture. The
// engine's GL layer caches the bound textures, the active unit and the unpack
// alignment, so the upload puts each back as it found it.

#include <cstdint>

namespace gles
{
// Replaces level 0 of texture `texture` by the width x height alpha image
// (rows of exactly `width` bytes), with linear filtering and clamp-to-edge
// wrapping, on the current context; a texture of immutable storage is
// replaced by a new texture object of the same name. False, with nothing
// changed, for a zero texture name, a size below 1 or no pixels.
bool UploadAlphaTexture(uint32_t texture, int width, int height, const uint8_t* pixels);
} // namespace gles
