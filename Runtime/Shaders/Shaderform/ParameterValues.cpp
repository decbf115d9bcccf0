#include "Runtime/Shaders/Shaderform/ParameterValues.h"

#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"
#include "Runtime/Shaders/Shaderform/PropertyLookup.h"

#include <cstring>

namespace Shaderform
{
namespace
{
enum ValueKind : uint8_t
{
    kFloatValue = 0,
    kVectorValue = 1,
    kMatrixValue = 2,
};

// Copies of the usual sizes are fixed-size moves; a variable-length copy
// costs more than the value is worth.
void CopyValue(uint8_t* destination, const uint8_t* source, size_t size)
{
    switch (size)
    {
    case 4:
        memcpy(destination, source, 4);
        break;
    case 16:
        memcpy(destination, source, 16);
        break;
    case 64:
        memcpy(destination, source, 64);
        break;
    default:
        memcpy(destination, source, size);
        break;
    }
}

uint64_t LayoutOf(const ShaderPropertySheet* sheet)
{
    return sheet != nullptr ? sheet->GetLayoutStamp() : 0;
}

// Looks the value up by name, filling in where it was found.
void LookUp(const ShaderPropertySheet* local, const ShaderPropertySheet* global, int id, uint8_t kind,
            PropertyLocation& location, uint8_t* destination, size_t size)
{
    if (kind == kMatrixValue)
        memcpy(destination, GetMatrixProperty(local, global, id, location), size);
    else if (kind == kFloatValue)
    {
        const float value = GetFloatProperty(local, global, id, location);
        memcpy(destination, &value, size);
    }
    else
        memcpy(destination, GetVectorProperty(local, global, id, location), size);
}

void Rebuild(const GpuProgramParameters& parameters, const ShaderPropertySheet* local,
             const ShaderPropertySheet* global, ParameterSourceCache& cache, uint8_t* destination)
{
    const auto& values = parameters.GetValueParams();
    cache.entries.resize_with_value(values.size());
    for (size_t index = 0; index < values.size(); ++index)
    {
        const GpuProgramParameters::ValueParameter& parameter = values[index];
        ParameterSourceCache::Entry& entry = cache.entries[index];
        entry.size = static_cast<uint8_t>(GetValueParameterByteSize(parameter));
        entry.kind = parameter.isMatrix            ? kMatrixValue
                     : entry.size == sizeof(float) ? kFloatValue
                                                   : kVectorValue;
        PropertyLocation location;
        LookUp(local, global, parameter.name.index, entry.kind, location, destination, entry.size);
        entry.source = static_cast<uint8_t>(location.source);
        entry.offset = location.offset;
        destination += entry.size;
    }
    cache.localLayout = LayoutOf(local);
    cache.globalLayout = LayoutOf(global);
    cache.valid = true;
}
} // namespace

void AppendParameterValues(const GpuProgramParameters& parameters, const ShaderPropertySheet* local,
                           const ShaderPropertySheet* global, ParameterSourceCache& cache,
                           dynamic_array<uint8_t>& out)
{
    const auto& values = parameters.GetValueParams();
    const bool current = cache.valid && cache.entries.size() == values.size() &&
                         cache.localLayout == LayoutOf(local) && cache.globalLayout == LayoutOf(global);
    if (!cache.valid || cache.entries.size() != values.size())
    {
        cache.totalSize = 0;
        for (const GpuProgramParameters::ValueParameter& parameter : values)
            cache.totalSize += GetValueParameterByteSize(parameter);
    }
    // Sized once, so a draw costs no more than the copies.
    const size_t at = out.size();
    out.resize_with_value(at + cache.totalSize, 0, kResizeDouble);
    uint8_t* destination = out.data() + at;
    if (!current)
    {
        Rebuild(parameters, local, global, cache, destination);
        return;
    }
    for (size_t index = 0; index < values.size(); ++index)
    {
        const ParameterSourceCache::Entry& entry = cache.entries[index];
        if (entry.source == kPropertyFromLocal)
            CopyValue(destination, local->GetValueData(entry.offset), entry.size);
        else if (entry.source == kPropertyFromGlobal)
            CopyValue(destination, global->GetValueData(entry.offset), entry.size);
        else
        {
            PropertyLocation location;
            LookUp(local, global, values[index].name.index, entry.kind, location, destination, entry.size);
        }
        destination += entry.size;
    }
}
} // namespace Shaderform
