#pragma once

#include "Runtime/Allocator/HandleAllocator.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/DynamicBatching.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDeviceAsyncCommand.h"
#include "Runtime/GfxDevice/GfxDeviceStats.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ComputeProgram;
class GPUSkinPoseBuffer;
class GfxThreadableDevice;
class GpuProgram;
class GpuProgramParameters;
class Matrix4x4f;
class ImageReference;
class ImmediateModeState;
class ShaderPropertySheet;
class ThreadSharedObject;
struct CreateGpuProgramOutput;

namespace Shaderform
{
class SubProgram;
}

// The one abstract graphics device every renderer draws through. The base
// keeps the state that does not depend on the graphics API; the devices read
// and write its fields directly. No operation throws: one a device does not
// support does nothing or answers 0, null or false.
class GfxDevice
{
public:
    // One of the six legacy built-in matrices a program binds.
    struct BuiltinMatrixParam
    {
        int32_t location; // -1 unbound
        uint16_t rows;
        uint16_t columns;
        int32_t constantBuffer; // index | size << 16
    };
    static constexpr int kLegacyMatrixCount = 6;
    static constexpr int kShaderStageCount = 6;

    GfxDevice();
    virtual ~GfxDevice();
    GfxDevice(const GfxDevice&) = delete;
    GfxDevice& operator=(const GfxDevice&) = delete;

    // Lifetime and state invalidation.
    virtual void InvalidateState();
    virtual void BeforePluginEvent() { InvalidateState(); }
    virtual void AfterPluginEvent() { InvalidateState(); }
    virtual int GetDeviceLevel() const { return 0; }
    virtual void SetDeviceSetting(int setting) { m_DeviceSetting = setting; }
    virtual void Clear(uint32_t clearFlags, const float color[4], float depth, int stencil) = 0;
    virtual void SetInvertProjectionMatrix(bool enable);
    virtual void BlendBarrier() {}

    // Render states.
    virtual DeviceBlendState* CreateBlendState(const GfxBlendState& state) = 0;
    virtual DeviceDepthState* CreateDepthState(const GfxDepthState& state) = 0;
    virtual DeviceStencilState* CreateStencilState(const GfxStencilState& state) = 0;
    virtual DeviceRasterState* CreateRasterState(const GfxRasterState& state) = 0;
    virtual void SetBlendState(const DeviceBlendState* state) = 0;
    virtual void SetRasterState(const DeviceRasterState* state) = 0;
    virtual void SetDepthState(const DeviceDepthState* state) = 0;
    virtual void SetStencilState(const DeviceStencilState* state, int stencilRef) = 0;
    virtual void SetStencilRefOnly(int stencilRef) { m_StencilRef = stencilRef; }
    // The blend, depth and raster objects, then the stencil object with the
    // reference, or the reference alone without `withStencilState`: what a
    // pass sets for every draw, in one call (the base makes the four).
    virtual void SetStateObjects(const DeviceStateObjects& objects, int stencilRef, bool withStencilState);
    virtual void SetSRGBWrite(bool enable) = 0;
    virtual bool GetSRGBWrite() = 0;
    virtual void SetUserBackfaceMode(bool enable) = 0;
    virtual void SetForceCullMode(int cullMode) = 0; // CullMode or -1
    virtual void SetWireframe(bool enable) = 0;
    virtual bool GetWireframe() const = 0;

    // Transforms (column-major 4x4 floats owned by the device).
    virtual void SetWorldMatrixAndType(const float matrix[16], int transformType);
    virtual void SetWorldMatrix(const float matrix[16]) = 0;
    virtual void SetViewMatrix(const float matrix[16]) = 0;
    virtual void SetProjectionMatrix(const float matrix[16]) = 0;
    virtual const float* UpdateWorldViewProjection() = 0;
    virtual const float* GetWorldMatrix() const = 0;
    virtual const float* GetViewMatrix() const = 0;
    virtual const float* GetProjectionMatrix() const = 0;
    virtual const float* GetDeviceProjectionMatrix() const = 0;
    virtual void CalculateDeviceProjectionMatrix(float matrix[16], bool glStyle, bool invertY) const;
    virtual void SetLODFade(float fade);
    virtual void SetBackfaceFromTransform(bool flip) = 0;
    virtual void SetViewport(const int rect[4]) = 0;
    virtual const int* GetViewport() const = 0;
    virtual void SetScissorRect(const int rect[4]) = 0;
    virtual void DisableScissor() = 0;
    virtual bool IsScissorEnabled() const = 0;
    virtual const int* GetScissorRect() const = 0;

