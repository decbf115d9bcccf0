/*
 * Stands in for the GPU so a test can run rendering code and inspect what it asked for. Device
 * calls pass through Record into one ordered list of strings. The two drawing paths, DrawBuffers
 * and HostDynamicVBO::DrawBlock, also append a RecordedDraw holding copies of the geometry, so it
 * outlives the buffers it came from. HostDynamicVBO keeps a reference back to its device and must
 * not outlive it. A block goes through reserve, commit and draw within one frame, because NewFrame
 * frees its memory. ScopedGraphicsCaps is separate and isolates the global capabilities per test.
 */
#pragma once

#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GPUSkinPoseBuffer.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceRenderer.h"
#include "Runtime/GfxDevice/GfxThreadableDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/VertexDeclarationCache.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// A graphics device without a graphics API, for tests: it records every call
// (by name, in order), keeps buffers, surfaces and per-frame geometry in host
// memory and copies out everything a draw would have sent to the GPU.

// One draw as the GPU would have seen it.
struct RecordedDraw
{
    // True for draws made by HostDynamicVBO::DrawBlock, false for those made by DrawBuffers.
    bool viaDynamicVBO = false;
    // Bytes per vertex. It stays 0 when DrawBuffers was given no streams.
    int32_t stride = 0;
    std::vector<uint8_t> vertices; // every vertex the draw's buffer holds
    std::vector<uint16_t> indices; // empty for a non-indexed draw
    std::vector<DrawBuffersRange> ranges;
    BindingSlotSet channels;

    // The zero check avoids a division by zero for draws without a vertex stream. With 96 bytes of
    // vertices and a stride of 24 the result is 4.
    int VertexCount() const { return stride == 0 ? 0 : static_cast<int>(vertices.size()) / stride; }
    // The first float of a vertex's bytes at the given byte offset.
    float FloatAt(int vertex, int byteOffset) const
    {
        // Copied with memcpy because the offset need not be aligned for a float. Nothing checks
        // the range, so the four bytes must lie inside `vertices`: vertex 2 with stride 20 and
        // offset 12 reads bytes 52 to 55.
        float value;
        memcpy(&value, vertices.data() + vertex * stride + byteOffset, sizeof(value));
        return value;
    }
};

class RecordingGfxBuffer : public GfxBuffer
{
public:
    using GfxBuffer::GfxBuffer;
    // The buffer's whole contents. Empty after creation; UpdateBuffer sets the size.
    std::vector<uint8_t> bytes;
};

// The bone matrices of the last upload, 16 floats each.
class RecordingSkinPose : public GPUSkinPoseBuffer
{
public:
    // Derived from the float count, so 48 floats are 3 bones, and a pose that was never uploaded
    // has 0.
    int GetBoneCount() const override { return static_cast<int>(matrices.size() / 16); }
    std::vector<float> matrices;
};

// One skin handed to the device, as it was handed.
struct RecordedGPUSkin
{
    // The pointers are kept as they came and own nothing. They are good for comparing identity,
    // but may dangle once the test deletes the buffer or pose.
    VertexStreamSource source;
    GfxBuffer* weights;
    GPUSkinPoseBuffer* pose;
    GfxBuffer* destination;
    int vertexCount;
    int bonesPerVertex;
    uint32_t channelFlags;
};

// Needed by HostDynamicVBO, which holds a reference to the device. DrawBlock uses the device's
// members, so its body has to come after the full class.
class RecordingGfxDevice;

// Declarations that only count how many exist.
class RecordingDeclarationCache : public VertexDeclarationCache
{
public:
    // Clear runs here, while DestroyVertexDeclaration below can still be reached. In the base
    // class's destructor a virtual call would no longer arrive at this override.
    ~RecordingDeclarationCache() override { Clear(); }
    // Creations minus destructions, so a test can see both that equal layouts share a declaration
    // and that none is left over.
    int live = 0;

protected:
    VertexDeclaration* CreateVertexDeclaration(const VertexChannelLayout&) override
    {
        ++live;
        return new VertexDeclaration();
    }
    void DestroyVertexDeclaration(VertexDeclaration* declaration) override
    {
        --live;
        delete declaration;
    }
};

// A DynamicVBO whose blocks are plain host memory, kept until the next frame.
class HostDynamicVBO : public DynamicVBO
{
public:
    explicit HostDynamicVBO(RecordingGfxDevice& device) : m_Device(device) {}

