/*
 * Converts shader values held as floats into the packed types of a stage's constant region.
 * Material values arrive as a byte stream, are split into one parameter at a time and pass through
 * the same bounds check and conversion as a single value. Built-in matrices take another route:
 * they are computed from projection, view and world, then copied as raw floats to the locations a
 * table names. Both routes take a report whose flag, once set, silences further messages.
 */
#include "Runtime/GfxDevice/Metal/MetalStageConstants.h"

#include "Runtime/Logging/Console.h"
#include "Runtime/Math/HalfFloat.h"
#include "Runtime/Math/Matrix4x4.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{
enum BaseType : int32_t
{
    kFloat = 0,
    kInteger = 1,
    kBoolean = 2,
    kHalf = 3,
    kShort = 4,
};

HalfTables g_HalfTables;

// A matrix counts 16 whatever its columnCount; other values are held to 1 to 4, so 0 gives 1 and 7
// gives 4. The bounds check and the write both use this count, which keeps them in step.
int ComponentCount(const GpuProgramParameters::ValueParameter& parameter)
{
    if (parameter.isMatrix)
        return 16;
    if (parameter.columnCount < 1)
        return 1;
    return parameter.columnCount < 4 ? parameter.columnCount : 4;
}

// These sizes must match the strides in WriteComponents. An unlisted type takes 4 bytes here and
// is copied as a float there.
size_t ComponentBytes(int32_t baseType)
{
    switch (baseType)
    {
    case kBoolean:
        return 1;
    case kHalf:
    case kShort:
        return 2;
    default:
        return 4;
    }
}

// Whether `bytes` at `offset` lie inside the region; reports the first that do not.
bool Fits(int32_t offset, size_t bytes, size_t regionSize, MetalStageWriteReport& report)
{
    // The order matters: a negative offset is ruled out before the cast, and an offset past the
    // end before the subtraction, which would wrap. In a 64-byte region, 16 bytes fit at 48 (16 <=
    // 16) but not at 52 (16 > 12).
    if (offset >= 0 && static_cast<size_t>(offset) <= regionSize && bytes <= regionSize - offset)
        return true;
    if (!report.reported)
    {
        PrintConsole("Metal: shader '%s' places a value at bytes %d to %zu, outside its %zu-byte constant "
                     "buffer; the value is not written\n",
                     report.programName != nullptr ? report.programName : "<unnamed>", offset,
                     static_cast<size_t>(offset) + bytes, regionSize);
        report.reported = true;
    }
    return false;
}

// A material's float in an integer type: values past the type's range take
// its nearest, NaN is 0 (a plain conversion of either is undefined).
template <typename Integer>
Integer Saturated(float value)
{
    if (std::isnan(value))
        return 0;
    // The bounds are doubles because a float cannot hold 2147483647: it would round up to
    // 2147483648, which does not convert to int32_t. For int16_t, 40000 gives 32767, and -2.7
    // gives -2 as the cast drops the fraction.
    constexpr double lowest = std::numeric_limits<Integer>::min();
    constexpr double highest = std::numeric_limits<Integer>::max();
    return static_cast<Integer>(std::clamp<double>(value, lowest, highest));
}

// Packs the components without gaps and checks no bounds, so Fits must have passed first. The
// wider types go through memcpy because `to` may have any alignment.
void WriteComponents(int32_t baseType, const float* from, int count, uint8_t* to)
{
    for (int i = 0; i < count; ++i)
    {
        switch (baseType)
        {
        case kInteger:
        {
            const int32_t value = Saturated<int32_t>(from[i]);
            std::memcpy(to + 4 * i, &value, 4);
            break;
        }
        case kBoolean:
            // NaN compares unequal to 0 and is stored as 1; -0.0 is stored as 0.
            to[i] = from[i] != 0.0f ? 1 : 0;
            break;
        case kHalf:
        {
            const uint16_t value = FloatToHalf(g_HalfTables, from[i]);
            std::memcpy(to + 2 * i, &value, 2);
            break;
        }
        case kShort:
        {
            const int16_t value = Saturated<int16_t>(from[i]);
            std::memcpy(to + 2 * i, &value, 2);
            break;
        }
        default:
            std::memcpy(to + 4 * i, from + i, 4);
            break;
        }
    }
}
} // namespace