    // Textures and shader programs.
    virtual void SetTextures(int shaderStage, int count, const TextureBinding* textures) = 0;
    virtual void SetTextureParams(TextureID texture, int dimension, int filter, int wrap, int anisotropy,
                                  float mipBias, bool hasMipMap, int colorSpace, int shadowCompare) = 0;
    virtual void SetShaderPropertiesCopied(const ShaderPropertySheet& properties) = 0;
    virtual void SetShaderPropertiesShared(const ShaderPropertySheet& properties)
    {
        SetShaderPropertiesCopied(properties);
    }
    virtual GpuProgram* CreateGpuProgram(int programType, const std::string& source,
                                         CreateGpuProgramOutput& output);
    virtual bool IsShaderActive(int shaderStage) const = 0;
    virtual void DestroySubProgram(Shaderform::SubProgram* subProgram) = 0;
    virtual void DestroyGpuProgram(GpuProgram* program);
    virtual void RegisterConstantBuffer(int /*nameID*/, int /*byteSize*/) {}

    // Buffers and drawing.
    virtual GfxBuffer* CreateIndexBuffer() { return nullptr; }
    virtual GfxBuffer* CreateVertexBuffer() { return nullptr; }
    virtual void UpdateBuffer(GfxBuffer* buffer, int usageMode, int accessMode, size_t byteSize,
                              const void* data, uint32_t flags) = 0;
    virtual void* BeginBufferWrite(GfxBuffer* buffer, size_t byteOffset, size_t byteSize) = 0;
    virtual void EndBufferWrite(GfxBuffer* buffer, size_t bytesWritten) = 0;
    virtual void DeleteBuffer(GfxBuffer* buffer) = 0;
    virtual VertexDeclaration* GetVertexDeclaration(const VertexChannelLayout& layout) = 0;
    virtual void DrawBuffers(GfxBuffer* indexBuffer, const VertexStreamSource* streams, int streamCount,
                             const DrawBuffersRange* ranges, int rangeCount, VertexDeclaration* declaration,
                             const BindingSlotSet& channels) = 0;
    virtual void AddBatchStats(int primitives, int vertices, int batches);
    virtual void AddDynamicBatchStats(int primitives, int vertices, int draws);
    virtual void AddSetPassStats() { ++m_Stats.counters.setPassCalls; }
    // Dynamic batching: one chunk of the dynamic buffer filled with several
    // small meshes in world space and drawn once. Begin reserves room for the
    // totals (a failed reservation makes the rest do nothing); each
    // DynamicBatchMesh appends one mesh's vertex range and indices rebased to
    // the chunk; End draws what was written with the identity world matrix
    // and counts one dynamic batch. The meshes library defines these beside
    // the copy routines they use; only mesh drawing calls them.
    void BeginDynamicBatching(const BindingSlotSet& channels, uint32_t availableChannels, uint32_t stride,
                              VertexDeclaration* declaration, uint32_t vertexCount, uint32_t indexCount,
                              GfxPrimitiveType topology);
    void DynamicBatchMesh(const Matrix4x4f& matrix, const DynamicBatchMeshData& mesh, uint32_t firstVertex,
                          uint32_t vertexCount, const uint16_t* indices, uint32_t indexCount,
                          uint32_t itemFlags);
    void EndDynamicBatching(int transformType);
    // Asynchronous geometry. A fence handle comes from AllocateAsyncFence;
    // ExecuteAsync maps each argument's buffers, hands the memory to its
    // job's Outputs and schedules the job after the argument's dependency.
    // ExecuteAsyncMany opens one dynamic-buffer chunk for all items (stride
    // the least common multiple of theirs, every item's bytes rounded up to
    // it), hands each item its part and runs the job once per item on the
    // workers; `chunk` receives the chunk, which the wait commits.
    // WaitOnAsyncFence completes the command's jobs, publishes what they
    // wrote and frees the handle; an unknown or stale handle does nothing.
    uint32_t AllocateAsyncFence() { return m_AsyncFences.Allocate(); }
    virtual void ExecuteAsync(GfxAsyncJobFunc job, GfxDeviceAsyncCommand::Arg* args, int count);
    virtual void ExecuteAsyncMany(GfxAsyncJobFunc job, GfxDeviceAsyncCommand::ManyItem* items, int count,
                                  GfxPrimitiveType topology, DynamicVBOChunkHandle& chunk);
    virtual void WaitOnAsyncFence(uint32_t fence);
    virtual void WaitOnAllAsync();
    // Drop one reference, freeing the object under its label with the last.
    virtual void ReleaseSharedMeshData(const ThreadSharedObject& data);
    virtual void ReleaseSharedTextureData(const ThreadSharedObject& data);
    virtual void ReleaseSharedRenderData(const ThreadSharedObject& data);

