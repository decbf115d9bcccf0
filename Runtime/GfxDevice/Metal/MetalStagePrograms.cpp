/*
 * Tracks the Metal program and layout active in each stage and drives the constant ring through a
 * pass. Bind opens a block, reserves its regions and writes the pass values; property sheets can
 * then write to the current block, and each draw adds matrices, binds the regions and advances. A
 * stage's program and layout are set and cleared together, so a non-null program also means a
 * usable layout.
 */
#include "Runtime/GfxDevice/Metal/MetalStagePrograms.h"

#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/Metal/GpuProgramMetal.h"
#include "Runtime/GfxDevice/Metal/MetalConstantRing.h"

void MetalStagePrograms::Bind(GpuProgram* const programs[kStageCount],
                              const GpuProgramParameters* const parameters[kStageCount],
                              const uint8_t* const valueBuffers[kStageCount])
{
    m_Ring.BeginBlock();
    // Every loop starts at 1, so the slots of stage 0 stay null.
    for (int stage = 1; stage < kStageCount; ++stage)
    {
        GpuProgram* program = programs[stage];
        // A program writes the region of the stage it was made for: in
        // another stage's slot it would write where no region was reserved.
        const bool metal = program != nullptr && parameters[stage] != nullptr &&
                           program->GetImplementationKind() == GpuProgramMetal::kImplementationKind &&
                           static_cast<GpuProgramMetal*>(program)->Stage() == stage;
        m_Programs[stage] = metal ? static_cast<GpuProgramMetal*>(program) : nullptr;
        m_Parameters[stage] = metal ? parameters[stage] : nullptr;
        if (metal && !m_Parameters[stage]->GetConstantBuffers().empty())
        {
            // A negative size would turn huge in the cast to size_t, so it reserves 0 bytes
            // instead.
            const int size = m_Parameters[stage]->GetConstantBuffers().front().size;
            m_Ring.ReserveStage(stage, size > 0 ? static_cast<size_t>(size) : 0);
        }
    }
    // Values wait for a second loop because all stages must have reserved their regions before any
    // is written.
    m_Ring.EndReserve();
    for (int stage = 1; stage < kStageCount; ++stage)
    {
        if (m_Programs[stage] != nullptr)
            m_Programs[stage]->ApplyValues(*m_Parameters[stage], valueBuffers[stage], m_Ring);
    }
}

void MetalStagePrograms::ApplyProperties(const ShaderPropertySheet& sheet)
{
    for (int stage = 1; stage < kStageCount; ++stage)
    {
        if (m_Programs[stage] != nullptr)
            m_Programs[stage]->ApplyProperties(*m_Parameters[stage], sheet, m_Ring);
    }
}

void MetalStagePrograms::BeforeDraw(const MetalBuiltinMatrices& matrices,
                                    metalkit::RenderCommandEncoder* encoder)
{
    for (int stage = 1; stage < kStageCount; ++stage)
    {
        if (m_Programs[stage] == nullptr)
            continue;
        m_Programs[stage]->ApplyBuiltinMatrices(*m_Parameters[stage], matrices, m_Ring);
        // A layout without a constant buffer has no region to bind.
        if (encoder != nullptr && !m_Parameters[stage]->GetConstantBuffers().empty())
            m_Ring.BindStage(stage, *encoder);
    }
    // Runs once, after the loop: advancing inside it would move the block on before the later
    // stages were written and bound.
    m_Ring.AdvanceAfterDraw();
}

void MetalStagePrograms::Forget(const GpuProgram* program)
{
    for (int stage = 1; stage < kStageCount; ++stage)
    {
        // The pointer is compared, not dereferenced. The layout is cleared with it to keep the
        // pair in step.
        if (program != nullptr && m_Programs[stage] == program)
        {
            m_Programs[stage] = nullptr;
            m_Parameters[stage] = nullptr;
        }
    }
}
