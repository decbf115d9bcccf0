#pragma once

#include <cstdint>

// How a texture's contents are encoded, from its usage code: the four floats
// that shaders read as the texture's "_HDR" companion to decode them. linear:
// the active colour space is linear and the texture's contents are sRGB-encoded.
struct TextureDecodeValues
{
    float x, y, z, w;
};

TextureDecodeValues GetTextureDecodeValues(int32_t usageMode, bool linear);
