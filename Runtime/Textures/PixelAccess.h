#pragma once

#include "Runtime/Math/ColorRGBA32.h"
#include "Runtime/Math/ColorRGBAf.h"

#include <cstdint>

class ImageReference;

// Single pixels of the uncompressed formats, for the scripts' pixel calls. An
// unsupported format reports an error and leaves the pixel (or result) alone.
void SetPixelFromRGBA32(uint8_t* pixel, ColorRGBA32 color, int32_t format);
void SetPixelFromColor(uint8_t* pixel, const ColorRGBAf& color, int32_t format);
// `result` is written only for a supported format.
void GetPixelAsRGBA32(const uint8_t* pixel, int32_t format, ColorRGBA32& result);
void GetPixelAsColor(const uint8_t* pixel, int32_t format, ColorRGBAf& result);

// Writes one pixel; coordinates outside the image are clamped into it, or
// wrapped around it when clamp is false.
void SetImagePixel(const ImageReference& image, int x, int y, bool clamp, const ColorRGBAf& color);
