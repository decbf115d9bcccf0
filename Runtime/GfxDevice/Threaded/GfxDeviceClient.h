#pragma once

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GfxThreadableDevice.h"
#include "Runtime/GfxDevice/Threaded/ThreadedStateObjects.h"

#include <map>
#include <memory>
#include <mutex>
#include <type_traits>

class BlockingRingStream;
class DisplayListRecording;
class GfxCommandWriter;
class GfxDeviceWorker;
class GfxDisplayList;
class ThreadedDisplayList;
class ThreadedVertexDeclarationCache;

// The main device in front of a real device: with a render thread it
// records the calls it knows into the main command stream for the worker;
// without one it calls the real device at once. A call it does not record
// runs on the real device inside an ownership bracket, after the worker has
// executed everything recorded before it.
class GfxDeviceClient : public GfxThreadableDevice
{
public:
    static constexpr size_t kMainStreamSize = 0x800000;

    // Whether a render thread would read the main command stream: not
    // without a real device (8), without a worker (32) or without a thread
    // of the worker's own (16). Nothing else would read it, so such a
    // client calls the real device at once, if it has one.
    static constexpr bool HasReader(uint32_t flags)
    {
        return (flags & (kGfxCreateClientOnly | kGfxCreateWorkerUnthreaded | kGfxCreateDontInstall)) == 0;
    }

    // Creates the main command stream (of `streamSize` bytes) only when
    // threaded and `flags` let a render thread read it, and the worker
    // unless `flags` holds 8 or 32.
    GfxDeviceClient(bool threaded, uint32_t flags, size_t streamSize = kMainStreamSize);
    // With a render thread: sends the quit command, waits for its reply,
    // then lets the worker join the thread and destroy the real device.
    ~GfxDeviceClient() override;

    // Binds the real device the worker made, or none.
    void AttachRealDevice(GfxDevice* realDevice);

    GfxDeviceWorker* GetWorker() const { return m_Worker.get(); }
    GfxDevice* GetRealDevice() const { return m_RealDevice; }
    // Null without a render thread.
    BlockingRingStream* GetMainStream() const { return m_MainStream.get(); }
    // Whether calls are written for the worker rather than made at once, and
    // where they are written.
    bool RecordsCalls() const { return m_Record; }
    GfxCommandWriter& GetCommandWriter() const { return *m_Writer; }

    // Ownership: the main thread takes the real device from the render
    // thread; nested brackets hand it over once.
    void AcquireThreadOwnership() override;
    void ReleaseThreadOwnership() override;

    // Display lists: from BeginRecording on, every recorded call goes into
    // the list instead of reaching the real device. EndRecording plays the
    // list once and gives it, or null and false when it holds work that may
    // run only once. A recording inside a recording is refused.
    void BeginRecording();
    bool EndRecording(GfxDisplayList** outList, const ShaderPropertySheet* properties);
    bool IsRecording() const { return m_RecordingDepth > 0; }
    // The recording in progress, where builders of property values add
    // their patches; null when none is.
    DisplayListRecording* GetRecording() const;
    // Plays the list with values from `properties`: records the call when
    // calls are recorded, else plays it at once on this thread.
    void CallDisplayList(ThreadedDisplayList& list, const ShaderPropertySheet* properties);