    // Render targets.
    virtual void SetRenderTargets(const RenderTargetSetup& setup) = 0;
    virtual RenderSurfaceBase* CreateRenderColorSurface(TextureID texture, int width, int height, int samples,
                                                        int volumeDepth, int dimension, int format,
                                                        uint32_t createFlags);
    virtual RenderSurfaceBase* CreateRenderDepthSurface(TextureID texture, int width, int height, int samples,
                                                        int dimension, int depthFormat, uint32_t createFlags);
    virtual void DestroyRenderSurface(RenderSurfaceBase*& surface);
    virtual void ResolveColorSurface(RenderSurfaceBase* source, RenderSurfaceBase* destination) = 0;
    virtual void ResolveDepthIntoTexture(RenderSurfaceBase* /*color*/, RenderSurfaceBase* /*depth*/) {}
    virtual void DiscardContents(RenderSurfaceBase*& surface) = 0;
    virtual void ResetActiveSurfacesState() {}
    virtual void ResetSurfaceState(RenderSurfaceBase* /*surface*/) {}
    virtual RenderSurfaceBase* GetActiveRenderColorSurface(int index) const = 0;
    virtual RenderSurfaceBase* GetActiveRenderDepthSurface() const = 0;
    virtual int GetActiveRenderTargetCount() const = 0;
    virtual int GetCurrentTargetWidth() const;
    virtual int GetCurrentTargetHeight() const;
    virtual RenderSurfaceBase* GetBackBufferColorSurface() { return m_BackBufferColor; }
    virtual RenderSurfaceBase* GetBackBufferDepthSurface() { return m_BackBufferDepth; }
    virtual void SetBackBufferColorDepthSurface(RenderSurfaceBase* color, RenderSurfaceBase* depth);
    virtual size_t GetRenderSurfaceSize(bool isColor) const = 0;
    virtual RenderSurfaceBase* AllocRenderSurface(bool isColor);
    virtual void DeallocRenderSurface(RenderSurfaceBase* surface);
    virtual bool CreateColorSurfacePlatform(RenderSurfaceBase* surface, int format) = 0;
    virtual bool CreateDepthSurfacePlatform(RenderSurfaceBase* surface, int depthFormat) = 0;
    virtual void DestroyRenderSurfacePlatform(RenderSurfaceBase* surface) = 0;
    virtual void CopyRenderSurfaceDesc(RenderSurfaceBase* destination, const RenderSurfaceBase* source);
    virtual bool IsRenderTargetSizeSupported(int width, int height) const;
    virtual void SetSurfaceFlags(RenderSurfaceBase* surface, uint32_t flags, uint32_t keepMask) = 0;

