/*
 * Runs compute shaders, their buffers and the random-write targets of draws for the OpenGL ES
 * device. Barriers() is the gate: it answers null without compute shaders and otherwise creates
 * the barrier tracker, compute buffers and compute constant buffers together on first use. Image
 * bindings defer barriers against a texture's last write; a dispatch issues what is pending before
 * it runs. Random-write slots are only recorded when set, and BindRandomWriteTargets turns them
 * into GL bindings. Programs must be created before they can be reflected, given uniforms or
 * dispatched.
 */
#include "Runtime/GfxDevice/GLES/ComputeBuffersGLES.h"
#include "Runtime/GfxDevice/GLES/ComputeConstantBuffersGLES.h"
#include "Runtime/GfxDevice/GLES/ComputeUniformGLES.h"
#include "Runtime/GfxDevice/GLES/ConstantBufferSetGLES.h"
#include "Runtime/GfxDevice/GLES/DataBufferGLES.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/GLES/MemoryBarriersGLES.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Logging/LogAssert.h"

#include <cstdio>

namespace
{
constexpr int kShaderStageCompute = 5;

// Holds only the GL program's name. Deleting the object does not delete the GL program, so
// DestroyComputeProgram does that first. The static_casts below need each program handed in to
// come from CreateComputeProgram.
class ComputeProgramGLES final : public ComputeProgram
{
public:
    explicit ComputeProgramGLES(GLuint program) : program(program) {}
    GLuint program;
};

// The internal formats a shader may write through an image unit.
bool IsImageUnitFormat(GLint format)
{
    // Formats outside this list are refused, including 0, which BindTextureImage passes on when
    // its query wrote nothing.
    switch (format)
    {
    case GL_RGBA32F:
    case GL_RGBA16F:
    case GL_R32F:
    case GL_RGBA8:
    case GL_RGBA8_SNORM:
    case GL_RGBA32I:
    case GL_RGBA16I:
    case GL_RGBA8I:
    case GL_R32I:
    case GL_RGBA32UI:
    case GL_RGBA16UI:
    case GL_RGBA8UI:
    case GL_R32UI:
        return true;
    default:
        return false;
    }
}

// Accepts 0 to 7 and logs an error for anything else. The 8 has to match kRandomWriteSlotCount: a
// larger limit here would let the setters write past m_RandomWrites.
bool RandomWriteIndexValid(int index)
{
    // Negative indices would land before the slots.
    if (index >= 0 && index < 8)
        return true;
    ReportLogMessage("Random write target index out of bounds", 0, "", 0, kLogModeError);
    return false;
}
} // namespace

MemoryBarriersGLES* GfxDeviceGLES::Barriers()
{
    if (!m_Caps.hasComputeShaders)
        return nullptr;
    // The three objects are made in one step, so a non-null answer also means that
    // m_ComputeBuffers and m_ComputeConstantBuffers exist. Callers use both without a further test
    // on that ground. The tracker comes first because the compute buffers take a reference to it.
    if (m_Barriers == nullptr)
    {
        m_Barriers = std::make_unique<MemoryBarriersGLES>(m_Api);
        m_ComputeBuffers = std::make_unique<ComputeBuffersGLES>(m_Api, *m_Barriers);
        m_ComputeConstantBuffers =
            std::make_unique<ComputeConstantBuffersGLES>(DataBufferPoolGLES::Instance());
    }
    return m_Barriers.get();
}

ComputeProgram* GfxDeviceGLES::CreateComputeProgram(const std::string& source)
{
    if (Barriers() == nullptr)
        return nullptr;
    GLuint shader = m_Api.CompileShader(kShaderStageCompute, source.c_str());
    if (!m_Api.CheckShaderCompiled(shader))
        return nullptr;
    GLuint program = m_Api.gl.CreateProgram();
    m_Api.gl.AttachShader(program, shader);
    m_Api.LinkProgram(program);
    // The program keeps what it linked; the shader object is no longer needed.
    m_Api.DeleteShader(shader);
    if (!m_Api.CheckProgramLinked(program))
    {
        ReportLogMessage("ERROR: Unable to link compute shader!", 0, "", 0, kLogModeError);
        return nullptr;
    }
    return new ComputeProgramGLES(program);
}