    // Recorded operations.
    void InvalidateState() override;
    void Clear(uint32_t clearFlags, const float color[4], float depth, int stencil) override;
    DeviceBlendState* CreateBlendState(const GfxBlendState& state) override;
    DeviceDepthState* CreateDepthState(const GfxDepthState& state) override;
    DeviceStencilState* CreateStencilState(const GfxStencilState& state) override;
    DeviceRasterState* CreateRasterState(const GfxRasterState& state) override;
    void SetBlendState(const DeviceBlendState* state) override;
    void SetRasterState(const DeviceRasterState* state) override;
    void SetDepthState(const DeviceDepthState* state) override;
    void SetStencilState(const DeviceStencilState* state, int stencilRef) override;
    void SetWorldMatrix(const float matrix[16]) override;
    void SetViewMatrix(const float matrix[16]) override;
    void SetProjectionMatrix(const float matrix[16]) override;
    const float* GetWorldMatrix() const override { return m_World.m; }
    const float* GetViewMatrix() const override { return m_View.m; }
    const float* GetProjectionMatrix() const override { return m_Projection.m; }
    void SetViewport(const int rect[4]) override;
    const int* GetViewport() const override { return m_Viewport; }
    void SetScissorRect(const int rect[4]) override;
    void DisableScissor() override;
    bool IsScissorEnabled() const override { return m_ScissorEnabled; }
    const int* GetScissorRect() const override { return m_Scissor; }
    void UploadTexture2D(TextureID texture, int dimension, const void* data, size_t dataSize, int width,
                         int height, int format, int mipCount, uint32_t uploadFlags, int usage,
                         int colorSpace) override;
    void SetTextureName(TextureID texture, const char* name) override;
    void BeginFrame() override;
    void EndFrame() override;
    void PresentFrame() override;
    void PresentFrameEx(int argument) override;
    void FinishRendering() override;
    // A pass's programs and value buffers: recorded with each stage's
    // values, or handed to the real device at once.
    void SetShadersThreadable(GpuProgram* const programs[kShaderStageCount],
                              const GpuProgramParameters* const parameters[kShaderStageCount],
                              const uint8_t* const valueBuffers[kShaderStageCount]) override;
    // Whether the stage has a program as of the last SetShadersThreadable,
    // of the list being recorded while one is.
    bool IsShaderActive(int shaderStage) const override;

    // Fences: numbers 1, 2, 3, ... the worker passes in stream order; all 0
    // without a render thread.
    uint32_t InsertCPUFence() override;
    uint32_t GetNextCPUFence() override;
    void WaitOnCPUFence(uint32_t fence) override;

    // Statistics: the client times the main thread, the real device the
    // render thread, each without the time it waited for the other.
    void ResetFrameStats() override;
    void BeginFrameStats() override;
    void EndFrameStats() override;
    void SaveStats() override;
    void RestoreStats() override;
    // Takes the real device's counters as of the previous synchronisation
    // (with a render thread) or of now (without one).
    void SyncFrameStats();
    // The render thread's frame time as of the previous synchronisation.
    float GetRenderThreadFrameSeconds() const { return m_RenderThreadFrameSeconds; }

