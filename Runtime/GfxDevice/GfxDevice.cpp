/*
 * Supplies the half of a graphics device that needs no graphics API: default state, built-in
 * shader parameters, surface records, ids, statistics and the immediate-mode entry points.
 * Platform work goes through virtual calls that a derived device implements, such as
 * CreateColorSurfacePlatform, UpdateBuffer and CreateDynamicVBO. The immediate-mode state, dynamic
 * buffer and default vertex buffers are made on first use and kept in the device. They are given
 * up in ReleaseBaseResources, which has to run while the derived device still exists, because the
 * base destructor can no longer reach its overrides.
 */
#include "Runtime/GfxDevice/GfxDevice.h"

#include "Runtime/Allocator/Memory.h"
#include "Runtime/GfxDevice/GPUSkinPoseBuffer.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/ImmediateMode.h"
#include "Runtime/GfxDevice/NativeTextureMap.h"
#include "Runtime/Utilities/ThreadSharedObject.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <vector>

namespace
{
// These counters are shared by the whole process and atomic, so devices on different threads never
// hand out the same id. fetch_add returns the old value, hence the + 1 at each use: the first
// compute buffer id is 0 + 1 = 1.
std::atomic<TextureID> g_TextureIDCounter{kFirstTextureIDBase};
std::atomic<int> g_ComputeBufferIDCounter{0};
std::atomic<uint64_t> g_DeviceSerialCounter{0};

double SecondsNow()
{
    // The steady clock never runs backwards, so a difference of two readings is never negative.
    // Its epoch is arbitrary, so a single reading means nothing.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
} // namespace

GfxDevice::GfxDevice() : m_Serial(g_DeviceSerialCounter.fetch_add(1) + 1)
{
    for (BuiltinMatrixParam& param : m_DefaultLegacyMatrices)
        param = BuiltinMatrixParam{-1, 0, 0, -1};
    // Every shader stage starts on the same table of unbound entries, so the pointers can be
    // followed before a program has supplied its own table.
    for (BuiltinMatrixParam*& table : m_LegacyMatrixTables)
        table = m_DefaultLegacyMatrices;
}

GfxDevice::~GfxDevice()
{
    // The back buffers are copies of the shell's surface records: the memory
    // is the device's, the platform objects are not.
    FreeWithLabel(m_BackBufferColor, kMemGfxDevice);
    FreeWithLabel(m_BackBufferDepth, kMemGfxDevice);
    // Null after ReleaseBaseResources, in which case the delete does nothing.
    delete m_DynamicVBO;
}

void GfxDevice::ReleaseBaseResources()
{
    // Jobs still writing mapped memory finish while the device can unmap it.
    WaitOnAllAsync();
    if (m_Immediate)
        m_Immediate->ReleaseBuffers();
    // Goes only after ReleaseBuffers, which needs the object, and while the device it was built
    // with is still whole.
    m_Immediate.reset();
    for (GfxBuffer*& buffer : m_DefaultVertexBuffers)
    {
        if (buffer != nullptr)
            DeleteBuffer(buffer);
        // The recorded size may stay as it is: GetDefaultVertexBuffer looks at the size only when
        // the pointer is not null.
        buffer = nullptr;
    }
    delete m_DynamicVBO;
    m_DynamicVBO = nullptr;
}

ImmediateModeState& GfxDevice::Immediate()
{
    // Built on first use, when the device's capabilities are known.
    if (!m_Immediate)
    {
        // The two capabilities are read once, here; a later change to them does not reach a state
        // that already exists.
        const GraphicsCaps& caps = GetGraphicsCaps();
        m_Immediate = std::make_unique<ImmediateModeState>(*this, caps.immediateUsesDynamicVBO,
                                                           caps.immediateUsesGenericAttributes);
    }
    return *m_Immediate;
}

void GfxDevice::SetStateObjects(const DeviceStateObjects& objects, int stencilRef, bool withStencilState)
{
    SetBlendState(objects.blend);
    SetDepthState(objects.depth);
    SetRasterState(objects.raster);
    if (withStencilState)
        SetStencilState(objects.stencil, stencilRef);
    else
        SetStencilRefOnly(stencilRef);
}

// Tests m_Immediate directly instead of calling Immediate(), so that invalidating does not build
// the state. By default this runs both before and after a plugin event.
void GfxDevice::InvalidateState()
{
    m_UserBackfaceMode = false;
    m_ForcedCullMode = -1;
    if (m_Immediate)
        m_Immediate->ResetAttributes();
}

void GfxDevice::SetInvertProjectionMatrix(bool enable)
{
    // The sign changes below are toggles: without this return, a second call with the same value
    // would undo the first.
    if (enable == m_InvertProjectionMatrix)
        return;
    m_InvertProjectionMatrix = enable;
    m_BuiltinParams.vectors[kShaderVecProjectionParams][0] = enable ? -1.0f : 1.0f;
    float* projection = m_BuiltinParams.matrices[kShaderMatProj];
    projection[1 * 4 + 1] = -projection[1 * 4 + 1];
    projection[3 * 4 + 1] = -projection[3 * 4 + 1];
}

void GfxDevice::SetWorldMatrixAndType(const float matrix[16], int transformType)
{
    SetWorldMatrix(matrix);
    SetBackfaceFromTransform((transformType & 4) != 0);
}

void GfxDevice::CalculateDeviceProjectionMatrix(float m[16], bool glStyle, bool invertY) const
{
    // A GL-style matrix stays exactly as it came, whatever invertY says.
    if (glStyle)
        return;
    if (invertY)
    {
        for (int column = 0; column < 4; ++column)
            m[column * 4 + 1] = -m[column * 4 + 1];
    }
    // Row 2 becomes the mean of rows 2 and 3, which moves clip depth from -w..w to 0..w: z = -w
    // gives (-w + w) / 2 = 0, and z = w gives w.
    for (int column = 0; column < 4; ++column)
        m[column * 4 + 2] = (m[column * 4 + 2] + m[column * 4 + 3]) * 0.5f;
}

void GfxDevice::SetLODFade(float fade)
{
    float* value = m_BuiltinParams.vectors[kShaderVecLODFade];
    value[0] = fade;
    // The fade in steps of one sixteenth: 0.53 gives floor(8.48) / 16 = 0.5. The cap keeps a full
    // fade on the last step, so 1.0 gives 15 / 16 = 0.9375 and not 1.
    value[1] = std::min(std::floor(16.0f * fade), 15.0f) / 16.0f;
    value[2] = 0.0f;
    value[3] = 0.0f;
}

GpuProgram* GfxDevice::CreateGpuProgram(int programType, const std::string& source,
                                        CreateGpuProgramOutput& output)
{
    return CreateGpuProgramForRenderer(m_Renderer, programType, source, output);
}

void GfxDevice::DestroyGpuProgram(GpuProgram* program)
{
    DeleteGpuProgram(program);
}

void GfxDevice::AddBatchStats(int primitives, int vertices, int batches)
{
    GfxDeviceStats::Counters& counters = m_Stats.counters;
    ++counters.addedCalls;
    counters.addedBatches += batches;
    counters.addedPrimitives += primitives;
    counters.addedVertices += vertices;
}

void GfxDevice::AddDynamicBatchStats(int primitives, int vertices, int draws)
{
    GfxDeviceStats::Counters& counters = m_Stats.counters;
    ++counters.dynamicBatches;
    counters.dynamicBatchedDraws += draws;
    counters.dynamicBatchedPrimitives += primitives;
    counters.dynamicBatchedVertices += vertices;
}

void FlipRectY(int rect[4], int targetHeight)
{
    // Both edges are worked out before rect is written, since each needs the old values. With a
    // height of 100, y 10 and height 20 give edges 70 and 90, so y 70 and height 20. With y 90 the
    // edges are -10 and 10: the part below 0 is cut, leaving y 0 and height 10. Taking the smaller
    // edge as the start also turns a negative height into a positive one.
    const int top = targetHeight - rect[1] - rect[3];
    const int bottom = targetHeight - rect[1];
    const int y = std::max(0, std::min(top, bottom));
    rect[3] = std::max(0, std::max(top, bottom) - y);
    rect[1] = y;
}

void GfxDevice::ReleaseSharedMeshData(const ThreadSharedObject& data)
{
    // The three release methods differ only in the memory label, which has to match the kind of
    // data given.
    data.Release(kMemVertexData);
}

void GfxDevice::ReleaseSharedTextureData(const ThreadSharedObject& data)
{
    data.Release(kMemTexture);
}

void GfxDevice::ReleaseSharedRenderData(const ThreadSharedObject& data)
{
    data.Release(kMemTempJobAlloc);
}

RenderSurfaceBase* GfxDevice::AllocRenderSurface(bool isColor)
{
    // A device's own record may be larger than the common head, so it names the size; the head
    // always fits.
    const size_t size = std::max(GetRenderSurfaceSize(isColor), sizeof(RenderSurfaceBase));
    void* memory = NewWithLabel(size, kMemGfxDevice, alignof(std::max_align_t), "", __LINE__);
    // No constructor runs, so a device's record has to be valid as zeroed bytes. Zero also means
    // no flags and not a back buffer.
    memset(memory, 0, size);
    RenderSurfaceBase* surface = static_cast<RenderSurfaceBase*>(memory);
    surface->volumeDepth = 1;
    // CopyRenderSurfaceDesc reads this later to choose how many bytes to copy.
    surface->colorSurface = isColor ? 1 : 0;
    return surface;
}

void GfxDevice::DeallocRenderSurface(RenderSurfaceBase* surface)
{
    FreeWithLabel(surface, kMemGfxDevice);
}

namespace
{
void FillSurfaceHead(RenderSurfaceBase& surface, TextureID texture, int width, int height, int samples,
                     int dimension, uint32_t createFlags)
{
    surface.textureID = texture;
    surface.width = width;
    surface.height = height;
    surface.samples = samples;
    surface.dim = dimension;
    // Assigns rather than adds, so kSurfacePlatformFailed can be set only after this call.
    surface.flags = createFlags;
}
} // namespace

RenderSurfaceBase* GfxDevice::CreateRenderColorSurface(TextureID texture, int width, int height, int samples,
                                                       int volumeDepth, int dimension, int format,
                                                       uint32_t createFlags)
{
    RenderSurfaceBase* surface = AllocRenderSurface(true);
    FillSurfaceHead(*surface, texture, width, height, samples, dimension, createFlags);
    surface->volumeDepth = volumeDepth;
    // The head is filled before the platform call, which gets its dimensions only through the
    // record. On failure the caller still receives the record, marked by the flag, and has to
    // destroy it as usual.
    if (!CreateColorSurfacePlatform(surface, format))
        surface->flags |= kSurfacePlatformFailed;
    return surface;
}

RenderSurfaceBase* GfxDevice::CreateRenderDepthSurface(TextureID texture, int width, int height, int samples,
                                                       int dimension, int depthFormat, uint32_t createFlags)
{
    RenderSurfaceBase* surface = AllocRenderSurface(false);
    FillSurfaceHead(*surface, texture, width, height, samples, dimension, createFlags);
    if (!CreateDepthSurfacePlatform(surface, depthFormat))
        surface->flags |= kSurfacePlatformFailed;
    return surface;
}

void GfxDevice::DestroyRenderSurface(RenderSurfaceBase*& surface)
{
    // Back buffer records belong to the device; for them the caller's pointer is left as it was.
    if (surface == nullptr || surface->backBuffer)
        return;
    // Platform objects go first, while the record that names them still exists.
    DestroyRenderSurfacePlatform(surface);
    DeallocRenderSurface(surface);
    surface = nullptr;
}

int GfxDevice::GetCurrentTargetWidth() const
{
    const RenderSurfaceBase* surface = GetActiveRenderColorSurface(0);
    return surface != nullptr ? surface->width : 0;
}

int GfxDevice::GetCurrentTargetHeight() const
{
    const RenderSurfaceBase* surface = GetActiveRenderColorSurface(0);
    return surface != nullptr ? surface->height : 0;
}

void GfxDevice::SetBackBufferColorDepthSurface(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    const auto copyInto = [this](RenderSurfaceBase*& target, const RenderSurfaceBase* source, bool isColor)
    {
        // A null source keeps the back buffer set earlier.
        if (source == nullptr)
            return;
        if (target == nullptr)
            target = AllocRenderSurface(isColor);
        // The source may be the device's own record handed back, which needs no copy.
        if (target != source)
            CopyRenderSurfaceDesc(target, source);
        // Set after the copy, which overwrites the whole record. It is what makes
        // DestroyRenderSurface leave this record alone.
        target->backBuffer = 1;
    };
    copyInto(m_BackBufferColor, color, true);
    copyInto(m_BackBufferDepth, depth, false);
}

void GfxDevice::CopyRenderSurfaceDesc(RenderSurfaceBase* destination, const RenderSurfaceBase* source)
{
    // A raw copy: both records then name the same platform objects. The destination must have been
    // allocated for the same kind, colour or depth, as the source, whose kind decides the size.
    if (destination != source)
        memcpy(destination, source,
               std::max(GetRenderSurfaceSize(source->colorSurface != 0), sizeof(RenderSurfaceBase)));
}

bool GfxDevice::IsRenderTargetSizeSupported(int width, int height) const
{
    // Only the upper limit is tested, and a side equal to it passes.
    const int maxSize = GetGraphicsCaps().maxRenderTextureSize;
    return width <= maxSize && height <= maxSize;
}

TextureID GfxDevice::CreateTextureID()
{
    return g_TextureIDCounter.fetch_add(1) + 1;
}

void GfxDevice::RegisterNativeTexture(TextureID texture, intptr_t nativeTexture, int)
{
    // The map is reached without a device, so FindNativeTexture sees what any device registered
    // here.
    GetNativeTextureMap().Set(texture, nativeTexture);
}

void GfxDevice::UnregisterNativeTexture(TextureID texture)
{
    GetNativeTextureMap().Erase(texture);
}

intptr_t FindNativeTexture(TextureID texture)
{
    return GetNativeTextureMap().Find(texture);
}

void GfxDevice::ResetDynamicVBs(uint32_t frameIndex)
{
    // A primitive a script began and never ended must not write into last
    // frame's block.
    if (m_Immediate)
        m_Immediate->DiscardOpen();
    GetDynamicVBO().NewFrame(frameIndex);
}

DynamicVBO& GfxDevice::GetDynamicVBO()
{
    // Creation is a virtual call, so this cannot be used from the base constructor or destructor.
    if (m_DynamicVBO == nullptr)
        m_DynamicVBO = CreateDynamicVBO();
    return *m_DynamicVBO;
}

void GfxDevice::ImmediateShape(float x, float y, float z, float size, int shape)
{
    DrawImmediateShape(*this, x, y, z, size, shape);
}

void GfxDevice::ImmediateVertex(float x, float y, float z)
{
    // Whichever immediate-mode call comes first builds the state, through Immediate().
    Immediate().Vertex3(x, y, z);
}

void GfxDevice::ImmediateNormal(float x, float y, float z)
{
    Immediate().Normal(x, y, z);
}

void GfxDevice::ImmediateColor(float r, float g, float b, float a)
{
    Immediate().Color(r, g, b, a);
}

void GfxDevice::ImmediateTexCoordAll(float x, float y, float z)
{
    Immediate().TexCoordAll(x, y, z);
}

void GfxDevice::ImmediateTexCoord(int unit, float x, float y, float z)
{
    Immediate().TexCoord(unit, x, y, z);
}

void GfxDevice::ImmediateBegin(GfxPrimitiveType topology, const BindingSlotSet* channels)
{
    Immediate().Begin(topology, channels);
}

void GfxDevice::ImmediateEnd()
{
    Immediate().End();
}

void GfxDevice::BeginFrameStats()
{
    m_Stats.frameStartTime = SecondsNow();
    m_Stats.timerRunning = true;
}

void GfxDevice::EndFrameStats()
{
    // An end without a begin, or a second end, adds no time.
    if (!m_Stats.timerRunning)
        return;
    // Adds up, so several begin and end pairs count together. The subtraction is done in double,
    // and only the short difference is narrowed to float.
    m_Stats.frameSeconds += static_cast<float>(SecondsNow() - m_Stats.frameStartTime);
    m_Stats.timerRunning = false;
}

void GfxDevice::SetUserDepthBias(float bias, float slopeBias)
{
    m_UserDepthBias = bias;
    m_UserSlopeDepthBias = slopeBias;
}

void GfxDevice::RunPluginCallback(void (*function)(void*), void* userData)
{
    // The callback may change API state behind the device's back, so the hooks around it by
    // default drop what the device remembers. The function must not be null.
    BeforePluginEvent();
    function(userData);
    AfterPluginEvent();
}

void GfxDevice::DeleteGPUSkinPoseBuffer(GPUSkinPoseBuffer* pose)
{
    // The virtual destructor frees the device's own type; null is accepted.
    delete pose;
}

void GfxDevice::CreateComputeConstantBuffers(int count, const uint32_t*, int* ids)
{
    for (int i = 0; i < count; ++i)
        ids[i] = 0;
}

void GfxDevice::DestroyComputeConstantBuffers(int count, int* ids)
{
    for (int i = 0; i < count; ++i)
        ids[i] = 0;
}

int GfxDevice::CreateComputeBufferID()
{
    return g_ComputeBufferIDCounter.fetch_add(1) + 1;
}

void GfxDevice::CopyStateFrom(const GfxDevice& other)
{
    m_BuiltinParams = other.m_BuiltinParams;
}

GfxBuffer* GfxDevice::GetDefaultVertexBuffer(int kind, int vertexCount)
{
    if (kind < 0 || kind > 1)
        return nullptr;
    // Doubles from 1 until the request fits: 1000 gives 1024, and 0 or less gives 1. The stop at 1
    // << 30 keeps the shift from overflowing an int.
    int elements = 1;
    while (elements < std::max(vertexCount, 1) && elements < (1 << 30))
        elements <<= 1;
    GfxBuffer*& buffer = m_DefaultVertexBuffers[kind];
    // A buffer that is already large enough is shared, so it may hold more elements than asked
    // for.
    if (buffer != nullptr && m_DefaultVertexBufferSizes[kind] >= elements)
        return buffer;
    // Growing refills the same GfxBuffer, so pointers returned earlier still name it.
    if (buffer == nullptr)
        buffer = CreateVertexBuffer();
    // The base CreateVertexBuffer answers null; nothing is recorded then, and the next call tries
    // again.
    if (buffer == nullptr)
        return nullptr;
    const uint8_t* pattern = kDefaultVertexStreamBytes[kind];
    // Widened before the multiplication, since 1 << 30 elements of 8 bytes do not fit an int. 1024
    // elements take 8192 bytes.
    std::vector<uint8_t> data(static_cast<size_t>(elements) * 8);
    for (size_t i = 0; i < data.size(); i += 8)
        std::copy(pattern, pattern + 8, data.begin() + static_cast<ptrdiff_t>(i));
    UpdateBuffer(buffer, 0, 0, data.size(), data.data(), 0);
    m_DefaultVertexBufferSizes[kind] = elements;
    return buffer;
}
