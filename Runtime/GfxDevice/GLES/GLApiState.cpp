/*
 * Sets GL state through a cache of what the context already holds, so that a request matching the
 * cache costs no driver call. While m_CacheValid is false the cached setters go through to GL;
 * ResetGLState uses this to put a context into a known state and turns the cache on as its last
 * step. In the binding slots kNoName means unknown, which differs from 0, meaning nothing bound.
 * Deleting an object also has to clear its cached bindings, because GL may hand out the same name
 * again. Vertex attributes and the element buffer belong to the bound vertex array, so binding
 * another one resets what is cached about them. Optional features are guarded by capability flags,
 * null function pointers or both.
 */
#include "Runtime/GfxDevice/GLES/GLApi.h"

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Logging/LogAssert.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <string>

namespace
{
const char* FramebufferStatusName(GLenum status)
{
    switch (status)
    {
    case GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT:
        return "INCOMPLETE_ATTACHMENT";
    case GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT:
        return "INCOMPLETE_MISSING_ATTACHMENT";
    case GL_FRAMEBUFFER_INCOMPLETE_DIMENSIONS:
        return "INCOMPLETE_DIMENSIONS";
    case 0x8CDA: // incomplete formats (ES 2 extensions)
        return "INCOMPLETE_FORMATS";
    case 0x8CDB: // incomplete draw buffer (desktop)
        return "INCOMPLETE_DRAW_BUFFER";
    case 0x8CDC: // incomplete read buffer (desktop)
        return "INCOMPLETE_READ_BUFFER";
    case GL_FRAMEBUFFER_UNSUPPORTED:
        return "UNSUPPORTED";
    case GL_FRAMEBUFFER_INCOMPLETE_MULTISAMPLE:
        return "GL_FRAMEBUFFER_INCOMPLETE_MULTISAMPLE";
    default:
        return "unknown error";
    }
}

const char* AttachmentTypeName(GLint type)
{
    switch (type)
    {
    case GL_RENDERBUFFER:
        return "GL_RENDERBUFFER";
    case GL_TEXTURE:
        return "GL_TEXTURE";
    default:
        return "GL_NONE";
    }
}

// The per-unit cache arrays are indexed only after this check, so a negative or too large unit
// never reaches them.
bool ValidUnit(int unit)
{
    return unit >= 0 && unit < GLApi::kTextureUnitCount;
}
} // namespace

void GLApi::Enable(int capability)
{
    // Each capability index from 0 to 63 has its own bit: index 24 is 0x1000000. The index is this
    // program's own number and becomes a GL enum only in TranslateCapability.
    const uint64_t bit = uint64_t(1) << (capability & 63);
    if (m_CacheValid && (m_Capabilities & bit) != 0)
        return;
    m_Capabilities |= bit;
    gl.Enable(TranslateCapability(capability));
}

void GLApi::Disable(int capability)
{
    const uint64_t bit = uint64_t(1) << (capability & 63);
    // A clear bit counts as disabled only while the cache is valid. ResetGLState zeroes the mask,
    // yet its Disable calls still reach GL because it has marked the cache invalid.
    if (m_CacheValid && (m_Capabilities & bit) == 0)
        return;
    m_Capabilities &= ~bit;
    gl.Disable(TranslateCapability(capability));
}

GLuint GLApi::GenFramebuffer()
{
    GLuint name = 0;
    gl.GenFramebuffers(1, &name);
    return name;
}

// Index 0 is the draw binding and index 1 the read binding. A slot holding kNoName matches no real
// framebuffer, so the next bind goes through to GL.
void GLApi::BindFramebuffer(int index, GLuint name)
{
    index &= 1;
    if (m_CacheValid && m_Framebuffers[index] == name)
        return;
    const GLenum target = m_Tables.FramebufferTarget(index);
    gl.BindFramebuffer(target, name);
    m_Framebuffers[index] = name;
    // Without separate targets one binding serves both.
    if (target == GL_FRAMEBUFFER)
        m_Framebuffers[index ^ 1] = name;
}

// Completeness can only be asked of a bound framebuffer, so this one is bound for drawing,
// checked, and the earlier binding put back.
bool GLApi::CheckFramebufferStatus(GLuint name, bool report)
{
    const GLuint previous = m_Framebuffers[0];
    BindFramebuffer(0, name);
    const GLenum status = gl.CheckFramebufferStatus(GL_FRAMEBUFFER);
    // The description reads the attachments of whatever is bound, so it has to come before the
    // earlier framebuffer is restored.
    if (status != GL_FRAMEBUFFER_COMPLETE && report)
        DescribeIncompleteFramebuffer(status);
    // If the earlier binding was unknown there is nothing to restore, and the checked framebuffer
    // stays bound.
    if (previous != kNoName)
        BindFramebuffer(0, previous);
    return status == GL_FRAMEBUFFER_COMPLETE;
}

