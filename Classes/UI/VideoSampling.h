#pragma once
// Turns decoded frames (video or camera) into textures of the selected
// rendering API through the texture cache (CVTextureCache.h): the record
// holds the cache, the texture of the last frame and that frame's image.

#include "Classes/UI/CVTextureCache.h"

#include <cstddef>
#include <cstdint>

struct CMVideoSampling
{
    CVTextureCacheRef cvTextureCache;
    CVTextureCacheTextureRef cvTextureCacheTexture;
    CVPixelBufferRef cvImageBuffer;
};

void InitializeVideoSampling(CMVideoSampling* sampling);
// Drops image, texture and cache, each when present.
void UninitializeVideoSampling(CMVideoSampling* sampling);
// The texture of `image` (a GL texture name, or the Metal texture object as an
// integer), 0 when none could be made; its size goes to `width`, `height`.
intptr_t SampleVideoBuffer(CMVideoSampling* sampling, const CVPixelBufferRef& image, size_t* width, size_t* height);
intptr_t LastSampledVideoTexture(const CMVideoSampling* sampling);