    bool ReserveBlock(uint32_t stride, uint32_t vertexCount, uint32_t indexCount, GfxPrimitiveType topology,
                      DynamicVBOChunkHandle& handle) override;
    // Only the handle changes; the block keeps its reserved size. DrawBlock copies as many
    // elements as the handle says, so the counts must not exceed those reserved.
    void CommitBlock(DynamicVBOChunkHandle& handle, uint32_t vertexCount, uint32_t indexCount) override
    {
        handle.vertexCount = vertexCount;
        handle.indexCount = indexCount;
    }
    void DrawBlock(const DynamicVBOChunkHandle& handle, const BindingSlotSet& channels,
                   uint32_t availableChannels, VertexDeclaration* declaration, const DrawBuffersRange* ranges,
                   uint32_t rangeCount) override;
    // Frees the memory behind every handle given out so far, which makes their pointers dangle.
    // `requests` is left alone and keeps growing across frames.
    void NewFrame(uint32_t frameIndex) override
    {
        m_Blocks.clear();
        lastFrame = frameIndex;
    }
    bool IsBlockValid(const DynamicVBOChunkHandle& handle) const override
    {
        // The id alone is not enough, since ids start again at 0 after NewFrame. The pointer must
        // also match the block that now has that id.
        return handle.vertexData != nullptr && handle.id < m_Blocks.size() &&
               m_Blocks[handle.id].vertices.data() == handle.vertexData;
    }

    // Every block asked for, refused or not.
    struct Request
    {
        uint32_t stride;
        uint32_t vertexCount;
        uint32_t indexCount;
    };
    std::vector<Request> requests;
    // Makes ReserveBlock return false. The request is still listed and the handle is left
    // untouched.
    bool failReservations = false;
    // Larger blocks are refused (as a device buffer that size would be)
    // rather than held in host memory.
    static constexpr size_t kMaxBlockBytes = size_t{64} << 20;
    uint32_t lastFrame = 0;

private:
    struct Block
    {
        std::vector<uint8_t> vertices;
        std::vector<uint16_t> indices;
    };
    RecordingGfxDevice& m_Device;
    // A deque grows at its end without moving its elements, so the pointers held by earlier
    // handles stay valid while more blocks are reserved.
    std::deque<Block> m_Blocks;
};

class RecordingGfxDevice : public GfxThreadableDevice
{
public:
    explicit RecordingGfxDevice(int32_t renderer = kGfxRendererOpenGLES3x) { m_Renderer = renderer; }
    // Called here rather than left to the base destructor, because by then this class's overrides
    // and members, such as DeleteBuffer and the declaration cache, would be gone.
    ~RecordingGfxDevice() override { ReleaseBaseResources(); }

    // Nothing in this class empties the list; a test that wants only the calls of one step clears
    // it beforehand.
    std::vector<std::string> calls;
    // Both drawing paths append here, so the order between dynamic and buffered draws is kept.
    std::vector<RecordedDraw> draws;
    // Makes both surface creation calls report failure after they have been recorded.
    bool failSurfacePlatform = false;
    RenderTargetSetup activeTargets{};
    RecordingDeclarationCache declarations;
    // Raised by NewBuffer and lowered by DeleteBuffer; a count above its starting value means
    // buffers were not given back.
    int liveBuffers = 0;

    // Calls of the operation, whatever their arguments.
    int CountCalls(const std::string& name) const
    {
        // Compares the text before the first parenthesis, or the whole entry when there is none,
        // with the full name. "DrawBuffers" counts "DrawBuffers(1, 2)" but not a longer name that
        // merely starts the same way.
        int count = 0;
        for (const std::string& call : calls)
            count += call.compare(0, call.find('('), name) == 0 ? 1 : 0;
        return count;
    }

