/*
 * Builds a GL program out of one source text that holds several shader stages. The constructor
 * splits the text, compiles the stages the device supports, ties vertex inputs to fixed locations,
 * links, and then fills the caller's parameters and the uniform cache from the linked program.
 * Vertex bindings and parameters are written into objects the caller passes in, while the shader
 * and program names belong to the GlslGpuProgramGLES object. A failed build still yields an
 * object, marked as not supported. Creation and destruction both depend on CurrentGLApi.
 */
#include "Runtime/GfxDevice/GLES/GlslGpuProgramGLES.h"

#include "Runtime/GfxDevice/GLES/GLApi.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GlslStageSource.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Logging/Console.h"
#include "Runtime/Logging/LogAssert.h"

namespace
{
// GLApi's shader stages.
constexpr int kGLVertexStage = 0;
constexpr int kGLHullStage = 1;
constexpr int kGLDomainStage = 2;
constexpr int kGLGeometryStage = 3;
constexpr int kGLFragmentStage = 4;

// One vertex input under its two possible spellings. Location and input slot are separate numbers:
// slot 3 has no attribute, so from the texture coordinates on the location is the slot minus one,
// as with TEXCOORD0 at location 3 and slot 4. A location of -1 makes the row a placeholder that is
// skipped.
struct AttributeRow
{
    const char* legacyName;
    const char* currentName;
    int location;
    const char* channelName;
    int inputSlot;
};

// Fixed locations, so one vertex input setup serves every program.
constexpr AttributeRow kAttributes[] = {
    {"_glesVertex", "in_POSITION0", 0, "Vertex", 0},
    {"_glesColor", "in_COLOR0", 1, "Color", 1},
    {"_glesNormal", "in_NORMAL0", 2, "Normal", 2},
    {"_gles_unused__", "_gles_unused__", -1, "", 3},
    {"_glesMultiTexCoord0", "in_TEXCOORD0", 3, "TexCoord", 4},
    {"_glesMultiTexCoord1", "in_TEXCOORD1", 4, "TexCoord1", 5},
    {"_glesMultiTexCoord2", "in_TEXCOORD2", 5, "TexCoord2", 6},
    {"_glesMultiTexCoord3", "in_TEXCOORD3", 6, "TexCoord3", 7},
    {"_glesMultiTexCoord4", "in_TEXCOORD4", 7, "TexCoord4", 8},
    {"_glesMultiTexCoord5", "in_TEXCOORD5", 8, "TexCoord5", 9},
    {"_glesMultiTexCoord6", "in_TEXCOORD6", 9, "TexCoord6", 10},
    {"_glesMultiTexCoord7", "in_TEXCOORD7", 10, "TexCoord7", 11},
};

constexpr int kFirstTangentSlot = 6;
constexpr int kLastTangentSlot = 25;

// This is a plain substring search, so longer identifiers match too: "tex2D" is also found in
// "tex2Dlod".
bool Contains(const std::string& text, const char* name)
{
    return text.find(name) != std::string::npos;
}

// The second search starts one character after the first hit. A name that appears once, say only
// in its declaration, doesn't count.
bool OccursTwice(const std::string& text, const char* name)
{
    const size_t first = text.find(name);
    return first != std::string::npos && text.find(name, first + 1) != std::string::npos;
}

// GfxPrimitiveType of a geometry stage's GL input type, or -1.
int TopologyOfGeometryInput(GLint type)
{
    // Adjacency inputs are legal in GL but have no case here, so they give -1, and
    // ReadLinkedStages then rejects the program.
    switch (type)
    {
    case GL_POINTS:
        return kPrimitivePoints;
    case GL_LINES:
        return kPrimitiveLines;
    case GL_LINE_STRIP:
        return kPrimitiveLineStrip;
    case GL_TRIANGLES:
        return kPrimitiveTriangles;
    case GL_TRIANGLE_STRIP:
        return kPrimitiveTriangleStrip;
    default:
        return -1;
    }
}
} // namespace

