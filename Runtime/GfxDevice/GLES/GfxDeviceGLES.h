#pragma once

#include "Runtime/GfxDevice/GLES/ContextStateGLES.h"
#include "Runtime/GfxDevice/GLES/DeviceTextureUnitsGLES.h"
#include "Runtime/GfxDevice/GLES/GLApi.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLESHooks.h"
#include "Runtime/GfxDevice/GLES/RenderStatesGLES.h"
#include "Runtime/GfxDevice/GLES/SparseTexturesGLES.h"
#include "Runtime/GfxDevice/GLES/VertexDeclarationGLES.h"
#include "Runtime/GfxDevice/GfxThreadableDevice.h"
#include "Runtime/Math/Matrix4x4.h"

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

class ConstantBufferSetGLES;
class GlslGpuProgramGLES;
class ComputeBuffersGLES;
class ComputeConstantBuffersGLES;
class MemoryBarriersGLES;
class SkinningProgramsGLES;
class GpuProgramParameters;
struct GraphicsCaps;
struct UniformCacheGLES;

// The engine's texture as the device knows it: its GL texture and target
// (dimension 2 two-dimensional, 3 volume, 4 cube).
struct TextureGLES
{
    GLuint texture = 0;
    int dimension = 2;
    // The operation count of its last write by a shader (0: never).
    uint64_t lastWrite = 0;
};

// The graphics device over OpenGL ES 2.0 and 3.x, on the master context the
// shell provides. Main thread only; every GL call goes through `m_Api`.
class GfxDeviceGLES : public GfxThreadableDevice, public GfxDeviceGLESHooks
{
public:
    GfxDeviceGLES();
    ~GfxDeviceGLES() override;

    // Level 1 ES 2.0, 2 ES 3.0, 3 ES 3.1, 4 ES 3.1 with the extension pack.
    // False when no master context can be made or the context lacks the
    // level's entry points; the device must then be destroyed unused.
    bool Init(int apiLevel);

    // --- Lifetime, context and frame (GfxDeviceGLES.cpp)
    void InvalidateState() override;
    void BeforePluginEvent() override;
    void AfterPluginEvent() override;
    int GetDeviceLevel() const override;
    void BlendBarrier() override;
    bool PresentsImmediately() override { return true; }
    void BeginFrame() override;
    void EndFrame() override;
    void PresentFrame() override;
    bool IsValidState() override { return true; }
    bool HandleInvalidState() override;
    void FinishRendering() override;
    void AcquireThreadOwnership() override;
    void ReleaseThreadOwnership() override;
    void ApplyContextState(int flag) override;
    void ReloadResources() override;
    int SetActiveDisplay(int) override { return 0; }
    void* GetNativeGfxDevice() override { return nullptr; }
    int GetDefaultRTFormat() const override;
    int GetDefaultHDRRTFormat() const override;
    void SetTextureName(TextureID texture, const char* name) override;
    void SetRenderSurfaceName(RenderSurfaceBase* surface, const char* name) override;
    void SetBufferName(GfxBuffer* buffer, const char* name) override;
    RenderSurfaceBase* GetBackBufferColorSurface() override;
    RenderSurfaceBase* GetBackBufferDepthSurface() override;
    DynamicVBO* CreateDynamicVBO() override;

    // --- Render state, transforms, draw preparation (GfxDeviceGLESState.cpp)
    DeviceBlendState* CreateBlendState(const GfxBlendState& state) override;
    DeviceDepthState* CreateDepthState(const GfxDepthState& state) override;
    DeviceStencilState* CreateStencilState(const GfxStencilState& state) override;
    DeviceRasterState* CreateRasterState(const GfxRasterState& state) override;
    void SetBlendState(const DeviceBlendState* state) override;
    void SetRasterState(const DeviceRasterState* state) override;
    void SetDepthState(const DeviceDepthState* state) override;
    void SetStencilState(const DeviceStencilState* state, int stencilRef) override;
    void SetStateObjects(const DeviceStateObjects& objects, int stencilRef, bool withStencilState) final;
    void SetSRGBWrite(bool enable) override;
    bool GetSRGBWrite() override;
    void SetUserBackfaceMode(bool enable) override;
    void SetForceCullMode(int cullMode) override;
    void SetWireframe(bool) override {}
    bool GetWireframe() const override { return false; }
    // Render textures need no flip on OpenGL ES.
    void SetInvertProjectionMatrix(bool) override {}
    void SetWorldMatrix(const float matrix[16]) override;
    void SetViewMatrix(const float matrix[16]) override;
    void SetProjectionMatrix(const float matrix[16]) override;
    const float* UpdateWorldViewProjection() override;
    const float* GetWorldMatrix() const override { return m_World.GetPtr(); }
    const float* GetViewMatrix() const override;
    const float* GetProjectionMatrix() const override { return m_Projection.GetPtr(); }
    const float* GetDeviceProjectionMatrix() const override { return m_Projection.GetPtr(); }
    void SetBackfaceFromTransform(bool flip) override;
    void SetViewport(const int rect[4]) override;
    const int* GetViewport() const override { return m_Viewport; }
    void SetScissorRect(const int rect[4]) override;
    void DisableScissor() override;
    bool IsScissorEnabled() const override { return m_ScissorEnabled; }
    const int* GetScissorRect() const override { return m_Scissor; }
    void BeforeDrawCall() override;