// Builds one log message from the status and the attachments of the currently bound framebuffer;
// empty attachments are left out. The caller must still have the failing framebuffer bound.
void GLApi::DescribeIncompleteFramebuffer(GLenum status)
{
    char line[256];
    std::snprintf(line, sizeof(line), "OPENGL ERROR, framebuffer fail: %s\nDetailed description:\n",
                  FramebufferStatusName(status));
    std::string text = line;
    auto describe = [&](GLenum attachment, const char* label)
    {
        GLint type = GL_NONE;
        GLint object = 0;
        gl.GetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment,
                                               GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
        // The name is asked for only when something is attached: on ES 2 that query on an empty
        // attachment is itself a GL error. Otherwise object stays 0 and the attachment is skipped.
        if (type != GL_NONE)
            gl.GetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment,
                                                   GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &object);
        if (object == 0)
            return;
        std::snprintf(line, sizeof(line), "%s Type:%s Value:%d\n", label, AttachmentTypeName(type), object);
        text += line;
    };
    // At least one colour attachment is examined, even without caps or with a reported limit of 0.
    // A limit of 4 covers attachments 0 to 3.
    const int colourAttachments = std::max(1, m_Caps != nullptr ? m_Caps->maxMRTs : 1);
    for (int i = 0; i < colourAttachments; ++i)
    {
        char label[32];
        std::snprintf(label, sizeof(label), "GL_COLOR_ATTACHMENT%d", i);
        describe(GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(i), label);
    }
    describe(GL_DEPTH_ATTACHMENT, "GL_DEPTH_ATTACHMENT");
    describe(GL_STENCIL_ATTACHMENT, "GL_STENCIL_ATTACHMENT");
    ReportLogMessage(text.c_str(), 0, "", 0, kLogModeError);
}

// Rebinds the fallback wherever the framebuffer is still bound, then deletes it. GL would
// otherwise drop the binding to 0 by itself and the cache would go on naming a deleted object.
void GLApi::DeleteFramebuffer(GLuint& name, GLuint fallback)
{
    if (name == 0 || name == kNoName)
        return;
    // A fallback equal to the framebuffer being deleted would match the cache in BindFramebuffer
    // and leave it bound, so 0 takes its place.
    const GLuint replacement = fallback == name ? 0 : fallback;
    if (m_Framebuffers[0] == name)
        BindFramebuffer(0, replacement);
    // Where one target serves both bindings, the bind above has already updated this slot and the
    // test fails.
    if (m_Framebuffers[1] == name)
        BindFramebuffer(1, replacement);
    gl.DeleteFramebuffers(1, &name);
    name = kNoName;
}

// Levels 1 to 4 use glDrawBuffers even for a single buffer, since ES has no glDrawBuffer. On other
// levels a count of 1 takes glDrawBuffer when it exists, and a count of 0 does nothing.
void GLApi::DrawBuffers(int count, const GLenum* buffers)
{
    const bool esLevel = m_Level >= 1 && m_Level <= 4;
    if ((count > 1 || esLevel) && gl.DrawBuffers != nullptr)
        gl.DrawBuffers(count, buffers);
    else if (gl.DrawBuffer != nullptr && count > 0)
        gl.DrawBuffer(buffers[0]);
}

GLuint GLApi::CreateRenderbuffer(int samples, int formatRow, int width, int height)
{
    GLuint name = 0;
    gl.GenRenderbuffers(1, &name);
    gl.BindRenderbuffer(GL_RENDERBUFFER, name);
    const GLenum internalFormat = static_cast<GLenum>(m_Tables.FormatRow(formatRow).internalFormat);
    // A request for several samples falls back to plain storage when multisampling is not
    // available, so the result may have fewer samples than asked for. Counts of 0 and 1 both mean
    // plain storage.
    if (samples > 1 && m_Caps->hasMultiSample && gl.RenderbufferStorageMultisample != nullptr)
        gl.RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, internalFormat, width, height);
    else
        gl.RenderbufferStorage(GL_RENDERBUFFER, internalFormat, width, height);
    // The renderbuffer binding is not cached; it is left at 0 after creation and before deletion.
    gl.BindRenderbuffer(GL_RENDERBUFFER, 0);
    return name;
}

void GLApi::DeleteRenderbuffer(GLuint& name)
{
    gl.BindRenderbuffer(GL_RENDERBUFFER, 0);
    gl.DeleteRenderbuffers(1, &name);
    name = kNoName;
}

// Returns false only for a unit out of range; a unit that is already active counts as success.
bool GLApi::SetActiveTextureUnit(int unit)
{
    if (!ValidUnit(unit))
        return false;
    if (m_CacheValid && m_ActiveUnit == unit)
        return true;
    gl.ActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    m_ActiveUnit = unit;
    return true;
}

// Answers from the cache without asking GL. kNoName means either that the unit is out of range or
// that its binding is unknown.
GLuint GLApi::GetBoundTexture(int unit) const
{
    return ValidUnit(unit) ? m_Textures[unit] : kNoName;
}

// False means the unit is out of range or the context has no sampler objects; a sampler that is
// already bound returns true without a GL call.
bool GLApi::BindSampler(int unit, GLuint sampler)
{
    if (!ValidUnit(unit) || gl.BindSampler == nullptr)
        return false;
    if (m_CacheValid && m_Samplers[unit] == sampler)
        return true;
    gl.BindSampler(static_cast<GLuint>(unit), sampler);
    m_Samplers[unit] = sampler;
    return true;
}