    // Texture objects.
    virtual TextureID CreateTextureID();
    virtual void FreeTextureID(TextureID) {}
    virtual void RegisterNativeTexture(TextureID texture, intptr_t nativeTexture, int dimension);
    virtual void UnregisterNativeTexture(TextureID texture);
    virtual void UploadTexture2D(TextureID texture, int dimension, const void* data, size_t dataSize,
                                 int width, int height, int format, int mipCount, uint32_t uploadFlags,
                                 int usage, int colorSpace) = 0;
    virtual void UploadTextureSubData2D(TextureID texture, const void* data, size_t dataSize, int mipLevel,
                                        int x, int y, int width, int height, int format, int colorSpace) = 0;
    virtual void UploadTextureCube(TextureID texture, const void* data, size_t dataSize, size_t faceDataSize,
                                   int size, int format, int mipCount, uint32_t uploadFlags,
                                   int colorSpace) = 0;
    virtual void UploadTexture3D(TextureID texture, const void* data, size_t dataSize, int width, int height,
                                 int depth, int format, int mipCount, uint32_t uploadFlags) = 0;
    virtual void DeleteTexture(TextureID texture) = 0;
    // Page-committed textures: the tile size, 1 x 1 where the device has none.
    struct SparseTileSize
    {
        int width;
        int height;
    };
    virtual SparseTileSize CreateSparseTexture(TextureID /*texture*/, int /*width*/, int /*height*/,
                                               int /*format*/, int /*mipCount*/, int /*colorSpace*/)
    {
        return {1, 1};
    }
    // Commits and fills one tile; without data the tile's page is released.
    virtual void UploadSparseTextureTile(TextureID /*texture*/, int /*tileX*/, int /*tileY*/, int /*mip*/,
                                         const void* /*data*/, size_t /*dataSize*/)
    {
    }

    // Frame.
    virtual bool PresentsImmediately() = 0;
    virtual void BeginFrame() = 0;
    virtual void EndFrame() = 0;
    virtual void PresentFrame() = 0;
    virtual void PresentFrameEx(int) { PresentFrame(); }
    virtual void ResetDynamicVBs(uint32_t frameIndex);
    virtual bool IsValidState() = 0;
    virtual bool HandleInvalidState() { return true; }
    virtual void FinishRendering() = 0;
    // The shell's interface turned; the first scene finished loading. The
    // OpenGL ES device keeps no state that depends on either.
    virtual void InterfaceOrientationChanged() {}
    virtual void FinishedLoading() {}
    virtual uint32_t InsertCPUFence() { return 0; }
    virtual uint32_t GetNextCPUFence() { return 0; }
    virtual void WaitOnCPUFence(uint32_t) {}
    virtual void AcquireThreadOwnership() {}
    virtual void ReleaseThreadOwnership() {}

    // Immediate mode.
    virtual void ImmediateShape(float x, float y, float z, float size, int shape);
    virtual void ImmediateVertex(float x, float y, float z);
    virtual void ImmediateNormal(float x, float y, float z);
    virtual void ImmediateColor(float r, float g, float b, float a);
    virtual void ImmediateTexCoordAll(float x, float y, float z);
    virtual void ImmediateTexCoord(int unit, float x, float y, float z);
    virtual void ImmediateBegin(GfxPrimitiveType topology, const BindingSlotSet* channels);
    virtual void ImmediateEnd();

    // Read-back.
    virtual bool CaptureScreenshot(int left, int bottom, int width, int height, uint8_t* rgba32) = 0;
    virtual void GrabIntoRenderTexture(RenderSurfaceBase* color, RenderSurfaceBase* depth, int x, int y,
                                       int width, int height) = 0;
    // Reads a rectangle of the current target into the image with its
    // bottom-left corner at (destX, destY), converted to the image's format.
    virtual bool ReadbackImage(ImageReference& /*image*/, int /*left*/, int /*bottom*/, int /*width*/,
                               int /*height*/, int /*destX*/, int /*destY*/)
    {
        return false;
    }

