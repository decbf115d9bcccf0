/*
 * Calls on this device take one of two paths: while m_Record is set they are written as commands
 * through m_Writer for the render thread, otherwise they are made on the real device at once.
 * Matrices, viewport and scissor are stored before that choice, so their getters answer without
 * asking the worker. Taking ownership clears m_Record and the last release sets it again, with a
 * command on the main stream at each handover. Presents and BeginFrame share m_PresentPending,
 * which holds the main thread to the render thread's pace.
 */
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"

#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/Threaded/DisplayListRecording.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandIds.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandRecord.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceWorker.h"
#include "Runtime/GfxDevice/Threaded/ThreadedDynamicVBO.h"
#include "Runtime/GfxDevice/Threaded/ThreadedResourceProxies.h"
#include "Runtime/Jobs/BlockingRingStream.h"
#include "Runtime/Math/Matrix4x4.h"

#include <cstring>

namespace
{
constexpr uint32_t kClientOnlyFlag = 8;
constexpr uint32_t kNoWorkerFlag = 32;

void SetIdentity(float matrix[16])
{
    for (int i = 0; i < 16; ++i)
        matrix[i] = i % 5 == 0 ? 1.0f : 0.0f;
}
} // namespace

// m_Record copies m_Threaded, which the class declares first, so it is already set when m_Record
// is initialised. A client asked to be threaded but with no reader for its stream starts with both
// false and creates neither stream nor writer.
GfxDeviceClient::GfxDeviceClient(bool threaded, uint32_t flags, size_t streamSize)
    : m_Threaded(threaded && HasReader(flags)), m_Record(m_Threaded), m_Flags(flags),
      m_Declarations(std::make_unique<ThreadedVertexDeclarationCache>())
{
    if (m_Threaded)
    {
        m_MainStream = std::make_unique<BlockingRingStream>();
        m_MainStream->Create(kRingStreamThreaded, streamSize);
        m_Writer = std::make_unique<GfxCommandWriter>(*m_MainStream);
    }
    if ((flags & (kClientOnlyFlag | kNoWorkerFlag)) == 0)
        m_Worker = std::make_unique<GfxDeviceWorker>(m_MainStream.get());
    SetIdentity(m_World.m);
    SetIdentity(m_View.m);
    SetIdentity(m_Projection.m);
    SetIdentity(m_DeviceProjection.m);
    SetIdentity(m_WorldView.m);
}

GfxDeviceClient::~GfxDeviceClient()
{
    ReleaseBaseResources();
    if (m_Threaded && m_RealDevice != nullptr)
    {
        GfxCommandOut(*m_Writer, kGfxCmdQuit).Finish();
        if (m_Worker != nullptr && m_Worker->GetThread() != nullptr && (m_Flags & kNoWorkerFlag) == 0)
            m_Worker->WaitForReply();
    }
    // Joins the render thread before the stream it reads goes away.
    m_Worker.reset();
    // The writer keeps a plain pointer to the stream, so it goes first.
    m_Writer.reset();
    m_MainStream.reset();
}

void GfxDeviceClient::AttachRealDevice(GfxDevice* realDevice)
{
    m_RealDevice = realDevice;
    m_Renderer = realDevice != nullptr ? realDevice->GetRenderer() : 0;
    if (realDevice != nullptr)
    {
        CreatePredefinedStates();
        AttachBackBuffers();
    }
}

DynamicVBO* GfxDeviceClient::CreateDynamicVBO()
{
    return new ThreadedDynamicVBO(*this);
}

void GfxDeviceClient::WaitForWorker()
{
    if (m_Worker != nullptr && m_Worker->GetThread() != nullptr)
        m_Worker->WaitForReply();
}

// The command's table entry decides whether to wait, not the caller. Into a recording the command
// is only stored: the worker does not run it now and sends no reply, so waiting there would block.
void GfxDeviceClient::WriteBare(uint32_t command)
{
    GfxCommandOut out(*m_Writer, command);
    out.Finish();
    if (out.Spec().Has(kGfxCommandWaits) && !m_Writer->IsRecording())
        WaitForWorker();
}

void GfxDeviceClient::AcquireThreadOwnership()
{
    if (!m_Threaded || m_RealDevice == nullptr)
        return;
    // Stays locked when this returns, once per nested call, and also guards m_OwnershipDepth. Two
    // nested acquires leave the depth at 2; the first release brings it to 1 and only drops a lock
    // level, the second reaches 0 and hands the device back.
    m_OwnershipMutex.lock();
    if (m_OwnershipDepth++ > 0)
        return;
    // The worker gives the device up before this thread takes it: a context
    // can be current on one thread only.
    WriteBareOnMainStream(kGfxCmdAcquireThreadOwnership);
    m_RealDevice->AcquireThreadOwnership();
    SetRealGfxDeviceThreadOwnership();
    m_Record = false;
}

