#pragma once

#include "Runtime/GfxDevice/TextureDecodeValues.h"
#include "Runtime/GfxDevice/TextureFormat.h"

#include <cstdint>

// What every texture, image, converter and upload needs to know about a format
// code: its classes, its pixel and block sizes, and the byte sizes of images and
// mip chains. Pure functions over constant tables, callable from any thread.

int GetBytesPerPixel(int32_t format);
int CalculateRowBytes(int width, int32_t format);

// Formats with per-pixel access that image records may hold (Alpha16 is not one).
bool IsValidImageFormat(int32_t format);
// 32-bit float formats; the half-float ones are not among them.
bool IsFloatImageFormat(int32_t format);
bool IsHalfFloatFormat(int32_t format);
bool HasAlphaTextureFormat(int32_t format);

// The block edge in pixels of the block-compressed families (4x4 families and
// ASTC), 0 for every other format. PVRTC decodes as whole images, never by blocks.
int GetBlockEdge(int32_t format);

// Bytes of one image (one level of one face); 0 for an empty size or a format
// without a computed size. The ETC and EAC families count bits over the size
// clamped to at least 4x4, so levels that are not whole blocks are shorter than
// their block count times the block size.
int CalculateImageSize(int width, int height, int32_t format);
// Levels of a full chain down to 1x1x1; 0 for an empty size.
int CalculateMipCount(int width, int height, int depth);
int CalculateMipMapsSize(int width, int height, int32_t format, int mipCount);
int CalculateFullMipMapsSize(int width, int height, int32_t format);

// The decode vector scaled by an intensity, as reflection probes bind it.
TextureDecodeValues GetTextureDecodeValuesWithIntensity(int32_t usageMode, bool linear, float intensity);