    // Drawing support and statistics.
    virtual void BeforeDrawCall() = 0;
    virtual void ApplyContextState(int) {}
    virtual void ResetFrameStats() { m_Stats.ResetCounters(); }
    virtual void BeginFrameStats();
    virtual void EndFrameStats();
    virtual void SaveStats() { m_SavedStats = m_Stats; }
    virtual void RestoreStats() { m_Stats = m_SavedStats; }
    virtual void SetUserDepthBias(float bias, float slopeBias);
    virtual void SetTextureName(TextureID, const char*) {}
    virtual void SetRenderSurfaceName(RenderSurfaceBase*, const char*) {}
    virtual void SetBufferName(GfxBuffer*, const char*) {}
    virtual void SetGpuProgramName(GpuProgram*, const char*) {}
    virtual void ReloadResources() = 0;
    virtual int GetDefaultRTFormat() const { return 0; }
    virtual int GetDefaultHDRRTFormat() const { return 2; }
    virtual void* GetNativeGfxDevice() { return nullptr; }
    virtual intptr_t GetNativeTexturePointer(TextureID) { return 0; }
    virtual void RunPluginCallback(void (*function)(void*), void* userData);

    // Compute buffer ids.
    virtual int CreateComputeBufferID();
    virtual void FreeComputeBufferID(int) {}
    virtual bool HasRandomWriteTargets() const { return false; }

    // Compute, on devices whose capabilities report compute shaders; the
    // base (and such a device without them) makes nothing and answers null
    // or false. A compute buffer holds `count` elements of `stride` bytes,
    // zeroed, under an id from CreateComputeBufferID.
    virtual ComputeProgram* CreateComputeProgram(const std::string& /*source*/) { return nullptr; }
    virtual void DestroyComputeProgram(ComputeProgram*& program) { program = nullptr; }
    virtual void DispatchComputeProgram(ComputeProgram* /*program*/, int /*x*/, int /*y*/, int /*z*/) {}
    // The program's uniforms, uniform blocks, textures and storage buffers
    // (with their counters' bindings) into `kernel`, emptied first; with
    // `keepExisting` only the buffers `kernel` already names take their
    // bindings. False, `kernel` untouched, where there is nothing to read.
    virtual bool ReflectComputeProgram(ComputeProgram* /*program*/, GpuProgramParameters& /*kernel*/,
                                       bool /*keepExisting*/)
    {
        return false;
    }
    // 4-byte elements; more than the uniform holds are cut (with a warning),
    // fewer set nothing (with an error).
    virtual void SetComputeUniform(ComputeProgram* /*program*/, const ComputeUniform& /*uniform*/,
                                   const void* /*data*/, size_t /*byteSize*/)
    {
    }
    virtual void CreateComputeBuffer(int /*id*/, int /*count*/, int /*stride*/, uint32_t /*flags*/) {}
    virtual void DestroyComputeBuffer(int /*id*/) {}
    virtual void SetComputeBufferData(int /*id*/, const void* /*data*/, size_t /*size*/) {}
    // False, `out` untouched, for an unknown id or more bytes than the buffer holds.
    virtual bool GetComputeBufferData(int /*id*/, void* /*out*/, size_t /*size*/) { return false; }
    // The buffers and texture images the next dispatch reads and writes, at
    // their storage bindings and image units.
    virtual void UpdateComputeResources(const ComputeBufferBinding* /*buffers*/, int /*count*/) {}
    // Uniform buffers compute programs read, one per entry of `sizes`, under
    // new compute buffer ids written to `ids` (0 each where there is no
    // compute). Destroying sets each id to 0.
    virtual void CreateComputeConstantBuffers(int count, const uint32_t* sizes, int* ids);
    virtual void DestroyComputeConstantBuffers(int count, int* ids);
    // For each buffer with a bind point of 0 or more: when its bit of
    // `dirtyMask` is set, its `sizes[i]` bytes at `offsets[i]` of `data` are
    // uploaded first; then it is bound at the bind point. A range outside
    // `dataSize` or the buffer is refused.
    virtual void UpdateComputeConstantBuffers(int /*count*/, const int* /*ids*/, uint32_t /*dirtyMask*/,
                                              const void* /*data*/, size_t /*dataSize*/,
                                              const uint32_t* /*sizes*/, const uint32_t* /*offsets*/,
                                              const int* /*bindPoints*/)
    {
    }
    // Compute buffer flags: the buffer has a hidden counter (either bit).
    static constexpr uint32_t kComputeBufferCounterFlags = 2 | 4;
    // Writes the hidden counter of `source` as 4 bytes into `destination`
    // at byte `destinationOffset`.
    virtual void CopyComputeBufferCount(int /*source*/, int /*destination*/, int /*destinationOffset*/) {}
    // Slots 0 to 7 that draws write into; setting one kind clears the other.
    virtual void SetRandomWriteTargetTexture(int /*index*/, TextureID /*texture*/) {}
    virtual void SetRandomWriteTargetBuffer(int /*index*/, int /*buffer*/) {}
    virtual void ClearRandomWriteTargets() {}

