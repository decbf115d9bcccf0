// The pass's programs and their property values.

#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"
#include "Runtime/Shaders/Shaderform/ShaderObjectMemory.h"
#include "Runtime/Shaders/Shaderform/SubProgram.h"

namespace
{
// One combined GLSL program carries every stage: the pass hands it over as
// its vertex stage.
constexpr int kVertexStage = 1;

// The sheet's value for the parameter, as 16 floats; false when the sheet
// holds none under its name.
bool FindSheetValue(const ShaderPropertySheet& sheet, const GpuProgramParameters::ValueParameter& parameter,
                    float data[16])
{
    if (parameter.isMatrix)
    {
        const int offset = sheet.FindPropertyOffset(parameter.name, ShaderPropertySheet::kMatrix);
        if (offset >= 0)
            std::memcpy(data, sheet.GetValueData(offset), 16 * sizeof(float));
        return offset >= 0;
    }
    const bool scalar = GetValueParameterByteSize(parameter) == sizeof(float);
    const int index =
        sheet.FindPropertyIndex(parameter.name, scalar ? ShaderPropertySheet::kFloat : ShaderPropertySheet::kVector);
    if (index < 0)
        return false;
    if (scalar)
        data[0] = sheet.GetFloatAt(index);
    else
    {
        const ShaderPropertySheet::Vector value = sheet.GetVectorAt(index);
        std::copy(value.begin(), value.end(), data);
    }
    return true;
}
} // namespace

void GfxDeviceGLES::SetShadersThreadable(GpuProgram* const programs[kShaderStageCount],
                                         const GpuProgramParameters* const parameters[kShaderStageCount],
                                         const uint8_t* const valueBuffers[kShaderStageCount])
{
    GpuProgram* program = programs[kVertexStage];
    if (program == nullptr || parameters[kVertexStage] == nullptr ||
        program->GetImplementationKind() != GlslGpuProgramGLES::kImplementationKind)
    {
        m_BoundProgram = nullptr;
        m_BoundParameters = nullptr;
        m_BoundUniformCache = nullptr;
        m_LegacyMatrixTables[kVertexStage] = m_DefaultLegacyMatrices;
        return;
    }
    GlslGpuProgramGLES* glslProgram = static_cast<GlslGpuProgramGLES*>(program);
    // A program met anew has none of the built-in matrices yet.
    if (glslProgram != m_BoundProgram)
        m_TransformDirty = 7;
    m_BoundProgram = glslProgram;
    // The pass owns the record; the device only reads it while it is bound.
    m_BoundParameters = const_cast<GpuProgramParameters*>(parameters[kVertexStage]);
    m_BoundUniformCache = &m_BoundProgram->GetUniformCache();
    ApplyParameters(m_Api, *m_BoundProgram, *m_BoundParameters, valueBuffers[kVertexStage]);
    m_LegacyMatrixTables[kVertexStage] = const_cast<BuiltinMatrixParam*>(m_BoundParameters->GetBuiltinMatrixParams());
}

void GfxDeviceGLES::SetShaderPropertiesCopied(const ShaderPropertySheet& properties)
{
    if (m_BoundProgram == nullptr || m_BoundParameters == nullptr)
        return;
    m_Api.UseProgram(m_BoundProgram->GetGLProgram(), m_BoundProgram->HasTessellation());
    for (const GpuProgramParameters::ValueParameter& parameter : m_BoundParameters->GetValueParams())
    {
        float data[16] = {};
        if (FindSheetValue(properties, parameter, data))
            SendValueParameter(m_Api, *m_BoundUniformCache, parameter, data);
    }
}

GpuProgram* GfxDeviceGLES::CreateGpuProgram(int programType, const std::string& source,
                                            CreateGpuProgramOutput& output)
{
    // The base factory decides which types this renderer takes and builds
    // GLSL programs through the maker Init installs.
    return GfxDevice::CreateGpuProgram(programType, source, output);
}

bool GfxDeviceGLES::IsShaderActive(int shaderStage) const
{
    if (m_BoundProgram == nullptr || shaderStage <= 0 || shaderStage >= GlslGpuProgramGLES::kSlotCount)
        return false;
    const GLuint shader = m_BoundProgram->GetShader(shaderStage);
    return shader != 0 && shader != GLApi::kNoName;
}

void GfxDeviceGLES::DestroySubProgram(Shaderform::SubProgram* subProgram)
{
    Shaderform::DeleteShaderObject(subProgram);
}

void GfxDeviceGLES::DestroyGpuProgram(GpuProgram* program)
{
    if (program != nullptr && program == m_BoundProgram)
    {
        m_BoundProgram = nullptr;
        m_BoundParameters = nullptr;
        m_BoundUniformCache = nullptr;
        m_LegacyMatrixTables[kVertexStage] = m_DefaultLegacyMatrices;
    }
    GfxDevice::DestroyGpuProgram(program);
}