// Takes the pointer by reference and leaves it null, so a second call with the same variable does
// nothing.
void GfxDeviceGLES::DestroyComputeProgram(ComputeProgram*& program)
{
    if (program != nullptr)
    {
        auto* own = static_cast<ComputeProgramGLES*>(program);
        m_Api.DeleteProgram(own->program);
        delete own;
    }
    program = nullptr;
}

void GfxDeviceGLES::DispatchComputeProgram(ComputeProgram* program, int x, int y, int z)
{
    MemoryBarriersGLES* barriers = Barriers();
    if (program == nullptr || barriers == nullptr)
        return;
    m_Api.UseProgram(static_cast<ComputeProgramGLES*>(program)->program);
    // The barriers must go out before the dispatch: GL makes earlier shader writes visible to
    // later commands only through a memory barrier.
    barriers->UseMask(MemoryBarriersGLES::kDispatchMask);
    barriers->IssuePending();
    m_Api.gl.DispatchCompute(static_cast<GLuint>(x), static_cast<GLuint>(y), static_cast<GLuint>(z));
}

bool GfxDeviceGLES::ReflectComputeProgram(ComputeProgram* program, GpuProgramParameters& kernel,
                                          bool keepExisting)
{
    if (program == nullptr || Barriers() == nullptr)
        return false;
    const GLuint name = static_cast<ComputeProgramGLES*>(program)->program;
    m_Api.UseProgram(name);
    // Reflection fills a fresh set, so kernel is changed only at the end. With keepExisting it
    // takes over just the buffer bindings; otherwise the whole set is replaced.
    GpuProgramParameters reflected;
    FillParameters(m_Api, name, reflected, nullptr);
    if (keepExisting)
        kernel.TakeBufferBindings(reflected);
    else
        kernel = std::move(reflected);
    return true;
}

void GfxDeviceGLES::SetComputeUniform(ComputeProgram* program, const ComputeUniform& uniform,
                                      const void* data, size_t byteSize)
{
    if (program == nullptr || data == nullptr || Barriers() == nullptr)
        return;
    // Both counts are in four-byte elements. An array of two 4x4 matrices expects 4 * 4 * 2 = 32,
    // which is 128 bytes; 100 bytes give 25 and the call is refused. The cast on the first factor
    // makes the whole product 64-bit.
    const long long expected = static_cast<long long>(uniform.columns) * uniform.rows * uniform.arraySize;
    const long long given = static_cast<long long>(byteSize / 4);
    char message[192];
    if (given < expected)
    {
        std::snprintf(
            message, sizeof(message),
            "ComputeShader: Trying to set uniform with %i elements whereas %i were expected. Could not set "
            "uniform.",
            static_cast<int>(given), static_cast<int>(expected));
        ReportLogMessage(message, 0, "", 0, kLogModeError);
        return;
    }
    if (given > expected)
    {
        std::snprintf(
            message, sizeof(message),
            "ComputeShader: Trying to set uniform with %i elements whereas only %i were expected. The "
            "excess data is being discarded.",
            static_cast<int>(given), static_cast<int>(expected));
        ReportLogMessage(message, 0, "", 0, kLogModeWarning);
    }
    // No size is passed on, so the test for too few elements above is what guards this read of
    // data. With too many, the call still goes ahead after the warning.
    SendComputeUniform(m_Api, static_cast<ComputeProgramGLES*>(program)->program, uniform, data);
}

void GfxDeviceGLES::CreateComputeBuffer(int id, int count, int stride, uint32_t flags)
{
    if (Barriers() != nullptr)
        m_ComputeBuffers->Create(id, count, stride, (flags & kComputeBufferCounterFlags) != 0);
}

void GfxDeviceGLES::DestroyComputeBuffer(int id)
{
    if (m_ComputeBuffers == nullptr)
        return;
    m_ComputeBuffers->Destroy(id);
    // Slots naming the buffer are emptied so that no later draw binds a destroyed id.
    // m_HighestRandomWrite stays as it was, since BindRandomWriteTargets skips empty slots.
    for (RandomWriteSlot& slot : m_RandomWrites)
        if (slot.buffer == id)
            slot.buffer = 0;
}

void GfxDeviceGLES::SetComputeBufferData(int id, const void* data, size_t size)
{
    if (m_ComputeBuffers != nullptr && data != nullptr)
        m_ComputeBuffers->SetData(id, data, size);
}