    // --- Drawing, buffers, texture objects (GfxDeviceGLESDraw.cpp)
    GfxBuffer* CreateIndexBuffer() override;
    GfxBuffer* CreateVertexBuffer() override;
    void UpdateBuffer(GfxBuffer* buffer, int usageMode, int accessMode, size_t byteSize, const void* data,
                      uint32_t flags) override;
    void* BeginBufferWrite(GfxBuffer* buffer, size_t byteOffset, size_t byteSize) override;
    void EndBufferWrite(GfxBuffer* buffer, size_t bytesWritten) override;
    void DeleteBuffer(GfxBuffer* buffer) override;
    VertexDeclaration* GetVertexDeclaration(const VertexChannelLayout& layout) override;
    void DrawBuffers(GfxBuffer* indexBuffer, const VertexStreamSource* streams, int streamCount,
                     const DrawBuffersRange* ranges, int rangeCount, VertexDeclaration* declaration,
                     const BindingSlotSet& channels) override;
    void DrawNullGeometry(GfxPrimitiveType topology, int vertexCount, int instanceCount) override;
    void DrawNullGeometryIndirect(GfxPrimitiveType topology, int argumentsBuffer,
                                  int argumentsOffset) override;
    void RegisterConstantBuffer(int nameID, int byteSize) override;
    void SetTextures(int shaderStage, int count, const TextureBinding* textures) override;
    void SetTextureParams(TextureID texture, int dimension, int filter, int wrap, int anisotropy,
                          float mipBias, bool hasMipMap, int colorSpace, int shadowCompare) override;
    void RegisterNativeTexture(TextureID texture, intptr_t nativeTexture, int dimension) override;
    void UnregisterNativeTexture(TextureID texture) override;
    intptr_t GetNativeTexturePointer(TextureID texture) override;
    void DeleteTexture(TextureID texture) override;

    // --- Programs (GfxDeviceGLESPrograms.cpp)
    void SetShadersThreadable(GpuProgram* const programs[kShaderStageCount],
                              const GpuProgramParameters* const parameters[kShaderStageCount],
                              const uint8_t* const valueBuffers[kShaderStageCount]) override;
    void SetShaderPropertiesCopied(const ShaderPropertySheet& properties) override;
    GpuProgram* CreateGpuProgram(int programType, const std::string& source,
                                 CreateGpuProgramOutput& output) override;
    bool IsShaderActive(int shaderStage) const override;
    void DestroySubProgram(Shaderform::SubProgram* subProgram) override;
    void DestroyGpuProgram(GpuProgram* program) override;

    // --- Texture uploads (GfxDeviceGLESTextures.cpp)
    void UploadTexture2D(TextureID texture, int dimension, const void* data, size_t dataSize, int width,
                         int height, int format, int mipCount, uint32_t uploadFlags, int usage,
                         int colorSpace) override;
    void UploadTextureSubData2D(TextureID texture, const void* data, size_t dataSize, int mipLevel, int x,
                                int y, int width, int height, int format, int colorSpace) override;
    void UploadTextureCube(TextureID texture, const void* data, size_t dataSize, size_t faceDataSize,
                           int size, int format, int mipCount, uint32_t uploadFlags, int colorSpace) override;
    void UploadTexture3D(TextureID texture, const void* data, size_t dataSize, int width, int height,
                         int depth, int format, int mipCount, uint32_t uploadFlags) override;