    // GfxDevice
    void Clear(uint32_t flags, const float*, float depth, int stencil) override
    {
        // The colour is not part of the entry; flags, depth and stencil are.
        Record("Clear", flags, depth, stencil);
    }
    DeviceBlendState* CreateBlendState(const GfxBlendState& state) override
    {
        // Equal descriptors yield the same handle, as with the other three state kinds. Creating a
        // state adds no entry to `calls`.
        return Cached(m_BlendStates, state);
    }
    DeviceDepthState* CreateDepthState(const GfxDepthState& state) override
    {
        return Cached(m_DepthStates, state);
    }
    DeviceStencilState* CreateStencilState(const GfxStencilState& state) override
    {
        return Cached(m_StencilStates, state);
    }
    DeviceRasterState* CreateRasterState(const GfxRasterState& state) override
    {
        return Cached(m_RasterStates, state);
    }
    void SetBlendState(const DeviceBlendState*) override { Record("SetBlendState"); }
    void SetRasterState(const DeviceRasterState*) override { Record("SetRasterState"); }
    void SetDepthState(const DeviceDepthState*) override { Record("SetDepthState"); }
    void SetStencilState(const DeviceStencilState*, int stencilRef) override
    {
        m_StencilRef = stencilRef;
        Record("SetStencilState", stencilRef);
    }
    // Kept as plain state without an entry in `calls`, like the cull, wireframe, matrix, viewport
    // and scissor setters below. Tests that need these values read them through the getters where
    // there is one.
    void SetSRGBWrite(bool enable) override { m_SRGBWrite = enable; }
    bool GetSRGBWrite() override { return m_SRGBWrite; }
    void SetUserBackfaceMode(bool enable) override { m_UserBackfaceMode = enable; }
    void SetForceCullMode(int cullMode) override { m_ForcedCullMode = cullMode; }
    void SetWireframe(bool enable) override { m_Wireframe = enable; }
    bool GetWireframe() const override { return m_Wireframe; }

    void SetWorldMatrix(const float matrix[16]) override { memcpy(m_World, matrix, sizeof(m_World)); }
    // Also resets the world matrix to identity, so a caller has to set the view first and the
    // world matrix after it.
    void SetViewMatrix(const float matrix[16]) override
    {
        memcpy(m_View, matrix, sizeof(m_View));
        SetWorldMatrix(kIdentity);
    }
    void SetProjectionMatrix(const float matrix[16]) override
    {
        // The size is that of 16 floats, borrowed from m_World. The projection lives in the
        // built-in shader parameters, and both projection getters read it from there.
        memcpy(m_BuiltinParams.matrices[kShaderMatProj], matrix, sizeof(m_World));
    }
    // No product is computed; the caller gets the world matrix alone.
    const float* UpdateWorldViewProjection() override { return m_World; }
    const float* GetWorldMatrix() const override { return m_World; }
    const float* GetViewMatrix() const override { return m_View; }
    const float* GetProjectionMatrix() const override { return m_BuiltinParams.matrices[kShaderMatProj]; }
    const float* GetDeviceProjectionMatrix() const override
    {
        // The same matrix as GetProjectionMatrix, with no conversion to a device's clip space.
        return m_BuiltinParams.matrices[kShaderMatProj];
    }
    void SetBackfaceFromTransform(bool flip) override { Record("SetBackfaceFromTransform", flip); }
    void SetViewport(const int rect[4]) override { memcpy(m_Viewport, rect, sizeof(m_Viewport)); }
    const int* GetViewport() const override { return m_Viewport; }
    void SetScissorRect(const int rect[4]) override
    {
        memcpy(m_Scissor, rect, sizeof(m_Scissor));
        // Setting a rectangle also switches the scissor on. DisableScissor only clears this flag,
        // so the last rectangle can still be read afterwards.
        m_ScissorEnabled = true;
    }
    void DisableScissor() override { m_ScissorEnabled = false; }
    bool IsScissorEnabled() const override { return m_ScissorEnabled; }
    const int* GetScissorRect() const override { return m_Scissor; }

    void SetTextures(int stage, int count, const TextureBinding*) override
    {
        Record("SetTextures", stage, count);
    }
    void SetTextureParams(TextureID texture, int dimension, int filter, int wrap, int anisotropy,
                          float mipBias, bool hasMipMap, int colorSpace, int shadowCompare) override
    {
        Record("SetTextureParams", texture, dimension, filter, wrap, anisotropy, mipBias, hasMipMap,
               colorSpace, shadowCompare);
    }
    void SetShaderPropertiesCopied(const ShaderPropertySheet&) override
    {
        Record("SetShaderPropertiesCopied");
    }
    bool IsShaderActive(int) const override { return false; }
    void DestroySubProgram(Shaderform::SubProgram*) override { Record("DestroySubProgram"); }

