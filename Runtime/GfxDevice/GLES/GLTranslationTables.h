#pragma once

#include "Runtime/GfxDevice/GLES/GLHeaders.h"

#include <cstdint>

struct GraphicsCaps;

// The marker in a table cell the level or device cannot serve: an invalid
// enum, so a GL call made with it fails visibly.
constexpr GLenum kGLInvalidEnum = 0xBEEFBEEF;

// One GL format the engine stores textures and surfaces in.
struct GLFormatRow
{
    int32_t internalFormat;
    int32_t format;
    int32_t type;
    int32_t flags;
    int32_t layout; // channel layout code
    int32_t size;   // bytes per pixel, or per block for compressed rows
};

enum GLFormatFlags : int32_t
{
    kGLFormatCompressed = 0x1,
    kGLFormatDropsSmallBlockMips = 0x2,
    kGLFormatUsesStorage = 0x4,
    kGLFormatDepth = 0x8,
    kGLFormatStencil = 0x10,
    kGLFormatFloat = 0x20,
    kGLFormatHalf = 0x40,
    kGLFormatInteger = 0x80,
};

constexpr int kGLFormatRowCount = 73;

// Engine enum -> GL value. An index outside a table answers the marker.
GLenum TranslateCompareFunction(int function);
GLenum TranslateStencilOperation(int operation);
GLenum TranslateBlendFactor(int factor);
GLenum TranslateBlendEquation(int equation);
GLenum TranslateShaderStage(int stage);
int ShaderStageOfGLType(GLenum type); // the marker (as int) for an unknown type
const char* ShaderStageName(int stage);
GLenum TranslateTopology(int topology);
GLenum TranslateReadDrawBuffer(int buffer);
GLenum TranslateMagFilter(int filter);
GLenum TranslateMinFilter(int filter, bool mipmapped);
GLenum TranslateWrapMode(int wrap);
GLbitfield TranslateBlitMask(int selector);
GLenum TranslateCapability(int capability);
GLbitfield TranslateMemoryBarrier(int barrier);
GLenum TranslateBufferUsage(int usage);
// kind 0-3, components 1-4, vertex format 0-4, packed into the bits an
// attribute pointer record compares.
uint32_t PackVertexAttribute(int kind, int components, int format);

enum GLBufferTargetIndex : int
{
    kGLBufferElementArray = 0,
    kGLBufferArray = 1,
    kGLBufferCopyWrite = 2,
    kGLBufferCopyRead = 3,
    kGLBufferPixelPack = 4,
    kGLBufferPixelUnpack = 5,
    kGLBufferDispatchIndirect = 6,
    kGLBufferDrawIndirect = 7,
    kGLBufferParameter = 8,
    kGLBufferQuery = 9,
    kGLBufferUniform = 10,
    kGLBufferTransformFeedback = 11,
    kGLBufferShaderStorage = 12,
    kGLBufferAtomicCounter = 13,
    kGLBufferTargetCount = 14,
};

// The tables that depend on the capabilities and the GL level, built at
// GLApi's initialisation.
class GLTranslationTables
{
public:
    void Init(const GraphicsCaps& caps, int level);

    GLenum FramebufferTarget(int index) const { return m_FramebufferTargets[index & 1]; }
    // 2 2D, 3 3D, 4 cube; the marker for other dimensions. Inline: every
    // bind translates its target.
    GLenum TextureTarget(int dimension) const
    {
        return static_cast<unsigned>(dimension) < 5 ? m_TextureTargets[dimension] : kGLInvalidEnum;
    }
    GLenum BufferTarget(int index) const
    {
        return static_cast<unsigned>(index) < kGLBufferTargetCount ? m_BufferTargets[index] : kGLInvalidEnum;
    }
    GLenum VertexComponentType(int format) const;
    GLenum ObjectLabelKind(int kind) const;

    const GLFormatRow& FormatRow(int row) const;
    int TextureFormatRow(int textureFormat, bool sRGB) const;
    int RenderTextureFormatRow(int renderTextureFormat, bool sRGB) const;
    int DepthFormatRow(int depthFormat) const;
    int RowOfInternalFormat(GLenum internalFormat) const;
    bool FormatHasStencil(int row) const;
    bool FormatIsFloat(int row) const;
    bool FormatIsInteger(int row) const;

private:
    GLenum m_FramebufferTargets[2] = {GL_FRAMEBUFFER, GL_FRAMEBUFFER};
    GLenum m_TextureTargets[5] = {kGLInvalidEnum, kGLInvalidEnum, GL_TEXTURE_2D, kGLInvalidEnum,
                                  GL_TEXTURE_CUBE_MAP};
    GLenum m_BufferTargets[kGLBufferTargetCount] = {
        GL_ELEMENT_ARRAY_BUFFER,     GL_ARRAY_BUFFER,         GL_COPY_WRITE_BUFFER,  GL_COPY_READ_BUFFER,
        GL_PIXEL_PACK_BUFFER,        GL_PIXEL_UNPACK_BUFFER,  GL_DISPATCH_INDIRECT_BUFFER,
        GL_DRAW_INDIRECT_BUFFER,     0x80EE /* parameter */,  0x9192 /* query */,    GL_UNIFORM_BUFFER,
        GL_TRANSFORM_FEEDBACK_BUFFER, GL_SHADER_STORAGE_BUFFER, GL_ATOMIC_COUNTER_BUFFER};
    GLenum m_HalfFloatType = GL_HALF_FLOAT;
    GLFormatRow m_Rows[kGLFormatRowCount] = {};
};
