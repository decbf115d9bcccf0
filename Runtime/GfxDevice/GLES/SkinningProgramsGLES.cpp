/*
 * Skins vertices on the GPU by drawing them as points through a generated vertex shader and
 * capturing its outputs with transform feedback. Queue finds or builds the program for a job's
 * channels, influences, matrix method and bone count, and stores the job. RunQueued later draws
 * the stored jobs with rasterization off and empties the queue. The pose buffer's method supplies
 * the matrices, and the shader text, the captured outputs and the vertex layout set up in Run must
 * all agree on channels and order. Between Queue and RunQueued a job's pose and buffers must stay
 * alive and unchanged.
 */
#include "Runtime/GfxDevice/GLES/SkinningProgramsGLES.h"

#include "Runtime/GfxDevice/GLES/DataBufferGLES.h"
#include "Runtime/GfxDevice/GLES/DrawBufferGLES.h"
#include "Runtime/GfxDevice/GLES/GLApi.h"
#include "Runtime/GfxDevice/GLES/SkinningMethodsGLES.h"
#include "Runtime/GfxDevice/GLES/VertexInputGLES.h"
#include "Runtime/GfxDevice/GPUSkinPoseBuffer.h"
#include "Runtime/Logging/Console.h"

#include <algorithm>
#include <vector>

namespace
{
constexpr int kCapabilityRasterizerDiscard = 17;
constexpr int kTopologyPoints = 5;
constexpr uint8_t kFormatFloat = 0;
constexpr uint8_t kFormatInteger = 4;

bool IsES(int apiLevel)
{
    return apiLevel >= 1 && apiLevel <= 4;
}

std::string Location(int location, const char* declaration)
{
    return "layout(location=" + std::to_string(location) + ") " + declaration;
}

// Packs the fields side by side: flags in bits 0 to 15, influences in 16 to 18, method kind in 19
// to 24 and bone count from 25 up. Keys are distinct only while each field stays in its range.
// Flags 1, 4 influences, kind 1 and 8 bones give 1 + 262144 + 524288 + 268435456 = 269221889.
uint64_t ProgramKey(uint32_t channelFlags, int bonesPerVertex, int methodKind, int boneCount)
{
    return static_cast<uint64_t>(channelFlags) + (static_cast<uint64_t>(bonesPerVertex) << 16) +
           (static_cast<uint64_t>(methodKind) << 19) + (static_cast<uint64_t>(boneCount) << 25);
}

// Returns the matrix declaration and a GET_MATRIX macro that is deliberately left open after three
// columns. The vertex shader builder appends the constant fourth column and the closing bracket,
// so a new source must end at the same point.
const char* MatrixSource(int methodKind)
{
    switch (methodKind)
    {
    case SkinMatrixMethodGLES::kUniformBuffer:
        return "uniform MtxBlock { vec4 bones[max_bone_count*3]; } Matrices;\n"
               "#define GET_MATRIX(idx) mat4( Matrices.bones[int(idx)*3 + 0], Matrices.bones[int(idx)*3 + "
               "1], "
               "Matrices.bones[int(idx)*3 + 2]";
    // The x coordinates are near the centres of three texels: 1/6, 1/2 and 5/6. The y coordinate
    // is (index + 0.5) / bone count, so bone 3 of 8 reads 0.4375, the middle of row 3 in a texture
    // eight rows high.
    case SkinMatrixMethodGLES::kTexture:
        // A vertex stage's sampler defaults to low precision on ES, which
        // returns matrices rounded far past what a skin may be off by.
        return "uniform highp sampler2D bones;\n"
               "#define GET_MATRIX(idx) mat4("
               "textureLod(bones, vec2(0.166, (float(idx) * max_bone_count_inv) + half_texel), 0.0), "
               "textureLod(bones, vec2(0.5, (float(idx) * max_bone_count_inv) + half_texel), 0.0), "
               "textureLod(bones, vec2(0.833, (float(idx) * max_bone_count_inv) + half_texel), 0.0) ";
    default:
        return "uniform vec4 bones[max_bone_count*3];\n"
               "#define GET_MATRIX(idx) mat4( bones[int(idx)*3 + 0], bones[int(idx)*3 + 1], bones[int(idx)*3 "
               "+ 2]";
    }
}

// The blend of influence 1, 2 or 3 onto the first.
const char* AddedBone(int influence)
{
    // The weight test spares the matrix fetch when an influence counts for nothing. The influence
    // must be 1, 2 or 3, since it indexes this table directly.
    static const char* const lines[] = {"\tif(in_boneWeights[1] > 0.0)\n\t\tlocalToWorldMatrix += "
                                        "GET_MATRIX(in_boneIndices.y) * in_boneWeights[1] ;\n ",
                                        "\tif(in_boneWeights[2] > 0.0)\n\t\tlocalToWorldMatrix += "
                                        "GET_MATRIX(in_boneIndices.z) * in_boneWeights[2] ;\n ",
                                        "\tif(in_boneWeights[3] > 0.0)\n\t\tlocalToWorldMatrix += "
                                        "GET_MATRIX(in_boneIndices.w) * in_boneWeights[3] ;\n "};
    return lines[influence - 1];
}
} // namespace