// Call this before linking, because GL applies attribute locations only at the next link. It fills
// the caller's slot set along the way, so the slots match the locations given to the program.
void BindVertexAttributes(GLApi& api, const std::string& vertexText, BindingSlotSet& bindings, GLuint program)
{
    const int maxAttributes = api.GetCaps().gles.maxVertexAttributes;
    for (const AttributeRow& row : kAttributes)
    {
        for (const char* name : {row.legacyName, row.currentName})
        {
            if (row.location < 0 || !Contains(vertexText, name))
                continue;
            // With a limit of 8, TEXCOORD4 at location 7 still fits, but a shader naming TEXCOORD5
            // at location 8 ends the whole function. Later rows and the tangent are then not
            // bound, and the caller isn't told.
            if (row.location >= maxAttributes)
            {
                ReportLogMessage("Shader uses too many vertex attributes for this platform", 0, "", 0,
                                 kLogModeError);
                return;
            }
            api.gl.BindAttribLocation(program, static_cast<GLuint>(row.location), name);
            const int channel = GetShaderChannelFromName(row.channelName);
            if (channel != kShaderChannelNone)
                bindings.Bind(channel, row.inputSlot);
        }
    }
    // The tessellation position takes slot 0 and location 0, the same place as the ordinary vertex
    // position.
    if (OccursTwice(vertexText, "INTERNALTESSPOS"))
    {
        bindings.Bind(kShaderChannelVertex, 0);
        api.gl.BindAttribLocation(program, 0,
                                  Contains(vertexText, "in_INTERNALTESSPOS0") ? "in_INTERNALTESSPOS0"
                                                                               : "_glesInternalTessPos");
    }
    if (OccursTwice(vertexText, "TANGENT"))
    {
        // The tangent has no fixed row and takes the first slot still marked -1, so this must
        // follow the table loop. If TEXCOORD0 to TEXCOORD2 hold slots 4 to 6 and slot 7 is free,
        // the tangent gets slot 7 and location 6, which TEXCOORD3 would otherwise use. When no
        // slot is free, it stays unbound.
        for (int slot = kFirstTangentSlot; slot <= kLastTangentSlot; ++slot)
        {
            if (bindings.channelOfSlot[slot] != -1)
                continue;
            bindings.Bind(kShaderChannelTangent, slot);
            api.gl.BindAttribLocation(program, static_cast<GLuint>(slot - 1),
                                      Contains(vertexText, "in_TANGENT0") ? "in_TANGENT0" : "_glesTANGENT");
            break;
        }
    }
}

GlslGpuProgramGLES::GlslGpuProgramGLES(GLApi& api, const std::string& source, BindingSlotSet& bindings,
                                       GpuProgramParameters& parameters, std::vector<int32_t>* usedProperties,
                                       const char* shaderName)
    : m_Api(api)
{
    m_ImplementationKind = kImplementationKind;
    if (source.empty())
        return;
    // Set up front so that each early return below leaves the program unsupported. Only the last
    // line clears it. An empty source returns before this point, with nothing compiled.
    m_NotSupported = true;
    const GlslStageTexts texts = SplitGlslStages(source);
    const char* name = shaderName != nullptr ? shaderName : "";
    if (!CompileAndLink(texts, bindings))
    {
        PrintConsole("Note: Creation of internal variant of shader '%s' failed.\n", name);
        return;
    }
    m_Api.UseProgram(m_Program, HasTessellation());
    FillParameters(m_Api, m_Program, parameters, usedProperties);
    if (IsGfxDevice())
        for (const GpuProgramParameters::ConstantBuffer& buffer : parameters.GetConstantBuffers())
            GetGfxDevice().RegisterConstantBuffer(buffer.name.index, buffer.size);
    parameters.MakeReady();
    // The cache is built from the parameters, so it has to come after they are filled and made
    // ready.
    InitUniformCache(m_UniformCache, parameters);
    // Using exactly the maximum is fine: with 16 units, 16 textures pass and 17 don't. The linked
    // program is kept in that case and goes away with the destructor.
    if (static_cast<int>(parameters.GetTextureParams().size()) > m_Api.GetCaps().maxTextureUnits)
    {
        PrintConsole("Warning: Shader '%s' exceeds the number of texture image units, marking as unsupported.\n",
                     name);
        return;
    }
    m_NotSupported = false;
}

GlslGpuProgramGLES::~GlslGpuProgramGLES()
{
    // Without a GL layer the context, and every object in it, is gone.
    if (CurrentGLApi != &m_Api)
        return;
    for (GLuint& shader : m_Shaders)
        m_Api.DeleteShader(shader);
    m_Api.DeleteProgram(m_Program);
}

// The slot is the index into m_Shaders, while glStage is the number GLApi uses for the stage. The
// two numberings are separate, so pass a matching pair.
void GlslGpuProgramGLES::CompileStage(int slot, int glStage, const std::string& text)
{
    m_Shaders[slot] = m_Api.CompileShader(glStage, text.c_str());
}