    // Draws with no vertex or index buffers: the bound program makes its
    // geometry from the vertex and instance ids. The indirect form reads
    // (vertex count, instance count, first vertex, first instance) from the
    // compute buffer `argumentsBuffer` at byte `argumentsOffset`. The base
    // draws nothing; neither form counts statistics (their callers do).
    virtual void DrawNullGeometry(GfxPrimitiveType /*topology*/, int /*vertexCount*/, int /*instanceCount*/)
    {
    }
    virtual void DrawNullGeometryIndirect(GfxPrimitiveType /*topology*/, int /*argumentsBuffer*/,
                                          int /*argumentsOffset*/)
    {
    }

    // Skinning on the GPU, for devices whose capabilities report transform
    // feedback; the base has none (null pose buffer, nothing skinned). The
    // caller owns a pose buffer and gives it back to the device that made it. `channelFlags` are
    // GPUSkinChannelFlags; `source` holds position, then normal, then tangent
    // (those present), `weights` the influences (BoneInfluence, BoneInfluence2
    // or one bone index per vertex). Skins queue until a call with `runNow`.
    virtual GPUSkinPoseBuffer* CreateGPUSkinPoseBuffer() { return nullptr; }
    virtual void DeleteGPUSkinPoseBuffer(GPUSkinPoseBuffer* pose);
    virtual void UpdateSkinPoseBuffer(GPUSkinPoseBuffer* /*pose*/, const Matrix4x4f* /*matrices*/,
                                      int /*count*/)
    {
    }
    virtual void SkinOnGPU(const VertexStreamSource& /*source*/, GfxBuffer* /*weights*/,
                           GPUSkinPoseBuffer* /*pose*/, GfxBuffer* /*destination*/, int /*vertexCount*/,
                           int /*bonesPerVertex*/, uint32_t /*channelFlags*/, bool /*runNow*/)
    {
    }

    // Stereo and displays.
    virtual void SetStereoTarget(int) {}
    virtual int SetActiveDisplay(int) { return 0; }

    // Copies the built-in parameter block from another device.
    virtual void CopyStateFrom(const GfxDevice& other);
    virtual DynamicVBO* CreateDynamicVBO() = 0;

    // The device's buffer for per-frame geometry, created on first use.
    DynamicVBO& GetDynamicVBO();

    // Fixed geometry for channels a mesh lacks: kind 0 words (0xFFFFFFFF, 0),
    // kind 1 (0x00FF0000, 0x000000FF), 8 bytes an element, at least
    // vertexCount elements (the next power of two). Stride 8.
    GfxBuffer* GetDefaultVertexBuffer(int kind, int vertexCount);

    static constexpr int kDynamicBatchMaxIndices = 0xC000;
    int GetDynamicBatchMaxIndices() const { return kDynamicBatchMaxIndices; }

