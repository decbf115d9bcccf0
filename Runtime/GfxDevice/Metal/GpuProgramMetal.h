#pragma once

#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/Metal/MetalPipelineKey.h"
#include "Runtime/GfxDevice/Metal/MetalStageConstants.h"

#include <cstdint>
#include <memory>
#include <string>

namespace metalkit
{
class Device;
class Function;
class Library;
} // namespace metalkit

class GpuProgramParameters;
class MetalConstantRing;
class ShaderPropertySheet;

// A Metal program of one stage: the entry function of the library its source
// compiles to. A program whose source does not compile, or lacks the entry
// function, is kept but marked not supported, so its pass falls back.
class GpuProgramMetal : public GpuProgram
{
public:
    static constexpr int32_t kImplementationKind = 2;
    static constexpr const char* kEntryName = "xlatMtlMain";

    // Compiles `source` with `device` (null: no library, not supported).
    GpuProgramMetal(metalkit::Device* device, int32_t programType, const std::string& source);

    // 1 for a vertex program, 2 for a fragment program: its constant region
    // and its texture stage.
    int Stage() const { return m_Stage; }
    const std::shared_ptr<metalkit::Function>& Function() const { return m_Entry.function; }
    // The debug name; fragment programs also label their pipelines with it.
    const std::string& Name() const { return m_Entry.name; }
    void SetName(const char* name) { m_Entry.name = name != nullptr ? name : ""; }
    // What pipeline keys name this program by, at a stable address.
    const MetalProgramFunction& PipelineFunction() const { return m_Entry; }

    // Writes the pass's values for this program into its region of the ring's
    // current block: `values` holds what the pass gathered for the layout
    // (GetGatheredValueParams: its first constant buffer's values back to
    // back). A layout without a constant buffer has nothing to write.
    void ApplyValues(const GpuProgramParameters& parameters, const uint8_t* values, MetalConstantRing& ring);
    // Writes the values of a sheet's own properties (a material's copied
    // sheet) that the layout's constant buffer reads; the others keep theirs.
    void ApplyProperties(const GpuProgramParameters& parameters, const ShaderPropertySheet& sheet,
                         MetalConstantRing& ring);
    // Writes the draw's built-in matrices that the layout's table binds.
    void ApplyBuiltinMatrices(const GpuProgramParameters& parameters, const MetalBuiltinMatrices& matrices,
                              MetalConstantRing& ring);

private:
    size_t RegionSize(const GpuProgramParameters& parameters) const;
    void NameReport();

    int m_Stage;
    MetalProgramFunction m_Entry;
    MetalStageWriteReport m_WriteReport;
};

// The library `source` compiles to, or null. What the compiler says (errors,
// and warnings that come with a usable library) is printed with the source.
std::shared_ptr<metalkit::Library> CompileMetalLibrary(metalkit::Device& device, const std::string& source);

// Program creation for the Metal device: types 23 and 24 give a program,
// supported or not; any other type gives none.
GpuProgram* CreateGpuProgramMetal(metalkit::Device* device, int32_t programType, const std::string& source);