// Holds the sampling rules shared by sampler objects and textures. The callable receives each
// parameter name and value and decides which object they are written to.
template <typename SetParameter>
void GLApi::ApplySampling(SetParameter set, int filter, int wrap, int anisotropy, bool mipmapped) const
{
    const GLint wrapMode = static_cast<GLint>(TranslateWrapMode(wrap));
    set(GL_TEXTURE_WRAP_S, wrapMode);
    set(GL_TEXTURE_WRAP_T, wrapMode);
    // The third wrap axis is set only where 3D textures exist, as GL would reject the parameter
    // elsewhere.
    if (m_Caps->has3DTexture)
        set(GL_TEXTURE_WRAP_R, wrapMode);
    set(GL_TEXTURE_MAG_FILTER, static_cast<GLint>(TranslateMagFilter(filter)));
    set(GL_TEXTURE_MIN_FILTER, static_cast<GLint>(TranslateMinFilter(filter, mipmapped)));
    // The request is capped at the device limit: 16 on a device that allows 8 sets 8. A value of 0
    // or less leaves the parameter untouched.
    if (anisotropy > 0 && m_Caps->hasAnisoFilter)
        set(GL_TEXTURE_MAX_ANISOTROPY_EXT, std::min(anisotropy, m_Caps->maxAnisotropy));
}

// The minifying filter is chosen as for a texture without mipmaps. Needs a context with sampler
// objects, since the entry points are called without a check.
GLuint GLApi::CreateSampler(int filter, int wrap, int anisotropy)
{
    GLuint sampler = 0;
    gl.GenSamplers(1, &sampler);
    ApplySampling([&](GLenum name, GLint value) { gl.SamplerParameteri(sampler, name, value); }, filter, wrap,
                  anisotropy, false);
    return sampler;
}