bool GfxDeviceGLES::GetComputeBufferData(int id, void* out, size_t size)
{
    return m_ComputeBuffers != nullptr && out != nullptr && m_ComputeBuffers->GetData(id, out, size);
}

void GfxDeviceGLES::UpdateComputeResources(const ComputeBufferBinding* buffers, int count)
{
    // A dispatch may use only images, before any compute buffer exists.
    if (buffers == nullptr || Barriers() == nullptr)
        return;
    for (int i = 0; i < count; ++i)
    {
        // The buffer field has two meanings: a texture id for an image binding, a compute buffer
        // id otherwise.
        if (IsComputeImageBinding(buffers[i]))
            BindTextureImage(ComputeImageUnit(buffers[i]), buffers[i].buffer, GL_READ_WRITE);
        else
            m_ComputeBuffers->BindStorage(buffers[i]);
    }
}

void GfxDeviceGLES::CopyComputeBufferCount(int source, int destination, int destinationOffset)
{
    if (m_ComputeBuffers != nullptr)
        m_ComputeBuffers->CopyCount(source, destination, destinationOffset);
}

void GfxDeviceGLES::CreateComputeConstantBuffers(int count, const uint32_t* sizes, int* ids)
{
    const bool compute = Barriers() != nullptr;
    for (int i = 0; i < count; ++i)
    {
        // Each id is written either way; 0 tells the caller that no buffer was made.
        ids[i] = compute ? CreateComputeBufferID() : 0;
        if (compute)
            m_ComputeConstantBuffers->Create(ids[i], sizes[i]);
    }
}

void GfxDeviceGLES::DestroyComputeConstantBuffers(int count, int* ids)
{
    for (int i = 0; i < count; ++i)
    {
        if (m_ComputeConstantBuffers != nullptr)
            m_ComputeConstantBuffers->Destroy(ids[i]);
        ids[i] = 0;
    }
}

void GfxDeviceGLES::UpdateComputeConstantBuffers(int count, const int* ids, uint32_t dirtyMask,
                                                 const void* data, size_t dataSize, const uint32_t* sizes,
                                                 const uint32_t* offsets, const int* bindPoints)
{
    if (m_ComputeConstantBuffers == nullptr)
        return;
    // The mask has a bit for each of the first 32 buffers only.
    for (int i = 0; i < count; ++i)
    {
        // The range test comes first because shifting a 32-bit value by 32 or more is undefined.
        // With dirtyMask 5, buffers 0 and 2 are dirty; index 32 and above counts as not dirty.
        const bool dirty = i < 32 && (dirtyMask & (1u << i)) != 0;
        // A negative bind point skips the buffer altogether, even when its dirty bit is set.
        if (bindPoints[i] >= 0)
            m_ComputeConstantBuffers->Update(ids[i], dirty, data, dataSize, sizes[i], offsets[i],
                                             bindPoints[i]);
    }
}

void GfxDeviceGLES::DrawNullGeometryIndirect(GfxPrimitiveType topology, int argumentsBuffer,
                                             int argumentsOffset)
{
    MemoryBarriersGLES* barriers = m_ComputeBuffers != nullptr ? Barriers() : nullptr;
    if (barriers == nullptr || topology == kPrimitiveQuads || topology < kPrimitiveTriangles ||
        topology > kPrimitivePoints)
        return;
    // Resolved before any state is touched, so a buffer that yields no GL name drops the draw
    // without side effects.
    const GLuint arguments = m_ComputeBuffers->PrepareDrawArguments(argumentsBuffer, argumentsOffset);
    if (arguments == 0)
        return;
    // This draw has no vertex streams, so arrays left enabled by an earlier draw must not be
    // fetched from.
    DisableVertexArrays();
    barriers->UseMask(MemoryBarriersGLES::kIndirectDrawMask);
    BeforeDrawCall();
    m_Api.BindDrawIndirectBuffer(arguments);
    // With a buffer bound for indirect draws, GL reads this argument as a byte offset into it: 16
    // means the draw's parameters start at byte 16.
    m_Api.DrawArraysIndirect(topology, static_cast<uintptr_t>(argumentsOffset));
    if (m_ConstantBuffers != nullptr)
        m_ConstantBuffers->MarkUsed();
}