    GfxBuffer* CreateIndexBuffer() override { return NewBuffer(GfxBuffer::kIndexBuffer); }
    GfxBuffer* CreateVertexBuffer() override { return NewBuffer(GfxBuffer::kVertexBuffer); }
    void UpdateBuffer(GfxBuffer* buffer, int, int, size_t byteSize, const void* data, uint32_t) override
    {
        // The cast relies on the buffer having come from this device's NewBuffer. The same holds
        // wherever a GfxBuffer is cast below.
        std::vector<uint8_t>& bytes = static_cast<RecordingGfxBuffer*>(buffer)->bytes;
        // Replaces size and contents together. Null data therefore leaves a zeroed buffer of the
        // requested size, ready for BeginBufferWrite.
        bytes.assign(byteSize, 0);
        if (data != nullptr)
            memcpy(bytes.data(), data, byteSize);
        Record("UpdateBuffer", byteSize);
    }
    void* BeginBufferWrite(GfxBuffer* buffer, size_t byteOffset, size_t byteSize) override
    {
        // A range that runs past the end gives null and leaves no entry. In a 64-byte buffer,
        // offset 48 with size 16 is accepted and size 17 is refused.
        std::vector<uint8_t>& bytes = static_cast<RecordingGfxBuffer*>(buffer)->bytes;
        if (byteOffset + byteSize > bytes.size())
            return nullptr;
        Record("BeginBufferWrite", byteOffset, byteSize);
        // Points straight into the stored bytes, so EndBufferWrite has nothing to copy back. A
        // later UpdateBuffer may reallocate them and invalidate the pointer.
        return bytes.data() + byteOffset;
    }
    void EndBufferWrite(GfxBuffer*, size_t bytesWritten) override { Record("EndBufferWrite", bytesWritten); }
    void DeleteBuffer(GfxBuffer* buffer) override
    {
        --liveBuffers;
        delete static_cast<RecordingGfxBuffer*>(buffer);
    }
    VertexDeclaration* GetVertexDeclaration(const VertexChannelLayout& layout) override
    {
        return declarations.GetVertexDecl(layout);
    }
    void DrawBuffers(GfxBuffer* indexBuffer, const VertexStreamSource* streams, int streamCount,
                     const DrawBuffersRange* ranges, int rangeCount, VertexDeclaration*,
                     const BindingSlotSet& channels) override
    {
        Record("DrawBuffers", streamCount, rangeCount);
        // Counts buffered draws only; HostDynamicVBO::DrawBlock does not touch this counter.
        ++m_Stats.counters.drawCalls;
        RecordedDraw draw;
        if (streamCount > 0)
        {
            // Only the first stream is copied. The entry in `calls` still shows how many there
            // were.
            draw.stride = streams[0].stride;
            const std::vector<uint8_t>& bytes = static_cast<RecordingGfxBuffer*>(streams[0].buffer)->bytes;
            // Finds the end of the furthest range. Ranges covering vertices 0 to 3 and 8 to 11
            // give 12, so the unused vertices between them are copied as well.
            int vertexCount = 0;
            for (int i = 0; i < rangeCount; ++i)
                vertexCount = std::max(vertexCount, ranges[i].firstVertex + ranges[i].vertexCount);
            // The copy starts at vertex 0, which keeps each range's firstVertex usable as an index
            // into it. The buffer must hold at least vertexCount * stride bytes.
            draw.vertices.assign(bytes.begin(), bytes.begin() + vertexCount * draw.stride);
        }
        if (indexBuffer != nullptr)
        {
            const std::vector<uint8_t>& bytes = static_cast<RecordingGfxBuffer*>(indexBuffer)->bytes;
            // firstIndexByte is a byte offset and indices are 16 bits wide, hence the division by
            // 2. An offset of 12 with 6 indices ends at index 12.
            int indexCount = 0;
            for (int i = 0; i < rangeCount; ++i)
                indexCount = std::max(indexCount, ranges[i].firstIndexByte / 2 + ranges[i].indexCount);
            draw.indices.resize(indexCount);
            memcpy(draw.indices.data(), bytes.data(), indexCount * sizeof(uint16_t));
        }
        draw.ranges.assign(ranges, ranges + rangeCount);
        draw.channels = channels;
        draws.push_back(std::move(draw));
    }
    void ExecuteAsync(GfxAsyncJobFunc job, GfxDeviceAsyncCommand::Arg* args, int count) override
    {
        // Recorded before the base class takes over, so anything the base implementation records
        // through this device comes after this entry. The overrides down to WaitOnAllAsync follow
        // the same order.
        Record("ExecuteAsync", count);
        GfxDevice::ExecuteAsync(job, args, count);
    }
    void ExecuteAsyncMany(GfxAsyncJobFunc job, GfxDeviceAsyncCommand::ManyItem* items, int count,
                          GfxPrimitiveType topology, DynamicVBOChunkHandle& chunk) override
    {
        Record("ExecuteAsyncMany", count, static_cast<int>(topology));
        GfxDevice::ExecuteAsyncMany(job, items, count, topology, chunk);
    }
    void WaitOnAsyncFence(uint32_t fence) override
    {
        Record("WaitOnAsyncFence");
        GfxDevice::WaitOnAsyncFence(fence);
    }
    void WaitOnAllAsync() override
    {
        Record("WaitOnAllAsync");
        GfxDevice::WaitOnAllAsync();
    }
    GPUSkinPoseBuffer* CreateGPUSkinPoseBuffer() override
    {
        Record("CreateGPUSkinPoseBuffer");
        // Balanced by DeleteGPUSkinPoseBuffer, so a test can check that poses are released.
        ++livePoseBuffers;
        return new RecordingSkinPose();
    }
    void DeleteGPUSkinPoseBuffer(GPUSkinPoseBuffer* pose) override
    {
        Record("DeleteGPUSkinPoseBuffer");
        --livePoseBuffers;
        delete pose;
    }
    void UpdateSkinPoseBuffer(GPUSkinPoseBuffer* pose, const Matrix4x4f* matrices, int count) override
    {
        Record("UpdateSkinPoseBuffer", count);
        // Treats the matrices as consecutive floats, 16 per bone. The copy replaces the previous
        // upload, so 3 matrices leave 48 floats whatever was there before.
        const float* first = reinterpret_cast<const float*>(matrices);
        static_cast<RecordingSkinPose*>(pose)->matrices.assign(first, first + static_cast<size_t>(count) * 16);
    }
    // "SkinOnGPU(vertices, bones per vertex, channels, run now)"; every skin
    // handed over is kept in `gpuSkins`.
    void SkinOnGPU(const VertexStreamSource& source, GfxBuffer* weights, GPUSkinPoseBuffer* pose,
                   GfxBuffer* destination, int vertexCount, int bonesPerVertex, uint32_t channelFlags,
                   bool runNow) override
    {
        // No skinning takes place and the destination's bytes stay as they were. `runNow` appears
        // only in this entry, not in the RecordedGPUSkin.
        Record("SkinOnGPU", vertexCount, bonesPerVertex, channelFlags, runNow);
        gpuSkins.push_back({source, weights, pose, destination, vertexCount, bonesPerVertex, channelFlags});
    }
    std::vector<RecordedGPUSkin> gpuSkins;
    int livePoseBuffers = 0;