    int32_t GetRenderer() const { return m_Renderer; }
    // Unique to this device among all made in the process, 0 never: a cache
    // that outlives devices tells by it whether what it holds is the asking
    // device's (a later device may lie at a gone one's address).
    uint64_t GetSerial() const { return m_Serial; }
    // The device as one a render-thread worker may drive, or null: without a
    // cast, as every draw asks.
    GfxThreadableDevice* AsThreadable() const { return m_Threadable; }
    // Between BeginFrame and EndFrame.
    bool IsInsideFrame() const { return m_InsideFrame; }
    BuiltinShaderParams& GetBuiltinParamValues() { return m_BuiltinParams; }
    const BuiltinShaderParams& GetBuiltinParamValues() const { return m_BuiltinParams; }
    GfxDeviceStats& GetFrameStats() { return m_Stats; }
    bool GetInvertProjectionMatrix() const { return m_InvertProjectionMatrix; }
    int GetStencilRef() const { return m_StencilRef; }
    int GetForcedCullMode() const { return m_ForcedCullMode; }
    bool GetUserBackfaceMode() const { return m_UserBackfaceMode; }
    float GetUserDepthBias() const { return m_UserDepthBias; }
    float GetUserSlopeDepthBias() const { return m_UserSlopeDepthBias; }

protected:
    // Releases the buffers the base made through the device and the dynamic
    // buffer; devices call it from their destructor, while their own
    // operations still exist.
    void ReleaseBaseResources();

    // Set by GfxThreadableDevice.
    GfxThreadableDevice* m_Threadable = nullptr;
    BuiltinShaderParams m_BuiltinParams;
    GfxDeviceStats m_Stats;
    GfxDeviceStats m_SavedStats;
    BuiltinMatrixParam m_DefaultLegacyMatrices[kLegacyMatrixCount];
    BuiltinMatrixParam* m_LegacyMatrixTables[kShaderStageCount];
    bool m_InsideFrame = false;
    float m_UserDepthBias = 0.0f;
    float m_UserSlopeDepthBias = 0.0f;
    int m_StencilRef = 0;
    bool m_InvertProjectionMatrix = false;
    bool m_UserBackfaceMode = false;
    int m_ForcedCullMode = -1;
    int32_t m_Renderer = 0; // GfxDeviceRenderer
    int m_DeviceSetting = 0;
    RenderSurfaceBase* m_BackBufferColor = nullptr;
    RenderSurfaceBase* m_BackBufferDepth = nullptr;
    std::unique_ptr<ImmediateModeState> m_Immediate;
    DynamicVBO* m_DynamicVBO = nullptr;
    DynamicBatchState m_DynamicBatch;
    GfxBuffer* m_DefaultVertexBuffers[2] = {};
    int m_DefaultVertexBufferSizes[2] = {};

private:
    const uint64_t m_Serial;
    struct AsyncManyJobs
    {
        GfxAsyncJobFunc job;
        std::vector<void*> userData;
    };
    // What a fence handle's slot remembers until its wait.
    struct AsyncCommandSlot
    {
        bool live = false;
        JobFence jobs;
        GfxBuffer* buffers[2] = {};
        size_t writeSizes[2] = {};
        // ExecuteAsyncMany: the items' jobs (on the heap: workers read them
        // while the slot array may grow) and the chunk they fill.
        std::unique_ptr<AsyncManyJobs> many;
        DynamicVBOChunkHandle chunk;
    };
    ImmediateModeState& Immediate();
    static void RunAsyncManyItem(void* userData, uint32_t index);
    AsyncCommandSlot* AsyncSlot(uint32_t fence);
    void FinishAsyncCommand(AsyncCommandSlot& slot);

    HandleAllocator m_AsyncFences{kMemGfxDevice};
    std::vector<AsyncCommandSlot> m_AsyncSlots;
};

// The id the next CreateTextureID hands out is one above this (ids start at 11).
constexpr TextureID kFirstTextureIDBase = 10;

// Converts an (x, y, width, height) rectangle between bottom-left and
// top-left origin on a target of the given height; the result never starts
// below 0 nor has a negative height.
void FlipRectY(int rect[4], int targetHeight);

// The native texture registered for a texture id, or 0.
intptr_t FindNativeTexture(TextureID texture);
