#pragma once

#include "Runtime/GfxDevice/GfxThreadableDevice.h"
#include "Runtime/GfxDevice/Metal/MetalBoundTextures.h"
#include "Runtime/GfxDevice/Metal/MetalConstantRing.h"
#include "Runtime/GfxDevice/Metal/MetalDrawCalls.h"
#include "Runtime/GfxDevice/Metal/MetalFinalBlit.h"
#include "Runtime/GfxDevice/Metal/MetalFrames.h"
#include "Runtime/GfxDevice/Metal/MetalPipelineCache.h"
#include "Runtime/GfxDevice/Metal/MetalRenderPasses.h"
#include "Runtime/GfxDevice/Metal/MetalSamplers.h"
#include "Runtime/GfxDevice/Metal/MetalStagePrograms.h"
#include "Runtime/GfxDevice/Metal/MetalRenderSurfaces.h"
#include "Runtime/GfxDevice/Metal/MetalStateRecords.h"
#include "Runtime/GfxDevice/Metal/MetalTextures.h"
#include "Runtime/GfxDevice/Metal/RenderSurfaceMetal.h"
#include "Runtime/GfxDevice/Metal/VertexDeclarationCacheMetal.h"
#include "Runtime/Math/Matrix4x4.h"

#include <cstdint>
#include <map>
#include <memory>

struct ShellCallbacks;

namespace metalkit
{
class Buffer;
class CommandBuffer;
class CommandQueue;
class DepthStencilState;
class Device;
class RenderCommandEncoder;
} // namespace metalkit

// The graphics device over Metal, on the device and command queue the shell
// owns (reached through its callbacks). Everything it records goes into one
// command buffer a frame, in passes that open at the first draw or clear
// after the targets change. Its texture ids name the textures of uploads and
// of render surfaces alike. Main thread only.
class GfxDeviceMetal : public GfxThreadableDevice, private MetalSurfaceTextures
{
public:
    // `shell` must outlive the device. facesFollowStencil: the system keeps
    // front and back stencil faces as given even with an inverted projection.
    GfxDeviceMetal(const ShellCallbacks& shell, metalkit::Device& device, bool facesFollowStencil);
    ~GfxDeviceMetal() override;

    // --- Lifetime and queries (GfxDeviceMetal.cpp)
    void InvalidateState() override;
    bool PresentsImmediately() override { return true; }
    bool IsValidState() override { return true; }
    void FinishRendering() override {}
    int SetActiveDisplay(int) override { return 0; }
    void* GetNativeGfxDevice() override;
    void ReloadResources() override {}
    void RegisterConstantBuffer(int, int) override {}
    void ResolveDepthIntoTexture(RenderSurfaceBase*, RenderSurfaceBase*) override {}
    void SetSurfaceFlags(RenderSurfaceBase*, uint32_t, uint32_t) override {}
    void SetSRGBWrite(bool enable) override { m_SRGBWrite = enable; }
    bool GetSRGBWrite() override { return m_SRGBWrite; }

    // --- State objects, raster state and matrices (GfxDeviceMetalState.cpp)
    DeviceBlendState* CreateBlendState(const GfxBlendState& state) override;
    DeviceDepthState* CreateDepthState(const GfxDepthState& state) override;
    DeviceStencilState* CreateStencilState(const GfxStencilState& state) override;
    DeviceRasterState* CreateRasterState(const GfxRasterState& state) override;
    void SetBlendState(const DeviceBlendState* state) override;
    void SetRasterState(const DeviceRasterState* state) override;
    void SetDepthState(const DeviceDepthState* state) override;
    void SetStencilState(const DeviceStencilState* state, int stencilRef) override;
    void SetUserBackfaceMode(bool enable) override;
    void SetForceCullMode(int cullMode) override;
    void SetWireframe(bool enable) override;
    bool GetWireframe() const override { return m_Wireframe; }
    void SetBackfaceFromTransform(bool flip) override;
    void SetUserDepthBias(float bias, float slopeBias) override;
    void SetInvertProjectionMatrix(bool enable) override;
    void SetWorldMatrix(const float matrix[16]) override;
    void SetViewMatrix(const float matrix[16]) override;
    void SetProjectionMatrix(const float matrix[16]) override;
    const float* UpdateWorldViewProjection() override;
    const float* GetWorldMatrix() const override { return m_World.GetPtr(); }
    const float* GetViewMatrix() const override;
    const float* GetProjectionMatrix() const override { return m_Projection.GetPtr(); }
    const float* GetDeviceProjectionMatrix() const override;

