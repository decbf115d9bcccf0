#pragma once

#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>

class GpuProgramParameters;
class ShaderPropertySheet;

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
    uint64_t localLayout = 0;
    uint64_t globalLayout = 0;
    bool valid = false;
    size_t totalSize = 0;
    dynamic_array<Entry> entries;
};

// Appends the values a program's value parameters read, in parameter order:
// 16 floats for a matrix, one float for a scalar, `columnCount` floats for a
// vector; each parameter's name looked up in the local, then the global sheet.
void AppendParameterValues(const GpuProgramParameters& parameters, const ShaderPropertySheet* local,
                           const ShaderPropertySheet* global, ParameterSourceCache& cache,
                           dynamic_array<uint8_t>& out);
} // namespace Shaderform
