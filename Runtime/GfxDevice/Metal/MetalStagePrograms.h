#pragma once

#include "Runtime/GfxDevice/GfxDevice.h"

#include <cstdint>

namespace metalkit
{
class RenderCommandEncoder;
}

class GpuProgram;
class GpuProgramMetal;
class GpuProgramParameters;
class MetalConstantRing;
class ShaderPropertySheet;
struct MetalBuiltinMatrices;

// The programs a pass bound per shader stage (0 stands for no stage, 1
// vertex, 2 fragment, 3 to 5 the others) and how their constants reach the
// ring: a pass reserves one region per stage in a new block and writes its
// values there; each draw adds its built-in matrices, binds the regions and
// carries the block forward.
class MetalStagePrograms
{
public:
    static constexpr int kStageCount = GfxDevice::kShaderStageCount;

    explicit MetalStagePrograms(MetalConstantRing& ring) : m_Ring(ring) {}

    // The pass's programs, layouts and value buffers (each stage's buffer
    // holds its layout's first constant buffer's values back to back). The
    // render pass must be open. Programs not made by the Metal device bind
    // as none.
    void Bind(GpuProgram* const programs[kStageCount],
              const GpuProgramParameters* const parameters[kStageCount],
              const uint8_t* const valueBuffers[kStageCount]);
    // Writes a sheet's own values (a material's copied properties) for the
    // bound programs into the current block.
    void ApplyProperties(const ShaderPropertySheet& sheet);
    // Before a draw: the built-in matrices of each bound stage written, its
    // region (when its layout has a constant buffer) bound on `encoder`
    // (null: nothing to bind to), then the block carried forward for the
    // next draw.
    void BeforeDraw(const MetalBuiltinMatrices& matrices, metalkit::RenderCommandEncoder* encoder);
    // A program being deleted: every stage that has it bound loses it.
    void Forget(const GpuProgram* program);

    GpuProgramMetal* Program(int stage) const { return m_Programs[stage]; }
    const GpuProgramParameters* Parameters(int stage) const { return m_Parameters[stage]; }
    bool IsBound(int stage) const { return m_Programs[stage] != nullptr; }

private:
    MetalConstantRing& m_Ring;
    GpuProgramMetal* m_Programs[kStageCount] = {};
    const GpuProgramParameters* m_Parameters[kStageCount] = {};
};
