/*
 * Keeps tables of the textures, programs and parameters last set for each shader stage. The
 * setters overwrite entries, IsShaderActive reads them, and DestroyGpuProgram clears those of a
 * program that goes away, so that no stage still refers to it. DrawBuffers opens the pass and
 * sends the dirty fixed-function state, but encodes no geometry.
 */
#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"

#include "Runtime/Shaders/Shaderform/ShaderObjectMemory.h"
#include "Runtime/Shaders/Shaderform/SubProgram.h"
#include "platform/metal/RenderCommandEncoder.h"

void GfxDeviceMetal::SetTextures(int shaderStage, int count, const TextureBinding* textures)
{
    if (shaderStage < 0 || shaderStage >= kShaderStageCount || textures == nullptr)
        return;
    for (int i = 0; i < count; ++i)
    {
        const int unit = textures[i].textureUnit;
        // A unit the stage does not have is ignored, not written past the table.
        if (unit < 0 || unit >= kTextureUnits)
            continue;
        m_BoundTextures[shaderStage][unit] = textures[i].texture;
    }
    // Raised once for the whole batch, even if each unit in it was skipped.
    m_SamplersDirty = true;
}

void GfxDeviceMetal::SetShadersThreadable(GpuProgram* const programs[kShaderStageCount],
                                          const GpuProgramParameters* const parameters[kShaderStageCount],
                                          const uint8_t* const[kShaderStageCount])
{
    // All stages are overwritten, so a null entry in programs unbinds that stage and
    // IsShaderActive then returns false for it.
    for (int stage = 0; stage < kShaderStageCount; ++stage)
    {
        m_StagePrograms[stage] = programs[stage];
        m_StageParams[stage] = parameters[stage];
    }
}

bool GfxDeviceMetal::IsShaderActive(int shaderStage) const
{
    return shaderStage >= 0 && shaderStage < kShaderStageCount && m_StagePrograms[shaderStage] != nullptr;
}

void GfxDeviceMetal::DestroySubProgram(Shaderform::SubProgram* subProgram)
{
    Shaderform::DeleteShaderObject(subProgram);
}

void GfxDeviceMetal::DestroyGpuProgram(GpuProgram* program)
{
    GfxDevice::DestroyGpuProgram(program);
    // The same program may sit in more than one stage, so the loop does not stop at the first
    // match. Only the address is compared; the program itself is not read after the base call.
    for (int stage = 0; stage < kShaderStageCount; ++stage)
    {
        if (program != nullptr && m_StagePrograms[stage] == program)
        {
            m_StagePrograms[stage] = nullptr;
            m_StageParams[stage] = nullptr;
        }
    }
}

void GfxDeviceMetal::DrawBuffers(GfxBuffer*, const VertexStreamSource*, int, const DrawBuffersRange*, int,
                                 VertexDeclaration*, const BindingSlotSet&)
{
    // Without a pipeline state a draw encodes nothing (Metal ignores a draw
    // on a nil pipeline); the pass and the fixed-function state still reach
    // the encoder.
    m_Passes.EnsurePass();
    // Without an encoder the dirty flags stay set, and a later draw sends the state.
    if (metalkit::RenderCommandEncoder* encoder = m_Passes.Encoder())
        ApplyDirtyState(*encoder);
}