    // --- Render targets and read-back (GfxDeviceGLESTargets.cpp)
    void Clear(uint32_t clearFlags, const float color[4], float depth, int stencil) override;
    void SetRenderTargets(const RenderTargetSetup& setup) override;
    void ResolveColorSurface(RenderSurfaceBase* source, RenderSurfaceBase* destination) override;
    void ResolveDepthIntoTexture(RenderSurfaceBase* color, RenderSurfaceBase* depth) override;
    void DiscardContents(RenderSurfaceBase*& surface) override;
    RenderSurfaceBase* GetActiveRenderColorSurface(int index) const override;
    RenderSurfaceBase* GetActiveRenderDepthSurface() const override;
    int GetActiveRenderTargetCount() const override;
    void SetBackBufferColorDepthSurface(RenderSurfaceBase* color, RenderSurfaceBase* depth) override;
    size_t GetRenderSurfaceSize(bool isColor) const override;
    bool CreateColorSurfacePlatform(RenderSurfaceBase* surface, int format) override;
    bool CreateDepthSurfacePlatform(RenderSurfaceBase* surface, int depthFormat) override;
    void DestroyRenderSurfacePlatform(RenderSurfaceBase* surface) override;
    void SetSurfaceFlags(RenderSurfaceBase* surface, uint32_t flags, uint32_t keepMask) override;
    bool CaptureScreenshot(int left, int bottom, int width, int height, uint8_t* rgba32) override;
    void GrabIntoRenderTexture(RenderSurfaceBase* color, RenderSurfaceBase* depth, int x, int y, int width,
                               int height) override;

    // --- Transform-feedback skinning (GfxDeviceGLESSkinning.cpp); null
    // and nothing without transform feedback in the capabilities.
    GPUSkinPoseBuffer* CreateGPUSkinPoseBuffer() override;
    void UpdateSkinPoseBuffer(GPUSkinPoseBuffer* pose, const Matrix4x4f* matrices, int count) override;
    void DeleteGPUSkinPoseBuffer(GPUSkinPoseBuffer* pose) override;
    void SkinOnGPU(const VertexStreamSource& source, GfxBuffer* weights, GPUSkinPoseBuffer* pose,
                   GfxBuffer* destination, int vertexCount, int bonesPerVertex, uint32_t channelFlags,
                   bool runNow) override;
    // Deletes the skinning programs (they are built again when needed).
    void ReleaseSkinningShaders();
    const SkinningProgramsGLES* GetSkinningPrograms() const { return m_SkinningPrograms.get(); }

    // --- Compute, random-write targets, barriers (GfxDeviceGLESCompute.cpp);
    // only with compute shaders in the capabilities.
    ComputeProgram* CreateComputeProgram(const std::string& source) override;
    void DestroyComputeProgram(ComputeProgram*& program) override;
    void DispatchComputeProgram(ComputeProgram* program, int x, int y, int z) override;
    bool ReflectComputeProgram(ComputeProgram* program, GpuProgramParameters& kernel,
                               bool keepExisting) override;
    void SetComputeUniform(ComputeProgram* program, const ComputeUniform& uniform, const void* data,
                           size_t byteSize) override;
    void CreateComputeBuffer(int id, int count, int stride, uint32_t flags) override;
    void DestroyComputeBuffer(int id) override;
    void SetComputeBufferData(int id, const void* data, size_t size) override;
    bool GetComputeBufferData(int id, void* out, size_t size) override;
    void UpdateComputeResources(const ComputeBufferBinding* buffers, int count) override;
    void CopyComputeBufferCount(int source, int destination, int destinationOffset) override;
    void CreateComputeConstantBuffers(int count, const uint32_t* sizes, int* ids) override;
    void DestroyComputeConstantBuffers(int count, int* ids) override;
    void UpdateComputeConstantBuffers(int count, const int* ids, uint32_t dirtyMask, const void* data,
                                      size_t dataSize, const uint32_t* sizes, const uint32_t* offsets,
                                      const int* bindPoints) override;
    void SetRandomWriteTargetTexture(int index, TextureID texture) override;
    void SetRandomWriteTargetBuffer(int index, int buffer) override;
    void ClearRandomWriteTargets() override;
    bool HasRandomWriteTargets() const override { return m_HighestRandomWrite >= 0; }

