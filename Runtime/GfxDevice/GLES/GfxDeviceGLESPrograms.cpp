// The pass's programs and their property values.

#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/Shaders/Shaderform/ShaderObjectMemory.h"
#include "Runtime/Shaders/Shaderform/SubProgram.h"

void GfxDeviceGLES::SetShadersThreadable(GpuProgram* const[kShaderStageCount],
                                         const GpuProgramParameters* const[kShaderStageCount],
                                         const uint8_t* const[kShaderStageCount])
{
    m_BoundProgram = nullptr;
    m_BoundParameters = nullptr;
    m_BoundUniformCache = nullptr;
}

void GfxDeviceGLES::SetShaderPropertiesCopied(const ShaderPropertySheet&) {}

GpuProgram* GfxDeviceGLES::CreateGpuProgram(int programType, const std::string& source,
                                            CreateGpuProgramOutput& output)
{
    return GfxDevice::CreateGpuProgram(programType, source, output);
}

bool GfxDeviceGLES::IsShaderActive(int) const
{
    return m_BoundProgram != nullptr;
}

void GfxDeviceGLES::DestroySubProgram(Shaderform::SubProgram* subProgram)
{
    Shaderform::DeleteShaderObject(subProgram);
}

void GfxDeviceGLES::DestroyGpuProgram(GpuProgram* program)
{
    GfxDevice::DestroyGpuProgram(program);
}
