#pragma once

#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>

class GpuProgramParameters;
class ShaderPropertySheet;

namespace Shaderform
{
// Appends the values a program's value parameters read, in parameter order:
// 16 floats for a matrix, one float for a scalar, `columnCount` floats for a
// vector; each parameter's name looked up in the local, then the global sheet.
void AppendParameterValues(const GpuProgramParameters& parameters, const ShaderPropertySheet* local,
                           const ShaderPropertySheet* global, dynamic_array<uint8_t>& out);
} // namespace Shaderform
