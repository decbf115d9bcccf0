// The pass's programs and the constants each draw reads from the ring.

#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/Metal/GpuProgramMetal.h"
#include "Runtime/GfxDevice/Metal/MetalStageConstants.h"
#include "Runtime/Shaders/Shaderform/ShaderObjectMemory.h"
#include "Runtime/Shaders/Shaderform/SubProgram.h"

GpuProgram* GfxDeviceMetal::CreateGpuProgram(int programType, const std::string& source,
                                             CreateGpuProgramOutput& output)
{
    if (programType == kShaderGpuProgramMetalVS || programType == kShaderGpuProgramMetalFS)
        return CreateGpuProgramMetal(&m_MetalDevice, programType, source);
    // The base reports types it does not know and makes none of the others here.
    return GfxDevice::CreateGpuProgram(programType, source, output);
}

void GfxDeviceMetal::SetGpuProgramName(GpuProgram* program, const char* name)
{
    // The kind test is what makes the downcast valid, since the base class can create programs of
    // other kinds.
    if (program != nullptr && program->GetImplementationKind() == GpuProgramMetal::kImplementationKind)
        static_cast<GpuProgramMetal*>(program)->SetName(name);
}

void GfxDeviceMetal::SetShadersThreadable(GpuProgram* const programs[kShaderStageCount],
                                          const GpuProgramParameters* const parameters[kShaderStageCount],
                                          const uint8_t* const valueBuffers[kShaderStageCount])
{
    m_StagePrograms.Bind(programs, parameters, valueBuffers);
}

void GfxDeviceMetal::SetShaderPropertiesCopied(const ShaderPropertySheet& properties)
{
    m_StagePrograms.ApplyProperties(properties);
}

bool GfxDeviceMetal::IsShaderActive(int shaderStage) const
{
    // Stage 0 is never active here: valid stages run from 1 to kShaderStageCount - 1. The range
    // test comes first, so IsBound is not asked about any other number.
    return shaderStage > 0 && shaderStage < kShaderStageCount && m_StagePrograms.IsBound(shaderStage);
}

void GfxDeviceMetal::DestroySubProgram(Shaderform::SubProgram* subProgram)
{
    Shaderform::DeleteShaderObject(subProgram);
}

void GfxDeviceMetal::DestroyGpuProgram(GpuProgram* program)
{
    // The order matters. The bound stages and the pipeline cache must let go while the program
    // still exists, because the cache is keyed by the address of a function that is reached
    // through the program. The base call that destroys it comes last.
    m_StagePrograms.Forget(program);
    if (program != nullptr && program->GetImplementationKind() == GpuProgramMetal::kImplementationKind)
        m_Pipelines.ForgetProgram(&static_cast<GpuProgramMetal*>(program)->PipelineFunction());
    GfxDevice::DestroyGpuProgram(program);
}

void GfxDeviceMetal::BeforeDrawCall()
{
    // Brings the cached model-view product up to date after a change of world or view.
    UpdateWorldViewProjection();
    const MetalBuiltinMatrices matrices = ComputeMetalBuiltinMatrices(Matrix4x4f(GetDeviceProjectionMatrix()),
                                                                      Matrix4x4f(GetViewMatrix()), m_World);
    // DrawBuffers has already called DrawEncoder for this draw, so this call finds the same pass
    // and returns its encoder, which may be null.
    m_StagePrograms.BeforeDraw(matrices, DrawEncoder());
}