    GfxDevice& GetDevice() override { return *this; }
    GLuint GetGLTexture(TextureID texture) override;
    void BindProgram(GLuint program) override;
    void FinishPassWork() override {}
    void AddPendingMipmapSurface(RenderSurfaceBase& surface) override;
    void ForgetSurface(RenderSurfaceBase& surface) override;
    void ClearWithMasks(bool clearColor, bool clearDepth, bool clearStencil, const float color[4],
                        float depth, int stencil) override;

    GLApi& GetApi() { return m_Api; }
    // The current context's framebuffers and render targets.
    FramebufferCacheGLES& Framebuffers() const { return m_Contexts->CurrentFramebuffers(); }
    DeviceTextureUnitsGLES& GetTextureUnits() { return *m_TextureUnits; }
    // Null for an id the device has no record of.
    TextureGLES* FindTexture(TextureID texture);
    // The record of the id (made on first use, with a GL texture of the
    // dimension); the texture's GL name.
    GLuint PrepareTextureForUpload(TextureID texture, int dimension);
    const BlendStateGLES* GetCurrentBlendState() const { return m_CurrentBlend; }
    const RasterStateGLES* GetCurrentRasterState() const { return m_CurrentRaster; }

protected:
    // Null without compute shaders.
    MemoryBarriersGLES* Barriers();
    // Each random-write slot bound for the draw about to be made.
    void BindRandomWriteTargets();
    void BindRandomWriteBuffer(int index, int buffer);
    // The texture's level 0 at an image unit, all layers; nothing, with the
    // error logged, for a format no image unit takes.
    void BindTextureImage(int unit, TextureID texture, GLenum access);
    void DisableVertexArrays();

    // Pending framebuffer changes bound, so GL calls reach the right target.
    void ApplyPendingTargets();
    // Sends the front face for the two backface flags.
    void ApplyFrontFace();
    void ApplyRasterState(const RasterStateGLES* state);
    void ApplySRGBWrite();
    const RasterStateGLES* FindOrCreateRaster(const GfxRasterState& state);
    const BlendStateGLES* FindOrCreateBlend(const GfxBlendState& state);
    void SetVertexInput(const VertexDeclarationGLES& declaration, const VertexStreamSource* streams,
                        int streamCount, const BindingSlotSet& channels, int firstVertex);
    void UploadBuiltinMatrices(uint32_t dirtyBits);
    void ReleaseTextures();
    // Runs the queued skins first when one of them reads or writes `buffer`.
    void RunSkinsQueuedOn(GfxBuffer* buffer);

    GLApi m_Api;
    GraphicsCaps& m_Caps;
    int m_Level = 0;
    bool m_Initialised = false;
    std::unique_ptr<ContextStatesGLES> m_Contexts;
    std::unique_ptr<DeviceTextureUnitsGLES> m_TextureUnits;
    std::unique_ptr<ConstantBufferSetGLES> m_ConstantBuffers;
    VertexDeclarationCacheGLES m_VertexDeclarations;
    std::unordered_map<TextureID, TextureGLES> m_Textures;
    std::vector<RenderSurfaceBase*> m_PendingMipmaps;
    std::unique_ptr<SkinningProgramsGLES> m_SkinningPrograms;
    std::unique_ptr<MemoryBarriersGLES> m_Barriers;
    std::unique_ptr<ComputeBuffersGLES> m_ComputeBuffers;
    std::unique_ptr<ComputeConstantBuffersGLES> m_ComputeConstantBuffers;
    static constexpr int kRandomWriteSlotCount = 8;
    struct RandomWriteSlot
    {
        TextureID texture = 0;
        int buffer = 0;
    };
    RandomWriteSlot m_RandomWrites[kRandomWriteSlotCount];
    int m_HighestRandomWrite = -1;

    // The render targets as last set.
    RenderTargetSetup m_CurrentTargets{};

