#pragma once
// GPU textures that share their texels with a BGRA pixel buffer, for either
// rendering API: the API selected at start-up picks the OpenGL ES or the
// Metal variant of every operation. The OpenGL ES cache is ours: a GL texture
// of the main context filled from the pixel buffer when it is made. The Metal
// cache's textures are the pixel buffer's memory. What the caller makes it
// owns; dropping the last reference releases it.

#include <cstdint>
#include <memory>

namespace metalkit
{
class PixelBuffer;
class Texture;
} // namespace metalkit

class CVTextureCache;
class CVTextureCacheTexture;
using CVTextureCacheRef = std::shared_ptr<CVTextureCache>;
using CVTextureCacheTextureRef = std::shared_ptr<CVTextureCacheTexture>;
using CVPixelBufferRef = std::shared_ptr<metalkit::PixelBuffer>;

// For the shell's master context, or for the shell's Metal device; null
// (with the status printed) when either is missing or the cache refuses.
CVTextureCacheRef CreateCVTextureCache();
void FlushCVTextureCache(const CVTextureCacheRef& cache);
// A texture over plane 0 of a BGRA image; null (status printed) on failure.
CVTextureCacheTextureRef CreateTextureFromCVTextureCache(const CVTextureCacheRef& cache,
                                                         const CVPixelBufferRef& image, uint32_t width,
                                                         uint32_t height);
// The texture of the other API than the selected one is an assertion
// failure and answers none (0, null).
uint32_t GetGLTextureFromCVTextureCache(const CVTextureCacheTextureRef& texture);
std::shared_ptr<metalkit::Texture> GetMetalTextureFromCVTextureCache(const CVTextureCacheTextureRef& texture);
// A BGRA pixel buffer compatible with the selected API; null on failure.
CVPixelBufferRef CreatePixelBufferForTextureCache(uint32_t width, uint32_t height);
// A pixel buffer of the size (into `outPixelBuffer`) and its cache texture.
CVTextureCacheTextureRef CreateCVTextureCacheTexture(const CVTextureCacheRef& cache, uint32_t width, uint32_t height,
                                                     CVPixelBufferRef* outPixelBuffer);
