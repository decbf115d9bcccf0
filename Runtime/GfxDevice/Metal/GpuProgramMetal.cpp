/*
 * Compiles Metal source into one stage's entry function and writes that program's constants into
 * the ring. The constructor does the compiling once; after that, the three Apply methods write
 * gathered values, sheet properties and built-in matrices at ring.StageData for the program's
 * stage, with RegionSize as the limit. They neither reserve a region nor advance the block, so the
 * caller must have set up the ring's block before calling them.
 */
#include "Runtime/GfxDevice/Metal/GpuProgramMetal.h"

#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/Metal/MetalConstantRing.h"
#include "Runtime/Logging/Console.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"
#include "platform/metal/Device.h"
#include "platform/metal/Error.h"
#include "platform/metal/Library.h"

#include <cstring>

namespace
{
constexpr int kVertexStage = 1;
constexpr int kFragmentStage = 2;
} // namespace

std::shared_ptr<metalkit::Library> CompileMetalLibrary(metalkit::Device& device, const std::string& source)
{
    metalkit::Error error;
    std::shared_ptr<metalkit::Library> library =
        device.newLibraryWithSourceoptionserror(source, nullptr, &error);
    // The message text decides, not the library pointer, because a library can come back together
    // with warnings.
    if (!error.localizedDescription.empty() || !error.localizedFailureReason.empty())
    {
        PrintConsole("%s\n%s\n\n",
                     error.localizedDescription.empty() ? "<unknown>" : error.localizedDescription.c_str(),
                     error.localizedFailureReason.c_str());
        PrintConsoleLines(source.c_str());
    }
    return library;
}

// Any type other than the vertex one becomes a fragment program here; CreateGpuProgramMetal turns
// other types away beforehand.
GpuProgramMetal::GpuProgramMetal(metalkit::Device* device, int32_t programType, const std::string& source)
    : m_Stage(programType == kShaderGpuProgramMetalVS ? kVertexStage : kFragmentStage)
{
    m_ImplementationKind = kImplementationKind;
    const std::shared_ptr<metalkit::Library> library =
        device != nullptr ? CompileMetalLibrary(*device, source) : nullptr;
    if (library)
    {
        m_Entry.function = library->newFunctionWithName(kEntryName);
        if (!m_Entry.function)
            PrintConsole("Metal: Failed to get shader entry point '%s'\n", kEntryName);
    }
    // One flag covers all three failures: no device, no library and no entry function.
    m_NotSupported = !m_Entry.function;
}

size_t GpuProgramMetal::RegionSize(const GpuProgramParameters& parameters) const
{
    const auto& buffers = parameters.GetConstantBuffers();
    // The size is signed. A negative one such as -1 would convert to the largest size_t and lift
    // the limit on writes, so it counts as 0.
    return buffers.empty() || buffers.front().size < 0 ? 0 : static_cast<size_t>(buffers.front().size);
}

void GpuProgramMetal::ApplyValues(const GpuProgramParameters& parameters, const uint8_t* values,
                                  MetalConstantRing& ring)
{
    // The pass gathered the first constant buffer's values unless the layout
    // has top-level ones, which no region of a Metal program holds.
    const auto& buffers = parameters.GetConstantBuffers();
    // The addresses are compared, not the contents: the values lie back to back in the order of
    // one particular list, and reading them with another list would take them from the wrong
    // places.
    if (buffers.empty() || values == nullptr ||
        &parameters.GetGatheredValueParams() != &buffers.front().values)
        return;
    NameReport();
    WriteMetalStageValues(buffers.front().values, values, ring.StageData(m_Stage), RegionSize(parameters),
                          m_WriteReport);
}

void GpuProgramMetal::NameReport()
{
    // The report points at the name's own characters, which SetName can replace, so each Apply
    // method refreshes the pointer before it writes.
    m_WriteReport.programName = m_Entry.name.empty() ? nullptr : m_Entry.name.c_str();
}

void GpuProgramMetal::ApplyProperties(const GpuProgramParameters& parameters,
                                      const ShaderPropertySheet& sheet, MetalConstantRing& ring)
{
    const auto& buffers = parameters.GetConstantBuffers();
    if (buffers.empty())
        return;
    NameReport();
    uint8_t* const region = ring.StageData(m_Stage);
    const size_t regionSize = RegionSize(parameters);
    for (const GpuProgramParameters::ValueParameter& parameter : buffers.front().values)
    {
        // There is room for a matrix, the largest case. The array is zeroed for each parameter, so
        // a scalar leaves the other fifteen floats at zero.
        float components[16] = {};
        if (parameter.isMatrix)
        {
            const int index = sheet.FindPropertyIndex(parameter.name, ShaderPropertySheet::kMatrix);
            // Skipping leaves the region's bytes as they are. Writing the zeroed components
            // instead would wipe out a value set earlier.
            if (index < 0)
                continue;
            std::memcpy(components, sheet.GetValueData(sheet.GetOffsetAt(index)), sizeof(components));
        }
        else if (GetValueParameterByteSize(parameter) == sizeof(float))
        {
            const int index = sheet.FindPropertyIndex(parameter.name, ShaderPropertySheet::kFloat);
            if (index < 0)
                continue;
            components[0] = sheet.GetFloatAt(index);
        }
        else
        {
            // Every other non-matrix size comes here, so parameters of 8 or 12 bytes are also
            // looked up as vector properties.
            const int index = sheet.FindPropertyIndex(parameter.name, ShaderPropertySheet::kVector);
            if (index < 0)
                continue;
            const ShaderPropertySheet::Vector value = sheet.GetVectorAt(index);
            std::memcpy(components, value.data(), sizeof(value));
        }
        WriteMetalStageValue(parameter, components, region, regionSize, m_WriteReport);
    }
}

void GpuProgramMetal::ApplyBuiltinMatrices(const GpuProgramParameters& parameters,
                                           const MetalBuiltinMatrices& matrices, MetalConstantRing& ring)
{
    NameReport();
    // Without a constant buffer there is no early return here; RegionSize then passes 0 as the
    // region's limit.
    WriteMetalBuiltinMatrices(parameters.GetBuiltinMatrixParams(), matrices, ring.StageData(m_Stage),
                              RegionSize(parameters), m_WriteReport);
}

GpuProgram* CreateGpuProgramMetal(metalkit::Device* device, int32_t programType, const std::string& source)
{
    if (programType != kShaderGpuProgramMetalVS && programType != kShaderGpuProgramMetalFS)
        return nullptr;
    return new GpuProgramMetal(device, programType, source);
}
