#include "Runtime/Shaders/Shaderform/ParameterValues.h"

#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/Shaders/Shaderform/PropertyLookup.h"

#include <algorithm>
#include <cstring>

namespace Shaderform
{
namespace
{
void AppendBytes(dynamic_array<uint8_t>& out, const void* bytes, size_t size)
{
    const size_t at = out.size();
    out.resize_with_value(at + size, 0, kResizeDouble);
    memcpy(out.data() + at, bytes, size);
}
} // namespace

void AppendParameterValues(const GpuProgramParameters& parameters, const ShaderPropertySheet* local,
                           const ShaderPropertySheet* global, dynamic_array<uint8_t>& out)
{
    PropertyLocation location;
    for (const GpuProgramParameters::ValueParameter& parameter : parameters.GetValueParams())
    {
        const int id = parameter.name.index;
        if (parameter.isMatrix)
            AppendBytes(out, GetMatrixProperty(local, global, id, location), 16 * sizeof(float));
        else if (parameter.columnCount <= 1 && parameter.rowCount <= 1)
        {
            const float value = GetFloatProperty(local, global, id, location);
            AppendBytes(out, &value, sizeof(value));
        }
        else
        {
            const size_t columns = std::min<size_t>(parameter.columnCount, 4);
            AppendBytes(out, GetVectorProperty(local, global, id, location), columns * sizeof(float));
        }
    }
}
} // namespace Shaderform