// Writes to the texture bound to this dimension's target on the active unit, so the caller must
// select the unit and bind the texture first.
void GLApi::SetTextureParams(int dimension, int filter, int wrap, int anisotropy, float lodBias, bool hasMips,
                             int compareMode, int srgbMode)
{
    const GLenum target = m_Tables.TextureTarget(dimension);
    ApplySampling([&](GLenum name, GLint value) { gl.TexParameteri(target, name, value); }, filter, wrap,
                  anisotropy, hasMips);
    if (m_Caps->hasMipLevelBias)
        gl.TexParameterf(target, 0x8501 /* LOD bias (desktop) */, lodBias);
    if (m_Caps->hasNativeShadowMap)
    {
        // Mode 0 makes sampling return a depth comparison that passes when the reference is less
        // than or equal to the stored depth; mode 1 returns the stored value. Other modes leave
        // the setting as it was.
        if (compareMode == 0)
        {
            gl.TexParameteri(target, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
            gl.TexParameteri(target, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        }
        else if (compareMode == 1)
            gl.TexParameteri(target, GL_TEXTURE_COMPARE_MODE, GL_NONE);
    }
    // Mode 1 reads the stored sRGB values undecoded and mode 0 converts them to linear; other
    // values leave the texture's setting alone.
    if (m_Caps->gles.hasSRGBDecode && (srgbMode == 0 || srgbMode == 1))
        gl.TexParameteri(target, GL_TEXTURE_SRGB_DECODE_EXT,
                         srgbMode == 1 ? GL_SKIP_DECODE_EXT : GL_DECODE_EXT);
}

// Calls GL without consulting the cache, so it also works on a slot whose binding is unknown.
// ResetBufferBindings relies on this.
void GLApi::UnbindBuffer(int targetIndex)
{
    if (targetIndex < 0 || targetIndex >= kGLBufferTargetCount)
        return;
    gl.BindBuffer(m_Tables.BufferTarget(targetIndex), 0);
    m_Buffers[targetIndex] = 0;
}

// The element buffer is part of the vertex array's state, so a change here also marks the vertex
// input dirty.
void GLApi::BindElementArrayBuffer(GLuint buffer)
{
    if (m_CacheValid && m_Buffers[kGLBufferElementArray] == buffer)
        return;
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
    m_Buffers[kGLBufferElementArray] = buffer;
    vertexInputDirty = true;
}

// Finds the cache slot for an indexed binding point, or null when the kind or index is out of
// range. Loops that stay within kIndexedBindingCounts can use the result without a null test.
GLuint* GLApi::IndexedSlot(IndexedBufferKind kind, int index)
{
    if (kind < 0 || kind >= kIndexedBufferKindCount || index < 0 || index >= kIndexedBindingCounts[kind])
        return nullptr;
    // The order must match IndexedBufferKind, because the kind is used directly as the index.
    GLuint* const points[] = {m_UniformPoints, m_TransformFeedbackPoints, m_StorageBufferPoints,
                              m_AtomicCounterPoints};
    return points[kind] + index;
}

bool GLApi::BindBufferBase(IndexedBufferKind kind, int index, GLuint buffer)
{
    GLuint* slot = IndexedSlot(kind, index);
    if (slot == nullptr || gl.BindBufferBase == nullptr)
        return false;
    if (m_CacheValid && *slot == buffer)
        return true;
    // The indexed targets follow kGLBufferUniform in the order of the kinds: kind 0 is
    // kGLBufferUniform itself and kind 2 is two entries further on.
    gl.BindBufferBase(m_Tables.BufferTarget(kGLBufferUniform + static_cast<int>(kind)),
                      static_cast<GLuint>(index), buffer);
    *slot = buffer;
    return true;
}

GLuint GLApi::GetBoundBufferBase(IndexedBufferKind kind, int index) const
{
    // The cast only lets a const method share the lookup; the slot is read and not changed.
    GLuint* slot = const_cast<GLApi*>(this)->IndexedSlot(kind, index);
    return slot != nullptr ? *slot : kNoName;
}

// Leaves the new buffer bound to the target. With null data GL reserves the storage and its
// contents stay undefined.
GLuint GLApi::CreateBuffer(int targetIndex, GLsizeiptr size, const void* data, GLenum usage)
{
    GLuint buffer = 0;
    gl.GenBuffers(1, &buffer);
    BindBuffer(targetIndex, buffer);
    gl.BufferData(m_Tables.BufferTarget(targetIndex), size, data, usage);
    return buffer;
}

// Takes the buffer out of the cached bindings before deleting it. A slot that kept the old name
// would match a later buffer given the same name, and the bind that buffer needs would be skipped.
void GLApi::DeleteBuffer(GLuint& buffer)
{
    if (buffer == 0 || buffer == kNoName)
        return;
    for (int target = 0; target < kGLBufferTargetCount; ++target)
    {
        // Targets from kGLBufferUniform on are passed over here; their indexed points are searched
        // in the loop below.
        if (m_Buffers[target] != buffer || target >= kGLBufferUniform)
            continue;
        // The element buffer goes through its own function so that the vertex input is marked
        // dirty as well.
        if (target == kGLBufferElementArray)
            BindElementArrayBuffer(0);
        else
            BindBuffer(target, 0);
    }
    for (int kind = 0; kind < kIndexedBufferKindCount; ++kind)
        for (int index = 0; index < kIndexedBindingCounts[kind]; ++index)
            if (*IndexedSlot(IndexedBufferKind(kind), index) == buffer)
                BindBufferBase(IndexedBufferKind(kind), index, 0);
    // GL detaches it from the bound vertex array's attributes: a buffer made
    // later under the same name must be attached again.
    for (AttributePointer& pointer : m_AttributePointers)
        if (pointer.buffer == buffer)
            pointer.buffer = kNoName;
    gl.DeleteBuffers(1, &buffer);
    buffer = kNoName;
}

// Gives the buffer new storage of this size under the same name, replacing the old contents, and
// leaves it bound to the target.
void GLApi::BufferData(GLuint buffer, int targetIndex, GLsizeiptr size, const void* data, GLenum usage)
{
    BindBuffer(targetIndex, buffer);
    gl.BufferData(m_Tables.BufferTarget(targetIndex), size, data, usage);
}

// Overwrites part of the existing storage; GL rejects a range that runs past the size the buffer
// was last given.
void GLApi::BufferSubData(GLuint buffer, int targetIndex, GLintptr offset, GLsizeiptr size, const void* data)
{
    BindBuffer(targetIndex, buffer);
    gl.BufferSubData(m_Tables.BufferTarget(targetIndex), offset, size, data);
}

// Returns null when mapping is not supported, and GL also returns null when the mapping fails, so
// the caller has to test the pointer.
void* GLApi::MapBufferRange(GLuint buffer, int targetIndex, GLintptr offset, GLsizeiptr size,
                            GLbitfield access)
{
    if (gl.MapBufferRange == nullptr)
        return nullptr;
    BindBuffer(targetIndex, buffer);
    return gl.MapBufferRange(m_Tables.BufferTarget(targetIndex), offset, size, access);
}

void GLApi::UnmapBuffer(GLuint buffer, int targetIndex)
{
    if (gl.UnmapBuffer == nullptr)
        return;
    // GL unmaps whatever is bound to the target, and another buffer may have been bound there
    // since the mapping, so this one is bound again.
    BindBuffer(targetIndex, buffer);
    gl.UnmapBuffer(m_Tables.BufferTarget(targetIndex));
}

void GLApi::CopyBufferSubData(GLuint destination, GLuint source, GLintptr sourceOffset,
                              GLintptr destinationOffset, GLsizeiptr size)
{
    // The two copy targets exist for this purpose, so the array and element bindings used for
    // drawing are not disturbed. If source and destination are the same buffer, GL requires that
    // the two ranges do not overlap.
    BindBuffer(kGLBufferCopyWrite, destination);
    BindBuffer(kGLBufferCopyRead, source);
    gl.CopyBufferSubData(GL_COPY_READ_BUFFER, GL_COPY_WRITE_BUFFER, sourceOffset, destinationOffset, size);
}

// Returns 0 when vertex array objects are not supported, which DeleteVertexArray accepts.
GLuint GLApi::GenVertexArray()
{
    GLuint name = 0;
    if (gl.GenVertexArrays != nullptr)
        gl.GenVertexArrays(1, &name);
    return name;
}

void GLApi::DeleteVertexArray(GLuint& name)
{
    if (gl.DeleteVertexArrays != nullptr && name != 0)
        gl.DeleteVertexArrays(1, &name);
    // GL goes back to vertex array 0 when the bound one is deleted, and the cache follows. The
    // caller's handle becomes 0 here, not kNoName.
    if (m_VertexArray == name)
        m_VertexArray = 0;
    name = 0;
}

void GLApi::BindVertexArray(GLuint name)
{
    if (gl.BindVertexArray == nullptr || (m_CacheValid && m_VertexArray == name))
        return;
    gl.BindVertexArray(name);
    m_VertexArray = name;
    // Must follow the bind, because the calls that disable attributes act on the vertex array
    // bound at that moment.
    ResetVertexArrayState();
}

void GLApi::ResetVertexArrayState()
{
    // Enabled arrays, their pointers and the element buffer belong to the
    // bound vertex array object: what the cache knew was of another one.
    for (int location = 0; location < std::min(m_Caps->gles.maxVertexAttributes, 32); ++location)
        gl.DisableVertexAttribArray(static_cast<GLuint>(location));
    m_EnabledAttributes = 0;
    std::fill(std::begin(m_AttributePointers), std::end(m_AttributePointers), AttributePointer{});
    // Marked unknown, not 0, so that the next BindElementArrayBuffer reaches GL even when it asks
    // for 0.
    m_Buffers[kGLBufferElementArray] = kNoName;
    vertexInputDirty = true;
}

// Enables the location if needed, then sends the pointer only when its buffer, layout or offset
// differs from the cached record. The limit of 32 locations matches the bits of
// m_EnabledAttributes.
void GLApi::SetVertexAttrib(int location, GLuint buffer, int kind, int components, int format, int stride,
                            uintptr_t offset)
{
    if (location < 0 || location >= 32)
        return;
    const uint32_t bit = 1u << location;
    if (!m_CacheValid || (m_EnabledAttributes & bit) == 0)
    {
        gl.EnableVertexAttribArray(static_cast<GLuint>(location));
        m_EnabledAttributes |= bit;
    }
    const AttributePointer record = {stride, static_cast<uint32_t>(offset), buffer,
                                     PackVertexAttribute(kind, components, format)};
    if (m_CacheValid && m_AttributePointers[location] == record)
        return;
    m_AttributePointers[location] = record;
    // GL stores the buffer bound to the array target at the moment the pointer is set, so this
    // bind must come before the pointer call.
    BindBuffer(kGLBufferArray, buffer);
    const GLenum type = m_Tables.VertexComponentType(format);
    const void* pointer = reinterpret_cast<const void*>(offset);
    // Kind 0 converts integers to floats as they are, kind 1 scales them to the unit range and
    // kind 2 keeps them integers. An unsigned byte of 255 reaches the shader as 255.0, 1.0 or 255
    // respectively.
    if (kind == 0 || kind == 1)
        gl.VertexAttribPointer(static_cast<GLuint>(location), components, type,
                               kind == 1 ? GL_TRUE : GL_FALSE, stride, pointer);
    else if (kind == 2)
        gl.VertexAttribIPointer(static_cast<GLuint>(location), components, type, stride, pointer);
}

void GLApi::DisableVertexAttrib(int location)
{
    if (location < 0 || location >= 32)
        return;
    const uint32_t bit = 1u << location;
    if (m_CacheValid && (m_EnabledAttributes & bit) == 0)
        return;
    gl.DisableVertexAttribArray(static_cast<GLuint>(location));
    m_EnabledAttributes &= ~bit;
}

void GLApi::SetConstantVertexAttrib(int location, const float (&values)[4])
{
    if (location < 0 || location >= 32)
        return;
    // GL uses the constant only while the location's array is disabled. The value itself is not
    // cached and is sent on each call.
    DisableVertexAttrib(location);
    gl.VertexAttrib4f(static_cast<GLuint>(location), values[0], values[1], values[2], values[3]);
}

void GLApi::DisableVertexAttribs(uint32_t locations)
{
    // With a valid cache, locations already disabled are dropped from the mask first.
    if (m_CacheValid)
        locations &= m_EnabledAttributes;
    // Takes the lowest set bit and then clears it: 0x14 disables location 2, becomes 0x10,
    // disables location 4 and ends at 0.
    for (; locations != 0; locations &= locations - 1)
        DisableVertexAttrib(std::countr_zero(locations));
}

// The patches flag is stored for DrawMode. A call for the program already in use returns before
// storing it, so a given program must be passed with the same flag each time.
void GLApi::UseProgram(GLuint program, bool hasPatches)
{
    if (m_CacheValid && m_Program == program)
        return;
    gl.UseProgram(program);
    m_Program = program;
    m_ProgramHasPatches = hasPatches;
}

// Mode 0 hands queued commands to the driver without waiting, mode 1 blocks until they have
// finished, and other values do nothing.
void GLApi::Submit(int mode)
{
    if (mode == 0)
        gl.Flush();
    else if (mode == 1)
        gl.Finish();
}

GLenum GLApi::DrawMode(int topology) const
{
    // A program with tessellation stages draws patches whatever was asked.
    return m_ProgramHasPatches ? GL_PATCHES : TranslateTopology(topology);
}

void GLApi::DrawArrays(int topology, int first, int count, int instances)
{
    const GLenum mode = DrawMode(topology);
    // An instance count of 0 or 1 takes the plain call and draws once; so does a larger count
    // where instancing is not available.
    if (instances > 1 && m_Caps->hasInstancing && gl.DrawArraysInstanced != nullptr)
        gl.DrawArraysInstanced(mode, first, count, instances);
    else
        gl.DrawArrays(mode, first, count);
}

// Captures the vertices of one non-instanced draw. The program and the transform feedback buffers
// must be bound beforehand, because GL refuses to begin without them.
void GLApi::DrawArraysTransformFeedback(int topology, int count)
{
    if (gl.BeginTransformFeedback == nullptr)
        return;
    gl.BeginTransformFeedback(TranslateTopology(topology));
    DrawArrays(topology, 0, count, 1);
    gl.EndTransformFeedback();
}

// The offset is in bytes into the buffer bound to the indirect draw target, which the caller must
// have bound.
void GLApi::DrawArraysIndirect(int topology, uintptr_t offset)
{
    if (gl.DrawArraysIndirect == nullptr)
        return;
    const GLenum mode = DrawMode(topology);
    gl.DrawArraysIndirect(mode, reinterpret_cast<const void*>(offset));
}

// Indices are 16 bits wide and the offset is in bytes into the bound element buffer, so starting
// at index 6 means an offset of 12.
void GLApi::DrawElements(int topology, uintptr_t offset, int count, int baseVertex, int instances)
{
    const GLenum mode = DrawMode(topology);
    const void* indices = reinterpret_cast<const void*>(offset);
    const bool instanced = instances > 1 && m_Caps->hasInstancing;
    // GL adds the base vertex to each index: with a base of 100, index 3 reads vertex 103. The
    // value reaches GL only through these two calls; the ones below do not carry it.
    if (baseVertex != 0 && m_Caps->gles.hasDrawBaseVertex)
    {
        if (instanced && gl.DrawElementsInstancedBaseVertex != nullptr)
            return gl.DrawElementsInstancedBaseVertex(mode, count, GL_UNSIGNED_SHORT, indices, instances,
                                                      baseVertex);
        if (!instanced && gl.DrawElementsBaseVertex != nullptr)
            return gl.DrawElementsBaseVertex(mode, count, GL_UNSIGNED_SHORT, indices, baseVertex);
    }
    if (instanced && gl.DrawElementsInstanced != nullptr)
        gl.DrawElementsInstanced(mode, count, GL_UNSIGNED_SHORT, indices, instances);
    else
        gl.DrawElements(mode, count, GL_UNSIGNED_SHORT, indices);
}

// The colour is read only when its flag is set. GL applies the scissor and the write masks to a
// clear, so after ResetGLState, which turns depth writing off, a depth clear changes nothing until
// the depth mask is opened again.
void GLApi::Clear(GLbitfield flags, const float color[4], float depth, int stencil)
{
    if (flags == 0)
        return;
    if ((flags & GL_COLOR_BUFFER_BIT) != 0)
        gl.ClearColor(color[0], color[1], color[2], color[3]);
    if ((flags & GL_DEPTH_BUFFER_BIT) != 0)
    {
        // ES takes the depth as a float; desktop contexts without that entry point use the double
        // version.
        if (gl.ClearDepthf != nullptr)
            gl.ClearDepthf(depth);
        else if (gl.ClearDepth != nullptr)
            gl.ClearDepth(depth);
    }
    if ((flags & GL_STENCIL_BUFFER_BIT) != 0)
        gl.ClearStencil(stencil);
    gl.Clear(flags);
}

// The whole state and the reference are compared together, because GL takes the reference in the
// same call as the compare function and read mask.
void GLApi::SetStencilState(const StencilState& state, int reference)
{
    if (m_CacheValid && m_HasStencilState && m_StencilState == state && m_StencilReference == reference)
        return;
    m_HasStencilState = true;
    m_StencilState = state;
    m_StencilReference = reference;
    constexpr int kStencilTest = 24;
    if (state.enabled != 0)
        Enable(kStencilTest);
    else
        Disable(kStencilTest);
    auto face = [&](GLenum side, int compare, int pass, int fail, int depthFail)
    {
        gl.StencilFuncSeparate(side, TranslateCompareFunction(compare), reference, state.readMask);
        // GL expects the operations in the order stencil fail, depth fail, pass, while this lambda
        // takes pass first.
        gl.StencilOpSeparate(side, TranslateStencilOperation(fail), TranslateStencilOperation(depthFail),
                             TranslateStencilOperation(pass));
    };
    if (m_Caps->hasTwoSidedStencil)
    {
        face(GL_FRONT, state.frontCompare, state.frontPass, state.frontFail, state.frontDepthFail);
        face(GL_BACK, state.backCompare, state.backPass, state.backFail, state.backDepthFail);
    }
    else
    {
        // Without two-sided stencil the front settings apply to both faces and the back settings
        // are ignored.
        gl.StencilFunc(TranslateCompareFunction(state.frontCompare), reference, state.readMask);
        gl.StencilOp(TranslateStencilOperation(state.frontFail),
                     TranslateStencilOperation(state.frontDepthFail),
                     TranslateStencilOperation(state.frontPass));
    }
    // One write mask serves both faces.
    gl.StencilMask(state.writeMask);
}

void GLApi::SetWireframe(bool on)
{
    if (!m_Caps->gles.hasPolygonMode || gl.PolygonMode == nullptr || (m_CacheValid && m_Wireframe == on))
        return;
    // Polygon offset has a separate switch for lines, so it is turned on and off together with the
    // line mode.
    constexpr int kPolygonOffsetLine = 12;
    if (on)
        Enable(kPolygonOffsetLine);
    else
        Disable(kPolygonOffsetLine);
    gl.PolygonMode(GL_FRONT_AND_BACK, on ? 0x1B01 /* line */ : 0x1B02 /* fill */);
    m_Wireframe = on;
}

void GLApi::SetObjectLabel(int kind, GLuint name, GLsizei length, const char* text)
{
    if (!m_Caps->gles.hasDebugLabel)
        return;
    if (m_Caps->gles.hasDebugOutput && gl.ObjectLabel != nullptr)
        gl.ObjectLabel(m_Tables.ObjectLabelKind(kind), name, length, text);
    else if (gl.LabelObjectEXT != nullptr)
        gl.LabelObjectEXT(m_Tables.ObjectLabelKind(kind), name, length, text);
}

// When no label function is available, length and text are left untouched, so the caller should
// initialise them.
void GLApi::GetObjectLabel(int kind, GLuint name, GLsizei size, GLsizei* length, char* text)
{
    if (!m_Caps->gles.hasDebugLabel)
        return;
    if (m_Caps->gles.hasDebugOutput && gl.GetObjectLabel != nullptr)
        gl.GetObjectLabel(m_Tables.ObjectLabelKind(kind), name, size, length, text);
    else if (gl.GetObjectLabelEXT != nullptr)
        gl.GetObjectLabelEXT(m_Tables.ObjectLabelKind(kind), name, size, length, text);
}

// Mode 0 turns culling off, 1 culls front faces and any other value culls back faces.
void GLApi::SetCullMode(int mode)
{
    if (m_CacheValid && m_CullMode == mode)
        return;
    m_CullMode = mode;
    constexpr int kCullFace = 2;
    if (mode == 0)
        return Disable(kCullFace);
    gl.CullFace(mode == 1 ? GL_FRONT : GL_BACK);
    Enable(kCullFace);
}

// Unbinds the buffer targets this context supports and marks the rest unknown. Targets are tested
// against the caps first because GL raises an error for a target it does not know.
void GLApi::ResetBufferBindings()
{
    std::fill(std::begin(m_Buffers), std::end(m_Buffers), kNoName);
    const GLESCaps& gles = m_Caps->gles;
    for (int target : {kGLBufferArray, kGLBufferElementArray})
        UnbindBuffer(target);
    if (gles.hasQueryBufferObject)
        UnbindBuffer(kGLBufferQuery);
    if (gles.hasIndirectParameters)
        UnbindBuffer(kGLBufferParameter);
    if (gles.hasDrawIndirect)
        UnbindBuffer(kGLBufferDrawIndirect);
    if (gles.hasCopyBuffer)
    {
        UnbindBuffer(kGLBufferCopyRead);
        UnbindBuffer(kGLBufferCopyWrite);
    }
    if (m_Caps->hasComputeShaders)
        UnbindBuffer(kGLBufferDispatchIndirect);
    // Binding points the driver offers for each kind, in the order of IndexedBufferKind; 0 where
    // the feature is missing, so that no GL call is made for it.
    const int counts[kIndexedBufferKindCount] = {
        gles.hasUniformBuffers ? gles.maxUniformBufferBindings : 0,
        m_Caps->hasTransformFeedback ? gles.maxTransformFeedbackBuffers : 0,
        m_Caps->hasComputeShaders ? gles.maxStorageBufferBindings : 0,
        m_Caps->hasComputeShaders ? gles.maxAtomicCounterBufferBindings : 0};
    for (int kind = 0; kind < kIndexedBufferKindCount; ++kind)
    {
        for (int index = 0; index < kIndexedBindingCounts[kind]; ++index)
        {
            GLuint* slot = IndexedSlot(IndexedBufferKind(kind), index);
            // The cache may have more slots than the driver allows: with a limit of 8, only
            // indices 0 to 7 are unbound. The slots are then marked unknown, so the next
            // BindBufferBase on any of them goes through.
            if (index < counts[kind] && gl.BindBufferBase != nullptr)
                gl.BindBufferBase(m_Tables.BufferTarget(kGLBufferUniform + kind), static_cast<GLuint>(index),
                                  0);
            *slot = kNoName;
        }
    }
}

// Marks buffer bindings as unknown without unbinding them in GL, so that each is set again on its
// next use. The vertex array is then bound anew and its attributes are disabled.
void GLApi::ForgetBufferBindings(GLuint contextVertexArray)
{
    std::fill(std::begin(m_Buffers), std::end(m_Buffers), kNoName);
    for (int kind = 0; kind < kIndexedBufferKindCount; ++kind)
        for (int index = 0; index < kIndexedBindingCounts[kind]; ++index)
            *IndexedSlot(IndexedBufferKind(kind), index) = kNoName;
    // Without this, BindVertexArray would return early when the requested array is the one already
    // cached, and the attribute state would not be reset.
    m_VertexArray = kNoName;
    if (gl.BindVertexArray != nullptr)
        BindVertexArray(contextVertexArray);
    else
        ResetVertexArrayState();
}

// Puts the context into a fixed starting state and brings the cache into line with it. The order
// matters: the cache is off throughout, and bindings are marked unknown before they are set.
void GLApi::ResetGLState(GLuint defaultFramebuffer, GLuint contextVertexArray)
{
    RecordCreatingContext();
    // Makes the setters below call GL even where the cache seems to match, since its contents may
    // not describe this context.
    m_CacheValid = false;
    m_Capabilities = 0;
    const GLESCaps& gles = m_Caps->gles;
    const bool desktop = m_Level >= 6;
    for (int capability :
         {6 /* depth test */, 0 /* blend */, 24 /* stencil */, 11 /* offset fill */, 23 /* scissor */})
        Disable(capability);
    // Index 8 is the framebuffer sRGB switch that BlitFramebuffer also turns off during a copy.
    if (gles.hasSRGBWriteControl)
        Disable(8);
    Enable(7); // dither
    if (desktop && m_Caps->hasMultiSample)
        Enable(10);
    if (desktop)
        Enable(25); // seamless cube maps

    gl.DepthFunc(GL_NEVER);
    gl.DepthMask(GL_FALSE);
    gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl.BlendFuncSeparate(GL_ONE, GL_ZERO, GL_ONE, GL_ZERO);
    gl.BlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
    for (GLenum face : {GL_FRONT, GL_BACK})
    {
        gl.StencilFuncSeparate(face, GL_ALWAYS, 0, 0xFF);
        gl.StencilOpSeparate(face, GL_KEEP, GL_KEEP, GL_KEEP);
    }
    gl.StencilMask(0xFF);
    // The stencil calls above bypass SetStencilState, so its record is dropped and the next
    // request is sent in full.
    m_HasStencilState = false;
    // No real mode is -1, so the value left from before cannot match.
    m_CullMode = -1;
    SetCullMode(2);
    gl.FrontFace(GL_CW);
    if (gles.hasPolygonMode && gl.PolygonMode != nullptr)
        gl.PolygonMode(GL_FRONT_AND_BACK, 0x1B02 /* fill */);
    m_Wireframe = false;

    // Units without a sampler call below stay unknown; only those actually unbound are recorded as
    // 0.
    std::fill(std::begin(m_Samplers), std::end(m_Samplers), kNoName);
    if (gles.hasSamplerObjects && gl.BindSampler != nullptr)
        for (int unit = 0; unit < std::min(m_Caps->maxTextureUnits, kTextureUnitCount); ++unit)
        {
            gl.BindSampler(static_cast<GLuint>(unit), 0);
            m_Samplers[unit] = 0;
        }

    ResetBufferBindings();

    gl.UseProgram(0);
    m_Program = 0;
    m_ProgramHasPatches = false;
    m_ActiveUnit = -1;
    // Counts down so that unit 0 is the last one handled.
    for (int unit = std::min(m_Caps->maxTextureUnits, kTextureUnitCount) - 1; unit >= 0; --unit)
        BindTexture(unit, 0, 2);

    // Row length is not part of core ES 2, so the lowest levels skip it.
    if (m_Level >= 2)
        gl.PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // Rows are packed without padding: three RGB pixels of one byte per channel take 9 bytes,
    // where GL's default alignment of 4 would make it 12.
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);

    m_Framebuffers[0] = m_Framebuffers[1] = kNoName;
    BindFramebuffer(0, defaultFramebuffer);
    // With a shared target the bind above has set both slots, and a second bind would replace the
    // default framebuffer.
    if (m_Tables.FramebufferTarget(1) != GL_FRAMEBUFFER)
        BindFramebuffer(1, 0);

    m_VertexArray = kNoName;
    if (gl.BindVertexArray != nullptr)
        BindVertexArray(contextVertexArray);
    else
        ResetVertexArrayState();
    // Set last, once the state above has been sent; from here on a request that matches the cache
    // is skipped.
    m_CacheValid = true;
}