    // The depth-stencil state of a key, made and labelled on first use
    // (null when Metal refused it; that is kept too).
    std::shared_ptr<metalkit::DepthStencilState> GetDepthStencilState(const MetalDepthStencilKey& key);
    // The raster state selected now, as encoder calls.
    void ApplyRasterState(metalkit::RenderCommandEncoder& encoder) const;
    // What a draw sends before encoding: raster state and the depth-stencil
    // state for the current targets, each only when changed.
    void ApplyDirtyState(metalkit::RenderCommandEncoder& encoder);
    const BlendStateMetal* GetCurrentBlendState() const { return m_CurrentBlend; }
    size_t DepthStencilStateCount() const { return m_DepthStencilCache.size(); }

    // --- Frames, passes, targets and read-back (GfxDeviceMetalFrames.cpp)
    void BeginFrame() override;
    void EndFrame() override;
    void PresentFrame() override;
    void Clear(uint32_t clearFlags, const float color[4], float depth, int stencil) override;
    void SetRenderTargets(const RenderTargetSetup& setup) override;
    RenderSurfaceBase* GetActiveRenderColorSurface(int index) const override;
    RenderSurfaceBase* GetActiveRenderDepthSurface() const override;
    int GetActiveRenderTargetCount() const override;
    void SetViewport(const int rect[4]) override;
    const int* GetViewport() const override { return m_Viewport; }
    void SetScissorRect(const int rect[4]) override;
    void DisableScissor() override;
    // Metal has no scissor switch: a disabled scissor is the whole target.
    bool IsScissorEnabled() const override { return false; }
    const int* GetScissorRect() const override { return m_Scissor; }
    bool CaptureScreenshot(int left, int bottom, int width, int height, uint8_t* rgba32) override;
    bool ReadbackImage(ImageReference& image, int left, int bottom, int width, int height, int destX,
                       int destY) override;
    void GrabIntoRenderTexture(RenderSurfaceBase* color, RenderSurfaceBase* depth, int x, int y, int width,
                               int height) override;

    // The frame's entries, called around each player-loop pass.
    void StartFrame(RenderSurfaceBase* engineColor, RenderSurfaceBase* engineDepth);
    // The frame's command buffer (null if none) for the caller to commit.
    std::shared_ptr<metalkit::CommandBuffer> EndFrameCommandBuffer();
    // The pair becomes the main display's back buffer.
    void SetBackBuffers(RenderSurfaceBase* engineColor, RenderSurfaceBase* engineDepth);
    // Selects the targets whatever is current (the shell's present path).
    void SelectTargets(const RenderTargetSetup& setup);
    metalkit::CommandBuffer* CurrentCommandBuffer() const { return m_Passes.CommandBuffer().get(); }
    MetalRenderPasses& Passes() { return m_Passes; }
    const MetalFrames& Frames() const { return m_Frames; }

    // --- Programs and their constants (GfxDeviceMetalPrograms.cpp)
    GpuProgram* CreateGpuProgram(int programType, const std::string& source, CreateGpuProgramOutput& output) override;
    void SetGpuProgramName(GpuProgram* program, const char* name) override;
    void SetShadersThreadable(GpuProgram* const programs[kShaderStageCount],
                              const GpuProgramParameters* const parameters[kShaderStageCount],
                              const uint8_t* const valueBuffers[kShaderStageCount]) override;
    void SetShaderPropertiesCopied(const ShaderPropertySheet& properties) override;
    bool IsShaderActive(int shaderStage) const override;
    void DestroySubProgram(Shaderform::SubProgram* subProgram) override;
    void DestroyGpuProgram(GpuProgram* program) override;
    // The draw's built-in matrices and the bound stages' regions, bound on
    // the open pass, then the block carried forward.
    void BeforeDrawCall() override;
    const MetalConstantRing& ConstantRing() const { return m_ConstantRing; }

    // --- Buffers and vertex declarations (GfxDeviceMetalBuffers.cpp)
    GfxBuffer* CreateIndexBuffer() override;
    GfxBuffer* CreateVertexBuffer() override;
    void UpdateBuffer(GfxBuffer* buffer, int usageMode, int accessMode, size_t byteSize, const void* data,
                      uint32_t flags) override;
    void* BeginBufferWrite(GfxBuffer* buffer, size_t byteOffset, size_t byteSize) override;
    void EndBufferWrite(GfxBuffer* buffer, size_t bytesWritten) override;
    void DeleteBuffer(GfxBuffer* buffer) override;
    void SetBufferName(GfxBuffer* buffer, const char* name) override;
    VertexDeclaration* GetVertexDeclaration(const VertexChannelLayout& layout) override;
    DynamicVBO* CreateDynamicVBO() override;