    // Render state records and what is applied.
    std::map<GfxBlendState, std::unique_ptr<BlendStateGLES>, RecordLess<GfxBlendState>> m_BlendStates;
    std::map<GfxDepthState, std::unique_ptr<DepthStateGLES>, RecordLess<GfxDepthState>> m_DepthStates;
    std::map<GfxStencilState, std::unique_ptr<StencilStateGLES>, RecordLess<GfxStencilState>> m_StencilStates;
    std::map<GfxRasterState, std::unique_ptr<RasterStateGLES>, RecordLess<GfxRasterState>> m_RasterStates;
    const BlendStateGLES* m_ColorWritesOff = nullptr;
    const DepthStateGLES* m_DefaultDepth = nullptr;
    const BlendStateGLES* m_CurrentBlend = nullptr;
    const DepthStateGLES* m_CurrentDepth = nullptr;
    const StencilStateGLES* m_CurrentStencil = nullptr;
    int m_CurrentStencilRef = 0;
    const RasterStateGLES* m_CurrentRaster = nullptr;   // as applied
    const RasterStateGLES* m_RequestedRaster = nullptr; // as set
    bool m_TransformFlip = false;
    bool m_SRGBWriteRequested = false;
    bool m_SRGBWriteApplied = false;
    bool m_TargetsAllowSRGB = true;

    // Transforms: column-major; the view lives in the built-in block.
    Matrix4x4f m_World;
    Matrix4x4f m_Projection;
    Matrix4x4f m_ModelView;
    uint32_t m_TransformDirty = 0; // bit 0 world, 1 view, 2 projection
    int m_Viewport[4] = {};
    int m_Scissor[4] = {};
    bool m_ScissorEnabled = false;

    // The pass's program and its parameters (set by the program members).
    GlslGpuProgramGLES* m_BoundProgram = nullptr;
    GpuProgramParameters* m_BoundParameters = nullptr;
    UniformCacheGLES* m_BoundUniformCache = nullptr;

    // --- i24res
public:
    bool ReadbackImage(ImageReference& image, int left, int bottom, int width, int height, int destX,
                       int destY) override;
    SparseTileSize CreateSparseTexture(TextureID texture, int width, int height, int format, int mipCount,
                                       int colorSpace) override;
    void UploadSparseTextureTile(TextureID texture, int tileX, int tileY, int mip, const void* data,
                                 size_t dataSize) override;

protected:
    SparseTexturesGLES m_SparseTextures;

    // --- display surfaces (GfxDeviceGLESDisplaySurfaces.cpp)
public:
    // The per-context records follow the context current on this thread:
    // the platform renders each display in a context of its own.
    void FollowCurrentContext();
    // A surface over GL objects the platform made and keeps (a texture or a
    // renderbuffer of the GL internal format); the given record is reused.
    RenderSurfaceBase* SetupExternalSurface(RenderSurfaceBase* surface, bool isColor, GLuint texture,
                                            GLuint renderbuffer, GLenum internalFormat,
                                            const RenderSurfaceDescription& description);
    // The surface's texture id (a new id when it has none, or for no
    // surface) now names the platform's GL texture; the id is answered.
    TextureID RegisterExternalTexture(RenderSurfaceBase* surface, GLuint glTexture);
    // A surface of the description without storage; the given record is reused.
    RenderSurfaceBase* SetupSurfaceWithoutStorage(RenderSurfaceBase* surface, bool isColor,
                                                  const RenderSurfaceDescription& description);
    void DestroyExternalSurface(RenderSurfaceBase* surface);
    // Binding the pair binds the platform's framebuffer.
    void RegisterSurfacesFramebuffer(RenderSurfaceBase* color, RenderSurfaceBase* depth, GLuint framebuffer);
    // Draws the texture over the whole pair; render targets, viewport and
    // render states are as they were afterwards.
    void BlitToSurfaces(TextureID source, RenderSurfaceBase* color, RenderSurfaceBase* depth);
    // The pair becomes the back buffer (over its framebuffer) and the target.
    void SetDisplaySurfaces(RenderSurfaceBase* color, RenderSurfaceBase* depth);

protected:
    // The texture's record and unit bindings dropped; its GL name (0 when unknown).
    GLuint ForgetTextureRecord(TextureID texture);
    // The context the device's records last followed (0: none yet).
    ContextStatesGLES::Key m_FollowedContext = 0;
};

// Creates and initialises the device for renderer 8 (level 1) or 11 (the
// level the selected rendering API gives); null, with the reason logged,
// when it cannot be initialised.
GfxDevice* CreateGfxDeviceGLES(int32_t rendererType);
// Installs CreateGfxDeviceGLES as the device factory of the OpenGL ES
// renderer types.
void RegisterGfxDeviceGLESFactory();