// Three half components take 3 * 2 = 6 bytes, a boolean matrix 16 * 1 = 16.
size_t MetalParameterRegionBytes(const GpuProgramParameters::ValueParameter& parameter)
{
    return static_cast<size_t>(ComponentCount(parameter)) * ComponentBytes(parameter.baseType);
}

void WriteMetalStageValue(const GpuProgramParameters::ValueParameter& parameter, const float* components,
                          uint8_t* region, size_t regionSize, MetalStageWriteReport& report)
{
    if (Fits(parameter.index, MetalParameterRegionBytes(parameter), regionSize, report))
        WriteComponents(parameter.baseType, components, ComponentCount(parameter), region + parameter.index);
}

void WriteMetalStageValues(const std::vector<GpuProgramParameters::ValueParameter>& parameters,
                           const uint8_t* values, uint8_t* region, size_t regionSize,
                           MetalStageWriteReport& report)
{
    for (const GpuProgramParameters::ValueParameter& parameter : parameters)
    {
        const size_t valueBytes = GetValueParameterByteSize(parameter);
        // The buffer holds floats at any byte offset.
        float components[16] = {};
        std::memcpy(components, values, valueBytes);
        // Moves on by the source size, not the region size, and before the write, so a skipped
        // parameter does not shift the ones after it.
        values += valueBytes;
        WriteMetalStageValue(parameter, components, region, regionSize, report);
    }
}

MetalBuiltinMatrices ComputeMetalBuiltinMatrices(const Matrix4x4f& deviceProjection, const Matrix4x4f& view,
                                                 const Matrix4x4f& world)
{
    const Matrix4x4f modelView = view * world;
    Matrix4x4f worldInverse;
    InvertMatrix4x4Affine(world, worldInverse);
    Matrix4x4f modelViewTransposed;
    TransposeMatrix4x4(modelView, modelViewTransposed);
    Matrix4x4f modelViewInverse;
    InvertMatrix4x4Affine(modelView, modelViewInverse);
    Matrix4x4f modelViewInverseTransposed;
    TransposeMatrix4x4(modelViewInverse, modelViewInverseTransposed);

    const Matrix4x4f mvp = deviceProjection * modelView;

    // This order decides which table slot a matrix answers to: WriteMetalBuiltinMatrices pairs
    // table[which] with values[which], so the two must change together.
    const Matrix4x4f* const ordered[GfxDevice::kLegacyMatrixCount] = {
        &mvp, &modelView, &world, &worldInverse, &modelViewTransposed, &modelViewInverseTransposed};
    MetalBuiltinMatrices matrices;
    for (int which = 0; which < GfxDevice::kLegacyMatrixCount; ++which)
        std::memcpy(matrices.values[which], ordered[which]->GetPtr(), sizeof(matrices.values[which]));
    return matrices;
}

void WriteMetalBuiltinMatrices(const GfxDevice::BuiltinMatrixParam table[GfxDevice::kLegacyMatrixCount],
                               const MetalBuiltinMatrices& matrices, uint8_t* region, size_t regionSize,
                               MetalStageWriteReport& report)
{
    constexpr size_t kMatrixBytes = sizeof(matrices.values[0]);
    for (int which = 0; which < GfxDevice::kLegacyMatrixCount; ++which)
    {
        const int32_t location = table[which].location;
        // -1 is tested first so that an unbound matrix is passed over silently; another negative
        // location reaches Fits and is reported.
        if (location == -1 || !Fits(location, kMatrixBytes, regionSize, report))
            continue;
        std::memcpy(region + location, matrices.values[which], kMatrixBytes);
    }
}
