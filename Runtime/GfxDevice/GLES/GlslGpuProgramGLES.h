#pragma once

#include "Runtime/GfxDevice/GLES/CopiedPropertyMatchesGLES.h"
#include "Runtime/GfxDevice/GLES/GLHeaders.h"
#include "Runtime/GfxDevice/GLES/UniformCacheGLES.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"

#include <cstdint>
#include <string>
#include <vector>

class GLApi;
struct GlslStageTexts;

// The OpenGL ES device's program: one GLSL program built from a combined
// source that carries every stage. A program that fails to build stays in
// the system and reports itself unsupported, so the shader falls back.
class GlslGpuProgramGLES : public GpuProgram
{
public:
    static constexpr int32_t kImplementationKind = 6;
    enum StageSlot
    {
        kSlotVertex = 1,
        kSlotFragment = 2,
        kSlotGeometry = 3,
        kSlotHull = 4,
        kSlotDomain = 5,
        kSlotCount = 6,
    };

    // Fills `bindings` with the vertex channels the inputs read and
    // `parameters` from the linked program; `shaderName` names the shader in
    // messages. An empty source makes a supported program without GL objects.
    GlslGpuProgramGLES(GLApi& api, const std::string& source, BindingSlotSet& bindings,
                       GpuProgramParameters& parameters, std::vector<int32_t>* usedProperties,
                       const char* shaderName);
    ~GlslGpuProgramGLES() override;

    GLuint GetGLProgram() const { return m_Program; }
    GLuint GetShader(int slot) const { return m_Shaders[slot]; }
    bool HasGeometry() const { return m_HasGeometry; }
    bool HasTessellation() const { return m_HasHull || m_HasDomain; }
    // GfxPrimitiveType of the geometry stage's input.
    int GetGeometryInputTopology() const { return m_GeometryInputTopology; }
    int GetPatchOutputVertices() const { return m_PatchOutputVertices; }
    UniformCacheGLES& GetUniformCache() { return m_UniformCache; }
    CopiedPropertyMatchesGLES& GetCopiedPropertyMatches() { return m_CopiedPropertyMatches; }

private:
    bool CompileAndLink(const GlslStageTexts& texts, BindingSlotSet& bindings);
    void CompileStage(int slot, int glStage, const std::string& text);
    bool ReadLinkedStages(const GlslStageTexts& texts);

    GLApi& m_Api;
    UniformCacheGLES m_UniformCache;
    CopiedPropertyMatchesGLES m_CopiedPropertyMatches;
    GLuint m_Shaders[kSlotCount] = {};
    bool m_HasGeometry = false;
    bool m_HasHull = false;
    bool m_HasDomain = false;
    GLuint m_Program = 0;
    int m_GeometryInputTopology = 0;
    int m_PatchOutputVertices = 0;
};

// Binds the attribute table's names the vertex text uses to their fixed
// locations and records in `bindings` which channel feeds which input slot.
// A name whose location the context lacks ends the binding with an error;
// the program is still linked.
void BindVertexAttributes(GLApi& api, const std::string& vertexText, BindingSlotSet& bindings,
                          GLuint program);

// The maker the GLES device installs with SetGlslGpuProgramMaker: builds on
// CurrentGLApi (null without one).
GpuProgram* CreateGlslGpuProgramGLES(int32_t programType, const std::string& source,
                                     CreateGpuProgramOutput& output);

// Reflection: fills `parameters` from the linked, current program.
void FillParameters(GLApi& api, GLuint program, GpuProgramParameters& parameters,
                    std::vector<int32_t>* usedProperties);
// The engine name a driver-reported uniform name is registered under, or
// null when it is not one of the fixed-function built-ins.
const char* LookupBuiltinName(const char* reported);

// Sends a vector parameter's columns (1 to 4 floats of `data`) through the
// cache; the unchanged case costs one compare.
void SendVectorParameter(GLApi& api, UniformCacheGLES& cache,
                         const GpuProgramParameters::ValueParameter& parameter, const float* data);
// Sends one value parameter to the current program: a matrix from 16
// floats (a 3x3 one from the upper left), a vector's columns through the
// cache.
void SendValueParameter(GLApi& api, UniformCacheGLES& cache,
                        const GpuProgramParameters::ValueParameter& parameter, const float* data);

// Makes the program current and uploads the values a pass gathered for it:
// `values` holds each value parameter's data in parameter order (16 floats
// for a matrix, one for a scalar, the column count for a vector).
void ApplyParameters(GLApi& api, GlslGpuProgramGLES& program, const GpuProgramParameters& parameters,
                     const uint8_t* values);
