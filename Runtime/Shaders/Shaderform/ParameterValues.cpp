#include "Runtime/Shaders/Shaderform/ParameterValues.h"

#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/Shaders/Shaderform/PropertyLookup.h"

#include <algorithm>
#include <cstring>

namespace Shaderform
{
namespace
{
size_t ValueSize(const GpuProgramParameters::ValueParameter& parameter)
{
    if (parameter.isMatrix)
        return 16 * sizeof(float);
    if (parameter.columnCount <= 1 && parameter.rowCount <= 1)
        return sizeof(float);
    return std::min<size_t>(parameter.columnCount, 4) * sizeof(float);
}
} // namespace

void AppendParameterValues(const GpuProgramParameters& parameters, const ShaderPropertySheet* local,
                           const ShaderPropertySheet* global, dynamic_array<uint8_t>& out)
{
    // Sized once, so a draw costs no more than the lookups and copies.
    size_t total = 0;
    for (const GpuProgramParameters::ValueParameter& parameter : parameters.GetValueParams())
        total += ValueSize(parameter);
    size_t at = out.size();
    out.resize_with_value(at + total, 0, kResizeDouble);
    PropertyLocation location;
    for (const GpuProgramParameters::ValueParameter& parameter : parameters.GetValueParams())
    {
        const int id = parameter.name.index;
        const size_t size = ValueSize(parameter);
        if (parameter.isMatrix)
            memcpy(out.data() + at, GetMatrixProperty(local, global, id, location), size);
        else if (size == sizeof(float))
        {
            const float value = GetFloatProperty(local, global, id, location);
            memcpy(out.data() + at, &value, size);
        }
        else
            memcpy(out.data() + at, GetVectorProperty(local, global, id, location), size);
        at += size;
    }
}
} // namespace Shaderform
