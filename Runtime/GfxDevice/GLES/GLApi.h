#pragma once

#include "Runtime/GfxDevice/GLES/GLFunctions.h"
#include "Runtime/GfxDevice/GLES/GLRect.h"
#include "Runtime/GfxDevice/GLES/GLTranslationTables.h"

#include <cstdint>
#include <string>
#include <thread>

struct GraphicsCaps;

// Resolves one GL name; `extensionConfirmed` tells that QueryExtension
// answered yes for the extension the name belongs to.
using GLEntryPointLookup = void* (*)(const char* name, bool extensionConfirmed);

// Every GL call of the engine goes through this object: its table of entry
// points (looked up by name, so the engine runs on whatever the driver
// exports, and replaceable by tests), the extension queries and the cached
// GL state. Owned by the GLES device; CurrentGLApi reaches it without one.
class GLApi
{
public:
    GLApi();
    // Unpublishes itself, so CurrentGLApi never points at a destroyed object.
    ~GLApi();
    GLApi(const GLApi&) = delete;
    GLApi& operator=(const GLApi&) = delete;

    // Needs the context current. Fills the table through `lookup` (the
    // platform's lookup when null), detects the capabilities into `caps` and
    // builds the per-device tables. False, with every missing name reported,
    // when the context lacks an entry point the level's core set requires.
    bool Init(GraphicsCaps& caps, int level, GLEntryPointLookup lookup = nullptr);

    // False for every name under "-no-extensions".
    bool QueryExtension(const char* name) const;
    std::string GetExtensionString() const;
    // 0 vendor, 1 renderer, 2 version, 3 extensions; "" when GL has none.
    std::string GetString(int which) const;
    int GetIntegerv(GLenum name) const;

    // --- Cached state. Every wrapper compares with the cache and skips the GL
    // call when nothing would change; the cache is trusted only after
    // ResetGLState. Units and binding points past the caches are refused.

    // Issues every default explicitly, then trusts the cache. The default
    // framebuffer and vertex array are the current context's own.
    void ResetGLState(GLuint defaultFramebuffer, GLuint contextVertexArray);
    // After GL calls made outside the cache: no buffer binding is known any
    // more, and the context's vertex array is bound again with every array
    // off and no pointer known, so the next vertex input is specified whole.
    void ForgetBufferBindings(GLuint contextVertexArray);
    bool IsCacheValid() const { return m_CacheValid; }

    // Engine capability indexes (see TranslateCapability).
    void Enable(int capability);
    void Disable(int capability);
    bool IsEnabled(int capability) const
    {
        return (m_Capabilities & (uint64_t(1) << (capability & 63))) != 0;
    }
    // Lines instead of filled polygons, where the API has polygon modes.
    void SetWireframe(bool on);

    GLuint GenFramebuffer();
    // 0 draw, 1 read.
    GLuint GetBoundFramebuffer(int index) const { return m_Framebuffers[index & 1]; }
    void BindFramebuffer(int index, GLuint name);
    // Binds `name` for drawing, reads its status and restores the binding;
    // an incomplete framebuffer is described in the log when `report`.
    bool CheckFramebufferStatus(GLuint name, bool report);
    // Ignores 0 and -1. A bound framebuffer is replaced by `fallback` (0 when
    // the fallback is the framebuffer itself). `name` becomes -1.
    void DeleteFramebuffer(GLuint& name, GLuint fallback);
    // Copies a rectangle between framebuffers (mask selector 0 colour, 1
    // depth, 2 stencil, 3 colour and depth); `sourceBuffer` 1 keeps the
    // source's read buffer. A scaled copy out of a multisampled source goes
    // through `intermediate` where the driver cannot scale a resolve.
    // Every binding is as it was afterwards.
    void BlitFramebuffer(GLuint source, int sourceBuffer, GLuint destination, GLuint intermediate,
                         const GLRect& from, const GLRect& to, int maskSelector);
    // A same-size copy of (0, 0, width, height), where blits exist.
    void CopyFramebuffer(GLuint source, int sourceBuffer, GLuint destination, int width, int height,
                         int maskSelector);
    void DrawBuffers(int count, const GLenum* buffers);
    GLuint CreateRenderbuffer(int samples, int formatRow, int width, int height);
    void DeleteRenderbuffer(GLuint& name);