    void DrawNullGeometry(GfxPrimitiveType topology, int vertexCount, int instanceCount) override
    {
        Record("DrawNullGeometry", topology, vertexCount, instanceCount);
    }
    void DrawNullGeometryIndirect(GfxPrimitiveType topology, int argumentsBuffer, int argumentsOffset) override
    {
        Record("DrawNullGeometryIndirect", topology, argumentsBuffer, argumentsOffset);
    }

    void SetRenderTargets(const RenderTargetSetup& setup) override
    {
        // Copied, because the three GetActiveRender queries answer from it later. The surfaces it
        // points to are not owned.
        activeTargets = setup;
        Record("SetRenderTargets");
    }
    void ResolveColorSurface(RenderSurfaceBase*, RenderSurfaceBase*) override
    {
        Record("ResolveColorSurface");
    }
    void DiscardContents(RenderSurfaceBase*& surface) override
    {
        // The only trace is the changed load action; no entry is recorded. A null surface is
        // ignored.
        if (surface != nullptr)
            surface->loadAction = kLoadActionDontCare;
    }
    RenderSurfaceBase* GetActiveRenderColorSurface(int index) const override
    {
        // An index outside the bound colour targets gives null instead of reading a stale or
        // missing array element.
        return index >= 0 && index < activeTargets.colorCount ? activeTargets.color[index] : nullptr;
    }
    RenderSurfaceBase* GetActiveRenderDepthSurface() const override { return activeTargets.depth; }
    int GetActiveRenderTargetCount() const override { return activeTargets.colorCount; }
    size_t GetRenderSurfaceSize(bool) const override { return sizeof(RenderSurfaceBase) + 16; }
    bool CreateColorSurfacePlatform(RenderSurfaceBase*, int format) override
    {
        Record("CreateColorSurfacePlatform", format);
        return !failSurfacePlatform;
    }
    bool CreateDepthSurfacePlatform(RenderSurfaceBase*, int depthFormat) override
    {
        Record("CreateDepthSurfacePlatform", depthFormat);
        return !failSurfacePlatform;
    }
    void DestroyRenderSurfacePlatform(RenderSurfaceBase*) override { Record("DestroyRenderSurfacePlatform"); }
    void SetSurfaceFlags(RenderSurfaceBase* surface, uint32_t flags, uint32_t keepMask) override
    {
        // `keepMask` picks the old bits that survive before the new ones are added. Old flags 6
        // with mask 4 and new flags 1 give 5.
        surface->flags = (surface->flags & keepMask) | flags;
    }