    // Operations run on the real device inside an ownership bracket.
    void SetSRGBWrite(bool enable) override;
    bool GetSRGBWrite() override;
    void SetUserBackfaceMode(bool enable) override;
    void SetForceCullMode(int cullMode) override;
    void SetWireframe(bool enable) override;
    bool GetWireframe() const override;
    const float* UpdateWorldViewProjection() override;
    const float* GetDeviceProjectionMatrix() const override;
    void SetBackfaceFromTransform(bool flip) override;
    void SetTextures(int shaderStage, int count, const TextureBinding* textures) override;
    void SetTextureParams(TextureID texture, int dimension, int filter, int wrap, int anisotropy,
                          float mipBias, bool hasMipMap, int colorSpace, int shadowCompare) override;
    void SetShaderPropertiesCopied(const ShaderPropertySheet& properties) override;
    void DestroySubProgram(Shaderform::SubProgram* subProgram) override;
    void UpdateBuffer(GfxBuffer* buffer, int usageMode, int accessMode, size_t byteSize, const void* data,
                      uint32_t flags) override;
    void* BeginBufferWrite(GfxBuffer* buffer, size_t byteOffset, size_t byteSize) override;
    void EndBufferWrite(GfxBuffer* buffer, size_t bytesWritten) override;
    void DeleteBuffer(GfxBuffer* buffer) override;
    VertexDeclaration* GetVertexDeclaration(const VertexChannelLayout& layout) override;
    void DrawBuffers(GfxBuffer* indexBuffer, const VertexStreamSource* streams, int streamCount,
                     const DrawBuffersRange* ranges, int rangeCount, VertexDeclaration* declaration,
                     const BindingSlotSet& channels) override;
    void SetRenderTargets(const RenderTargetSetup& setup) override;
    void ResolveColorSurface(RenderSurfaceBase* source, RenderSurfaceBase* destination) override;
    void DiscardContents(RenderSurfaceBase*& surface) override;
    RenderSurfaceBase* GetActiveRenderColorSurface(int index) const override;
    RenderSurfaceBase* GetActiveRenderDepthSurface() const override;
    int GetActiveRenderTargetCount() const override;
    int GetCurrentTargetWidth() const override;
    int GetCurrentTargetHeight() const override;
    size_t GetRenderSurfaceSize(bool isColor) const override;
    RenderSurfaceBase* AllocRenderSurface(bool isColor) override;
    void DeallocRenderSurface(RenderSurfaceBase* surface) override;
    void CopyRenderSurfaceDesc(RenderSurfaceBase* destination, const RenderSurfaceBase* source) override;
    bool CreateColorSurfacePlatform(RenderSurfaceBase* surface, int format) override;
    bool CreateDepthSurfacePlatform(RenderSurfaceBase* surface, int depthFormat) override;
    void DestroyRenderSurfacePlatform(RenderSurfaceBase* surface) override;
    void SetSurfaceFlags(RenderSurfaceBase* surface, uint32_t flags, uint32_t keepMask) override;
    void UploadTextureSubData2D(TextureID texture, const void* data, size_t dataSize, int mipLevel, int x,
                                int y, int width, int height, int format, int colorSpace) override;
    void UploadTextureCube(TextureID texture, const void* data, size_t dataSize, size_t faceDataSize,
                           int size, int format, int mipCount, uint32_t uploadFlags, int colorSpace) override;
    void UploadTexture3D(TextureID texture, const void* data, size_t dataSize, int width, int height,
                         int depth, int format, int mipCount, uint32_t uploadFlags) override;
    void DeleteTexture(TextureID texture) override;
    bool PresentsImmediately() override;
    bool IsValidState() override;
    bool CaptureScreenshot(int left, int bottom, int width, int height, uint8_t* rgba32) override;
    void GrabIntoRenderTexture(RenderSurfaceBase* color, RenderSurfaceBase* depth, int x, int y, int width,
                               int height) override;
    void BeforeDrawCall() override;
    void ReloadResources() override;
    DynamicVBO* CreateDynamicVBO() override;
    int GetDeviceLevel() const override;
    void SetDeviceSetting(int setting) override;
    void SetInvertProjectionMatrix(bool enable) override;
    void BlendBarrier() override;
    void SetStencilRefOnly(int stencilRef) override;
    void SetLODFade(float fade) override;
    GpuProgram* CreateGpuProgram(int programType, const std::string& source,
                                 CreateGpuProgramOutput& output) override;
    void DestroyGpuProgram(GpuProgram* program) override;
    void RegisterConstantBuffer(int nameID, int byteSize) override;
    GfxBuffer* CreateIndexBuffer() override;
    GfxBuffer* CreateVertexBuffer() override;
    void ResolveDepthIntoTexture(RenderSurfaceBase* color, RenderSurfaceBase* depth) override;
    void ResetActiveSurfacesState() override;
    void ResetSurfaceState(RenderSurfaceBase* surface) override;
    RenderSurfaceBase* GetBackBufferColorSurface() override;
    RenderSurfaceBase* GetBackBufferDepthSurface() override;
    bool IsRenderTargetSizeSupported(int width, int height) const override;
    void RegisterNativeTexture(TextureID texture, intptr_t nativeTexture, int dimension) override;
    void UnregisterNativeTexture(TextureID texture) override;
    SparseTileSize CreateSparseTexture(TextureID texture, int width, int height, int format, int mipCount,
                                       int colorSpace) override;
    void UploadSparseTextureTile(TextureID texture, int tileX, int tileY, int mip, const void* data,
                                 size_t dataSize) override;
    bool HandleInvalidState() override;
    void InterfaceOrientationChanged() override;
    void FinishedLoading() override;
    bool ReadbackImage(ImageReference& image, int left, int bottom, int width, int height, int destX,
                       int destY) override;
    void ApplyContextState(int state) override;
    void SetUserDepthBias(float bias, float slopeBias) override;
    void SetRenderSurfaceName(RenderSurfaceBase* surface, const char* name) override;
    void SetBufferName(GfxBuffer* buffer, const char* name) override;
    void SetGpuProgramName(GpuProgram* program, const char* name) override;
    int GetDefaultRTFormat() const override;
    int GetDefaultHDRRTFormat() const override;
    void* GetNativeGfxDevice() override;
    intptr_t GetNativeTexturePointer(TextureID texture) override;
    void RunPluginCallback(void (*function)(void*), void* userData) override;
    bool HasRandomWriteTargets() const override;
    GPUSkinPoseBuffer* CreateGPUSkinPoseBuffer() override;
    void DeleteGPUSkinPoseBuffer(GPUSkinPoseBuffer* pose) override;
    void UpdateSkinPoseBuffer(GPUSkinPoseBuffer* pose, const Matrix4x4f* matrices, int count) override;
    void SkinOnGPU(const VertexStreamSource& source, GfxBuffer* weights, GPUSkinPoseBuffer* pose,
                   GfxBuffer* destination, int vertexCount, int bonesPerVertex, uint32_t channelFlags,
                   bool runNow) override;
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
    void DrawNullGeometry(GfxPrimitiveType topology, int vertexCount, int instanceCount) override;
    void DrawNullGeometryIndirect(GfxPrimitiveType topology, int argumentsBuffer,
                                  int argumentsOffset) override;
    void SetStereoTarget(int target) override;
    int SetActiveDisplay(int display) override;

private:
    template <typename Client, typename Descriptor>
    using StateMap = std::map<Descriptor, std::unique_ptr<Client>, RecordLess<Descriptor>>;

