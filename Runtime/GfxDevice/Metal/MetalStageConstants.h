#pragma once

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class Matrix4x4f;

// Writing one stage's values into its region of the constant block. A Metal
// program reads every value from its first constant buffer, at the offset
// its layout gives each parameter, in the parameter's own type.

// What writing tells about parameters that lay outside the region: each
// program is told once, however many draws write it.
struct MetalStageWriteReport
{
    const char* programName = nullptr;
    bool reported = false;
};

// The bytes a parameter takes in the region: its first `columnCount`
// components (all 16 of a matrix) at 4 bytes for float and integer, 2 for
// half and short, 1 for boolean.
size_t MetalParameterRegionBytes(const GpuProgramParameters::ValueParameter& parameter);

// Writes one parameter's value (`components`: its columns, or 16 floats of a
// matrix) into `region` of `regionSize` bytes in the parameter's type: float
// copied, integer and short converted, boolean one byte each (1 for any value
// not 0), half as 16-bit floats. A parameter that does not fit the region is
// skipped, and the program reported once.
void WriteMetalStageValue(const GpuProgramParameters::ValueParameter& parameter, const float* components,
                          uint8_t* region, size_t regionSize, MetalStageWriteReport& report);

// Writes `values` (the parameters' values back to back, as
// GetValueParameterByteSize sizes them, in list order), each as above.
void WriteMetalStageValues(const std::vector<GpuProgramParameters::ValueParameter>& parameters,
                           const uint8_t* values, uint8_t* region, size_t regionSize,
                           MetalStageWriteReport& report);

// The built-in matrices a draw gives its programs, in the order of the
// layout's built-in table: model-view-projection, model-view, world, world
// inverse, model-view transposed, model-view inverse transposed.
struct MetalBuiltinMatrices
{
    float values[GfxDevice::kLegacyMatrixCount][16];
};
MetalBuiltinMatrices ComputeMetalBuiltinMatrices(const Matrix4x4f& deviceProjection, const Matrix4x4f& view,
                                                 const Matrix4x4f& world);

// Writes each matrix the table binds (location not -1) as 64 bytes at its
// location in the region; one that does not fit is skipped and reported.
void WriteMetalBuiltinMatrices(const GfxDevice::BuiltinMatrixParam table[GfxDevice::kLegacyMatrixCount],
                               const MetalBuiltinMatrices& matrices, uint8_t* region, size_t regionSize,
                               MetalStageWriteReport& report);
