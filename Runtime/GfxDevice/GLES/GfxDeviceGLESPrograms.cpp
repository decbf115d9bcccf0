// The pass's programs and their property values.

#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"
#include "Runtime/Shaders/Shaderform/ShaderObjectMemory.h"
#include "Runtime/Shaders/Shaderform/SubProgram.h"

#include <cstring>

namespace
{
// One combined GLSL program carries every stage: the pass hands it over as
// its vertex stage.
constexpr int kVertexStage = 1;
} // namespace

// Makes the pass's program, parameters and uniform cache current on the device and sends the
// parameter values. Entries for other stages are not read.
void GfxDeviceGLES::SetShadersThreadable(GpuProgram* const programs[kShaderStageCount],
                                         const GpuProgramParameters* const parameters[kShaderStageCount],
                                         const uint8_t* const valueBuffers[kShaderStageCount])
{
    GpuProgram* program = programs[kVertexStage];
    // Without a GLSL program and its parameters everything is unbound together, so later calls see
    // either a full set or none. The kind is checked before the static_cast below, which could not
    // detect a wrong class.
    if (program == nullptr || parameters[kVertexStage] == nullptr ||
        program->GetImplementationKind() != GlslGpuProgramGLES::kImplementationKind)
    {
        m_BoundProgram = nullptr;
        m_BoundParameters = nullptr;
        m_BoundUniformCache = nullptr;
        // The table otherwise points into the parameters of the bound pass; the default table
        // replaces it so that no pointer to an earlier pass's record remains.
        m_LegacyMatrixTables[kVertexStage] = m_DefaultLegacyMatrices;
        return;
    }
    GlslGpuProgramGLES* glslProgram = static_cast<GlslGpuProgramGLES*>(program);
    // A program met anew has none of the built-in matrices yet.
    if (glslProgram != m_BoundProgram)
        m_TransformDirty = 7;
    // Assigned only after the comparison above, which needs the previous program to decide whether
    // all matrices must be sent again.
    m_BoundProgram = glslProgram;
    // The pass owns the record; the device only reads it while it is bound.
    m_BoundParameters = const_cast<GpuProgramParameters*>(parameters[kVertexStage]);
    // GL keeps uniform values per program object, so the cache of sent values has to come from the
    // program being bound.
    m_BoundUniformCache = &m_BoundProgram->GetUniformCache();
    ApplyParameters(m_Api, *m_BoundProgram, *m_BoundParameters, valueBuffers[kVertexStage]);
    m_LegacyMatrixTables[kVertexStage] =
        const_cast<BuiltinMatrixParam*>(m_BoundParameters->GetBuiltinMatrixParams());
}

// Sends the sheet's values for those parameters of the bound program that the sheet also contains.
// The matches pair an index into the value parameters with an index into the sheet.
void GfxDeviceGLES::SetShaderPropertiesCopied(const ShaderPropertySheet& properties)
{
    if (m_BoundProgram == nullptr || m_BoundParameters == nullptr)
        return;
    // Plain uniforms are written to GL's current program, so it is made current before any value
    // goes out.
    m_Api.UseProgram(m_BoundProgram->GetGLProgram(), m_BoundProgram->HasTessellation());
    const auto& parameters = m_BoundParameters->GetValueParams();
    for (const CopiedPropertyMatchesGLES::Match& match :
         m_BoundProgram->GetCopiedPropertyMatches().For(properties, *m_BoundParameters))
    {
        const GpuProgramParameters::ValueParameter& parameter = parameters[match.parameter];
        if (parameter.isMatrix)
        {
            // A matrix is read as 16 floats, 64 bytes, from the sheet's raw value data; the entry
            // must hold that many.
            float data[16];
            std::memcpy(data, properties.GetValueData(properties.GetOffsetAt(match.sheetIndex)),
                        sizeof(data));
            SendValueParameter(m_Api, *m_BoundUniformCache, parameter, data);
        }
        else if (parameter.columnCount == 1)
        {
            // Only one-column parameters are read as a float. Any other column count, 3 for
            // instance, reads the sheet's whole vector and leaves the parameter to tell how much
            // of it is used.
            const float value = properties.GetFloatAt(match.sheetIndex);
            SendVectorParameter(m_Api, *m_BoundUniformCache, parameter, &value);
        }
        else
        {
            const ShaderPropertySheet::Vector value = properties.GetVectorAt(match.sheetIndex);
            SendVectorParameter(m_Api, *m_BoundUniformCache, parameter, value.data());
        }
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
    // Stage 0 and stages past the slot count are reported inactive, which also keeps the index
    // valid for GetShader.
    if (m_BoundProgram == nullptr || shaderStage <= 0 || shaderStage >= GlslGpuProgramGLES::kSlotCount)
        return false;
    const GLuint shader = m_BoundProgram->GetShader(shaderStage);
    // A slot can be without a shader in two ways: the name 0 and the marker kNoName.
    return shader != 0 && shader != GLApi::kNoName;
}

void GfxDeviceGLES::DestroySubProgram(Shaderform::SubProgram* subProgram)
{
    Shaderform::DeleteShaderObject(subProgram);
}

void GfxDeviceGLES::DestroyGpuProgram(GpuProgram* program)
{
    // The pointers are cleared before the program is destroyed. BeforeDrawCall and
    // SetShaderPropertiesCopied test them for null and then skip their uploads instead of using a
    // destroyed program.
    if (program != nullptr && program == m_BoundProgram)
    {
        m_BoundProgram = nullptr;
        m_BoundParameters = nullptr;
        m_BoundUniformCache = nullptr;
        m_LegacyMatrixTables[kVertexStage] = m_DefaultLegacyMatrices;
    }
    GfxDevice::DestroyGpuProgram(program);
}