// Nothing is rasterized during skinning, so this colour is never written. The shader exists
// because an ES program needs a fragment stage to link.
std::string SkinningFragmentShaderSource(int apiLevel)
{
    const bool es = IsES(apiLevel);
    std::string text = std::string("#version ") + (es ? "300 es" : "150") + "\n\n";
    // ES fragment shaders have no default precision for floats, so one has to be declared.
    if (es)
        text += "precision lowp float;\n";
    return text + "out vec4 outcol;\nvoid main(void) { outcol = vec4(1.0, 1.0, 1.0, 1.0); }\n";
}

// Builds the text in the order GLSL needs: version, extension, constants, inputs, outputs, matrix
// source, then main. The bone count is compiled in as a constant, which is why it is part of the
// program key.
std::string SkinningVertexShaderSource(int apiLevel, uint32_t channelFlags, int bonesPerVertex,
                                       int methodKind, int boneCount)
{
    const bool es = IsES(apiLevel);
    const bool normal = (channelFlags & kGPUSkinNormal) != 0;
    const bool tangent = (channelFlags & kGPUSkinTangent) != 0;
    const char* qualifier = es ? " highp " : " ";
    std::string text = std::string("#version ") + (es ? "300 es\n" : "150\n");
    // Version 150 has no layout locations for vertex inputs of its own; ES 300 has them built in.
    if (!es)
        text += "#extension GL_ARB_explicit_attrib_location : enable\n";
    text += "const int max_bone_count = " + std::to_string(boneCount) + ";\nconst";
    text += qualifier;
    text += "float max_bone_count_inv = 1.0 / float(max_bone_count); \nconst";
    text += qualifier;
    text += "float half_texel = 0.5 * max_bone_count_inv; \n";
    text += Location(0, "in vec3 in_vertex;\n");
    if (normal)
        text += Location(2, "in vec3 in_normal;\n");
    if (tangent)
        text += Location(3, "in vec4 in_tangent;\n");
    // With one influence there is no weight input: the single bone applies in full.
    if (bonesPerVertex == 2)
        text += Location(4, "in ivec2 in_boneIndices;\n") + Location(5, "in vec2  in_boneWeights;\n");
    else if (bonesPerVertex == 4)
        text += Location(4, "in ivec4 in_boneIndices;\n") + Location(5, "in vec4  in_boneWeights;\n");
    else
        text += Location(4, "in int in_boneIndices;\n");
    text += "out vec3 out_pos;\n";
    if (normal)
        text += "out vec3 out_normal;\n";
    if (tangent)
        text += "out vec4 out_tangent;\n";
    text += "\n";
    text += MatrixSource(methodKind);
    text += ", vec4(0.0, 0.0, 0.0, 1.0))\n\nvoid main(void)\n{\n\tvec4 inpos = vec4(in_vertex.xyz, 1.0);\n";
    if (bonesPerVertex == 2 || bonesPerVertex == 4)
    {
        // Weights are used as given, so they should add up to 1; a sum of 0.5 would halve the
        // skinned position.
        text += " mat4 localToWorldMatrix = GET_MATRIX(in_boneIndices.x) * in_boneWeights[0];\n";
        text += AddedBone(1);
        if (bonesPerVertex == 4)
            text += std::string(AddedBone(2)) + AddedBone(3);
    }
    else
        text += " mat4 localToWorldMatrix = GET_MATRIX(in_boneIndices);\n";
    // The vector stands on the left because the matrix columns hold the bone's rows, so each
    // output component is the dot product with one row.
    text += "\tout_pos = (inpos * localToWorldMatrix).xyz;\n\tgl_Position = vec4(out_pos.xyz, 1.0);\n";
    // A w of 0 leaves the bone's translation out of directions, and the product's w stays 0, so
    // normalizing all four components is the same as normalizing xyz.
    if (normal)
        text += "\tout_normal = normalize( ( vec4(in_normal.xyz, 0.0) * localToWorldMatrix)).xyz;\n";
    // The tangent's w is passed through untouched; only its direction is skinned.
    if (tangent)
        text += "\tout_tangent = vec4( normalize( ( vec4(in_tangent.xyz, 0.0) * localToWorldMatrix)).xyz, "
                "in_tangent.w);\n";
    return text + "}\n";
}