    bool SetActiveTextureUnit(int unit);
    // Dimension 2 2D, 3 3D, 4 cube. Inline, as every draw binds.
    bool BindTexture(int unit, GLuint texture, int dimension)
    {
        if (static_cast<unsigned>(unit) >= kTextureUnitCount)
            return false;
        if (m_CacheValid && m_ActiveUnit == unit && m_Textures[unit] == texture &&
            m_TextureDimensions[unit] == dimension)
            return true;
        SetActiveTextureUnit(unit);
        gl.BindTexture(m_Tables.TextureTarget(dimension), texture);
        m_Textures[unit] = texture;
        m_TextureDimensions[unit] = dimension;
        return true;
    }
    GLuint GetBoundTexture(int unit) const;
    int GetBoundTextureDimension(int unit) const
    {
        return static_cast<unsigned>(unit) < kTextureUnitCount ? m_TextureDimensions[unit] : 2;
    }
    bool BindSampler(int unit, GLuint sampler);
    GLuint CreateSampler(int filter, int wrap, int anisotropy);

    // --- Textures. Each operation binds the texture on the active unit and
    // restores that unit's binding afterwards. Face -1: the dimension's own
    // target, else the cube face 0-5.
    GLuint CreateTexture(int dimension, int formatRow, int mipCount, int width, int height, int depth);
    // Levels smaller than one block of the format are never allocated; an
    // immutable texture is left as it is. Returns the levels allocated.
    int AllocateTextureStorage(GLuint texture, int dimension, int formatRow, int mipCount, int width,
                               int height, int depth);
    void UploadTextureImage(GLuint texture, int dimension, int face, int formatRow, int level, int width,
                            int height, int depth, int imageSize, const void* data);
    void UploadTextureSubImage(GLuint texture, int dimension, int formatRow, int level, int x, int y, int z,
                               int width, int height, int depth, int imageSize, const void* data);
    void GenerateMipmaps(GLuint texture, int dimension);
    // Page-committed storage: the sides must be whole tiles of the format;
    // a mip tail smaller than a tile is committed at once.
    bool CreateSparseTexture(GLuint texture, int dimension, int formatRow, int mipCount, int width,
                             int height, int& tileWidth, int& tileHeight, int& sparseLevels);
    // On the bound texture.
    void CommitSparsePage(int dimension, int level, int x, int y, int z, int width, int height, int depth,
                          bool commit);
    // On the bound texture. compareMode 0 compares (LEQUAL), 1 does not;
    // srgbMode 1 skips decoding, 0 decodes; other values leave them alone.
    void SetTextureParams(int dimension, int filter, int wrap, int anisotropy, float lodBias, bool hasMips,
                          int compareMode, int srgbMode);
    void SetTextureSwizzle(int dimension, int layout);
    // Ignores 0 and -1; units holding the texture are bound to 0 first.
    void DeleteTexture(GLuint& texture);