    // --- Draws and texture bindings (GfxDeviceMetalDraw.cpp)
    void DrawBuffers(GfxBuffer* indexBuffer, const VertexStreamSource* streams, int streamCount,
                     const DrawBuffersRange* ranges, int rangeCount, VertexDeclaration* declaration,
                     const BindingSlotSet& channels) override;
    // Units outside 0 to 31 and stages above 5 are ignored.
    void SetTextures(int shaderStage, int count, const TextureBinding* textures) override;
    TextureID BoundTexture(int stage, int unit) const { return m_BoundTextures.Bound(stage, unit); }
    size_t PipelineStateCount() const { return m_Pipelines.Count(); }


    // --- Textures (GfxDeviceMetalTextures.cpp)
    TextureID CreateTextureID() override { return GfxThreadableDevice::CreateTextureID(); }
    void UploadTexture2D(TextureID texture, int dimension, const void* data, size_t dataSize, int width,
                         int height, int format, int mipCount, uint32_t uploadFlags, int usage,
                         int colorSpace) override;
    void UploadTextureSubData2D(TextureID texture, const void* data, size_t dataSize, int mipLevel, int x, int y,
                                int width, int height, int format, int colorSpace) override;
    void UploadTextureCube(TextureID texture, const void* data, size_t dataSize, size_t faceDataSize, int size,
                           int format, int mipCount, uint32_t uploadFlags, int colorSpace) override;
    void UploadTexture3D(TextureID texture, const void* data, size_t dataSize, int width, int height, int depth,
                         int format, int mipCount, uint32_t uploadFlags) override;
    void SetTextureParams(TextureID texture, int dimension, int filter, int wrap, int anisotropy, float mipBias,
                          bool hasMipMap, int colorSpace, int shadowCompare) override;
    // The native texture is a metalkit::Texture*. One the device already
    // holds (a render surface's) is shared; another stays its maker's.
    void RegisterNativeTexture(TextureID texture, intptr_t nativeTexture, int dimension) override;
    void UnregisterNativeTexture(TextureID texture) override;
    void DeleteTexture(TextureID texture) override;
    intptr_t GetNativeTexturePointer(TextureID texture) override;
    void SetTextureName(TextureID texture, const char* name) override;
    MetalTextures& Textures() { return m_Textures; }

    // --- Render surfaces and the final blit (GfxDeviceMetalSurfaces.cpp)
    void ResolveColorSurface(RenderSurfaceBase* source, RenderSurfaceBase* destination) override;
    void DiscardContents(RenderSurfaceBase*& surface) override;
    size_t GetRenderSurfaceSize(bool) const override { return MetalRenderSurfaces::RecordSize(); }
    // Copies the record with its textures (shared, never as bytes).
    void CopyRenderSurfaceDesc(RenderSurfaceBase* destination, const RenderSurfaceBase* source) override;
    RenderSurfaceBase* AllocRenderSurface(bool isColor) override;
    void DeallocRenderSurface(RenderSurfaceBase* surface) override;
    bool CreateColorSurfacePlatform(RenderSurfaceBase* surface, int format) override;
    bool CreateDepthSurfacePlatform(RenderSurfaceBase* surface, int depthFormat) override;
    void DestroyRenderSurfacePlatform(RenderSurfaceBase* surface) override;
    void SetRenderSurfaceName(RenderSurfaceBase* surface, const char* name) override;
    MetalRenderSurfaces& Surfaces() { return m_Surfaces; }
    // Frees a surface the shell made. The display's pair and the chosen
    // targets let go of it first: the device reads a surface's texture when a
    // pass opens, long after the targets were chosen.
    void DestroyExternalSurface(RenderSurfaceBase* surface);
    // Draws the texture `source` names over the whole of the system surface's
    // texture (a display's drawable) in a pass of its own. When that is the
    // engine surface's multisampled texture, its resolve texture is drawn.
    void BlitToSystemSurface(TextureID source, const RenderSurfaceBase& engineColor, RenderSurfaceBase* systemColor);
    const MetalFinalBlit& FinalBlit() const { return m_FinalBlit; }

private:
    metalkit::CommandQueue* CommandQueue() const;
    // The encoder of the pass a draw goes into, opened if need be; a new
    // encoder starts with nothing bound, so everything is sent again.
    metalkit::RenderCommandEncoder* DrawEncoder();
    MetalTextureBinder TextureBinder(metalkit::RenderCommandEncoder* encoder);
    void EnsureCommandBuffer();
    // The readback's shared start: contents kept, encoder ended, the queue's
    // work done; the texture to read (the resolve texture when there is one).
    std::shared_ptr<metalkit::Texture> PrepareReadback(RenderSurfaceMetal& surface);
    void KeepTargetContents();
    // The CPU writes uploads at once, while the frame's recorded passes run
    // later: a texture those may render to gets them run first, so the
    // upload lands after them, as the calls were made.
    void FinishWorkBeforeWriting(TextureID texture);
    // A surface about to be freed stops being a chosen target: the back
    // buffer is chosen instead, since passes read the targets' textures late.
    void LetGoOfChosenTarget(const RenderSurfaceBase* surface);