// One fragment shader is shared by all programs. It is stored only after it compiles, so a failed
// build is tried again on the next call.
bool SkinningProgramsGLES::BuildFragmentShader()
{
    if (m_FragmentShader != 0)
        return true;
    GLuint shader = m_Api.CompileShader(4, SkinningFragmentShaderSource(m_Api.GetLevel()).c_str());
    if (!m_Api.CheckShaderCompiled(shader))
    {
        PrintConsole("ERROR: Unable to compile Transform Feedback fragment shader!\n");
        return false;
    }
    m_FragmentShader = shader;
    return true;
}

// Returns the cached program for the job's key, or builds, links and stores one. Null means a
// shader did not compile or the program did not link; nothing is cached then, so the next such job
// tries again.
const SkinningProgramsGLES::Program* SkinningProgramsGLES::FindOrBuild(const Job& job, int methodKind)
{
    const int boneCount = job.pose->GetBoneCount();
    const uint64_t key = ProgramKey(job.channelFlags, job.bonesPerVertex, methodKind, boneCount);
    if (auto found = m_Programs.find(key); found != m_Programs.end())
        return &found->second;
    if (!BuildFragmentShader())
        return nullptr;
    GLuint vertex =
        m_Api.CompileShader(0, SkinningVertexShaderSource(m_Api.GetLevel(), job.channelFlags,
                                                          job.bonesPerVertex, methodKind, boneCount)
                                   .c_str());
    if (!m_Api.CheckShaderCompiled(vertex))
    {
        PrintConsole("ERROR: Unable to compile Transform Feedback vertex shader!\n");
        return nullptr;
    }
    GLuint program = m_Api.CreateProgram(vertex, 0, 0, 0, m_FragmentShader);
    std::vector<const char*> varyings;
    // The order here sets the packing of the interleaved output: position, normal and tangent take
    // 12 + 12 + 16 = 40 bytes per vertex, or 28 without the normal.
    if ((job.channelFlags & kGPUSkinPosition) != 0)
        varyings.push_back("out_pos");
    if ((job.channelFlags & kGPUSkinNormal) != 0)
        varyings.push_back("out_normal");
    if ((job.channelFlags & kGPUSkinTangent) != 0)
        varyings.push_back("out_tangent");
    // Captured outputs are fixed at link time.
    m_Api.gl.TransformFeedbackVaryings(program, static_cast<GLsizei>(varyings.size()), varyings.data(),
                                       GL_INTERLEAVED_ATTRIBS);
    m_Api.LinkProgram(program);
    if (!m_Api.CheckProgramLinked(program))
    {
        PrintConsole("ERROR: Unable to link Transform Feedback shader!\n");
        m_Api.DeleteShader(vertex);
        return nullptr;
    }
    GLint matrices = -1;
    if (methodKind == SkinMatrixMethodGLES::kUniformBuffer)
    {
        matrices = static_cast<GLint>(m_Api.gl.GetUniformBlockIndex(program, "MtxBlock"));
        // The block is tied to binding point 0 once; the method's Bind then only has to place its
        // buffer there.
        m_Api.gl.UniformBlockBinding(program, static_cast<GLuint>(matrices), 0);
    }
    else
    {
        matrices = m_Api.gl.GetUniformLocation(program, "bones");
        if (methodKind == SkinMatrixMethodGLES::kTexture)
        {
            // Uniform1i acts on the program in use, so this one is made current before its sampler
            // is pointed at unit 0, where the texture method binds.
            m_Api.UseProgram(program);
            m_Api.gl.Uniform1i(matrices, 0);
        }
    }
    // Queued jobs keep this pointer, so adding further programs must not move the stored ones.
    return &m_Programs.emplace(key, Program{program, vertex, matrices}).first->second;
}