void GfxDeviceClient::ReleaseThreadOwnership()
{
    if (!m_Threaded || m_RealDevice == nullptr)
        return;
    // Only the thread inside the bracket gets the lock at once; a release by
    // any other thread, or without an acquire, is ignored.
    std::unique_lock<std::recursive_mutex> lock(m_OwnershipMutex, std::try_to_lock);
    // A thread that never acquired can still get the lock while no bracket is open, so the depth
    // is tested as well. The level taken by `lock` is extra and goes away by itself at the end of
    // the scope.
    if (!lock.owns_lock() || m_OwnershipDepth == 0)
        return;
    if (--m_OwnershipDepth == 0)
    {
        // This thread lets go before the command is written: the worker may read it at once and
        // take the context, which must not still be current here.
        m_RealDevice->ReleaseThreadOwnership();
        m_Record = true;
        WriteBareOnMainStream(kGfxCmdReleaseThreadOwnership);
    }
    // The level taken by the matching acquire.
    m_OwnershipMutex.unlock();
}

void GfxDeviceClient::InvalidateState()
{
    GfxDevice::InvalidateState();
    m_TransformDirty = kWorldDirty | kViewDirty | kProjectionDirty;
    if (m_Record)
        WriteBare(kGfxCmdInvalidateState);
    else if (m_RealDevice != nullptr)
        m_RealDevice->InvalidateState();
}

void GfxDeviceClient::Clear(uint32_t clearFlags, const float color[4], float depth, int stencil)
{
    if (!m_Record)
        return Forward([&](GfxDevice& device) { device.Clear(clearFlags, color, depth, stencil); });
    GfxCommandOut out(*m_Writer, kGfxCmdClear);
    GfxVectorValue colorValue;
    // The size is taken from the member because `color` is a pointer here, whose sizeof would not
    // be the array's.
    memcpy(colorValue.v, color, sizeof(colorValue.v));
    out.Group().Put(clearFlags).Put(colorValue).Put(depth).Put(int32_t(stencil));
    out.Finish();
}

void GfxDeviceClient::WriteMatrix(uint32_t command, const float matrix[16])
{
    GfxMatrixValue value;
    memcpy(value.m, matrix, sizeof(value.m));
    GfxCommandOut out(*m_Writer, command);
    out.Group().Put(value);
    out.Finish();
}

void GfxDeviceClient::SetWorldMatrix(const float matrix[16])
{
    memcpy(m_World.m, matrix, sizeof(m_World.m));
    m_TransformDirty |= kWorldDirty;
    if (!m_Record)
        return Forward([&](GfxDevice& device) { device.SetWorldMatrix(matrix); });
    WriteMatrix(kGfxCmdSetWorldMatrix, matrix);
}

void GfxDeviceClient::SetViewMatrix(const float matrix[16])
{
    memcpy(m_View.m, matrix, sizeof(m_View.m));
    // The device takes a new view as the start of a new camera: world resets.
    SetIdentity(m_World.m);
    // The world is marked too because of the reset above. That reset is not sent: only the view
    // command goes out, and the device does the same on its side.
    m_TransformDirty |= kWorldDirty | kViewDirty;
    // Values passes gather on this thread read the built-in transforms here,
    // as the real device keeps them.
    float* view = m_BuiltinParams.matrices[kShaderMatView];
    memcpy(view, matrix, sizeof(float) * 16);
    Matrix4x4f viewProjection;
    MultiplyMatrices4x4(Matrix4x4f(m_BuiltinParams.matrices[kShaderMatProj]), Matrix4x4f(view),
                        viewProjection);
    memcpy(m_BuiltinParams.matrices[kShaderMatViewProj], viewProjection.GetPtr(), sizeof(float) * 16);
    if (!m_Record)
        return Forward([&](GfxDevice& device) { device.SetViewMatrix(matrix); });
    WriteMatrix(kGfxCmdSetViewMatrix, matrix);
}

void GfxDeviceClient::SetProjectionMatrix(const float matrix[16])
{
    memcpy(m_Projection.m, matrix, sizeof(m_Projection.m));
    m_TransformDirty |= kProjectionDirty;
    UpdateDeviceProjection();
    memcpy(m_BuiltinParams.matrices[kShaderMatProj], matrix, sizeof(float) * 16);
    if (!m_Record)
        return Forward([&](GfxDevice& device) { device.SetProjectionMatrix(matrix); });
    WriteMatrix(kGfxCmdSetProjectionMatrix, matrix);
}

void GfxDeviceClient::SetViewport(const int rect[4])
{
    memcpy(m_Viewport, rect, sizeof(m_Viewport));
    if (!m_Record)
        return Forward([&](GfxDevice& device) { device.SetViewport(rect); });
    GfxRectValue value;
    memcpy(value.r, rect, sizeof(value.r));
    GfxCommandOut out(*m_Writer, kGfxCmdSetViewport);
    out.Group().Put(value);
    out.Finish();
}

void GfxDeviceClient::SetScissorRect(const int rect[4])
{
    memcpy(m_Scissor, rect, sizeof(m_Scissor));
    m_ScissorEnabled = true;
    if (!m_Record)
        return Forward([&](GfxDevice& device) { device.SetScissorRect(rect); });
    GfxRectValue value;
    memcpy(value.r, rect, sizeof(value.r));
    GfxCommandOut out(*m_Writer, kGfxCmdSetScissorRect);
    out.Group().Put(value);
    out.Finish();
}