    // Runs `call` on the real device once it may: at once without a render
    // thread, else inside an ownership bracket. Without a real device the
    // call is not made and the result is its type's zero.
    template <typename Call>
    decltype(auto) Forward(Call&& call) const;
    // The state objects every client holds from attachment on: blend states
    // of each write mask with plain blending, depth states of every write
    // flag and function, raster states of each cull mode without biases.
    static constexpr int kPredefinedBlendStates = 16;
    static constexpr int kDepthFunctionCount = 9;
    static constexpr int kPredefinedDepthStates = 2 * kDepthFunctionCount;
    static constexpr int kPredefinedRasterStates = 3;
    void CreatePredefinedStates();
    ThreadedBlendState* FindPredefined(const GfxBlendState& state);
    ThreadedDepthState* FindPredefined(const GfxDepthState& state);
    ThreadedRasterState* FindPredefined(const GfxRasterState& state);
    ThreadedStencilState* FindPredefined(const GfxStencilState&) { return nullptr; }

    template <typename Client, typename Descriptor, typename Create>
    Client* FindOrCreateState(StateMap<Client, Descriptor>& map, const Descriptor& descriptor,
                              uint32_t command, Create create);
    void WriteMatrix(uint32_t command, const float matrix[16]);
    // 10070 with the frame's number; `argument` is PresentFrameEx's.
    void WritePresent(const int* argument);
    // Sends a command that has no payload, and waits when the table says so.
    void WriteBare(uint32_t command);
    void WaitForWorker();
    // Ownership goes to the render thread's stream even while a list is
    // being recorded.
    void WriteBareOnMainStream(uint32_t command);
    // Sends a command of one group holding `values` in order.
    template <typename... Values>
    void WriteValues(uint32_t command, Values... values);
    void UpdateDeviceProjection();
    GfxBuffer* CreateBuffer(GfxBuffer::Kind kind);
    bool CreatePlatformSurface(RenderSurfaceBase* surface, int format, bool isColor);
    // Client surfaces standing for the real device's back buffers.
    void AttachBackBuffers();