    // Buffer targets by GLBufferTargetIndex.
    void BindBuffer(int targetIndex, GLuint buffer)
    {
        if (static_cast<unsigned>(targetIndex) >= kGLBufferTargetCount ||
            (m_CacheValid && m_Buffers[targetIndex] == buffer))
            return;
        gl.BindBuffer(m_Tables.BufferTarget(targetIndex), buffer);
        m_Buffers[targetIndex] = buffer;
    }
    void UnbindBuffer(int targetIndex);
    void BindElementArrayBuffer(GLuint buffer);
    enum IndexedBufferKind
    {
        kIndexedUniform,
        kIndexedTransformFeedback,
        kIndexedShaderStorage,
        kIndexedAtomicCounter,
        kIndexedBufferKindCount,
    };
    bool BindBufferBase(IndexedBufferKind kind, int index, GLuint buffer);
    GLuint GetBoundBufferBase(IndexedBufferKind kind, int index) const;
    GLuint CreateBuffer(int targetIndex, GLsizeiptr size, const void* data, GLenum usage);
    // Ignores 0 and -1; clears every cached binding and attribute pointer
    // that holds the buffer (binding 0 there), deletes it and sets `buffer`
    // to -1.
    void DeleteBuffer(GLuint& buffer);
    void BufferData(GLuint buffer, int targetIndex, GLsizeiptr size, const void* data, GLenum usage);
    void BufferSubData(GLuint buffer, int targetIndex, GLintptr offset, GLsizeiptr size, const void* data);
    void* MapBufferRange(GLuint buffer, int targetIndex, GLintptr offset, GLsizeiptr size, GLbitfield access);
    void UnmapBuffer(GLuint buffer, int targetIndex);
    void CopyBufferSubData(GLuint destination, GLuint source, GLintptr sourceOffset,
                           GLintptr destinationOffset, GLsizeiptr size);

    GLuint GenVertexArray();
    void DeleteVertexArray(GLuint& name);
    void BindVertexArray(GLuint name);
    // kind 0 float, 1 normalized, 2 integer; format: vertex component type.
    void SetVertexAttrib(int location, GLuint buffer, int kind, int components, int format, int stride,
                         uintptr_t offset);
    void DisableVertexAttrib(int location);
    // The location's array off and every vertex reading `values`.
    void SetConstantVertexAttrib(int location, const float (&values)[4]);
    // DisableVertexAttrib for every location in the mask, in ascending
    // order; with a trusted cache only the enabled ones are visited.
    void DisableVertexAttribs(uint32_t locations);
    uint32_t GetEnabledVertexAttributes() const { return m_EnabledAttributes; }

    void UseProgram(GLuint program, bool hasPatches = false);

    // --- Shaders and programs. Stage: 0 vertex ... 4 fragment, 5 compute.
    GLuint CompileShader(int stage, const char* source);
    // False when compilation failed: the failure is reported and the shader
    // deleted (`shader` becomes -1).
    bool CheckShaderCompiled(GLuint& shader);
    void DeleteShader(GLuint& shader);
    // Attaches every non-zero stage, in this order.
    GLuint CreateProgram(GLuint vertex, GLuint tessControl, GLuint tessEval, GLuint geometry,
                         GLuint fragment);
    void LinkProgram(GLuint program) { gl.LinkProgram(program); }
    // False when linking failed: the failure is reported and the program
    // deleted (`program` becomes -1).
    bool CheckProgramLinked(GLuint& program);
    // Ignores 0 and -1; the current program is unbound first.
    void DeleteProgram(GLuint& program);
    GLuint GetProgram() const { return m_Program; }

    // 0 glFlush, 1 glFinish, else nothing.
    void Submit(int mode);
    void DrawArrays(int topology, int first, int count, int instances);
    void DrawElements(int topology, uintptr_t offset, int count, int baseVertex, int instances);
    // Captures the vertex stage's outputs into the bound feedback buffers.
    void DrawArraysTransformFeedback(int topology, int count);
    // The draw's arguments come from the bound draw-indirect buffer.
    void DrawArraysIndirect(int topology, uintptr_t offset);
    void BindDrawIndirectBuffer(GLuint buffer) { BindBuffer(kGLBufferDrawIndirect, buffer); }

    // Debug labels of GL objects (kind as ObjectLabelKind), where the
    // driver has them; nothing otherwise.
    void SetObjectLabel(int kind, GLuint name, GLsizei length, const char* text);
    void GetObjectLabel(int kind, GLuint name, GLsizei size, GLsizei* length, char* text);
    // flags: GL clear bits.
    void Clear(GLbitfield flags, const float color[4], float depth, int stencil);