bool GlslGpuProgramGLES::CompileAndLink(const GlslStageTexts& texts, BindingSlotSet& bindings)
{
    const GLESCaps& gles = m_Api.GetCaps().gles;
    if (gles.hasVertexTextures == 0 && (Contains(texts.vertex, "texture2D") || Contains(texts.vertex, "tex2D")))
        ReportLogMessage("GLES20: vprog textures are used, but not supported.\n", 0, "", 0, kLogModeError);
    else
    {
        // The define is added in place, so it needs a copy of the constant stage text.
        std::string vertex = texts.vertex;
        AddAdrenoES3Define(vertex, gles.apiLevel, gles.isAdreno);
        CompileStage(kSlotVertex, kGLVertexStage, vertex);
    }
    if (!texts.fragment.empty())
        CompileStage(kSlotFragment, kGLFragmentStage,
                     PatchFragmentSource(texts.fragment, gles.apiLevel, gles.hasFragmentHighPrecision,
                                         gles.isAdreno));
    // A geometry, hull or domain stage that the device can't run is left out without an error. Its
    // slot stays empty, and ReadLinkedStages then reports the stage as absent.
    if (!texts.geometry.empty() && gles.hasGeometryShaders)
        CompileStage(kSlotGeometry, kGLGeometryStage, texts.geometry);
    if (gles.hasTessellationShaders)
    {
        if (!texts.hull.empty())
            CompileStage(kSlotHull, kGLHullStage, texts.hull);
        if (!texts.domain.empty())
            CompileStage(kSlotDomain, kGLDomainStage, texts.domain);
    }

    bool compiled = true;
    // The loop goes on after a failure, so every compiled stage gets checked and not just the
    // first bad one.
    for (GLuint& shader : m_Shaders)
        if (shader != 0 && !m_Api.CheckShaderCompiled(shader))
            compiled = false;
    if (!compiled)
        return false;

    // A slot holding kNoName is passed as 0, the same value as a stage that was never compiled.
    const auto stage = [this](int slot) { return m_Shaders[slot] == GLApi::kNoName ? 0 : m_Shaders[slot]; };
    m_Program = m_Api.CreateProgram(stage(kSlotVertex), stage(kSlotHull), stage(kSlotDomain),
                                    stage(kSlotGeometry), stage(kSlotFragment));
    BindVertexAttributes(m_Api, texts.vertex, bindings, m_Program);
    m_Api.LinkProgram(m_Program);
    if (!m_Api.CheckProgramLinked(m_Program))
    {
        m_Program = 0;
        return false;
    }
    return ReadLinkedStages(texts);
}

bool GlslGpuProgramGLES::ReadLinkedStages(const GlslStageTexts& texts)
{
    m_HasGeometry = m_Shaders[kSlotGeometry] != 0 && !texts.geometry.empty();
    m_HasHull = m_Shaders[kSlotHull] != 0 && !texts.hull.empty();
    m_HasDomain = m_Shaders[kSlotDomain] != 0 && !texts.domain.empty();
    // GL accepts this query only for a linked program with a tessellation control stage, hence the
    // test.
    if (m_HasHull)
        m_Api.gl.GetProgramiv(m_Program, GL_TESS_CONTROL_OUTPUT_VERTICES, &m_PatchOutputVertices);
    if (!m_HasGeometry)
        return true;
    GLint inputType = 0;
    m_Api.gl.GetProgramiv(m_Program, GL_GEOMETRY_INPUT_TYPE, &inputType);
    m_GeometryInputTopology = TopologyOfGeometryInput(inputType);
    if (m_GeometryInputTopology >= 0)
        return true;
    ReportLogMessage("GLSL shader program has a geometry shader with unsupported primitive input type", 0, "", 0,
                     kLogModeError);
    m_Api.DeleteProgram(m_Program);
    // Clearing the name keeps the destructor from deleting the same program a second time.
    m_Program = 0;
    return false;
}

// Null comes back only when the GL layer, the parameters or the channels are missing. A shader
// that fails to build still returns an object, so callers must check whether it is supported. The
// name may be null, as the constructor replaces it with an empty one.
GpuProgram* CreateGlslGpuProgramGLES(int32_t, const std::string& source, CreateGpuProgramOutput& output)
{
    if (CurrentGLApi == nullptr || output.parameters == nullptr || output.channels == nullptr)
        return nullptr;
    return new GlslGpuProgramGLES(*CurrentGLApi, source, *output.channels, *output.parameters,
                                  output.usedProperties, output.name);
}