    // MetalSurfaceTextures: the surfaces' textures live under the device's ids.
    void RegisterTexture(TextureID id, std::shared_ptr<metalkit::Texture> texture) override;

    const ShellCallbacks& m_Shell;
    metalkit::Device& m_MetalDevice;
    const bool m_FacesFollowStencil;

    MetalTextures m_Textures;
    MetalRenderSurfaces m_Surfaces{m_MetalDevice, *this};
    MetalFinalBlit m_FinalBlit;

    RenderSurfaceMetal m_BackBufferColorRecord{};
    RenderSurfaceMetal m_BackBufferDepthRecord{};
    MetalRenderPasses m_Passes{m_BackBufferColorRecord, m_BackBufferDepthRecord};
    MetalFrames m_Frames{m_Passes};
    // The pass whose encoder m_EncoderBindings describe.
    uint64_t m_EncoderPass = 0;
    MetalEncoderBindings m_EncoderBindings;
    MetalConstantRing m_ConstantRing{m_MetalDevice, m_Frames};
    MetalStagePrograms m_StagePrograms{m_ConstantRing};
    MetalPipelineCache m_Pipelines;
    VertexDeclarationCacheMetal m_VertexDeclarations;
    MetalSamplers m_Samplers;
    MetalBoundTextures m_BoundTextures;
    uint32_t m_LastFrameSeen = ~0u;
    // The main display's surfaces the back-buffer records are copied from.
    RenderSurfaceBase* m_DisplayColor = nullptr;
    RenderSurfaceBase* m_DisplayDepth = nullptr;

    std::shared_ptr<metalkit::Buffer> m_DefaultAttributeBuffer;

    // Interned state records; their addresses are the handles.
    std::map<GfxBlendState, BlendStateMetal, RecordLess<GfxBlendState>> m_BlendStates;
    std::map<GfxDepthState, DepthStateMetal, RecordLess<GfxDepthState>> m_DepthStates;
    std::map<GfxStencilState, StencilStateMetal, RecordLess<GfxStencilState>> m_StencilStates;
    std::map<GfxRasterState, RasterStateMetal, RecordLess<GfxRasterState>> m_RasterStates;
    std::map<MetalDepthStencilKey, std::shared_ptr<metalkit::DepthStencilState>, RecordLess<MetalDepthStencilKey>>
        m_DepthStencilCache;
    const BlendStateMetal* m_CurrentBlend = nullptr;
    const RasterStateMetal* m_CurrentRaster = nullptr;
    const DepthStateMetal* m_CurrentDepth = nullptr;
    const StencilStateMetal* m_CurrentStencil = nullptr;
    bool m_RasterDirty = true;
    bool m_DepthStencilDirty = true;
    // Every remembered texture is bound again at the next draw.
    bool m_RebindTextures = true;
    bool m_BackfaceFromTransform = false;
    bool m_Wireframe = false;
    bool m_SRGBWrite = false;

    // Matrices, column-major; view, device projection and view-projection
    // live in the built-in block.
    Matrix4x4f m_World;
    Matrix4x4f m_Projection;
    Matrix4x4f m_ModelView;
    bool m_WorldChanged = true;
    bool m_ViewChanged = true;
    bool m_ProjectionChanged = true;

    int m_Viewport[4] = {0, 0, 0, 0};
    int m_Scissor[4] = {0, 0, 0, 0};
};

// The device over the shell's Metal device; null when the shell has none.
// Prints the screen size and the device's capabilities as it goes.
GfxDevice* CreateGfxDeviceMetal(const ShellCallbacks& shell);
// Installs creation over these shell callbacks (which must outlive every
// device made) as the factory of the Metal renderer type.
void RegisterGfxDeviceMetalFactory(const ShellCallbacks& shell);
