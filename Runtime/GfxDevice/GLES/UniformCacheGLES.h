#pragma once

#include <cstdint>
#include <cstring>

class GLApi;
class GpuProgramParameters;

// The last value sent to each vector uniform location of one GLSL program,
// so an unchanged value is never sent again. Compared on raw bits: -0 differs
// from +0, and a NaN equals the same NaN bits.
struct UniformCacheGLES
{
    UniformCacheGLES() = default;
    ~UniformCacheGLES();
    UniformCacheGLES(const UniformCacheGLES&) = delete;
    UniformCacheGLES& operator=(const UniformCacheGLES&) = delete;

    uint32_t (*slots)[4] = nullptr; // 16 bytes per location
    int slotCount = 0;
};

// Locations at or above this are never cached (sent every time), so a
// program reporting a huge location cannot make the cache huge.
constexpr int kMaxCachedUniformLocations = 4096;

// One slot per location up to the highest single-row, non-array vector
// parameter; every slot starts as 0xFF bytes so the first set always sends.
void InitUniformCache(UniformCacheGLES& cache, const GpuProgramParameters& parameters);
void FreeUniformCache(UniformCacheGLES& cache);

// Sends the first `components` (1 to 4) of `values` to `location` unless the
// cache already holds them. Integer uniforms get the values truncated.
// A location outside the cache is sent uncached.
void SetUniform(GLApi& api, UniformCacheGLES& cache, int components, bool isInteger, int location,
                const float* values);
// The unchanged case inline: most values of most draws repeat.
template <int Components>
inline void SetUniformCached(GLApi& api, UniformCacheGLES& cache, bool isInteger, int location, const float* values)
{
    if (static_cast<unsigned>(location) < static_cast<unsigned>(cache.slotCount) &&
        std::memcmp(cache.slots[location], values, Components * sizeof(float)) == 0)
        return;
    SetUniform(api, cache, Components, isInteger, location, values);
}
inline void SetUniform1(GLApi& api, UniformCacheGLES& cache, bool isInteger, int location, const float* values)
{
    SetUniformCached<1>(api, cache, isInteger, location, values);
}
inline void SetUniform2(GLApi& api, UniformCacheGLES& cache, bool isInteger, int location, const float* values)
{
    SetUniformCached<2>(api, cache, isInteger, location, values);
}
inline void SetUniform3(GLApi& api, UniformCacheGLES& cache, bool isInteger, int location, const float* values)
{
    SetUniformCached<3>(api, cache, isInteger, location, values);
}
inline void SetUniform4(GLApi& api, UniformCacheGLES& cache, bool isInteger, int location, const float* values)
{
    SetUniformCached<4>(api, cache, isInteger, location, values);
}