    // One byte each: enabled, read mask, write mask, then front compare,
    // pass, fail, depth-fail and the same for the back face (engine values).
    struct StencilState
    {
        uint8_t enabled, readMask, writeMask;
        uint8_t frontCompare, frontPass, frontFail, frontDepthFail;
        uint8_t backCompare, backPass, backFail, backDepthFail;
        friend bool operator==(const StencilState&, const StencilState&) = default;
    };
    void SetStencilState(const StencilState& state, int reference);
    // 0 off, 1 front, 2 back.
    void SetCullMode(int mode);

    // Set whenever a binding the device's vertex input depends on changed;
    // the device clears it after re-binding its vertex input.
    bool vertexInputDirty = true;

    static constexpr int kTextureUnitCount = 32;
    static constexpr int kIndexedBindingCounts[kIndexedBufferKindCount] = {64, 4, 24, 8};
    static constexpr GLuint kNoName = static_cast<GLuint>(-1);

    const GLTranslationTables& GetTables() const { return m_Tables; }
    int GetLevel() const { return m_Level; }
    GraphicsCaps& GetCaps() const { return *m_Caps; }
    void* GetCreatingContext() const { return m_CreatingContext; }
    std::thread::id GetCreatingThread() const { return m_CreatingThread; }

    GLFunctions gl;

private:
    // Records the context current now and the calling thread.
    void RecordCreatingContext();

    struct AttributePointer
    {
        int32_t stride;
        uint32_t offset;
        GLuint buffer;
        uint32_t packed;
        friend bool operator==(const AttributePointer&, const AttributePointer&) = default;
    };
    GLuint* IndexedSlot(IndexedBufferKind kind, int index);
    // The active unit (0 before any) and the texture it holds now.
    int TextureUnitForUpdate() const { return m_ActiveUnit >= 0 ? m_ActiveUnit : 0; }
    GLenum FaceTarget(int dimension, int face) const;
    // Wrap, filters and anisotropy, shared by textures and sampler objects;
    // `set` takes a parameter name and value.
    template <typename SetParameter>
    void ApplySampling(SetParameter set, int filter, int wrap, int anisotropy, bool mipmapped) const;
    void ResetBufferBindings();
    // Every array off and nothing known of the pointers or element buffer.
    void ResetVertexArrayState();
    void DescribeIncompleteFramebuffer(GLenum status);
    GLenum DrawMode(int topology) const;

    int m_Level = 0;
    GraphicsCaps* m_Caps = nullptr;
    GLTranslationTables m_Tables;

    bool m_CacheValid = false;
    uint64_t m_Capabilities = 0;
    GLuint m_Framebuffers[2] = {kNoName, kNoName};
    GLuint m_Buffers[kGLBufferTargetCount];
    GLuint m_UniformPoints[64];
    GLuint m_TransformFeedbackPoints[4];
    GLuint m_StorageBufferPoints[24];
    GLuint m_AtomicCounterPoints[8];
    int m_ActiveUnit = -1;
    GLuint m_Textures[kTextureUnitCount];
    int m_TextureDimensions[kTextureUnitCount];
    GLuint m_Samplers[kTextureUnitCount];
    GLuint m_Program = 0;
    bool m_ProgramHasPatches = false;
    GLuint m_VertexArray = 0;
    uint32_t m_EnabledAttributes = 0;
    AttributePointer m_AttributePointers[32] = {};
    int m_CullMode = -1;
    bool m_Wireframe = false;
    bool m_HasStencilState = false;
    StencilState m_StencilState = {};
    int m_StencilReference = 0;
    void* m_CreatingContext = nullptr;
    std::thread::id m_CreatingThread;
};

// The initialised GLApi of the device, or null.
extern GLApi* CurrentGLApi;

// Fills `gl` in the documented order: every core name, then the fallback
// names (some only when `api` confirms their extension). False, reporting
// each by name, when a name the level's core set requires is missing.
bool LoadGLEntryPoints(GLApi& api, GLFunctions& gl, int level, GLEntryPointLookup lookup);

// The GLApiLevel a GLES device of `rendererType` (GfxDeviceRenderer) runs
// at, narrowed by the rendering API the shell selected.
int GLApiLevelForRenderer(int32_t rendererType, int selectedRenderingAPI);