void GfxDeviceGLES::SetRandomWriteTargetTexture(int index, TextureID texture)
{
    if (!RandomWriteIndexValid(index))
        return;
    // A slot holds a texture or a buffer, not both; setting one zeroes the other.
    m_RandomWrites[index] = {texture, 0};
    // The mark only rises here, even when the id set is 0. ClearRandomWriteTargets is what brings
    // it back to -1.
    m_HighestRandomWrite = std::max(m_HighestRandomWrite, index);
}

void GfxDeviceGLES::SetRandomWriteTargetBuffer(int index, int buffer)
{
    if (!RandomWriteIndexValid(index))
        return;
    m_RandomWrites[index] = {0, buffer};
    m_HighestRandomWrite = std::max(m_HighestRandomWrite, index);
}

void GfxDeviceGLES::ClearRandomWriteTargets()
{
    // Slots above the mark were not set since the last clear, so they are already empty. At -1 the
    // loop does not run.
    for (int i = 0; i <= m_HighestRandomWrite; ++i)
        m_RandomWrites[i] = RandomWriteSlot();
    m_HighestRandomWrite = -1;
}

void GfxDeviceGLES::BindRandomWriteBuffer(int index, int buffer)
{
    // The bound program's buffer at this binding names the counter it
    // counts with (GL buffer parameters sit at their binding's position).
    ComputeBufferBinding binding{buffer, index, true};
    if (m_BoundParameters != nullptr)
    {
        const auto& parameters = m_BoundParameters->GetBufferParams();
        // The list may be shorter than the slot index or have unnamed gaps; in both cases the
        // binding keeps its default counter fields.
        if (size_t(index) < parameters.size() && parameters[size_t(index)].name.IsValid())
        {
            binding.counterBinding = parameters[size_t(index)].value1;
            binding.counterOffset = parameters[size_t(index)].value2;
        }
    }
    // m_ComputeBuffers is used untested: BindRandomWriteTargets, the caller, has already gone
    // through Barriers().
    m_ComputeBuffers->BindStorage(binding, true);
}

void GfxDeviceGLES::BindRandomWriteTargets()
{
    if (m_HighestRandomWrite < 0 || Barriers() == nullptr)
        return;
    for (int index = 0; index <= m_HighestRandomWrite; ++index)
    {
        const RandomWriteSlot& slot = m_RandomWrites[index];
        if (slot.buffer != 0)
        {
            BindRandomWriteBuffer(index, slot.buffer);
            continue;
        }
        // The slot index serves directly as the image unit, so slot 3 is written through unit 3.
        // Draws get write-only access, while compute image bindings are read-write.
        if (slot.texture != 0)
            BindTextureImage(index, slot.texture, GL_WRITE_ONLY);
    }
}

void GfxDeviceGLES::BindTextureImage(int unit, TextureID texture, GLenum access)
{
    MemoryBarriersGLES* barriers = Barriers();
    TextureGLES* record = texture != 0 ? FindTexture(texture) : nullptr;
    if (barriers == nullptr || record == nullptr || record->texture == 0)
        return;
    // GL's level query reads the texture bound to the active unit, so the texture has to be bound
    // before its format can be asked for.
    m_TextureUnits->SetDeviceTexture(0, record->texture, record->dimension,
                                     DeviceTextureUnitsGLES::kNoSamplerState);
    GLint format = 0;
    m_Api.gl.GetTexLevelParameteriv(m_Api.GetTables().TextureTarget(record->dimension), 0,
                                    GL_TEXTURE_INTERNAL_FORMAT, &format);
    if (!IsImageUnitFormat(format))
    {
        ReportLogMessage(
            "Bad render texture format for random writes: Not supported as GL image unit format.", 0, "", 0,
            kLogModeError);
        return;
    }
    // Defer needs the previous write's count, so it must run before lastWrite is overwritten
    // below; otherwise the texture would be judged by the write now being set up.
    barriers->Defer(MemoryBarriersGLES::kShaderImageAccess, record->lastWrite);
    // Level 0 is bound as layered (GL_TRUE), which makes GL ignore the layer argument and expose
    // all slices of a volume or faces of a cube.
    m_Api.gl.BindImageTexture(static_cast<GLuint>(unit), record->texture, 0, GL_TRUE, 0, access,
                              static_cast<GLenum>(format));
    // Binding counts as writing, whatever the shader then does, and for read-write access too.
    record->lastWrite = barriers->NextWrite();
}