// False means that the job was not queued, because its pose has no matrix method or its program
// could not be built.
bool SkinningProgramsGLES::Queue(const Job& job)
{
    const SkinMatrixMethodGLES* method = job.pose->GetMethod();
    if (method == nullptr)
        return false;
    const Program* program = FindOrBuild(job, method->GetKind());
    if (program == nullptr)
        return false;
    // The job is copied, but the pose and destination it points to are not. The program was chosen
    // for the pose's present method and bone count, so the pose must not change either before the
    // job runs.
    m_Queued.emplace(program->program, std::make_pair(program, job));
    // Says once per way which path the device's skins took, not every frame.
    const uint32_t kindBit = 1u << method->GetKind();
    if ((m_AnnouncedKinds & kindBit) == 0)
    {
        m_AnnouncedKinds |= kindBit;
        PrintConsole("GPU skinning: transform feedback (%s)\n", SkinMatrixMethodName(method->GetKind()));
    }
    return true;
}

// Runs each queued job once. With nothing queued it returns before touching any GL state.
void SkinningProgramsGLES::RunQueued()
{
    if (m_Queued.empty())
        return;
    m_UsedUniformBuffer = false;
    m_Api.Enable(kCapabilityRasterizerDiscard);
    for (const auto& [name, queued] : m_Queued)
        Run(*queued.first, queued.second);
    // Left on, discard would also drop the primitives of ordinary draws that follow.
    m_Api.Disable(kCapabilityRasterizerDiscard);
    if (m_UsedUniformBuffer)
        m_Api.BindBufferBase(GLApi::kIndexedUniform, 0, 0);
    // Detaches the last destination, so it does not stay on the transform feedback binding point
    // when later draws read it.
    m_Api.BindBufferBase(GLApi::kIndexedTransformFeedback, 0, 0);
    m_Queued.clear();
}

// Tells whether a pending job still reads this pose, which matters before the pose is updated or
// destroyed.
bool SkinningProgramsGLES::QueuedSkinUses(const SkinPoseBufferGLES* pose) const
{
    return std::any_of(m_Queued.begin(), m_Queued.end(),
                       [&](const auto& queued) { return queued.second.second.pose == pose; });
}

bool SkinningProgramsGLES::QueuedSkinUses(const DrawBufferGLES* buffer, GLuint name) const
{
    // The destination is compared by object, the source and weights by GL name, as the job holds
    // them. A name of 0 stands for no buffer and matches neither.
    return std::any_of(m_Queued.begin(), m_Queued.end(),
                       [&](const auto& queued)
                       {
                           const Job& job = queued.second.second;
                           return job.destination == buffer ||
                                  (name != 0 && (job.source == name || job.weights == name));
                       });
}

