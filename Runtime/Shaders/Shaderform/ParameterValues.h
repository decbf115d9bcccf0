#pragma once

#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstddef>
#include <cstdint>
#include <cstring>


namespace Shaderform
{
// Where each value parameter of one variant was found, kept for as long as
// the sheets keep the layouts it was found in: drawing many materials of one
// shader then looks nothing up by name.
struct ParameterSourceCache
{
    struct Entry
    {
        int32_t offset; // into the sheet's data, or the built-in index
        uint8_t source; // a PropertySource
        uint8_t size;   // bytes of the value
        uint8_t kind;   // 0 float, 1 vector, 2 matrix
    };
    // Values that sit back to back in one sheet and are read back to back:
    // one copy moves them all.
    struct Run
    {
        int32_t sheetOffset;
        uint32_t valueOffset; // into the program's values
        uint32_t size;
        uint32_t source; // kPropertyFromLocal or kPropertyFromGlobal
    };
    uint64_t localLayout = 0;
    uint64_t globalLayout = 0;
    bool valid = false;
    size_t totalSize = 0;
    dynamic_array<Entry> entries;
    dynamic_array<Run> runs;
    // Parameters read afresh every time (built-in values, and names neither
    // sheet holds): their index into the value parameters.
    dynamic_array<uint32_t> lookups;
};

// The bytes the program's values take: known to a cache that holds, else
// counted.
size_t CountParameterValuesSize(const GpuProgramParameters& parameters, ParameterSourceCache& cache);
inline size_t GetParameterValuesSize(const GpuProgramParameters& parameters, ParameterSourceCache& cache)
{
    if (cache.valid && cache.entries.size() == parameters.GetValueParams().size())
        return cache.totalSize;
    return CountParameterValuesSize(parameters, cache);
}
// Writes the values a program's value parameters read, in parameter order:
// 16 floats for a matrix, one float for a scalar, `columnCount` floats for a
// vector; each parameter's name looked up in the local, then the global
// sheet. `destination` holds GetParameterValuesSize bytes.
void WriteParameterValues(const GpuProgramParameters& parameters, const ShaderPropertySheet* local,
                          const ShaderPropertySheet* global, ParameterSourceCache& cache, uint8_t* destination);
// Copies the values the cache found in the sheets (whose layouts it holds
// for); whole floats, in vectors then floats, without a call for each run.
inline void CopyParameterRuns(const ParameterSourceCache& cache, const ShaderPropertySheet* local,
                              const ShaderPropertySheet* global, uint8_t* destination)
{
    // A run's sheet is present: its layout stamp matched one that held it.
    const uint8_t* sheetData[2] = {local != nullptr ? local->GetValueData(0) : nullptr,
                                   global != nullptr ? global->GetValueData(0) : nullptr};
    for (const ParameterSourceCache::Run& run : cache.runs)
    {
        uint8_t* to = destination + run.valueOffset;
        const uint8_t* from = sheetData[run.source] + run.sheetOffset;
        uint32_t size = run.size;
        for (; size >= 16; size -= 16, to += 16, from += 16)
            memcpy(to, from, 16);
        for (; size >= 4; size -= 4, to += 4, from += 4)
            memcpy(to, from, 4);
    }
}

// WriteParameterValues for callers that draw: a cache that holds and needs
// no lookups is read inline.
inline void WriteParameterValuesForDraw(const GpuProgramParameters& parameters, const ShaderPropertySheet* local,
                                        const ShaderPropertySheet* global, ParameterSourceCache& cache,
                                        uint8_t* destination)
{
    const bool current = cache.valid && cache.lookups.empty() &&
                         cache.entries.size() == parameters.GetValueParams().size() &&
                         cache.localLayout == (local != nullptr ? local->GetLayoutStamp() : 0) &&
                         cache.globalLayout == (global != nullptr ? global->GetLayoutStamp() : 0);
    if (current)
        CopyParameterRuns(cache, local, global, destination);
    else
        WriteParameterValues(parameters, local, global, cache, destination);
}

// The same values appended to `out`.
void AppendParameterValues(const GpuProgramParameters& parameters, const ShaderPropertySheet* local,
                           const ShaderPropertySheet* global, ParameterSourceCache& cache,
                           dynamic_array<uint8_t>& out);
} // namespace Shaderform