    bool m_Threaded;
    // Calls are written rather than forwarded; off inside an ownership bracket.
    bool m_Record;
    uint32_t m_Flags;
    int m_OwnershipDepth = 0;
    // Held by the thread inside an ownership bracket, once per level: a
    // second thread taking the device waits for the first to give it back.
    std::recursive_mutex m_OwnershipMutex;
    // A present the next BeginFrame waits for.
    bool m_PresentPending = false;
    uint32_t m_PresentedFrames = 0;
    uint32_t m_LastFence = 0;
    // The writer's stall seconds when the frame's statistics started.
    double m_WriterStallAtFrameStart = 0.0;
    float m_RenderThreadFrameSeconds = 0.0f;
    std::unique_ptr<BlockingRingStream> m_MainStream;
    std::unique_ptr<GfxCommandWriter> m_Writer;
    std::unique_ptr<GfxDeviceWorker> m_Worker;
    GfxDevice* m_RealDevice = nullptr;
    std::unique_ptr<DisplayListRecording> m_Recording;
    // Recordings begun and not ended, the refused ones included.
    int m_RecordingDepth = 0;
    std::unique_ptr<ThreadedVertexDeclarationCache> m_Declarations;

    ThreadedBlendState m_PredefinedBlend[kPredefinedBlendStates];
    ThreadedDepthState m_PredefinedDepth[kPredefinedDepthStates];
    ThreadedRasterState m_PredefinedRaster[kPredefinedRasterStates];
    StateMap<ThreadedBlendState, GfxBlendState> m_BlendStates;
    StateMap<ThreadedDepthState, GfxDepthState> m_DepthStates;
    StateMap<ThreadedStencilState, GfxStencilState> m_StencilStates;
    StateMap<ThreadedRasterState, GfxRasterState> m_RasterStates;

    struct Matrix
    {
        float m[16];
    };
    Matrix m_World;
    Matrix m_View;
    Matrix m_Projection;
    Matrix m_DeviceProjection;
    Matrix m_WorldView;
    enum TransformDirty : uint32_t
    {
        kWorldDirty = 1,
        kViewDirty = 2,
        kProjectionDirty = 4,
    };
    uint32_t m_TransformDirty = kWorldDirty | kViewDirty | kProjectionDirty;
    bool m_SRGBWrite = false;
    bool m_Wireframe = false;
    // A random-write slot was set since the last clear.
    bool m_RandomWriteTargets = false;
    // The stages given a program: of the main stream and of the list being
    // recorded, which must not change what the main stream's calls see.
    struct ActiveStages
    {
        uint8_t stages[kShaderStageCount] = {};
    };
    ActiveStages m_MainStages;
    ActiveStages m_ListStages;
    int m_Viewport[4] = {};
    int m_Scissor[4] = {};
    bool m_ScissorEnabled = false;
    RenderTargetSetup m_Targets{};
};

template <typename Call>
decltype(auto) GfxDeviceClient::Forward(Call&& call) const
{
    using Result = decltype(call(*m_RealDevice));
    if (m_RealDevice == nullptr)
    {
        if constexpr (std::is_void_v<Result>)
            return;
        else
            return Result{};
    }
    auto& self = const_cast<GfxDeviceClient&>(*this);
    self.AcquireThreadOwnership();
    if constexpr (std::is_void_v<Result>)
    {
        call(*m_RealDevice);
        self.ReleaseThreadOwnership();
    }
    else
    {
        Result result = call(*m_RealDevice);
        self.ReleaseThreadOwnership();
        return result;
    }
}