    void UploadTexture2D(TextureID texture, int dimension, const void*, size_t dataSize, int width,
                         int height, int format, int mipCount, uint32_t uploadFlags, int usage,
                         int colorSpace) override
    {
        // The size of the pixel data is recorded, not the pixels. The sub-data, cube and 3D
        // uploads below record just their names.
        Record("UploadTexture2D", texture, dimension, dataSize, width, height, format, mipCount, uploadFlags,
               usage, colorSpace);
    }
    void UploadTextureSubData2D(TextureID, const void*, size_t, int, int, int, int, int, int, int) override
    {
        Record("UploadTextureSubData2D");
    }
    void UploadTextureCube(TextureID, const void*, size_t, size_t, int, int, int, uint32_t, int) override
    {
        Record("UploadTextureCube");
    }
    void UploadTexture3D(TextureID, const void*, size_t, int, int, int, int, int, uint32_t) override
    {
        Record("UploadTexture3D");
    }
    void DeleteTexture(TextureID texture) override { Record("DeleteTexture", texture); }

    bool PresentsImmediately() override { return true; }
    void BeginFrame() override
    {
        Record("BeginFrame");
        m_InsideFrame = true;
    }
    void EndFrame() override
    {
        Record("EndFrame");
        m_InsideFrame = false;
    }
    void PresentFrame() override { Record("PresentFrame"); }
    bool IsValidState() override { return true; }
    void FinishRendering() override { Record("FinishRendering"); }
    void InterfaceOrientationChanged() override { Record("InterfaceOrientationChanged"); }
    void FinishedLoading() override { Record("FinishedLoading"); }
    // Fails unless `captureSucceeds`; then pixel (x, y) reads (x, y, x ^ y, 255)
    // in their low bytes, so a test can tell every pixel apart.
    bool CaptureScreenshot(int left, int bottom, int width, int height, uint8_t* rgba32) override
    {
        // Recorded before the success check, so a refused capture shows up as well.
        Record("CaptureScreenshot", left, bottom, width, height);
        if (!captureSucceeds)
            return false;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                // Rows are packed without padding, so the caller's memory must hold width * height
                // * 4 bytes. Coordinates count from the captured rectangle's corner, not the
                // screen's: pixel (3, 5) reads (3, 5, 6, 255), and x = 300 is stored as 44.
                uint8_t* pixel = rgba32 + (static_cast<size_t>(y) * static_cast<size_t>(width) + x) * 4;
                pixel[0] = static_cast<uint8_t>(x);
                pixel[1] = static_cast<uint8_t>(y);
                pixel[2] = static_cast<uint8_t>(x ^ y);
                pixel[3] = 255;
            }
        return true;
    }
    bool captureSucceeds = false;
    void GrabIntoRenderTexture(RenderSurfaceBase*, RenderSurfaceBase*, int x, int y, int width,
                               int height) override
    {
        Record("GrabIntoRenderTexture", x, y, width, height);
    }
    void BeforeDrawCall() override { Record("BeforeDrawCall"); }
    void ReloadResources() override { Record("ReloadResources"); }
    DynamicVBO* CreateDynamicVBO() override { return new HostDynamicVBO(*this); }
    void SetShadersThreadable(GpuProgram* const[kShaderStageCount],
                              const GpuProgramParameters* const[kShaderStageCount],
                              const uint8_t* const[kShaderStageCount]) override
    {
        Record("SetShadersThreadable");
    }

    // The cast holds because CreateDynamicVBO above makes nothing but HostDynamicVBO objects.
    HostDynamicVBO& GetHostDynamicVBO() { return static_cast<HostDynamicVBO&>(GetDynamicVBO()); }
    // "Name(argument, argument)"; just "Name" without arguments.
    template <typename... Arguments>
    void Record(const char* name, const Arguments&... arguments)
    {
        // Arguments are written as a stream prints them: a bool as 1 or 0, and 1.0f as "1".
        // Record("Clear", 7, 1.0f, 0) gives "Clear(7, 1, 0)", the exact text a test compares with.
        std::ostringstream call;
        call << name;
        if constexpr (sizeof...(arguments) > 0)
        {
            // Starts as the opening parenthesis and becomes a comma after the first argument, so
            // the fold needs no special case for it.
            const char* separator = "(";
            ((call << separator << arguments, separator = ", "), ...);
            call << ')';
        }
        calls.push_back(call.str());
    }