// Draws one job and captures the result in its destination. RunQueued must already have turned
// rasterization off, and it undoes the bindings left here.
void SkinningProgramsGLES::Run(const Program& program, const Job& job)
{
    SkinMatrixMethodGLES* method = job.pose->GetMethod();
    DataBufferGLES* destination = job.destination->PrepareForGPUWrite();
    // Without a method or a writable destination this job is dropped, while the rest of the queue
    // still runs.
    if (method == nullptr || destination == nullptr)
        return;
    m_Api.BindBufferBase(GLApi::kIndexedTransformFeedback, 0, destination->GetBuffer());
    m_Api.UseProgram(program.program);
    method->Bind(program.matrices);
    // Gathered over all jobs, so that RunQueued clears the uniform binding only if some job set
    // it.
    m_UsedUniformBuffer |= method->GetKind() == SkinMatrixMethodGLES::kUniformBuffer;

    const bool normal = (job.channelFlags & kGPUSkinNormal) != 0;
    const bool tangent = (job.channelFlags & kGPUSkinTangent) != 0;
    BindingSlotSet inputs;
    VertexChannelLayout layout{};
    inputs.Bind(kShaderChannelVertex, 0);
    // Stream 0 must start with the position, then the normal and tangent if present, without gaps.
    // The stride comes from the job, so other data may follow them in each vertex.
    layout.channels[kShaderChannelVertex] = {0, 0, kFormatFloat, 3};
    if (normal)
    {
        inputs.Bind(kShaderChannelNormal, 2);
        layout.channels[kShaderChannelNormal] = {0, 12, kFormatFloat, 3};
    }
    if (tangent)
    {
        // Slot 4 feeds location 3.
        inputs.Bind(kShaderChannelTangent, 4);
        // The tangent comes after the normal at byte 24, or straight after the 12-byte position
        // when there is no normal.
        layout.channels[kShaderChannelTangent] = {0, static_cast<uint8_t>(normal ? 24 : 12), kFormatFloat, 4};
    }
    // Bone indices and weights from stream 1, laid out as the influence records.
    inputs.Bind(kShaderChannelTexCoord1, 5);
    // A record holds the weights first and then the integer indices: 16 + 16 = 32 bytes for four
    // influences, 8 + 8 = 16 for two. One influence is a lone 4-byte index.
    int weightStride = 4;
    if (job.bonesPerVertex == 4)
    {
        layout.channels[kShaderChannelTexCoord1] = {1, 16, kFormatInteger, 4};
        layout.channels[kShaderChannelTexCoord2] = {1, 0, kFormatFloat, 4};
        weightStride = 32;
    }
    else if (job.bonesPerVertex == 2)
    {
        layout.channels[kShaderChannelTexCoord1] = {1, 8, kFormatInteger, 2};
        layout.channels[kShaderChannelTexCoord2] = {1, 0, kFormatFloat, 2};
        weightStride = 16;
    }
    else
        layout.channels[kShaderChannelTexCoord1] = {1, 0, kFormatInteger, 1};
    if (job.bonesPerVertex > 1)
        inputs.Bind(kShaderChannelTexCoord2, 6);

    VertexStreamsGLES streams;
    streams.buffers[0] = job.source;
    streams.strides[0] = job.sourceStride;
    streams.buffers[1] = job.weights;
    streams.strides[1] = weightStride;
    streams.streamCount = 2;
    SetupVertexAttributes(m_Api, inputs, layout, streams);
    // The attributes just set replace those of ordinary draws, so the vertex input is flagged as
    // needing to be set up again.
    m_Api.vertexInputDirty = true;
    // Points run the shader once per vertex and capture one output each, so vertices keep their
    // source order and no index buffer is needed.
    m_Api.DrawArraysTransformFeedback(kTopologyPoints, job.vertexCount);
    method->AfterDraw();
    destination->MarkUsed();
}

// Drops pending jobs without running them and deletes the GL objects. The object can be used again
// afterwards, as programs are then rebuilt on demand.
void SkinningProgramsGLES::Release()
{
    // Emptied first, because queued entries point into m_Programs.
    m_Queued.clear();
    m_Api.DeleteShader(m_FragmentShader);
    // Zero makes BuildFragmentShader compile a new shader instead of reusing the deleted name.
    m_FragmentShader = 0;
    for (auto& [key, program] : m_Programs)
    {
        m_Api.DeleteProgram(program.program);
        m_Api.DeleteShader(program.vertexShader);
    }
    m_Programs.clear();
}
