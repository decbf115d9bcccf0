/*
 * Skips uniform calls whose value the program already holds, by keeping the raw bits last sent per
 * location. InitUniformCache sizes the slots from a program's parameters, and SetUniform compares,
 * records and sends. GL applies these calls to the program in use, so the cache passed in must
 * belong to that program.
 */
#include "Runtime/GfxDevice/GLES/UniformCacheGLES.h"

#include "Runtime/Allocator/Memory.h"
#include "Runtime/Allocator/MemoryLabels.h"
#include "Runtime/GfxDevice/GLES/GLApi.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace
{
// Truncation toward zero; values no int holds (and NaN) saturate instead of
// being undefined.
GLint TruncateToInt(float value)
{
    if (!(value == value))
        return 0;
    // As a float this constant rounds up to 2147483648, so the test catches every value too large
    // for the cast.
    if (value >= 2147483647.0f)
        return INT32_MAX;
    if (value <= -2147483648.0f)
        return INT32_MIN;
    return static_cast<GLint>(value);
}
} // namespace

UniformCacheGLES::~UniformCacheGLES()
{
    FreeUniformCache(*this);
}

void InitUniformCache(UniformCacheGLES& cache, const GpuProgramParameters& parameters)
{
    FreeUniformCache(cache);
    int highest = -1;
    // Matrices, arrays and multi-row values do not raise the slot count. If the highest index left
    // is 5, six slots of 16 bytes are allocated, 96 bytes.
    for (const GpuProgramParameters::ValueParameter& value : parameters.GetValueParams())
        if (value.rowCount == 1 && value.arraySize <= 1 && !value.isMatrix && value.index < kMaxCachedUniformLocations)
            highest = std::max(highest, value.index);
    if (highest < 0)
        return;
    const size_t bytes = static_cast<size_t>(highest + 1) * sizeof(cache.slots[0]);
    cache.slots = static_cast<uint32_t(*)[4]>(ORVEX_MALLOC_ALIGNED(kMemGfxDevice, bytes, 16));
    std::memset(cache.slots, 0xFF, bytes);
    cache.slotCount = highest + 1;
}

void FreeUniformCache(UniformCacheGLES& cache)
{
    if (cache.slots != nullptr)
        FreeWithLabel(cache.slots, kMemGfxDevice);
    cache.slots = nullptr;
    cache.slotCount = 0;
}

void SetUniform(GLApi& api, UniformCacheGLES& cache, int components, bool isInteger, int location,
                const float* values)
{
    // Keeps both the converted array and the function table index in range.
    components = std::clamp(components, 1, 4);
    const size_t bytes = static_cast<size_t>(components) * sizeof(float);
    if (location >= 0 && location < cache.slotCount)
    {
        uint32_t* slot = cache.slots[location];
        // Compares the floats before truncation, so an integer uniform going from 1.2 to 1.7 is
        // sent again although both become 1.
        if (std::memcmp(slot, values, bytes) == 0)
            return;
        std::memcpy(slot, values, bytes);
    }
    if (isInteger)
    {
        GLint converted[4];
        for (int i = 0; i < components; ++i)
            converted[i] = TruncateToInt(values[i]);
        decltype(api.gl.Uniform1iv) send[] = {api.gl.Uniform1iv, api.gl.Uniform2iv, api.gl.Uniform3iv,
                                              api.gl.Uniform4iv};
        send[components - 1](location, 1, converted);
        return;
    }
    decltype(api.gl.Uniform1fv) send[] = {api.gl.Uniform1fv, api.gl.Uniform2fv, api.gl.Uniform3fv,
                                          api.gl.Uniform4fv};
    send[components - 1](location, 1, values);
}