private:
    template <typename Descriptor>
    static auto* CachedHandle(std::map<Descriptor, std::unique_ptr<char>, RecordLess<Descriptor>>& cache,
                              const Descriptor& state)
    {
        // Looking up an unknown descriptor inserts an empty pointer, which is filled just below.
        // The one-byte allocation exists for its unique address, which does not move when the map
        // grows.
        std::unique_ptr<char>& handle = cache[state];
        if (!handle)
            handle = std::make_unique<char>();
        return handle.get();
    }
    template <typename Descriptor, typename Handle>
    Handle* CachedAs(std::map<Descriptor, std::unique_ptr<char>, RecordLess<Descriptor>>& cache,
                     const Descriptor& state)
    {
        // The result is an identity to compare and hand back. It points to a single char, so it
        // must never be dereferenced as a state object.
        return reinterpret_cast<Handle*>(CachedHandle(cache, state));
    }
    // The four overloads differ only in the map they take; that map's type decides which handle
    // type comes back.
    DeviceBlendState* Cached(std::map<GfxBlendState, std::unique_ptr<char>, RecordLess<GfxBlendState>>& cache,
                             const GfxBlendState& state)
    {
        return CachedAs<GfxBlendState, DeviceBlendState>(cache, state);
    }
    DeviceDepthState* Cached(std::map<GfxDepthState, std::unique_ptr<char>, RecordLess<GfxDepthState>>& cache,
                             const GfxDepthState& state)
    {
        return CachedAs<GfxDepthState, DeviceDepthState>(cache, state);
    }
    DeviceStencilState*
    Cached(std::map<GfxStencilState, std::unique_ptr<char>, RecordLess<GfxStencilState>>& cache,
           const GfxStencilState& state)
    {
        return CachedAs<GfxStencilState, DeviceStencilState>(cache, state);
    }
    DeviceRasterState*
    Cached(std::map<GfxRasterState, std::unique_ptr<char>, RecordLess<GfxRasterState>>& cache,
           const GfxRasterState& state)
    {
        return CachedAs<GfxRasterState, DeviceRasterState>(cache, state);
    }

    GfxBuffer* NewBuffer(GfxBuffer::Kind kind)
    {
        ++liveBuffers;
        return new RecordingGfxBuffer(kind);
    }

    static constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // Entries are never removed, so a state handle stays valid as long as the device.
    std::map<GfxBlendState, std::unique_ptr<char>, RecordLess<GfxBlendState>> m_BlendStates;
    std::map<GfxDepthState, std::unique_ptr<char>, RecordLess<GfxDepthState>> m_DepthStates;
    std::map<GfxStencilState, std::unique_ptr<char>, RecordLess<GfxStencilState>> m_StencilStates;
    std::map<GfxRasterState, std::unique_ptr<char>, RecordLess<GfxRasterState>> m_RasterStates;
    float m_World[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float m_View[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    int m_Viewport[4] = {};
    int m_Scissor[4] = {};
    bool m_ScissorEnabled = false;
    bool m_SRGBWrite = false;
    bool m_Wireframe = false;
};

inline bool HostDynamicVBO::ReserveBlock(uint32_t stride, uint32_t vertexCount, uint32_t indexCount,
                                         GfxPrimitiveType topology, DynamicVBOChunkHandle& handle)
{
    // Noted before the checks, so refused requests are listed too.
    requests.push_back({stride, vertexCount, indexCount});
    // The sizes are widened to 64 bits first, since 65536 bytes times 65536 vertices would wrap to
    // 0 in 32 bits and pass. A block of exactly kMaxBlockBytes is still accepted.
    if (failReservations ||
        static_cast<uint64_t>(stride) * vertexCount + uint64_t{indexCount} * sizeof(uint16_t) > kMaxBlockBytes)
        return false;
    Block& block = m_Blocks.emplace_back();
    // Zero-filled, so vertices the caller reserved but never wrote read as 0 in a recorded draw.
    block.vertices.assign(static_cast<size_t>(stride) * vertexCount, 0);
    block.indices.assign(indexCount, 0);
    // The handle receives pointers and layout here, but its vertex and index counts are set only
    // by CommitBlock.
    handle.vertexData = block.vertices.data();
    // Null marks a block without indices; DrawBlock tests for it and leaves the draw's index list
    // empty.
    handle.indexData = indexCount > 0 ? block.indices.data() : nullptr;
    handle.stride = stride;
    handle.topology = topology;
    // The position in the deque, which IsBlockValid uses to find the block again.
    handle.id = static_cast<uint32_t>(m_Blocks.size() - 1);
    return true;
}

inline void HostDynamicVBO::DrawBlock(const DynamicVBOChunkHandle& handle, const BindingSlotSet& channels,
                                      uint32_t, VertexDeclaration*, const DrawBuffersRange* ranges,
                                      uint32_t rangeCount)
{
    m_Device.Record("DrawBlock");
    RecordedDraw draw;
    draw.viaDynamicVBO = true;
    draw.stride = static_cast<int32_t>(handle.stride);
    const uint8_t* vertices = static_cast<const uint8_t*>(handle.vertexData);
    // Copied at once, because the block's memory goes away at the next NewFrame. Only the
    // committed vertices are taken, not all that were reserved.
    draw.vertices.assign(vertices, vertices + static_cast<size_t>(handle.stride) * handle.vertexCount);
    if (handle.indexData != nullptr)
        draw.indices.assign(handle.indexData, handle.indexData + handle.indexCount);
    // Without ranges the draw covers the whole block, recorded as one range with the handle's
    // topology and its committed counts. Tests can thus read `ranges` the same way in both cases.
    if (ranges != nullptr)
        draw.ranges.assign(ranges, ranges + rangeCount);
    else
        draw.ranges.push_back(DrawBuffersRange{handle.topology, 0, static_cast<int32_t>(handle.indexCount), 0,
                                               0, static_cast<int32_t>(handle.vertexCount), 0});
    draw.channels = channels;
    m_Device.draws.push_back(std::move(draw));
}

// Replaces the global capabilities with the defaults for a test's lifetime
// and puts the previous ones back afterwards.
class ScopedGraphicsCaps
{
public:
    // The member initialiser saves the old capabilities before the body overwrites them. Nested
    // scopes work as long as they end in reverse order.
    ScopedGraphicsCaps() : m_Saved(GetGraphicsCaps()) { GetGraphicsCaps() = GraphicsCaps(); }
    ~ScopedGraphicsCaps() { GetGraphicsCaps() = m_Saved; }
    // A copy would write the saved capabilities back a second time, at the end of its own
    // lifetime.
    ScopedGraphicsCaps(const ScopedGraphicsCaps&) = delete;
    ScopedGraphicsCaps& operator=(const ScopedGraphicsCaps&) = delete;

    // Gives the live global, so changes made through it are seen by the code under test and undone
    // with the scope.
    GraphicsCaps& operator*() { return GetGraphicsCaps(); }
    GraphicsCaps* operator->() { return &GetGraphicsCaps(); }

private:
    GraphicsCaps m_Saved;
};