void GfxDeviceClient::DisableScissor()
{
    // Only the flag changes: GetScissorRect still returns the last rectangle set, and the next
    // SetScissorRect turns the scissor on again.
    m_ScissorEnabled = false;
    if (!m_Record)
        return Forward([](GfxDevice& device) { device.DisableScissor(); });
    WriteBare(kGfxCmdDisableScissor);
}

void GfxDeviceClient::UploadTexture2D(TextureID texture, int dimension, const void* data, size_t dataSize,
                                      int width, int height, int format, int mipCount, uint32_t uploadFlags,
                                      int usage, int colorSpace)
{
    if (!m_Record)
    {
        return Forward(
            [&](GfxDevice& device)
            {
                device.UploadTexture2D(texture, dimension, data, dataSize, width, height, format, mipCount,
                                       uploadFlags, usage, colorSpace);
            });
    }
    GfxCommandOut out(*m_Writer, kGfxCmdUploadTexture2D);
    out.Group()
        .Put(int32_t(texture))
        .Put(int32_t(dimension))
        .Put(uint32_t(dataSize))
        .Put(int32_t(width))
        .Put(int32_t(height))
        .Put(int32_t(format))
        .Put(int32_t(mipCount))
        .Put(uploadFlags)
        .Put(int32_t(usage))
        .Put(int32_t(colorSpace));
    // Bit 0 of uploadFlags says the caller keeps `data` alive and unchanged, which allows the
    // block to travel by address. The size is already in the group before, so the reader knows the
    // length when it reaches the block.
    out.Data(data, dataSize, (uploadFlags & 1) != 0);
    out.Finish();
}

void GfxDeviceClient::SetTextureName(TextureID texture, const char* name)
{
    if (!m_Record)
        return Forward([&](GfxDevice& device) { device.SetTextureName(texture, name); });
    GfxCommandOut out(*m_Writer, kGfxCmdSetTextureName);
    out.Group().Put(int32_t(texture));
    out.String(name);
    out.Finish();
}

void GfxDeviceClient::BeginFrame()
{
    // Set on both paths, so that EndFrame finds its begin even if recording is switched on or off
    // in between.
    m_InsideFrame = true;
    if (!m_Record)
        return Forward([](GfxDevice& device) { device.BeginFrame(); });
    // Paces the main thread: at most one frame ahead of the render thread.
    if (m_PresentPending)
    {
        m_Worker->WaitForPresent();
        // Lets the next present ask for a signal again, so that each wait uses up one signal. A
        // BeginFrame on the forwarding path returns earlier and leaves the wait to the next
        // recorded one.
        m_PresentPending = false;
    }
    WriteBare(kGfxCmdBeginFrame);
}

void GfxDeviceClient::EndFrame()
{
    if (!m_InsideFrame)
        return;
    m_InsideFrame = false;
    if (!m_Record)
        return Forward([](GfxDevice& device) { device.EndFrame(); });
    WriteBare(kGfxCmdEndFrame);
}

void GfxDeviceClient::PresentFrame()
{
    if (!m_Record)
        return Forward([](GfxDevice& device) { device.PresentFrame(); });
    WritePresent(nullptr);
}

void GfxDeviceClient::PresentFrameEx(int argument)
{
    if (!m_Record)
        return Forward([&](GfxDevice& device) { device.PresentFrameEx(argument); });
    WritePresent(&argument);
}

void GfxDeviceClient::WritePresent(const int* argument)
{
    // The next BeginFrame waits once, however many presents come before it:
    // only the first of them asks the worker to signal. A present in a
    // display list paces nothing: the list may play any number of times.
    const bool signal = !IsRecording() && !m_PresentPending;
    m_PresentPending = m_PresentPending || signal;
    // Counts every recorded present, including those in display lists and those that ask for no
    // signal; the first is number 1.
    ++m_PresentedFrames;
    // Bit 0 asks for the signal, 0x100 announces the argument. A first PresentFrameEx on the main
    // stream writes 0x101 with frame number 1; a PresentFrame after it, with no BeginFrame
    // between, writes 0 with number 2.
    const uint32_t flags = (signal ? 1u : 0u) | (argument != nullptr ? 0x100u : 0u);
    GfxCommandOut out(*m_Writer, kGfxCmdPresentFrame);
    out.Group().Put(flags).Put(m_PresentedFrames);
    // Must agree with 0x100 above: a reader that expects this group without finding it would take
    // the next command's words as the argument.
    if (argument != nullptr)
        out.Group().Put(int32_t(*argument));
    out.Finish();
}

void GfxDeviceClient::FinishRendering()
{
    if (!m_Record)
        return Forward([](GfxDevice& device) { device.FinishRendering(); });
    // Whether this waits for the worker is left to the command's table entry, which WriteBare
    // checks.
    WriteBare(kGfxCmdFinishRendering);
}
